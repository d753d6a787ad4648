#pragma once
// Amounts and percentages as a test reads them back from a stored row: typed
// (Centavos, Percentual), never compared as floating-point numbers, and only
// when the column holds exactly the number the program writes for them.
#include "comum/Dinheiro.h"

#include <QMetaType>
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
