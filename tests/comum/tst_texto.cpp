// The small text helpers that the windows, rules and file readers share.
#include "comum/Dinheiro.h"
#include "comum/Texto.h"

#include <QtTest>

using namespace praxo;

// Each row of testes runs one text through the six text checks at once, so every helper is seen on
// the same inputs.
class TstTexto : public QObject {
    Q_OBJECT
private slots:
    void testes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("emBranco");
        QTest::addColumn<bool>("soAlgarismos");
        QTest::addColumn<bool>("temAlgarismo");
        QTest::addColumn<bool>("soZeros");
        QTest::addColumn<QString>("algarismos");
        QTest::addColumn<qint64>("numero");
        QTest::newRow("vazio") << "" << true << false << false << false << "" << qint64(0);
        // EmBranco is true only for text that is empty or made of whitespace; underscores in a
        // mask do not count as blank.
        QTest::newRow("brancos") << " \t " << true << false << false << false << "" << qint64(0);
        QTest::newRow("numero") << "0042" << false << true << true << false << "0042" << qint64(42);
        // SoZeros needs at least one character and every character '0', so the empty row gives
        // false.
        QTest::newRow("zeros") << "000" << false << true << true << true << "000" << qint64(0);
        QTest::newRow("com brancos") << " 12 " << false << false << true << false << "12" << qint64(12);
        // Algarismos keeps only 0-9, dropping mask underscores and punctuation: "123.456.789-__"
        // gives "123456789" and the number 123456789, while SoAlgarismos is false.
        QTest::newRow("caixa de cpf") << "123.456.789-__" << false << false << true << false << "123456789"
                                      << qint64(123456789);
        QTest::newRow("data vazia") << "__/__/____" << false << false << false << false << "" << qint64(0);
        // An amount is read as a plain digit string: "1.234,56" gives 123456, not 1234.
        QTest::newRow("valor") << "1.234,56" << false << false << true << false << "123456" << qint64(123456);
        QTest::newRow("outro algarismo") << QString::fromUtf8("١٢") << false << false << false << false << ""
                                         << qint64(0); // Arabic-Indic digits are not 0-9
    }
    void testes()
    {
        QFETCH(QString, texto);
        QFETCH(bool, emBranco);
        QFETCH(bool, soAlgarismos);
        QFETCH(bool, temAlgarismo);
        QFETCH(bool, soZeros);
        QFETCH(QString, algarismos);
        QFETCH(qint64, numero);
        QCOMPARE(EmBranco(texto), emBranco);
        QCOMPARE(SoAlgarismos(texto), soAlgarismos);
        QCOMPARE(TemAlgarismo(texto), temAlgarismo);
        QCOMPARE(SoZeros(texto), soZeros);
        QCOMPARE(Algarismos(texto), algarismos);
        QCOMPARE(NumeroDosAlgarismos(texto), numero);
    }

    void datas_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QDate>("data");
        // LeData trims the blanks around the text and needs the full dd/MM/yyyy with a two-digit
        // day; an impossible, partial or unpadded date gives a null QDate.
        QTest::newRow("inteira") << " 29/02/2028 " << QDate(2028, 2, 29);
        QTest::newRow("impossivel") << "29/02/2027" << QDate();
        QTest::newRow("parcial") << "01/02/20__" << QDate();
        QTest::newRow("sem zero") << "1/02/2026" << QDate();
        QTest::newRow("vazia") << "__/__/____" << QDate();
    }
    void datas()
    {
        QFETCH(QString, caixa);
        QFETCH(QDate, data);
        QCOMPARE(LeData(caixa), data);
    }

    // A reader's UTF-8 without the blanks around it: the text QString::trimmed leaves.
    void aparado_data()
    {
        QTest::addColumn<QString>("texto");
        for (const char16_t *t : {u"", u"   ", u"ANA", u"  ANA  SOUZA \t\r\n", u"\u00a0ANA\u00a0", u"ÁLVARO ", u" JOSÉ",
                                  u"\u2003ANA", u"ANA\u00a0 ", u"\u00a0", u"Ł ", u" \u00e9\u00a0x"})
            QTest::newRow(qPrintable(QString::fromUtf16(t))) << QString::fromUtf16(t);
    }
    void aparado()
    {
        QFETCH(QString, texto);
        const QByteArray utf8 = texto.toUtf8();
        QString sala;
        // Aparado reads UTF-8 and may use sala as storage for its result. Matching
        // QString::trimmed means the non-breaking and em spaces count as blanks, and multi-byte
        // letters such as "Á" and "Ł" are never cut.
        QCOMPARE(Aparado(QUtf8StringView(utf8), sala).toString(), texto.trimmed());
    }

    void formatos()
    {
        QCOMPARE(DataComBarras(QStringLiteral("01022026")), QStringLiteral("01/02/2026"));
        // A blank or null input keeps the slashes, with blanks in place of the digits.
        QCOMPARE(DataComBarras(QStringLiteral("        ")), QStringLiteral("  /  /    "));
        QCOMPARE(DataComBarras(QString()), QStringLiteral("  /  /    "));
        QCOMPARE(FormataData(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
        QCOMPARE(FormataData(QDate(2026, 12, 31)), QStringLiteral("31/12/2026"));
        // The year is padded to four digits.
        QCOMPARE(FormataData(QDate(999, 1, 2)), QStringLiteral("02/01/0999"));
        QCOMPARE(FormataData(QDate()), QString());
        QCOMPARE(FormataValor(Centavos(123456789)), QStringLiteral("1.234.567,89"));
        QCOMPARE(FormataValor(Centavos(123456789), EstiloValor::SemMilhares), QStringLiteral("1234567,89"));
        // The minus sign comes first, and an amount below one keeps its leading 0.
        QCOMPARE(FormataValor(Centavos(-5), EstiloValor::SemMilhares), QStringLiteral("-0,05"));
    }
};

// QTEST_APPLESS_MAIN creates no application object, so these helpers are checked without one.
QTEST_APPLESS_MAIN(TstTexto)
#include "tst_texto.moc"
