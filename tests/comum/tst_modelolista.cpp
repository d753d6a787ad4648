// The rows a list box passes to another: each list in the order of its texts
// (or the order given), rows of equal texts in one order however many pass,
// the marks with their rows, and the signals a view
// follows consistent with the rows shown, whether the rows go to a few places
// or to many.
#include "comum/ui/ModeloLista.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>
#include <numeric>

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

// A list of rows {text, key} (columns 0 and 1).
std::unique_ptr<ModeloLista> ListaDeChaves(const QList<std::pair<QString, QString>> &linhas, bool ordenada)
{
    auto lista = std::make_unique<ModeloLista>(QList<ColunaLista>(2));
    if (ordenada)
        lista->ordenaPor(0);
    LinhasRelatorio guardadas;
    for (const auto &[texto, chave] : linhas)
        guardadas.inclui({texto, chave});
    lista->define(std::move(guardadas));
    return lista;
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

    // Rows whose texts equal one another's, or those of the rows of the list
    // they go to, take one order whether they are passed at once or one at a
    // time (from the last up, as each leaves its list): each text's rows
    // passed come in the order they had, before the rows already there with
    // that text. The same in a search for each row's place, in one walk of
    // the list for many rows, and when a move at many places shows the list anew.
    void iguaisEmLote_data()
    {
        QTest::addColumn<int>("linhas");    // of the list they leave, every one passed
        QTest::addColumn<int>("textos");    // distinct texts among them
        QTest::addColumn<bool>("ordenada"); // the list they leave kept sorted
        QTest::newRow("a few rows") << 12 << 3 << true;
        QTest::newRow("a hundred rows at a few places") << 100 << 5 << true;
        QTest::newRow("rows at many places") << 900 << 300 << true;
        QTest::newRow("from a list in the order given") << 900 << 300 << false;
    }
    void iguaisEmLote()
    {
        QFETCH(int, linhas);
        QFETCH(int, textos);
        QFETCH(bool, ordenada);
        const auto texto = [](int i) { return QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')); };
        // Row i of the list they leave: the texts in turn; the list they go to: one row of each text, and one more.
        QList<std::pair<QString, QString>> origem, destino;
        for (int i = 0; i < linhas; ++i)
            origem.append({texto(i % textos), QStringLiteral("o%1").arg(i, 4, 10, QLatin1Char('0'))});
        for (int t = 0; t <= textos; ++t)
            destino.append({texto(t), QStringLiteral("d%1").arg(t, 3, 10, QLatin1Char('0'))});
        QStringList esperado;
        for (int t = 0; t <= textos; ++t) {
            for (int i = t; t < textos && i < linhas; i += textos)
                esperado << QStringLiteral("o%1").arg(i, 4, 10, QLatin1Char('0'));
            esperado << QStringLiteral("d%1").arg(t, 3, 10, QLatin1Char('0'));
        }

        const auto de = ListaDeChaves(origem, ordenada);
        const auto para = ListaDeChaves(destino, true);
        QAbstractItemModelTester confere(para.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> todas(linhas);
        std::iota(todas.begin(), todas.end(), 0);
        de->passa(todas, *para);
        QCOMPARE(Textos(*para, 1), esperado);

        const auto deUmaAUma = ListaDeChaves(origem, ordenada);
        const auto paraUmaAUma = ListaDeChaves(destino, true);
        for (int l = linhas - 1; l >= 0; --l)
            deUmaAUma->passa({l}, *paraUmaAUma);
        QCOMPARE(Textos(*paraUmaAUma, 1), esperado);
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
