// The due-date factor and the 44-digit bar-code string.
#include "comum/CodigoBarras.h"
#include "comum/Erro.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;

// Each slot feeds a table of inputs to FatorVencimento, MontaCodigoBarras or LinhaDigitavel and
// compares the string it returns; bad arguments must throw Erro.
class TstCodigoBarras : public QObject {
    Q_OBJECT
private slots:
    // The factor is 1000 plus the days since 03/07/2000 taken modulo 9000, as four digits:
    // 04/07/2000 is one day on, so 1001; 22/02/2025 is 9000 days on and wraps to 1000.
    void fator_data()
    {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QString>("fator");
        // An invalid QDate, the no-due-date case, gives 0000.
        QTest::newRow("sem vencimento") << QDate() << "0000";
        // The day before the base date also gives 0000 rather than a factor.
        QTest::newRow("02/07/2000") << QDate(2000, 7, 2) << "0000";
        // The base date itself gives 1000, the first factor.
        QTest::newRow("03/07/2000") << QDate(2000, 7, 3) << "1000";
        QTest::newRow("04/07/2000") << QDate(2000, 7, 4) << "1001";
        QTest::newRow("21/02/2025") << QDate(2025, 2, 21) << "9999"; // 8999 days after 03/07/2000
        QTest::newRow("22/02/2025") << QDate(2025, 2, 22) << "1000"; // 9000 days: starts again
        QTest::newRow("23/02/2025") << QDate(2025, 2, 23) << "1001";
        QTest::newRow("12/12/2026") << QDate(2026, 12, 12) << "1658"; // 22/02/2025 + 658 days
    }
    // FatorVencimento returns the factor as a four-character string, compared as text.
    void fator()
    {
        QFETCH(QDate, vencimento);
        QFETCH(QString, fator);
        QCOMPARE(FatorVencimento(vencimento), fator);
    }

