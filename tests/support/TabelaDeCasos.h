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

namespace detalhe {
// The verdict `v` is the refusal case `c` names, and asks nothing.
template <typename Caso, typename Veredito>
void ConfereRecusa(const Caso &c, const Veredito &v)
{
    QVERIFY2(v.recusa, "the rules passed the form");
    QVERIFY(!v.pergunta);
    QCOMPARE(v.recusa->regra, c.regra);
    QCOMPARE(v.recusa->mensagem, c.mensagem);
    QCOMPARE(v.recusa->campo, c.campo);
    if constexpr (requires { c.icone; })
        QCOMPARE(v.recusa->icone, c.icone);
}
} // namespace detalhe

// One case of a table of refusals of a register's rules, the case of the
// current row (column "i"). Each case changes a valid form and its facts
// (`muda(ficha, fatos)`) and names the refusal the rules give: `regra`,
// `mensagem`, `campo`, and `icone` when the table has one. `regras(ficha,
// fatos)` judges the changed form and gives the verdict, which must be that
// refusal and ask nothing.
template <typename Casos, typename Ficha, typename Fatos, typename Regras>
void ConfereCasoDeRecusa(const Casos &casos, Ficha ficha, Fatos fatos, Regras &&regras)
{
    QFETCH(int, i);
    const auto &c = casos[i];
    c.muda(ficha, fatos);
    detalhe::ConfereRecusa(c, regras(ficha, fatos));
}

// The same for rules that judge the form alone: `muda(ficha)`, `regras(ficha)`.
template <typename Casos, typename Ficha, typename Regras>
void ConfereCasoDeRecusa(const Casos &casos, Ficha ficha, Regras &&regras)
{
    QFETCH(int, i);
    const auto &c = casos[i];
    c.muda(ficha);
    detalhe::ConfereRecusa(c, regras(ficha));
}

} // namespace praxo::teste
