// The next file of a numbered run (Boleto-001.pdf, Boleto-002.pdf …): a free
// number right after a taken one, found in a few looks however long the run.
#include "comum/NumeroLivre.h"
#include "comum/ui/Impressao.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <set>

using namespace praxo;
using namespace praxo::teste;

class TstNumeroLivre : public QObject {
    Q_OBJECT
private slots:
    void primeiroLivre_data()
    {
        QTest::addColumn<QList<int>>("usados");
        QTest::addColumn<int>("livre");
        QTest::addColumn<int>("maisOlhadas");
        QTest::newRow("pasta vazia") << QList<int>{} << 1 << 1;
        QTest::newRow("um") << QList<int>{1} << 2 << 2;
        QTest::newRow("uma lacuna no começo") << QList<int>{2, 3} << 1 << 1;
        QTest::newRow("lacuna achada pela metade") << QList<int>{1, 2, 3, 5, 6} << 4 << 5;
        QList<int> mil;
        for (int i = 1; i <= 1000; ++i)
            mil << i;
        QTest::newRow("mil") << mil << 1001 << 21;
    }
    void primeiroLivre()
    {
        QFETCH(QList<int>, usados);
        QFETCH(int, livre);
        QFETCH(int, maisOlhadas);
        const std::set<int> conjunto(usados.begin(), usados.end());
        int olhadas = 0;
        const int n = PrimeiroLivre([&](int k) {
            ++olhadas;
            return conjunto.count(k) > 0;
        });
        QCOMPARE(n, livre);
        QVERIFY2(olhadas <= maisOlhadas, qPrintable(QString::number(olhadas)));
    }

    // The PDF of a job goes after the files already in the folder, with no file overwritten.
    void novoArquivoPdf()
    {
        Ambiente amb;
        QDir pasta(amb.pastaPdf());
        QCOMPARE(QFileInfo(NovoArquivoPdf(QStringLiteral("Boleto"))).fileName(), QStringLiteral("Boleto-001.pdf"));
        for (int i = 1; i <= 40; ++i) {
            QFile f(pasta.filePath(QStringLiteral("Boleto-%1.pdf").arg(i, 3, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(QFileInfo(NovoArquivoPdf(QStringLiteral("Boleto"))).fileName(), QStringLiteral("Boleto-041.pdf"));
    }

    // A job's file is named as the clerk reads the job, accents and blanks kept;
    // only what a file name cannot hold becomes "_".
    void nomeDoArquivoPdf_data()
    {
        QTest::addColumn<QString>("trabalho");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("acentos") << "Relatório de Extrato"
                                 << "Relatório de Extrato-001.pdf";
        QTest::newRow("cedilha") << "Posição do Sacado"
                                 << "Posição do Sacado-001.pdf";
        QTest::newRow("separadores") << "Remessa 1/2: E?*"
                                     << "Remessa 1_2_ E_-001.pdf";
        QTest::newRow("controle") << "Lista\tde\nTítulos"
                                  << "Lista_de_Títulos-001.pdf";
        QTest::newRow("oculto") << "..\\Relatório"
                                << "_Relatório-001.pdf";
        QTest::newRow("vazio") << " "
                               << "impressao-001.pdf";
    }
    void nomeDoArquivoPdf()
    {
        QFETCH(QString, trabalho);
        QFETCH(QString, arquivo);
        Ambiente amb;
        const QString caminho = NovoArquivoPdf(trabalho);
        QCOMPARE(QFileInfo(caminho).fileName(), arquivo);
        QCOMPARE(QFileInfo(caminho).absolutePath(), QFileInfo(amb.pastaPdf()).absoluteFilePath());
    }
};

QTEST_GUILESS_MAIN(TstNumeroLivre)
#include "tst_numerolivre.moc"
