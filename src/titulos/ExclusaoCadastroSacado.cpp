/*
 * Excludes a sacado of a cedente after the user's confirmation, and checks whether a sacado has
 * titles in carteira. Exclusion runs in stages. The code must be given, and answer 0 of
 * `respostas` must confirm. Then, in one transaction, the sacado must have no titles, must exist
 * and must have no pending request before it is erased and committed. The activity is logged only
 * after the commit, and a logging problem only adds a warning to the result.
 */
#include "titulos/ExclusaoCadastroSacado.h"

#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/BancoSacados.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::titulos {

Desfecho<Feito, sacados::CampoSacado> ExcluiCadastroSacado(SeqCedente seq, const QString &codigo,
                                                           const Respostas &respostas)
{
    using Campo = sacados::CampoSacado;
    using D = Desfecho<Feito, Campo>;
    // Each refusal made through this uses the information icon and, by default, points at no
    // field.
    const auto recusada = [](const QString &mensagem, Campo campo = Campo::Nenhum) {
        return D::recusado(mensagem, campo, Icone::Informacao);
    };
    if (codigo.isEmpty())
        return recusada(QStringLiteral("Informe o código do sacado!"), Campo::Codigo);
    const Veredito<Campo> sim = Veredito<Campo>::confirma(
        respostas, 0, QStringLiteral("Confirma a exclusão do sacado %1?").arg(codigo), Campo::Nenhum);
    // Without a confirming answer, the verdict is returned as the outcome, and nothing is read or
    // written.
    if (!sim.segue())
        return D::doVeredito(sim);
    {
        // The checks and the erase share one transaction, and commit is reached only when every
        // check passes.
        dados::Transacao t(dados::base());
        if (RepositorioTitulos().sacadoTemTitulos(seq, sacados::Codigo(codigo)))
            return recusada(QStringLiteral("O sacado possui títulos cadastrados!"));
        if (!sacados::ExisteSacado(seq, codigo))
            return recusada(QStringLiteral("Sacado não encontrado na base de dados."));
        const Desfecho<> pendente = solicitacoes::VerificaExclusaoSacado(seq, codigo);
        // A refusal from the request check is passed on with its message and icon but without a
        // field.
        if (const auto *r = pendente.recusa())
            return D::recusado(Recusa<Campo>{0, r->mensagem, Campo::Nenhum, r->icone, {}});
        sacados::ApagaSacado(seq, codigo);
        t.commit();
    }
    // Success is built before logging, so a non-empty message from GravaAtividadesDepois only adds
    // an exclamation warning to it.
    D feito = D::feito({}, {Aviso::informacao(QStringLiteral("Sacado excluído com sucesso!"))});
    if (const QString aviso =
            dados::GravaAtividadesDepois(QStringLiteral("11"), {QStringLiteral("Exclusão de Sacado: ") + codigo},
                                         QStringLiteral("O sacado %1 foi excluído.").arg(codigo));
        !aviso.isEmpty())
        feito.avisa(Aviso::exclamacao(aviso));
    return feito;
}

Desfecho<Feito, sacados::CampoSacado> VerificaCarteiraSacado(SeqCedente seq, const QString &codigo)
{
    using Campo = sacados::CampoSacado;
    using D = Desfecho<Feito, Campo>;
    if (codigo.isEmpty())
        return D::recusado(QStringLiteral("Informe o código do sacado!"), Campo::Codigo, Icone::Informacao);
    // Only titles in carteira count here, while exclusion refuses a sacado with any titles.
    if (!RepositorioTitulos().sacadoTemTitulosEmCarteira(seq, sacados::Codigo(codigo)))
        return D::recusado(QStringLiteral("Não existem títulos para o sacado!"), Campo::Nenhum, Icone::Informacao);
    return D::feito();
}

} // namespace praxo::titulos
