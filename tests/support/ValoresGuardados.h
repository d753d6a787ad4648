#pragma once
// Amounts and percentages as a test reads them back from a stored row: typed
// (Centavos, Percentual), never compared as floating-point numbers, and only
// when the column holds exactly the number the program writes for them.
#include "comum/Dinheiro.h"
#include "dados/Base.h"

#include <QMap>
#include <QMetaType>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QtTest/QtTest>
#include <optional>

namespace praxo::teste {

namespace detalhe {
// The number a column holds, when it holds a number (REAL or INTEGER).
inline std::optional<double> numeroGuardado(const QVariant &coluna)
{
    switch (coluna.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return coluna.toDouble();
    default: return std::nullopt;
    }
}
} // namespace detalhe

// The amount a money column holds: the amount whose REAL (RealDe) the column
// holds exactly; nullopt for Null, a text, or a number that is no such REAL (a
// fraction of a cent, a sum in floating point).
inline std::optional<Centavos> ValorGuardado(const QVariant &coluna)
{
    const std::optional<double> real = detalhe::numeroGuardado(coluna);
    if (!real)
        return std::nullopt;
    const std::optional<Centavos> valor = CentavosDoReal(*real);
    if (!valor || RealDe(*valor) != *real)
        return std::nullopt;
    return valor;
}

// The percentage a percentage column holds (2.5 for 2,5 %), on the same terms:
// the percentage whose REAL (Percentual::real) the column holds exactly.
inline std::optional<Percentual> PercentualGuardado(const QVariant &coluna)
{
    const std::optional<double> real = detalhe::numeroGuardado(coluna);
    if (!real)
        return std::nullopt;
    const Percentual p = Percentual::doReal(*real);
    if (p.real() != *real)
        return std::nullopt;
    return p;
}

// Column `i` of a row as text (`nulo` for Null): a money column (its name in `dinheiro`, case aside) as
// the amount it holds ("R$ 101,25"), or "<não é valor: …>" when it holds none.
inline QString colunaComValor(const QSqlRecord &r, int i, const QStringList &dinheiro, const QString &nulo)
{
    const QVariant v = r.value(i);
    const QString texto = v.isNull() ? nulo : v.toString();
    if (!dinheiro.contains(r.fieldName(i), Qt::CaseInsensitive))
        return texto;
    const std::optional<Centavos> valor = ValorGuardado(v);
    return valor ? QStringLiteral("R$ ") + FormataValor(*valor) : QStringLiteral("<não é valor: %1>").arg(texto);
}

// The first row of a query as its columns' texts joined by '|' (Null as
// "<null>"), or "<nenhuma>" when there is none, as linhaDe (support/Linhas.h)
// gives it; but each money column named in `dinheiro` as the amount it holds
// (ValorGuardado), "R$ 101,25", and never as a floating-point number.
inline QString linhaComValores(const QStringList &dinheiro, const QString &sql, const QVariantList &valores = {})
{
    const auto r = dados::registro(dados::base(), sql, valores);
    if (!r)
        return QStringLiteral("<nenhuma>");
    QStringList partes;
    for (int i = 0; i < r->count(); ++i)
        partes << colunaComValor(*r, i, dinheiro, QStringLiteral("<null>"));
    return partes.join(u'|');
}

// The rows of a query on `base` as linhasComoTexto (support/Linhas.h) gives
// them (Null as "<nulo>"), each money column named in `dinheiro` as the amount
// it holds, as linhaComValores.
inline QStringList linhasComValores(const QStringList &dinheiro, const QSqlDatabase &base, const QString &sql)
{
    QStringList linhas;
    QSqlQuery q = dados::exec(base, sql);
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList c;
        for (int i = 0; i < r.count(); ++i)
            c << colunaComValor(r, i, dinheiro, QStringLiteral("<nulo>"));
        linhas << c.join(u'|');
    }
    return linhas;
}

// The money columns of a stored row that do not hold the amount expected
// (ValorGuardado), each as "column = what it holds": empty when all do.
inline QStringList ValoresDiferentes(const QSqlRecord &linha, const QMap<QString, Centavos> &esperados)
{
    QStringList diferentes;
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
        if (ValorGuardado(linha.value(it.key())) != it.value())
            diferentes << it.key() + QStringLiteral(" = ") +
                              (linha.value(it.key()).isNull() ? QStringLiteral("<null>")
                                                              : linha.value(it.key()).toString());
    return diferentes;
}

} // namespace praxo::teste

namespace praxo {

// How QCOMPARE shows them.
inline char *toString(Centavos valor) { return QTest::toString(QStringLiteral("R$ %1").arg(FormataValor(valor))); }
inline char *toString(const std::optional<Centavos> &valor)
{
    return valor ? toString(*valor) : QTest::toString(QStringLiteral("<nenhum valor do programa>"));
}
inline char *toString(Percentual p)
{
    return QTest::toString(QStringLiteral("%1 %").arg(double(p.dezMilesimos()) / 10000));
}
inline char *toString(const std::optional<Percentual> &p)
{
    return p ? toString(*p) : QTest::toString(QStringLiteral("<nenhum percentual do programa>"));
}

} // namespace praxo
