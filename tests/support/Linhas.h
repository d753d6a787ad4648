#pragma once
// One row put straight into the main database for a test's fixture.
#include "shared/Banco.h"

#include <QStringList>
#include <QVariantMap>

namespace praxo::teste {

// Inserts one row; columns and values side by side.
inline void insereLinha(const QString &tabela, const QVariantMap &valores)
{
    QStringList colunas;
    QVariantList v;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        v << it.value();
    }
    db::exec(db::banco(),
             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(tabela, colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
             v);
}

} // namespace praxo::teste
