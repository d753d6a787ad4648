// The dates of a carnê's parcels, computed on typed dates: no database, no
// window. Each row starts from a first parcel and pins the due date, the three
// discount dates and the fine date of each parcel that follows.
#include "titulos/DatasCarne.h"
#include "titulos/RegrasTitulo.h"

#include <QtTest>

using namespace praxo::titulos;

namespace {

// Renders an invalid date as "-" instead of an empty string, so a missing date still takes one
// space-separated field in the line. Valid dates use the dd/MM/yyyy form that the data rows are
// written in.
QString Texto(const DataDigitada &d) { return d.data.isValid() ? d.data.toString(u"dd/MM/yyyy") : QStringLiteral("-"); }

// Builds the line compared against one entry of `esperadas`. Its fields are in the same order as
// `primeira`: due date, the three discount dates, then the fine date.
QString Linha(const FichaTitulo &f)
{
    return QStringList{Texto(f.vencimento), Texto(f.dataDesc[0]), Texto(f.dataDesc[1]), Texto(f.dataDesc[2]),
                       Texto(f.dataMulta)}
        .join(u' ');
}

// Reads text with the same dd/MM/yyyy pattern that Texto writes. A text that does not parse gives
// an invalid QDate, which is then handed to DataDigitada::de.
DataDigitada Data(const QString &texto) { return DataDigitada::de(QDate::fromString(texto, u"dd/MM/yyyy")); }

} // namespace

