/*
 * Switches the installation to production in one database transaction. It first calls
 * cedentes::PassaTodosParaProducao and then empties a fixed list of tables: the remittance and
 * return lines, the payer-bank complements and the special-model tables. It also empties the
 * titles, payers, payer banks and requests unless mantemBase is true. The commit is reached only
 * after the last DELETE.
 */
#include "cedentes/Producao.h"

#include "shared/Banco.h"
#include "cedentes/RepositorioCedentes.h"

#include <QStringList>

namespace praxo::producao {

void PassaParaProducao(bool mantemBase)
{
    QStringList esvazia = {QStringLiteral("tabRemessa"), QStringLiteral("tabRetorno")};
    // The titles, payers, payer banks and requests are added to the list only when the base is not
    // kept; the remittance and return lines are emptied either way.
    if (!mantemBase)
        esvazia << QStringLiteral("tabTitulos") << QStringLiteral("tabSacado") << QStringLiteral("tabBcoSacados")
                << QStringLiteral("tabSolicita") << QStringLiteral("TbSolBanco");
    esvazia << QStringLiteral("tabCompBcoSacados") << QStringLiteral("tabBebeficiario")
            << QStringLiteral("tabCarencia") << QStringLiteral("tabCompNFSimilar") << QStringLiteral("tabCondominio")
            << QStringLiteral("tabConsorcio1") << QStringLiteral("tabConsorcio2") << QStringLiteral("tabConsorcio3")
            << QStringLiteral("tabConsorcio4") << QStringLiteral("tabConsorcio5") << QStringLiteral("tabEscolas")
            << QStringLiteral("tabImobiliaria") << QStringLiteral("tabNFSimilar") << QStringLiteral("tabSeguros");

    // The status change and every DELETE share this transaction, and the commit comes only after
    // the loop.
    db::Transacao t(db::banco());
    cedentes::PassaTodosParaProducao();
    for (const QString &tabela : esvazia)
        db::exec(db::banco(), QStringLiteral("DELETE FROM %1").arg(tabela));
    t.commit();
}

} // namespace praxo::producao
