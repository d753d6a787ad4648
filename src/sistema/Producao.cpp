/*
 * Runs the switch to production: PassagemParaProducao gathers both answers, one question per call,
 * and only then does PassaParaProducao change the base inside one transaction.
 */
#include "sistema/Producao.h"

#include "cedentes/RepositorioCedentes.h"
#include "dados/Base.h"
#include "esquema/Esquema.h"

namespace praxo::sistema {

void PassaParaProducao(bool mantemBase)
{
    dados::Transacao t(dados::base());
    cedentes::PassaTodosParaProducao();
    esquema::EsvaziaNaProducao(mantemBase);
    // Reached only when both steps returned; a throw before it leaves t uncommitted.
    t.commit();
}

Desfecho<> PassagemParaProducao(const Respostas &respostas)
{
    const auto sim = Veredito<SemCampo>::confirma(respostas, 0, kPergunta, SemCampo::Nenhum);
    if (!sim.segue())
        return Desfecho<>::doVeredito(sim);
    const std::optional<bool> mantem = respostas.resposta(kPerguntaMantem);
    if (!mantem)
        return Desfecho<>::perguntando(Pergunta<SemCampo>{kPerguntaMantem, SemCampo::Nenhum, QString()});
    PassaParaProducao(*mantem);
    return Desfecho<>::feito({}, {Aviso::informacao(kMsgConcluida)});
}

} // namespace praxo::sistema