class TstParcelasCarne : public QObject {
    Q_OBJECT
private slots:
    void parcelas_data()
    {
        // The first parcel as the window holds it ("vencimento desc1 desc2 desc3 multa");
        // the cedente's days are 10, 5 and 2 before the due date and 1 after it.
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<bool>("diaFixo");
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QStringList>("esperadas");
        // In February 2025 there is no 31st, so with `proximo` true the due date moves forward to
        // 01/03. The next parcel is back on 31/03, because serie.dia stays 31. The discounts keep
        // their day offsets from the moved date: 01/03 minus 10 is 19/02 in a 28-day February.
        QTest::newRow("dia 31, próximo, fevereiro comum")
            << "31/01/2025 21/01/2025 26/01/2025 29/01/2025 01/02/2025" << true << true << 0
            << QStringList{"01/03/2025 19/02/2025 24/02/2025 27/02/2025 02/03/2025",
                           "31/03/2025 21/03/2025 26/03/2025 29/03/2025 01/04/2025",
                           "01/05/2025 21/04/2025 26/04/2025 29/04/2025 02/05/2025"};
        // With `proximo` false, the missing 31st falls back to the month's last day instead: 29/02
        // in a leap year, 28/02 in row 49, and 30/04 for April.
        QTest::newRow("dia 31, anterior, fevereiro bissexto")
            << "31/01/2024 21/01/2024 26/01/2024 29/01/2024 01/02/2024" << true << false << 0
            << QStringList{"29/02/2024 19/02/2024 24/02/2024 27/02/2024 01/03/2024",
                           "31/03/2024 21/03/2024 26/03/2024 29/03/2024 01/04/2024",
                           "30/04/2024 20/04/2024 25/04/2024 28/04/2024 01/05/2024"};
        QTest::newRow("dia 31, anterior, fevereiro comum")
            << "31/01/2023 21/01/2023 26/01/2023 29/01/2023 01/02/2023" << true << false << 0
            << QStringList{"28/02/2023 18/02/2023 23/02/2023 26/02/2023 01/03/2023",
                           "31/03/2023 21/03/2023 26/03/2023 29/03/2023 01/04/2023"};
        // Day 30 is missing from February 2024 as well. Moving forward gives 01/03, so the first
        // discount is 20/02, counted back across February's 29 days.
        QTest::newRow("dia 30, próximo, fevereiro bissexto")
            << "30/01/2024 20/01/2024 25/01/2024 28/01/2024 31/01/2024" << true << true << 0
            << QStringList{"01/03/2024 20/02/2024 25/02/2024 28/02/2024 02/03/2024",
                           "30/03/2024 20/03/2024 25/03/2024 28/03/2024 31/03/2024",
                           "30/04/2024 20/04/2024 25/04/2024 28/04/2024 01/05/2024"};
        QTest::newRow("dia 30, anterior, virada do ano")
            << "30/11/2024 20/11/2024 25/11/2024 28/11/2024 01/12/2024" << true << false << 0
            << QStringList{"30/12/2024 20/12/2024 25/12/2024 28/12/2024 31/12/2024",
                           "30/01/2025 20/01/2025 25/01/2025 28/01/2025 31/01/2025",
                           "28/02/2025 18/02/2025 23/02/2025 26/02/2025 01/03/2025"};
        // The first discount is typed 7 days before the due date instead of the cedente's 10. The
        // expected line keeps that 7-day gap (28/02 gives 21/02), so the offsets come from the
        // first parcel's own dates.
        QTest::newRow("dia fixo, desconto digitado")
            << "31/01/2025 24/01/2025 26/01/2025 29/01/2025 01/02/2025" << true << false << 0
            << QStringList{"28/02/2025 21/02/2025 23/02/2025 26/02/2025 01/03/2025"};
        // With `diaFixo` false the step is `intervalo` days, not a calendar month. Here 15/11 plus
        // 30 is 15/12, then 14/01 and 13/02, so the day of month drifts as the months differ in
        // length.
        QTest::newRow("30 dias, virada do ano")
            << "15/11/2024 05/11/2024 10/11/2024 13/11/2024 16/11/2024" << false << false << 30
            << QStringList{"15/12/2024 05/12/2024 10/12/2024 13/12/2024 16/12/2024",
                           "14/01/2025 04/01/2025 09/01/2025 12/01/2025 15/01/2025",
                           "13/02/2025 03/02/2025 08/02/2025 11/02/2025 14/02/2025"};
        // Same typed-discount case, now on a 30-day series: the 7-day gap before each due date is
        // kept (15/12 gives 08/12).
        QTest::newRow("30 dias, desconto digitado")
            << "15/11/2024 08/11/2024 10/11/2024 13/11/2024 16/11/2024" << false << false << 30
            << QStringList{"15/12/2024 08/12/2024 10/12/2024 13/12/2024 16/12/2024",
                           "14/01/2025 07/01/2025 09/01/2025 12/01/2025 15/01/2025"};
    }
    // Loads the first parcel into `f`, then calls ProximaParcela on that same `f` again and again.
    // Each line therefore starts from the parcel the previous call left, not from the first one.
    void parcelas()
    {
        QFETCH(QString, primeira);
        QFETCH(bool, diaFixo);
        QFETCH(bool, proximo);
        QFETCH(int, intervalo);
        QFETCH(QStringList, esperadas);
        // The row text must hold exactly five single-space-separated dates, since campos[0]
        // through campos[4] are read without a check.
        const QStringList campos = primeira.split(u' ');
        FichaTitulo f;
        f.vencimento = Data(campos[0]);
        for (int i = 0; i < 3; ++i)
            f.dataDesc[size_t(i)] = Data(campos[i + 1]);
        f.dataMulta = Data(campos[4]);
        // Set before Deslocamentos(f) on the line that fills serie.deslocamentos, so the series is
        // built from a fully filled first parcel.
        f.diasDesconto = {10, 5, 2};
        f.diasMulta = 1;
        SerieCarne serie;
        serie.diaFixo = diaFixo;
        // The fixed day is taken from the first due date and kept in the series. This is what lets
        // a parcel moved off day 31 return to it the next month.
        serie.dia = f.vencimento.data.day();
        serie.proximo = proximo;
        serie.intervalo = intervalo;
        serie.deslocamentos = Deslocamentos(f);
        // Passed by reference on every call, so whatever ProximaParcela sets in it carries over to
        // the next parcel; it starts false.
        bool rolou = false;
        QStringList obtidas;
        // One ProximaParcela call per expected line, so the length of each row's list sets how
        // many parcels are generated.
        while (obtidas.size() < esperadas.size()) {
            ProximaParcela(f, serie, rolou);
            obtidas << Linha(f);
        }
        QCOMPARE(obtidas, esperadas);
    }
};

// Runs the test with a QCoreApplication and no GUI application object, in keeping with the
// window-free test.
QTEST_GUILESS_MAIN(TstParcelasCarne)
#include "tst_parcelascarne.moc"
