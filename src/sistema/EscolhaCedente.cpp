#include "sistema/EscolhaCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "sistema/Sessao.h"

namespace praxo::sistema {

QStringList ListaCedentes()
{
    QStringList itens;
    for (const cedentes::Cedente &c : cedentes::Cedentes())
        itens << c.item();
    return itens;
}

std::optional<cedentes::Cedente> CedenteDoItem(const QString &item)
{
    auto cedente = cedentes::CedentePorCodigo(item.left(6));
    if (cedente) {
        cedentes::CedenteTrabalho::VerificaNumero(cedente->seq); // above 255: the overflow error
    }
    return cedente;
}

ResultadoEscolha EscolheCedente(const cedentes::Cedente &cedente, bool testaEndereco)
{
    ResultadoEscolha r;
    if (testaEndereco && cedente.endereco.trimmed().isEmpty()) {
        r.escolha = Escolha::SemEndereco;
        r.mensagem = kMsgSemEndereco;
        return r;
    }
    const auto parametros = cedentes::LeParametros(cedente.seq);
    // Number, rows, menus and status bar change together, also without parameters.
    sessao().cedente().define(cedente, parametros);
    if (!parametros) {
        r.escolha = Escolha::SemParametros;
        r.mensagem = kMsgSemParametros;
        return r;
    }
    r.escolha = Escolha::Completa;
    if (parametros->ultNossoNumero.trimmed().size() != 15) {
        sessao().defineParametrosPendentes(true);
        r.parametrosPendentes = true;
    }
    return r;
}

ResultadoEscolha EscolheCedente(const QString &item)
{
    const auto cedente = CedenteDoItem(item);
    if (!cedente)
        return {};
    return EscolheCedente(*cedente);
}

} // namespace praxo::sistema
