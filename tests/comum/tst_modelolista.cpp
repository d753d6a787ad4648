// The rows a list box passes to another: each list in the order of its texts
// (or the order given), the marks with their rows, and the signals a view
// follows consistent with the rows shown, whether the rows go to a few places
// or to many.
#include "comum/ui/ModeloLista.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace praxo;

namespace {

// A list of `textos` (column 0) with each text's key (column 1: "k" and the text).
std::unique_ptr<ModeloLista> Lista(const QStringList &textos, bool ordenada)
{
    auto lista = std::make_unique<ModeloLista>(QList<ColunaLista>(2));
    if (ordenada)
        lista->ordenaPor(0);
    LinhasRelatorio linhas;
    for (const QString &t : textos)
        linhas.inclui({t, u'k' + t});
    lista->define(std::move(linhas));
    return lista;
}

// Column `coluna` of every row.
QStringList Textos(const ModeloLista &lista, int coluna = 0)
{
    QStringList r;
    for (int l = 0; l < lista.linhas(); ++l)
        r << lista.texto(l, coluna);
    return r;
}

// "0000", "0002", … : the numbers from `primeiro` up to `limite`, `passo` apart.
QStringList Numeros(int primeiro, int limite, int passo)
{
    QStringList r;
    for (int i = primeiro; i < limite; i += passo)
        r << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return r;
}

} // namespace

class TstModeloLista : public QObject {
    Q_OBJECT
private slots:
    void passa_data()
    {
        QTest::addColumn<QStringList>("origem");
        QTest::addColumn<QStringList>("destino");
        QTest::addColumn<bool>("ordenado");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<QStringList>("ficam");
        QTest::addColumn<QStringList>("chegam");
        QTest::newRow("a few places, sorted")
            << QStringList{"F", "B", "D"} << QStringList{"G", "C", "A", "E"} << true << QList<int>{2, 0, 2}
            << QStringList{"D"} << QStringList{"A", "B", "C", "E", "F", "G"};
        QTest::newRow("after the rows, unsorted")
            << QStringList{"F", "B", "D"} << QStringList{"G", "A"} << false << QList<int>{0, 2} << QStringList{"B"}
            << QStringList{"G", "A", "F", "D"};
        QTest::newRow("characters compared by their codes")
            << QStringList{"b", "B", "A ", "A1"} << QStringList{"a"} << true << QList<int>{0, 1, 2, 3} << QStringList{}
            << QStringList{"A ", "A1", "B", "a", "b"};
        QList<int> todas(600);
        std::iota(todas.begin(), todas.end(), 0);
        QTest::newRow("many places, sorted")
            << Numeros(1, 1200, 2) << Numeros(0, 1200, 2) << true << todas << QStringList{} << Numeros(0, 1200, 1);
        QList<int> algumas;
        for (int i = 0; i < 600; i += 3)
            algumas << i;
        QStringList ficam;
        for (int i = 0; i < 600; ++i)
            if (i % 3)
                ficam << Numeros(1, 1200, 2)[i];
        QStringList chegam = Numeros(0, 1200, 2);
        for (const int i : algumas)
            chegam << Numeros(1, 1200, 2)[i];
        chegam.sort();
        QTest::newRow("rows here and there")
            << Numeros(1, 1200, 2) << Numeros(0, 1200, 2) << true << algumas << ficam << chegam;
    }

    void passa()
    {
        QFETCH(QStringList, origem);
        QFETCH(QStringList, destino);
        QFETCH(bool, ordenado);
        QFETCH(QList<int>, linhas);
        QFETCH(QStringList, ficam);
        QFETCH(QStringList, chegam);
        const auto de = Lista(origem, ordenado);
        const auto para = Lista(destino, ordenado);
        QAbstractItemModelTester conferede(de.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester conferepara(para.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        de->passa(linhas, *para);
        QCOMPARE(Textos(*de), ficam);
        QCOMPARE(Textos(*para), chegam);
        // Each row keeps its key.
        for (const auto *lista : {de.get(), para.get()})
            for (int l = 0; l < lista->linhas(); ++l)
                QCOMPARE(lista->texto(l, 1), u'k' + lista->texto(l, 0));
    }

    // The marks go with their rows; rows that went back and forth many times
    // still show their texts.
    void marcasEIdasEVindas()
    {
        const auto a = Lista(Numeros(0, 5000, 1), true);
        const auto b = Lista({}, true);
        a->marca(10, true);
        a->marca(11, true);
        for (int vez = 0; vez < 6; ++vez) {
            QList<int> todas(a->linhas());
            std::iota(todas.begin(), todas.end(), 0);
            a->passa(todas, *b);
            QList<int> metade;
            for (int l = 0; l < b->linhas(); l += 2)
                metade << l;
            b->passa(metade, *a);
            QList<int> resto(b->linhas());
            std::iota(resto.begin(), resto.end(), 0);
            b->passa(resto, *a);
        }
        QCOMPARE(Textos(*a), Numeros(0, 5000, 1));
        QCOMPARE(b->linhas(), 0);
        QCOMPARE(a->marcadas(), QList<int>({10, 11}));
    }
};

QTEST_MAIN(TstModeloLista)
#include "tst_modelolista.moc"
