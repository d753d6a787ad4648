#pragma once
// A data-driven test over a table of cases: one row per case, named by the
// case's `nome`, holding the case's index in the column "i". Several tests
// may share a table, each over the cases it takes.
#include <QtTest/QtTest>

namespace praxo::teste {

template <typename Casos>
void LinhasDosCasos(const Casos &casos)
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < int(casos.size()); ++i)
        QTest::newRow(casos[i].nome) << i;
}

// The same for the cases `escolhe(caso)` keeps, each still under its index in
// the whole table.
template <typename Casos, typename Escolhe>
void LinhasDosCasos(const Casos &casos, Escolhe escolhe)
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < int(casos.size()); ++i)
        if (escolhe(casos[i]))
            QTest::newRow(casos[i].nome) << i;
}

} // namespace praxo::teste
