/*
 * Turns list items into cedentes and makes one of them the working cedente in the session. The
 * item overload looks the cedente up by its code, then the cedente overload tests the address,
 * reads the parameters and updates the session.
 */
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
    // The code is the item's first six characters; a shorter item is looked up whole.
    auto cedente = cedentes::CedentePorCodigo(item.left(6));
    if (cedente) {
        cedentes::CedenteTrabalho::VerificaNumero(cedente->seq); // above 255: the overflow error
    }
    return cedente;
}

namespace {
using D = Desfecho<CedenteEscolhido, CampoEscolha>;
}

Desfecho<CedenteEscolhido, CampoEscolha> EscolheCedente(const cedentes::Cedente &cedente, bool testaEndereco)
{
    if (testaEndereco && cedente.endereco.trimmed().isEmpty())
        return D::recusado(kMsgSemEndereco, CampoEscolha::Endereco, Icone::Informacao);
    const auto parametros = cedentes::LeParametros(cedente.seq);
    // Number, rows, menus and status bar change together, also without parameters.
    sessao().cedente().define(cedente, parametros);
    if (!parametros)
        return D::feito({}, {Aviso::informacao(kMsgSemParametros)});
    CedenteEscolhido escolhido;
    // Any trimmed length other than 15 sets the pending flag, both in the session and in the
    // result.
    if (parametros->ultNossoNumero.trimmed().size() != 15) {
        sessao().defineParametrosPendentes(true);
        escolhido.parametrosPendentes = true;
    }
    return D::feito(escolhido);
}

Desfecho<CedenteEscolhido, CampoEscolha> EscolheCedente(const QString &item)
{
    const auto cedente = CedenteDoItem(item);
    if (!cedente)
        return D::recusado(QString());
    // The item overload always applies the address test, by the default argument.
    return EscolheCedente(*cedente);
}

} // namespace praxo::sistema
