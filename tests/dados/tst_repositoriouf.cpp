// tabUF through its repository: the rows, the state lists, the CEP check and the reload.
#include "dados/Base.h"
#include "dados/RepositorioUF.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {
// Each range is flattened to "sigla|nome|cepInicial|cepFinal", so a whole list is checked in one
// QCOMPARE and a mismatch prints readably.
QStringList linhas(const QList<dados::FaixaUF> &faixas)
{
    QStringList r;
    for (const dados::FaixaUF &f : faixas)
        r << f.sigla + u'|' + f.nome + u'|' + f.cepInicial + u'|' + f.cepFinal;
    return r;
}
} // namespace

class TstRepositorioUF : public QObject {
    Q_OBJECT
private slots:
    void leESubstitui()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QVERIFY(dados::Siglas().contains(QStringLiteral("SP"))); // the rows a new base carries

        // A state with two ranges; rows given out of code order.
        dados::Substitui({{"SP", "São Paulo", "01000000", "19999999"},
                          {"DF", "Distrito Federal", "70000000", "72799999"},
                          {"DF", "Distrito Federal", "73000000", "73699999"}});
        // Substitui left only the three given rows. They come back ordered by state and then by
        // the start of the range, though SP was given first.
        QCOMPARE(linhas(dados::Faixas()),
                 (QStringList{"DF|Distrito Federal|70000000|72799999", "DF|Distrito Federal|73000000|73699999",
                              "SP|São Paulo|01000000|19999999"}));
        // Siglas lists each state once: DF's two ranges give a single DF.
        QCOMPARE(dados::Siglas(), (QStringList{"DF", "SP"}));
        // Estados, too, has one entry per state, in the same order.
        const QList<dados::EstadoUF> estados = dados::Estados();
        QCOMPARE(estados.size(), 2);
        QCOMPARE(estados[0].sigla + u'-' + estados[0].nome, QStringLiteral("DF-Distrito Federal"));
        QCOMPARE(estados[1].sigla + u'-' + estados[1].nome, QStringLiteral("SP-São Paulo"));
    }

    void cepNaFaixa_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("cep");
        QTest::addColumn<bool>("dentro");
        QTest::newRow("primeira faixa") << "DF"
                                        << "70040010" << true;
        QTest::newRow("segunda faixa") << "DF"
                                       << "73000000" << true;
        // The end of a range is inside it.
        QTest::newRow("limite final") << "DF"
                                      << "73699999" << true;
        // 72800000 falls in the gap after 72799999 and before 73000000.
        QTest::newRow("entre as faixas") << "DF"
                                         << "72800000" << false;
        QTest::newRow("de outro estado") << "SP"
                                         << "70040010" << false;
        // After Substitui there is no RJ row, so no CEP is inside.
        QTest::newRow("estado sem linha") << "RJ"
                                          << "20000000" << false;
        // As a number, 1 would fall below 1000000.
        QTest::newRow("comparado como texto") << "SP"
                                              << "1" << true; // "1" lies between the two texts
    }
    void cepNaFaixa()
    {
        QFETCH(QString, uf);
        QFETCH(QString, cep);
        QFETCH(bool, dentro);
        AmbienteNucleo amb;
        amb.abreBases();
        // Every data row opens its own base and writes the same three ranges before the check.
        dados::Substitui({{"SP", "São Paulo", "01000000", "19999999"},
                          {"DF", "Distrito Federal", "70000000", "72799999"},
                          {"DF", "Distrito Federal", "73000000", "73699999"}});
        QCOMPARE(dados::CEPNaFaixa(uf, cep), dentro);
    }
};

QTEST_GUILESS_MAIN(TstRepositorioUF)
#include "tst_repositoriouf.moc"
