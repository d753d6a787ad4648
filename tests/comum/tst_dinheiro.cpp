// Money: the readings of typed amounts, the formatter, the conversion to and
// from the stored REAL, and the application of a percentage, pinned on known
// values.
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "dados/Base.h"

#include <QSqlQuery>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace praxo;

namespace {

// The expected outcome of a reading that refuses the text.
constexpr qint64 kRecusa = std::numeric_limits<qint64>::min();

// Folds a refused reading (an empty optional) into kRecusa, so that one qint64 column in each
// table can hold either an amount in cents or the refusal.
qint64 ouRecusa(const std::optional<Centavos> &v) { return v ? v->centavos() : kRecusa; }

// Cents as the decimal text of reais ("-0.05"), for the C library to read.
double decimal(qint64 centavos)
{
    // Works on the magnitude so that the division and the remainder both come out non-negative.
    // For -5 this gives a = 5, reais 0 and cents 5, and the sign is written back as a separate
    // "-".
    const qint64 a = centavos < 0 ? -centavos : centavos;
    // The cents are padded to two digits, so 123456 becomes "1234.56" and -5 becomes "-0.05"
    // rather than "-0.5".
    const QString t =
        QStringLiteral("%1%2.%3").arg(centavos < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar(u'0'));
    // strtod gives the double nearest to the decimal text. idaEVolta compares RealDe against this
    // value with exact equality.
    return std::strtod(t.toLatin1().constData(), nullptr);
}

} // namespace

