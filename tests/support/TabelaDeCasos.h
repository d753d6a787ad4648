#pragma once
// A data-driven test over a table of cases: one row per case, named by the
// case's `nome`, holding the case's index in the column "i".
#include <QtTest/QtTest>

namespace praxo::teste {

template <typename Casos>
void LinhasDosCasos(const Casos &casos)
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < int(casos.size()); ++i)
        QTest::newRow(casos[i].nome) << i;
}

} // namespace praxo::teste
