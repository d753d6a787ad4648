#include "cedentes/Producao.h"

#include "shared/Banco.h"
#include "shared/CedenteTrabalho.h"
#include "shared/MsgBox.h"

#include <QStringList>

namespace praxo::producao {

bool PassaParaProducao()
{
    if (!MsgSimNao(QStringLiteral("Confirma alteração de cedente para fase de PRODUÇÃO ?\r"
                                  "O sistema passará todos os cedentes para produção!")))
        return false;
    const bool mantemBase = MsgSimNao(QStringLiteral("Deseja manter base de sacados e títulos já cadastrada?"));

    QStringList esvazia = {QStringLiteral("tabRemessa"), QStringLiteral("tabRetorno")};
    if (!mantemBase)
        esvazia << QStringLiteral("tabTitulos") << QStringLiteral("tabSacado") << QStringLiteral("tabBcoSacados")
                << QStringLiteral("tabSolicita") << QStringLiteral("TbSolBanco");
    esvazia << QStringLiteral("tabCompBcoSacados") << QStringLiteral("tabBebeficiario")
            << QStringLiteral("tabCarencia") << QStringLiteral("tabCompNFSimilar") << QStringLiteral("tabCondominio")
            << QStringLiteral("tabConsorcio1") << QStringLiteral("tabConsorcio2") << QStringLiteral("tabConsorcio3")
            << QStringLiteral("tabConsorcio4") << QStringLiteral("tabConsorcio5") << QStringLiteral("tabEscolas")
            << QStringLiteral("tabImobiliaria") << QStringLiteral("tabNFSimilar") << QStringLiteral("tabSeguros");

    db::Transacao t(db::banco());
    db::exec(db::banco(),
             QStringLiteral("UPDATE tabParCedente SET bpaceStatus = 1, lpaceUltNumRem = 0, lpaceUltNumRet = 0"));
    for (const QString &tabela : esvazia)
        db::exec(db::banco(), QStringLiteral("DELETE FROM %1").arg(tabela));
    cedenteTrabalho().aposGravacao();
    t.commit();

    MsgInfo(QStringLiteral("O cedente já foi passado para produção !"));
    return true;
}

} // namespace praxo::producao