    // The fator column is the four-digit string itself, not a date, so these rows do not depend on
    // FatorVencimento.
    void codigo_data()
    {
        QTest::addColumn<QString>("nossoNumero");
        // valor is the ten-digit amount as written into the code, with no separator: 0000012345
        // lands unchanged after the factor.
        QTest::addColumn<QString>("valor");
        // cedente is six digits; the current layout follows it with a modulo-11 digit, weights 2
        // to 7 from the right and 11 minus the remainder, with remainder 0 giving 0.
        QTest::addColumn<QString>("cedente");
        QTest::addColumn<QString>("fator");
        // In the current layout carteira picks the digit after the first three digits of nosso
        // número and impressao the digit after the next three.
        QTest::addColumn<int>("carteira");
        // impressao must be a single digit; in these rows 0 and 4 write 4 and 7 writes 7.
        QTest::addColumn<int>("impressao");
        // codigo is the expected 44-digit string; the current layout takes a 15-digit nosso número
        // split 3, 3 and 9 around two marker digits, the old one an 18-digit nosso número whole.
        QTest::addColumn<QString>("codigo");
        // Expected strings worked out apart from the program. Layout of the current standard:
        // 907 9 DV FFFF VVVVVVVVVV | CCCCCC c NNN k NNN e NNNNNNNNN d
        //
        // Cedente 123456: 12+15+16+15+12+7 = 77, check 0. Free field base
        // 123456 0 000 1 000 4 000000 123: 3*2+2*3+1*4 + 4*3 + 1*7 + 6*4+5*5+4*6+3*7+2*8+1*9 = 154,
        // a multiple of 11: the free field's digit is 0 and stays 0.
        QTest::newRow("atual carteira 2 impressao 0") << "000000000000123"
                                                      << "0000012345"
                                                      << "123456"
                                                      << "1000" << 2 << 0
                                                      << "9079"
                                                         "3"
                                                         "1000"
                                                         "0000012345"
                                                         "123456"
                                                         "0"
                                                         "000"
                                                         "1"
                                                         "000"
                                                         "4"
                                                         "000000123"
                                                         "0";
        // Carteira 1 writes 2 in the carteira digit. Cedente 654321 weighs 1*2+2*3+3*4+4*5+5*6+6*7
        // = 112, remainder 2, so its check is 11 - 2 = 9; the free field sums to 223, remainder 3,
        // giving 8.
        QTest::newRow("atual carteira 1 sem registro") << "000000000000123"
                                                       << "0000012345"
                                                       << "654321"
                                                       << "1658" << 1 << 0
                                                       << "9079"
                                                          "1"
                                                          "1658"
                                                          "0000012345"
                                                          "654321"
                                                          "9"
                                                          "000"
                                                          "2"
                                                          "000"
                                                          "4"
                                                          "000000123"
                                                          "8";
        // Only the carteira digit differs from the row above: 1 at weight 7 instead of 2 lowers
        // the free field sum to 216, remainder 7, digit 11 - 7 = 4, and the general digit moves
        // from 1 to 6.
        QTest::newRow("atual carteira 2") << "000000000000123"
                                          << "0000012345"
                                          << "654321"
                                          << "1658" << 2 << 0
                                          << "9079"
                                             "6"
                                             "1658"
                                             "0000012345"
                                             "654321"
                                             "9"
                                             "000"
                                             "1"
                                             "000"
                                             "4"
                                             "000000123"
                                             "4";
        // A nosso número of 15 digits is split 123, 456 and 789012345; impressao 4 writes 4, as
        // impressao 0 does in the other rows.
        QTest::newRow("atual carteira 4 impressao 4") << "123456789012345"
                                                      << "0000099990"
                                                      << "654321"
                                                      << "9999" << 4 << 4
                                                      << "9079"
                                                         "6"
                                                         "9999"
                                                         "0000099990"
                                                         "654321"
                                                         "9"
                                                         "123"
                                                         "1"
                                                         "456"
                                                         "4"
                                                         "789012345"
                                                         "3";
        // Impressao 7 writes 7 where 0 and 4 write 4.
        QTest::newRow("atual impressao 7") << "123456789012345"
                                           << "0000099990"
                                           << "654321"
                                           << "9999" << 2 << 7
                                           << "9079"
                                              "1"
                                              "9999"
                                              "0000099990"
                                              "654321"
                                              "9"
                                              "123"
                                              "1"
                                              "456"
                                              "7"
                                              "789012345"
                                              "5";
        // Carteira 0 writes 1 in the carteira digit, and a zero factor and zero value still fill
        // their 14 places with zeros; nosso número 000000001234567 splits into 000, 000 and
        // 001234567.
        QTest::newRow("atual sem vencimento nem valor") << "000000001234567"
                                                        << "0000000000"
                                                        << "654321"
                                                        << "0000" << 0 << 0
                                                        << "9079"
                                                           "1"
                                                           "0000"
                                                           "0000000000"
                                                           "654321"
                                                           "9"
                                                           "000"
                                                           "1"
                                                           "000"
                                                           "4"
                                                           "001234567"
                                                           "7";
        // General digit: 10 (remainder 1) and 11 (remainder 0) both give 0, written as 1.
        QTest::newRow("digito geral resto 1") << "000000000000123"
                                              << "0000000001"
                                              << "123456"
                                              << "1000" << 2 << 0
                                              << "9079"
                                                 "1"
                                                 "1000"
                                                 "0000000001"
                                                 "123456"
                                                 "0"
                                                 "000"
                                                 "1"
                                                 "000"
                                                 "4"
                                                 "000000123"
                                                 "0";
        // The general digit is modulo 11 over the other 43 digits, weights 2 to 9 from the right:
        // the first row sums to 382, remainder 8, digit 3; value 1 instead of 12345 takes 62 off
        // for 320, remainder 1; value 8 here gives 341 = 31*11, remainder 0.
        QTest::newRow("digito geral resto 0") << "000000000000123"
                                              << "0000000008"
                                              << "123456"
                                              << "1000" << 2 << 0
                                              << "9079"
                                                 "1"
                                                 "1000"
                                                 "0000000008"
                                                 "123456"
                                                 "0"
                                                 "000"
                                                 "1"
                                                 "000"
                                                 "4"
                                                 "000000123"
                                                 "0";
        // Old standard: "1", the cedente and the 18 digits; carteira and issuer digit do not count.
        QTest::newRow("antigo 18 digitos") << "123456789012345678"
                                           << "0000012345"
                                           << "123456"
                                           << "1000" << 1 << 0
                                           << "9079"
                                              "3"
                                              "1000"
                                              "0000012345"
                                              "1"
                                              "123456"
                                              "123456789012345678";
        // Identical expected string to the previous row, so any carteira or impressao reaching the
        // old layout fails here.
        QTest::newRow("antigo outra carteira") << "123456789012345678"
                                               << "0000012345"
                                               << "123456"
                                               << "1000" << 2 << 5
                                               << "9079"
                                                  "3"
                                                  "1000"
                                                  "0000012345"
                                                  "1"
                                                  "123456"
                                                  "123456789012345678";
        // A different cedente, factor and value still give general digit 3; the cedente is written
        // without its check digit.
        QTest::newRow("antigo cedente 654321") << "123456789012345678"
                                               << "0000001000"
                                               << "654321"
                                               << "1658" << 1 << 0
                                               << "9079"
                                                  "3"
                                                  "1658"
                                                  "0000001000"
                                                  "1"
                                                  "654321"
                                                  "123456789012345678";
    }
    void codigo()
    {
        QFETCH(QString, nossoNumero);
        QFETCH(QString, valor);
        QFETCH(QString, cedente);
        QFETCH(QString, fator);
        QFETCH(int, carteira);
        QFETCH(int, impressao);
        QFETCH(QString, codigo);
        // A mistyped row fails on its length here, apart from the comparison with
        // MontaCodigoBarras.
        QCOMPARE(codigo.size(), 44);
        QCOMPARE(MontaCodigoBarras(nossoNumero, valor, cedente, fator, carteira, impressao), codigo);
    }