// QtTest runs each private slot as a test. A slot with a matching _data slot runs once for each
// row that the _data slot adds, with QFETCH reading that row's columns by name.
class TstDinheiro : public QObject {
    Q_OBJECT
private slots:
    // The register boxes (payer, title, series) refuse a third decimal; the
    // request boxes round it half away from zero.
    void leituras_data()
    {
        // Each row holds the text, then the expected result of LeValorDigitado, then the expected
        // result of LeValorArredondado, each in cents or kRecusa.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("digitado");
        QTest::addColumn<qint64>("arredondado");
        // In this format the dot groups thousands and the comma marks decimals, so "1.234,56" is
        // 1234 reais and 56 cents, which is 123456.
        QTest::newRow("milhares") << "1.234,56" << qint64(123456) << qint64(123456);
        QTest::newRow("sem pontos") << "1234,56" << qint64(123456) << qint64(123456);
        QTest::newRow("um decimal") << "1234,5" << qint64(123450) << qint64(123450);
        QTest::newRow("inteiro") << "12" << qint64(1200) << qint64(1200);
        QTest::newRow("zero") << "0" << qint64(0) << qint64(0);
        // A comma with no digits after it still reads as whole reais: "1," is 100 cents.
        QTest::newRow("virgula sem decimais") << "1," << qint64(100) << qint64(100);
        // A single dot followed by exactly three digits is a thousands group, so "1.234" is 1234
        // reais (123400 cents), not 1.234 reais.
        QTest::newRow("so pontos de milhar") << "1.234" << qint64(123400) << qint64(123400);
        QTest::newRow("brancos em volta") << "  -7,1 " << qint64(-710) << qint64(-710);
        // A third decimal place splits the two readings: the typed one refuses it, and the rounded
        // one rounds it. "1,235" becomes 124 cents and "1,234" becomes 123.
        QTest::newRow("terceira casa acima") << "1,235" << kRecusa << qint64(124);
        QTest::newRow("terceira casa abaixo") << "1,234" << kRecusa << qint64(123);
        // An exact half cent goes away from zero on both sides: 0,005 gives 1 and -0,005 gives -1,
        // where rounding to even would give 0.
        QTest::newRow("meio centavo") << "0,005" << kRecusa << qint64(1);
        QTest::newRow("meio centavo negativo") << "-0,005" << kRecusa << qint64(-1);
        QTest::newRow("quase meio centavo") << "0,0049999" << kRecusa << qint64(0);
        // Only the rounded reading takes these looser forms: no integer part, parentheses for a
        // negative amount, a plus sign, and a blank between the sign and the digits.
        QTest::newRow("sem parte inteira") << ",5" << kRecusa << qint64(50);
        QTest::newRow("parenteses") << "(3,00)" << kRecusa << qint64(-300);
        QTest::newRow("mais") << "+3" << kRecusa << qint64(300);
        QTest::newRow("sinal e branco") << "- 5" << kRecusa << qint64(-500);
        // This is the largest amount with ten digits of cents, 9999999999.
        QTest::newRow("limite do codigo de barras") << "99.999.999,99" << qint64(9999999999) << qint64(9999999999);
        // This is fifteen digits of cents, the largest amount that the typed reading accepts.
        QTest::newRow("maior do campo de 15")
            << "9.999.999.999.999,99" << qint64(999999999999999) << qint64(999999999999999);
        // Fourteen digits of reais make sixteen digits of cents. The typed reading refuses this,
        // while the rounded reading still gives 9999999999999900; sixteen digits of reais are
        // refused by both.
        QTest::newRow("14 algarismos de reais") << "99999999999999" << kRecusa << qint64(9999999999999900);
        QTest::newRow("16 algarismos de reais") << "9999999999999999" << kRecusa << kRecusa;
        // The dot is never a decimal point here, and "1.23" is no thousands group, so both
        // readings refuse it. The three rows after it show that every group after a dot must have
        // exactly three digits and the first group at most three.
        QTest::newRow("ponto decimal") << "1.23" << kRecusa << kRecusa;
        QTest::newRow("grupo longo") << "1.2345" << kRecusa << kRecusa;
        QTest::newRow("grupo curto") << "1.234.5" << kRecusa << kRecusa;
        QTest::newRow("primeiro grupo longo") << "1234.567" << kRecusa << kRecusa;
        QTest::newRow("ponto na frente") << ".123" << kRecusa << kRecusa;
        QTest::newRow("duas virgulas") << "1,2,3" << kRecusa << kRecusa;
        QTest::newRow("so virgula") << "," << kRecusa << kRecusa;
        QTest::newRow("so sinal") << "-" << kRecusa << kRecusa;
        QTest::newRow("letras") << "12a" << kRecusa << kRecusa;
        QTest::newRow("branco no meio") << "1 234" << kRecusa << kRecusa;
        QTest::newRow("vazio") << "" << kRecusa << kRecusa;
        QTest::newRow("brancos") << "   " << kRecusa << kRecusa;
    }
    // Each row feeds the same text to both readings, so the two expected columns can be compared
    // side by side.
    void leituras()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, digitado);
        QFETCH(qint64, arredondado);
        QCOMPARE(ouRecusa(LeValorDigitado(texto)), digitado);
        QCOMPARE(ouRecusa(LeValorArredondado(texto)), arredondado);
    }

    // CentavosDoCampo returns Centavos, not an optional, so it has no refusal. The digits are read
    // as cents, the blanks in " 12 3" are passed over to give 123, and an empty field gives 0.
    void campoDeArquivo()
    {
        QCOMPARE(CentavosDoCampo(u"000000000123456"), Centavos(123456));
        QCOMPARE(CentavosDoCampo(u"999999999999999"), Centavos(999999999999999));
        QCOMPARE(CentavosDoCampo(u" 12 3"), Centavos(123));
        QCOMPARE(CentavosDoCampo(u""), Centavos(0));
    }

    // The amounts of the exchanged text files: digits that are the cents.
    void valorEmCentavos_data()
    {
        // In this reader the digits are already the cents. A minus sign is allowed only right
        // before the digits, and blanks only around the whole text.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("campo") << "000000000012345" << qint64(12345);
        QTest::newRow("brancos em volta") << "  150 " << qint64(150);
        QTest::newRow("menos") << "-150" << qint64(-150);
        QTest::newRow("menos e brancos") << " -0042 " << qint64(-42);
        // Seventeen digits is the longest text accepted; the eighteen-digit row is refused even
        // though its value would still fit in a qint64.
        QTest::newRow("17 algarismos") << "12345678901234567" << qint64(12345678901234567);
        QTest::newRow("18 algarismos") << "123456789012345678" << kRecusa;
        QTest::newRow("mais") << "+150" << kRecusa;
        QTest::newRow("menos e branco") << "- 150" << kRecusa;
        QTest::newRow("branco no meio") << "1 50" << kRecusa;
        QTest::newRow("virgula") << "1,50" << kRecusa;
        QTest::newRow("ponto") << "1.50" << kRecusa;
        QTest::newRow("so menos") << "-" << kRecusa;
        QTest::newRow("vazio") << "" << kRecusa;
        QTest::newRow("brancos") << "    " << kRecusa;
    }
    void valorEmCentavos()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, valor);
        QCOMPARE(ouRecusa(LeValorEmCentavos(texto)), valor);
    }

    // An amount kept as text with a decimal point: read as a C-locale number (blanks around it, a
    // sign, an exponent) and rounded to the cent half away from zero; a comma, letters, a text that
    // is no finite number and amounts beyond ±90 trillion reais are refused.
    void valorComPonto_data()
    {
        // The value column is in cents: "1234.5" is 1234.50 reais, which is 123450.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("decimal") << "1234.5" << qint64(123450);
        QTest::newRow("inteiro") << "12" << qint64(1200);
        QTest::newRow("brancos em volta") << " 12.34 " << qint64(1234);
        QTest::newRow("negativo") << "-7.1" << qint64(-710);
        QTest::newRow("mais") << "+3" << qint64(300);
        QTest::newRow("sem parte inteira") << ".5" << qint64(50);
        QTest::newRow("ponto no fim") << "5." << qint64(500);
        QTest::newRow("meio centavo") << "0.005" << qint64(1);
        QTest::newRow("meio centavo negativo") << "-0.005" << qint64(-1);
        // The nearest double to 1.005 lies just below it, yet the expected value is 101. This pins
        // a rounding that treats the text as the decimal it was written as.
        QTest::newRow("um real e meio centavo") << "1.005" << qint64(101);
        QTest::newRow("terceira casa abaixo") << "1.234" << qint64(123);
        // The exponent is accepted: 1e3 reais is 100000 cents.
        QTest::newRow("expoente") << "1e3" << qint64(100000);
        QTest::newRow("virgula") << "1,5" << kRecusa;
        QTest::newRow("milhar e decimal") << "1.234,56" << kRecusa;
        QTest::newRow("letras") << "12a" << kRecusa;
        QTest::newRow("infinito") << "inf" << kRecusa;
        QTest::newRow("nao numero") << "nan" << kRecusa;
        // 1e15 reais is beyond the 9e13 limit given above. The largest accepted amount, 9e13
        // reais, is 9e15 cents.
        QTest::newRow("alem de 90 trilhoes") << "1e15" << kRecusa;
        QTest::newRow("vazio") << "" << kRecusa;
    }
    void valorComPonto()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, valor);
        QCOMPARE(ouRecusa(LeValorComPonto(texto)), valor);
    }

    void formatos_data()
    {
        // Each amount is written in three styles: with thousands dots, without them, and with
        // negatives in parentheses instead of a minus sign.
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("milhares");
        QTest::addColumn<QString>("semMilhares");
        QTest::addColumn<QString>("parenteses");
        QTest::newRow("zero") << qint64(0) << "0,00"
                              << "0,00"
                              << "0,00";
        QTest::newRow("centavos") << qint64(5) << "0,05"
                                  << "0,05"
                                  << "0,05";
        QTest::newRow("negativo") << qint64(-150) << "-1,50"
                                  << "-1,50"
                                  << "(1,50)";
        QTest::newRow("mil") << qint64(100000) << "1.000,00"
                             << "1000,00"
                             << "1.000,00";
        QTest::newRow("milhares") << qint64(123456) << "1.234,56"
                                  << "1234,56"
                                  << "1.234,56";
        QTest::newRow("negativo com milhares") << qint64(-123456789) << "-1.234.567,89"
                                               << "-1234567,89"
                                               << "(1.234.567,89)";
        QTest::newRow("limite do codigo de barras") << qint64(9999999999) << "99.999.999,99"
                                                    << "99999999,99"
                                                    << "99.999.999,99";
        QTest::newRow("maior do campo de 15") << qint64(999999999999999) << "9.999.999.999.999,99"
                                              << "9999999999999,99"
                                              << "9.999.999.999.999,99";
        // The qint64 minimum has no positive counterpart in qint64. The expected text shows that
        // the formatter still writes all of its digits, 92.233.720.368.547.758,08, in every style.
        QTest::newRow("menor qint64") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08"
                                      << "-92233720368547758,08"
                                      << "(92.233.720.368.547.758,08)";
    }
    void formatos()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, milhares);
        QFETCH(QString, semMilhares);
        QFETCH(QString, parenteses);
        QCOMPARE(FormataValor(Centavos(centavos)), milhares);
        QCOMPARE(FormataValor(Centavos(centavos), EstiloValor::SemMilhares), semMilhares);
        QCOMPARE(FormataValor(Centavos(centavos), EstiloValor::Parenteses), parenteses);
        // What the formatter writes, the readings read back.
        if (centavos != std::numeric_limits<qint64>::min() && centavos >= -999999999999999 &&
            centavos <= 999999999999999) {
            // The guard above keeps out amounts beyond fifteen digits of cents, which the typed
            // reading refuses. The thousands form is read back by the typed reading, and the
            // parentheses form by the rounded reading, since only the rounded one accepts
            // parentheses.
            QCOMPARE(LeValorDigitado(milhares), std::optional(Centavos(centavos)));
            QCOMPARE(LeValorArredondado(parenteses), std::optional(Centavos(centavos)));
        }
    }

    // A stored REAL is the decimal number it was written as, rounded to the cent
    // half away from zero: the product by 100 in floating point would give
    // 1.005 -> 1,00 and 1.015 -> 1,01.
    void doReal_data()
    {
        // The REAL column holds reais as a double, and the centavos column holds the expected
        // cents, or kRecusa where the conversion refuses the value.
        QTest::addColumn<double>("real");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("dez centavos") << 0.1 << qint64(10);
        QTest::newRow("milhares") << 1234.56 << qint64(123456);
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("1.015") << 1.015 << qint64(102);
        // The nearest double to 2.675 also lies below it, and the expected result is still 268.
        QTest::newRow("2.675") << 2.675 << qint64(268);
        QTest::newRow("-1.005") << -1.005 << qint64(-101);
        // 0.125 is exact in binary, so this is a true half cent. It goes to 13, and -0.125 goes to
        // -13, not to the even 12.
        QTest::newRow("meio exato") << 0.125 << qint64(13);
        QTest::newRow("meio exato negativo") << -0.125 << qint64(-13);
        QTest::newRow("meio centavo") << 0.005 << qint64(1);
        QTest::newRow("abaixo do meio") << 0.0049 << qint64(0);
        QTest::newRow("limite do codigo de barras") << 99999999.99 << qint64(9999999999);
        QTest::newRow("maior do campo de 15") << 9999999999999.99 << qint64(999999999999999);
        // 12345678901.125 is exact as a double, and its half cent rounds up to 1234567890113.
        QTest::newRow("grande com meio") << 12345678901.125 << qint64(1234567890113);
        // 9e13 reais is the largest accepted value, 9e15 cents. 1e14, NaN and the infinities come
        // back empty, which ouRecusa turns into kRecusa.
        QTest::newRow("90 trilhoes") << 9.0e13 << qint64(9000000000000000);
        QTest::newRow("alem da faixa") << 1.0e14 << kRecusa;
        QTest::newRow("nao numero") << std::nan("") << kRecusa;
        QTest::newRow("infinito") << -std::numeric_limits<double>::infinity() << kRecusa;
    }
    void doReal()
    {
        QFETCH(double, real);
        QFETCH(qint64, centavos);
        QCOMPARE(ouRecusa(CentavosDoReal(real)), centavos);
    }

    // Every amount comes back from its REAL as it went in, and the REAL is the
    // double nearest to the decimal amount (what any other writer stores).
    void idaEVolta_data()
    {
        QTest::addColumn<qint64>("centavos");
        // Each row is named by its amount in cents. The rows include the extremes of the
        // fifteen-digit field and the largest amount below 2^46 reais.
        for (qint64 c : {qint64(0), qint64(1), qint64(-1), qint64(10), qint64(99), qint64(123456), qint64(-123456),
                         qint64(9999999999), qint64(999999999999999), qint64(-999999999999999),
                         qint64(7036874417766399) /* below 2^46 reais, where a double still tells cents apart */})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void idaEVolta()
    {
        QFETCH(qint64, centavos);
        // The comparison uses plain == on purpose: the REAL must be exactly the nearest double to
        // the decimal amount, not merely close to it.
        const double real = RealDe(Centavos(centavos));
        QVERIFY(real == decimal(centavos)); // the nearest double, exactly
        QCOMPARE(CentavosDoReal(real), std::optional(Centavos(centavos)));
    }
    // Three windows of 200001 consecutive cents each are checked: around zero, at the top of the
    // fifteen-digit field, and just below 2^46 reais. QFAIL names the first amount that does not
    // come back.
    void idaEVoltaDeCadaCentavo()
    {
        for (qint64 inicio : {qint64(-100000), qint64(999999999999999 - 200000), qint64(7036874417766399 - 200000)})
            for (qint64 c = inicio; c <= inicio + 200000; ++c)
                if (CentavosDoReal(RealDe(Centavos(c))) != std::optional(Centavos(c)))
                    QFAIL(qPrintable(QString::number(c)));
    }

    // Through the database: an amount binds as the REAL and reads back as cents;
    // Null is 0 (or none); a text that is not a number is refused, not read as 0.
    void colunaDoBanco()
    {
        {
            // The connection is given its own name so that it does not replace the default
            // connection. Its ":memory:" database exists only while the connection is open.
            QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dinheiro"));
            b.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(b.open());
            QSqlQuery q(b);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (k INTEGER, v REAL)")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)")));
            // There are six rows in order: two amounts, an absent amount, a raw double 1.005, a
            // non-numeric text, and an empty text. The key k is the index, so ORDER BY k returns
            // them in this order.
            const QList<QVariant> valores = {dados::reais(Centavos(123456)),          dados::reais(Centavos(-5)),
                                             dados::reais(std::optional<Centavos>()), QVariant(1.005),
                                             QVariant(QStringLiteral("abc")),         QVariant(QStringLiteral(""))};
            for (qsizetype i = 0; i < valores.size(); ++i) {
                q.addBindValue(int(i));
                q.addBindValue(valores.at(i));
                QVERIFY(q.exec());
            }
            QVERIFY(q.exec(QStringLiteral("SELECT v FROM t ORDER BY k")));
            QVERIFY(q.next());
            // The stored REAL must be exactly the double nearest to 1234.56.
            QVERIFY(q.value(0).toDouble() == 1234.56);
            QCOMPARE(dados::centavos(q.value(0)), Centavos(123456));
            QVERIFY(q.next());
            QCOMPARE(dados::centavos(q.value(0)), Centavos(-5));
            QVERIFY(q.next());
            // A Null column reads as zero through dados::centavos and as none through
            // dados::centavosOpcional.
            QCOMPARE(dados::centavos(q.value(0)), Centavos(0));
            QCOMPARE(dados::centavosOpcional(q.value(0)), std::nullopt);
            QVERIFY(q.next());
            // A double written by other code is rounded as the decimal 1.005, giving 101 cents.
            QCOMPARE(dados::centavos(q.value(0)), Centavos(101));
            QVERIFY(q.next());
            // SQLite keeps non-numeric text in a REAL column as text. Reading it as an amount
            // throws Erro rather than yielding 0.
            QVERIFY_THROWS_EXCEPTION(Erro, dados::centavos(q.value(0)));
            QVERIFY(q.next());
            QCOMPARE(dados::centavosOpcional(q.value(0)), std::nullopt);
        }
        // The connection can be removed only after the block above has destroyed its QSqlDatabase
        // and QSqlQuery objects. While they exist, the connection is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("dinheiro"));
    }

    void percentuais_data()
    {
        // The rate is in ten-thousandths of a percent, so 20000 is 2%. Two percent of 25 cents is
        // half a cent, which rounds to 1.
        QTest::addColumn<qint64>("dezMilesimos");
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<qint64>("resultado");
        QTest::newRow("meio centavo") << qint64(20000) << qint64(25) << qint64(1);
        QTest::newRow("meio centavo negativo") << qint64(20000) << qint64(-25) << qint64(-1);
        QTest::newRow("abaixo do meio") << qint64(20000) << qint64(24) << qint64(0);
        // Ten percent is 100000. Ten percent of 123456 is 12345.6, which rounds to 12346.
        QTest::newRow("dez por cento") << qint64(100000) << qint64(123456) << qint64(12346);
        QTest::newRow("meio por cento") << qint64(5000) << qint64(100) << qint64(1);
        // 333333 is 33.3333%, which on 100 cents gives 33.3333 and so 33.
        QTest::newRow("quatro casas") << qint64(333333) << qint64(100) << qint64(33);
        QTest::newRow("cem por cento") << qint64(1000000) << qint64(999999999999999) << qint64(999999999999999);
        // The value is 2^62. Multiplying it by 1000000 does not fit in 64 bits, yet the result
        // must equal the value, so the application cannot rely on that plain product.
        QTest::newRow("sem produto em 64 bits")
            << qint64(1000000) << qint64(4611686018427387904) << qint64(4611686018427387904);
        QTest::newRow("zero") << qint64(0) << qint64(123456) << qint64(0);
    }
    void percentuais()
    {
        QFETCH(qint64, dezMilesimos);
        QFETCH(qint64, valor);
        QFETCH(qint64, resultado);
        QCOMPARE(Percentual::deDezMilesimos(dezMilesimos).aplicaArredondando(Centavos(valor)), Centavos(resultado));
    }

    void percentualDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("decimal");   // LePercentualDecimal, ten-thousandths
        QTest::addColumn<qint64>("duasCasas"); // LePercentualDigitado, ten-thousandths
        QTest::newRow("inteiro") << "2" << qint64(20000) << qint64(20000);
        QTest::newRow("duas casas") << " 2,5 " << qint64(25000) << qint64(25000);
        // Four decimal places are accepted by LePercentualDecimal and refused by
        // LePercentualDigitado. "0,00005" is half a ten-thousandth, and it rounds to 1.
        QTest::newRow("quatro casas") << "1,2345" << qint64(12345) << kRecusa;
        QTest::newRow("quinta casa") << "0,00005" << qint64(1) << kRecusa;
        QTest::newRow("negativo") << "-1,25" << qint64(-12500) << qint64(-12500);
        // As with amounts, a plus sign and a missing integer part are accepted only by the looser
        // reading.
        QTest::newRow("mais") << "+3" << qint64(30000) << kRecusa;
        QTest::newRow("sem parte inteira") << ",5" << qint64(5000) << kRecusa;
        QTest::newRow("cem") << "100" << qint64(1000000) << qint64(1000000);
        QTest::newRow("ponto") << "2.5" << kRecusa << kRecusa;
        QTest::newRow("expoente") << "1e2" << kRecusa << kRecusa;
        QTest::newRow("nan") << "nan" << kRecusa << kRecusa;
        QTest::newRow("inf") << "inf" << kRecusa << kRecusa;
        QTest::newRow("duas virgulas") << "1,,2" << kRecusa << kRecusa;
        QTest::newRow("vazio") << "" << kRecusa << kRecusa;
    }
    void percentualDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, decimal);
        QFETCH(qint64, duasCasas);
        const auto ouRecusaP = [](const std::optional<Percentual> &p) { return p ? p->dezMilesimos() : kRecusa; };
        QCOMPARE(ouRecusaP(LePercentualDecimal(texto)), decimal);
        QCOMPARE(ouRecusaP(LePercentualDigitado(texto)), duasCasas);
    }

    void percentualGravado()
    {
        // Percentual::doReal returns a value, not an optional. It rounds to four places, and, as
        // the NaN row below shows, a NaN becomes zero rather than being refused.
        QCOMPARE(Percentual::doReal(2.5).dezMilesimos(), 25000);
        QCOMPARE(Percentual::doReal(1.23455).dezMilesimos(), 12346); // four places, half away from zero
        QCOMPARE(Percentual::doReal(-0.00005).dezMilesimos(), -1);
        QCOMPARE(Percentual::doReal(std::nan("")).dezMilesimos(), 0);
        QVERIFY(Percentual::deDezMilesimos(12345).real() == 1.2345);
        // deCentesimos takes hundredths of a percent: 250 is 2.50%, which is 25000
        // ten-thousandths.
        QCOMPARE(Percentual::deCentesimos(250), Percentual::deDezMilesimos(25000));
        QCOMPARE(FormataPercentual(Percentual::deDezMilesimos(50000)), QStringLiteral("5,00"));
        // 1250 is 0.125%. Written with two places it rounds half away from zero to "0,13".
        QCOMPARE(FormataPercentual(Percentual::deDezMilesimos(1250)), QStringLiteral("0,13"));
        QCOMPARE(FormataPercentual(Percentual::deDezMilesimos(-25000)), QStringLiteral("-2,50"));
        QCOMPARE(FormataPercentual(Percentual()), QStringLiteral("0,00"));
        // Hundredths, half away from zero: what a two-decimal field holds.
        QCOMPARE(Percentual::deDezMilesimos(25050).centesimos(), 251);
        QCOMPARE(Percentual::deDezMilesimos(25049).centesimos(), 250);
        QCOMPARE(Percentual::deDezMilesimos(-25050).centesimos(), -251);
        // One part in three is 33.33%. The expected value, deCentesimos(3333), shows that daParte
        // keeps only hundredths; a zero denominator gives a zero percentage.
        QCOMPARE(Percentual::daParte(1, 3), Percentual::deCentesimos(3333));
        QCOMPARE(Percentual::daParte(1, 0), Percentual());
        // A percentage column: four decimals; Null is 0 (or none).
        QCOMPARE(dados::percentual(QVariant(2.5)), Percentual::deDezMilesimos(25000));
        // A column is read to four places: 1.23455 becomes 12346 ten-thousandths.
        QCOMPARE(dados::percentual(QVariant(1.23455)), Percentual::deDezMilesimos(12346));
        QCOMPARE(dados::percentual(QVariant(QMetaType(QMetaType::Double))), Percentual());
        QCOMPARE(dados::percentualOpcional(QVariant(QMetaType(QMetaType::Double))), std::nullopt);
        // A stored zero is a present value, so the optional reading returns zero here and none
        // only for Null or blank text.
        QCOMPARE(dados::percentualOpcional(QVariant(0.0)), std::optional<Percentual>(Percentual()));
        QCOMPARE(dados::percentualOpcional(QVariant(QStringLiteral(" "))), std::nullopt);
        // A stored text that is no number stops the reading, as an amount does.
        QVERIFY_THROWS_EXCEPTION(Erro, dados::percentual(QVariant(QStringLiteral("abc"))));
        // Text that is a number with a dot is read as that number.
        QCOMPARE(dados::percentual(QVariant(QStringLiteral("2.5"))), Percentual::deDezMilesimos(25000));
    }

    void somas()
    {
        // A thousand parcels of R$ 0,10 are R$ 100,00 exactly.
        Centavos total;
        // Integer cents add without drift, where a double sum of 0.1 a thousand times does not
        // come to exactly 100.
        for (int i = 0; i < 1000; ++i)
            total += Centavos(10);
        QCOMPARE(total, Centavos(10000));
        QCOMPARE(Centavos(10) * 1000, total);
        QCOMPARE(Centavos(-150).absoluto(), Centavos(150));
        QVERIFY(Centavos(-1) < Centavos(0));
    }
};

// QTEST_GUILESS_MAIN writes a main that runs these slots under a QCoreApplication. The .moc file
// must be included because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDinheiro)
#include "tst_dinheiro.moc"
