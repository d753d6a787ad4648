#pragma once
// A test's check of one stored value: the first column of the first row of a
// statement, or an invalid QVariant when no row comes back. The program reads
// a single value by the name the statement gives it (dados::valor); a check that
// counts rows or reads one column of one row may take it by its place.
#include "dados/Base.h"

#include <QSqlQuery>

namespace praxo::dados {

inline QVariant escalar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q = dados::exec(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace praxo::dados