    // Each row is an accepted call with one argument changed, and carteira is fixed at 2 in the
    // call, so the Erro can only come from that argument: nosso número of 11 or 19 digits or with
    // a letter, five factor digits, eleven value digits, a five-digit cedente, impressao 10.
    void argumentosRecusados_data()
    {
        QTest::addColumn<QString>("nossoNumero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cedente");
        QTest::addColumn<QString>("fator");
        QTest::addColumn<int>("impressao");
        QTest::newRow("nosso numero curto") << "00000000123"
                                            << "0000012345"
                                            << "123456"
                                            << "1000" << 0;
        QTest::newRow("nosso numero 19") << "1234567890123456789"
                                         << "0000012345"
                                         << "123456"
                                         << "1000" << 0;
        QTest::newRow("nosso numero com letra") << "00000000000012A"
                                                << "0000012345"
                                                << "123456"
                                                << "1000" << 0;
        QTest::newRow("fator de 5 digitos") << "000000000000123"
                                            << "0000012345"
                                            << "123456"
                                            << "10000" << 0;
        QTest::newRow("valor de 11 digitos") << "000000000000123"
                                             << "00000012345"
                                             << "123456"
                                             << "1000" << 0;
        QTest::newRow("cedente de 5") << "000000000000123"
                                      << "0000012345"
                                      << "12345"
                                      << "1000" << 0;
        QTest::newRow("impressao 10") << "000000000000123"
                                      << "0000012345"
                                      << "123456"
                                      << "1000" << 10;
    }
    void argumentosRecusados()
    {
        QFETCH(QString, nossoNumero);
        QFETCH(QString, valor);
        QFETCH(QString, cedente);
        QFETCH(QString, fator);
        QFETCH(int, impressao);
        // QVERIFY_THROWS_EXCEPTION needs an Erro to escape MontaCodigoBarras; returning any
        // string, or throwing another exception type, fails the row.
        QVERIFY_THROWS_EXCEPTION(Erro, MontaCodigoBarras(nossoNumero, valor, cedente, fator, 2, impressao));
    }

    // The linha digitável, worked out by hand: group 1 of the first code is
    // 9079 and 12345 (positions 20-24), whose modulo-10 digit is 2.
    void linha_data()
    {
        // The code column holds 44 digits as MontaCodigoBarras builds them; linha is the grouped
        // form for typing.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("linha");
        // Groups: 9079 with code positions 20-24, then 25-34, then 35-44, each closed by its
        // modulo-10 digit and dotted after its fifth digit; then the general digit from position 5
        // and positions 6-19, factor and value. Group 2 here, 6000010004, weighs 4*2 + 1*2 + 6*1 =
        // 16, digit 4.
        QTest::newRow("com fator e valor") << "90793100000000123451234560000100040000001230"
                                           << "90791.23452  60000.100044  00000.012302  3  10000000012345";
        // Group 1 is 9079 and 65432: with weights 2 and 1 from the right the products 12, 14 and
        // 18 count as 3, 5 and 9, the sum is 46 and the digit 10 - 6 = 4.
        QTest::newRow("outro cedente") << "90796999900000999906543219123145647890123453"
                                       << "90796.54324  19123.145641  78901.234530  6  99990000099990";
        // Neither due factor nor value: the last group is "000".
        QTest::newRow("sem fator nem valor") << "90791000000000000006543219000200040000001238"
                                             << "90796.54324  19000.200048  00000.012385  1  000";
    }
    void linha()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, linha);
        QCOMPARE(LinhaDigitavel(codigo), linha);
    }
    void linhaRecusada()
    {
        // One digit short of 44.
        QVERIFY_THROWS_EXCEPTION(Erro, LinhaDigitavel(QStringLiteral("9079310000000012345123456000010004000000123")));
        // The same 43 digits plus X: the length is right but a letter is refused.
        QVERIFY_THROWS_EXCEPTION(Erro, LinhaDigitavel(QStringLiteral("9079310000000012345123456000010004000000123X")));
    }
};

// GUI-less main: these tests show no boxes, so a core application is enough.
QTEST_GUILESS_MAIN(TstCodigoBarras)
#include "tst_codigobarras.moc"
