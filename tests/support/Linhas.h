#pragma once
// One row put straight into the main database for a test's fixture.
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "support/Escalar.h"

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
    dados::exec(dados::base(),
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                v);
}

// A count: of the rows of a table of the main database (`tabelaOuSql` its
// name), or the first column of a query's first row (`tabelaOuSql` a SELECT).
inline int conta(const QString &tabelaOuSql, const QVariantList &valores = {})
{
    const QString sql = tabelaOuSql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                            ? tabelaOuSql
                            : QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelaOuSql);
    return dados::escalar(dados::base(), sql, valores).toInt();
}

// The first row of a query as its columns' texts joined by '|' (Null as
// "<null>"), or "<nenhuma>" when there is none.
inline QString linhaDe(const QString &sql, const QVariantList &valores = {})
{
    const auto r = dados::registro(dados::base(), sql, valores);
    if (!r)
        return QStringLiteral("<nenhuma>");
    QStringList partes;
    for (int i = 0; i < r->count(); ++i)
        partes << (r->value(i).isNull() ? QStringLiteral("<null>") : r->value(i).toString());
    return partes.join(u'|');
}

// The rows of a query, each as its columns' texts joined by '|' (Null as
// "<nulo>"), for comparing stored rows with rows written in the test.
inline QStringList linhasComoTexto(const QSqlDatabase &base, const QString &sql)
{
    QStringList r;
    QSqlQuery q = dados::exec(base, sql);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        r << c.join(u'|');
    }
    return r;
}
inline QStringList linhasComoTexto(const QString &sql) { return linhasComoTexto(dados::base(), sql); }

// The columns of a table of `base` (the main database unless given), in
// alphabetical order (case aside): to compare with a table's declared columns.
inline QStringList colunasDaTabela(const QSqlDatabase &base, const QString &tabela)
{
    QSqlQuery q = dados::exec(base, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela});
    QStringList n;
    while (q.next())
        n << q.value(QStringLiteral("name")).toString();
    n.sort(Qt::CaseInsensitive);
    return n;
}
inline QStringList colunasDaTabela(const QString &tabela) { return colunasDaTabela(dados::base(), tabela); }

// A table's declared columns (dados/Colunas.h) and `aparte`, those its
// declaration leaves out (a key given apart), in colunasDaTabela's order.
template <typename Linha>
QStringList colunasDeclaradas(const dados::Colunas<Linha> &colunas, const QStringList &aparte = {})
{
    QStringList n = colunas.nomes() + aparte;
    n.sort(Qt::CaseInsensitive);
    return n;
}

} // namespace praxo::teste
