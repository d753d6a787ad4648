// Check digits, CPF/CNPJ, dates, e-mail addresses and the number comparison.
#include "comum/Validacao.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// QTest columns and QFETCH need every column type to be a registered metatype, so this lets
// std::optional<int> carry "no digit" as an expected result.
Q_DECLARE_METATYPE(std::optional<int>)

class TstValidacao : public QObject {
    Q_OBJECT
private slots:
    void modulo11_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<int>>("digito");
        // Weights 2,3,4,...,9,2,... from the right; (sum*10) mod 11, 10 -> 0.
        QTest::newRow("vazio") << "" << std::optional<int>();
        QTest::newRow("zero") << "0" << std::optional<int>(0);
        // Tenth digit from the right: weights run 2 through 9 over the first eight positions, then
        // restart at 2, so the ninth weighs 2 and the tenth weighs 3, giving 3 -> 30 mod 11 = 8.
        QTest::newRow("1") << "1" << std::optional<int>(9);                       // 2 -> 20 mod 11 = 9
        QTest::newRow("123") << "123" << std::optional<int>(6);                   // 6+6+4=16 -> 160 mod 11 = 6
        QTest::newRow("soma multipla de 11") << "14" << std::optional<int>(0);    // 8+3=11 -> 0
        QTest::newRow("resto 1 da 10 -> 0") << "6" << std::optional<int>(0);      // 12 -> 120 mod 11 = 10 -> 0
        QTest::newRow("peso volta a 2") << "1000000000" << std::optional<int>(8); // tenth from the right weighs 3
        QTest::newRow("nao digito vale 0") << "1a3" << std::optional<int>(1);     // 6+0+4=10 -> 100 mod 11 = 1
        QTest::newRow("cedente 123456") << "123456" << std::optional<int>(0);     // 12+15+16+15+12+7=77
        QTest::newRow("cedente 654321") << "654321" << std::optional<int>(9);     // 2+6+12+20+30+42=112 -> 9
    }
    // Each row feeds the text to CalculaModulo11 and expects an empty optional only for the empty
    // text, and a digit 0..9 for everything else, including text with letters.
    void modulo11()
    {
        QFETCH(QString, texto);
        QFETCH(std::optional<int>, digito);
        QCOMPARE(CalculaModulo11(texto), digito);
    }

    void modulo10_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<int>>("digito");
        // Weights 2,1,2,1 from the right; products above 9 summed digit by digit; (sum*9) mod 10.
        QTest::newRow("vazio") << "" << std::optional<int>();
        // With nine and ten digits the rightmost position still weighs 2, so the length of the
        // text does not shift the weights: both give 1*2 = 2 -> 18 mod 10 = 8.
        QTest::newRow("9 digitos") << "000000001" << std::optional<int>(8);           // 2 -> 18 mod 10
        QTest::newRow("10 digitos") << "0000000001" << std::optional<int>(8);         // rightmost still weighs 2
        QTest::newRow("5") << "5" << std::optional<int>(9);                           // 10 -> 1 -> 9
        QTest::newRow("123") << "123" << std::optional<int>(0);                       // 6+2+2=10 -> 0
        QTest::newRow("18") << "18" << std::optional<int>(2);                         // 16->7, +1 = 8 -> 72 mod 10
        // 9*2 = 18 is folded to 1+8 = 9, and the ninth zero and tenth 9 alternate weights 2 and 1,
        // so the leading 9 adds 9: 18 -> 162 mod 10 = 2.
        QTest::newRow("decima casa pesa 1") << "9000000009" << std::optional<int>(2); // 18->9, +9*1 = 18 -> 162 mod 10
    }
    // Same contract as modulo11: empty text gives no digit, any other text gives one.
    void modulo10()
    {
        QFETCH(QString, texto);
        QFETCH(std::optional<int>, digito);
        QCOMPARE(CalculaModulo10(texto), digito);
    }
    void cpf_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        // 529982247: 5*10+2*9+9*8+9*7+8*6+2*5+2*4+4*3+7*2 = 295, 295 mod 11 = 9 -> 2;
        //            5*11+2*10+9*9+9*8+8*7+2*6+2*5+4*4+7*3 = 343, + 2*2 = 347, mod 11 = 6 -> 5.
        QTest::newRow("valido 529.982.247-25") << "52998224725" << true;
        // 111444777: 162 mod 11 = 8 -> 3; 198 + 3*2 = 204, mod 11 = 6 -> 5.
        QTest::newRow("valido 111.444.777-35") << "11144477735" << true;
        // 100000001: 10+2 = 12, mod 11 = 1 -> 0; 11+3 = 14, + 0*2, mod 11 = 3 -> 8.
        QTest::newRow("valido com digito 0") << "10000000108" << true;
        // Only the last digit is changed, so this row isolates the second check digit; the next
        // row changes the tenth digit, which also changes the second digit's input.
        QTest::newRow("segundo digito errado") << "52998224724" << false;
        QTest::newRow("primeiro digito errado") << "52998224735" << false;
        // 111111111: 54 mod 11 = 10 -> 1; 63 + 2 = 65 mod 11 = 10 -> 1: the digits "11" match,
        // yet eleven equal digits are refused.
        QTest::newRow("onze iguais") << "11111111111" << false;
        // Repeated-digit texts are refused even when their check digits add up, as the row above
        // shows for eleven ones.
        QTest::newRow("zeros") << "00000000000" << false;
        // Formatted input with dots and a dash is refused, so callers must strip the mask before
        // validating; the short and long rows show the length must be exactly eleven.
        QTest::newRow("com mascara") << "529.982.247-25" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("curto") << "5299822472" << false;
        QTest::newRow("longo") << "529982247250" << false;
    }
    void cpf()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(ValidaCPF(texto), valido);
    }

    void cnpj_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        // 112223330001, weights 5432 98765432: 5+4+6+4+18+24+21+18+0+0+0+2 = 102, mod 11 = 3 -> 8;
        // 1122233300018, weights 65432 98765432: 6+5+8+6+4+27+24+21+0+0+0+3+16 = 120, mod 11 = 10 -> 1.
        QTest::newRow("valido 11.222.333/0001-81") << "11222333000181" << true;
        // 000000000001: 1*2 = 2 -> 9; 0000000000019: 9*2+1*3 = 21, mod 11 = 10 -> 1.
        QTest::newRow("valido 00.000.000/0001-91") << "00000000000191" << true;
        // Unlike the CPF rows, an all-zero CNPJ is accepted: both of its check digits come out 0
        // and no repeated-digit rule refuses it.
        QTest::newRow("catorze zeros") << "00000000000000" << true;
        QTest::newRow("segundo digito errado") << "11222333000182" << false;
        QTest::newRow("primeiro digito errado") << "11222333000191" << false;
        // Formatted input is refused here too, and a thirteen-digit text is too short.
        QTest::newRow("com mascara") << "11.222.333/0001-81" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("curto") << "1122233300018" << false;
    }
    void cnpj()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(ValidaCNPJ(texto), valido);
    }

    void data_data()
    {
        // Today is 12/12/2026: the floor is 12/12/2006.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("mensagem");
        const QString piso = QStringLiteral("A data deve ser superior a 12/12/2006!");
        // The floor is exactly 240 months before the given today and is itself refused; only the
        // floor case fills the message, with the floor date in dd/MM/yyyy.
        QTest::newRow("240 meses antes") << "12/12/2006" << false << piso;
        QTest::newRow("dia seguinte") << "13/12/2006" << true << "";
        QTest::newRow("muito antiga") << "01/01/1990" << false << piso;
        QTest::newRow("hoje") << "12/12/2026" << true << "";
        // No upper bound is checked: a future leap day passes.
        QTest::newRow("futura") << "29/02/2028" << true << "";
        QTest::newRow("dia inexistente") << "31/02/2020" << false << "";
        QTest::newRow("mes 13") << "10/13/2020" << false << "";
        QTest::newRow("mascara vazia") << "__/__/____" << false << "";
        QTest::newRow("vazia") << "" << false << "";
        // Single-digit day and month are refused, so the text must be two-digit day, two-digit
        // month and four-digit year with slashes.
        QTest::newRow("sem zeros") << "1/2/2020" << false << "";
        QTest::newRow("texto") << "amanhã" << false << "";
    }
    void data()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(QString, mensagem);
        // Seeding the warning with a non-empty value shows ValidaData overwrites it on every call,
        // clearing it when the date is valid or fails for any reason other than the floor.
        QString aviso = QStringLiteral("anterior");
        QCOMPARE(ValidaData(texto, QDate(2026, 12, 12), &aviso), valida);
        QCOMPARE(aviso, mensagem);
    }

    void dataValor()
    {
        const QDate hoje(2026, 12, 12);
        QString aviso;
        QVERIFY(ValidaData(QDate(2006, 12, 13), hoje, &aviso));
        QCOMPARE(aviso, QString());
        // The QDate overload treats an invalid date as a plain failure with an empty message, not
        // as a floor violation.
        QVERIFY(!ValidaData(QDate(), hoje, &aviso));
        QCOMPARE(aviso, QString());
        QVERIFY(!ValidaData(QDate(2006, 12, 12), hoje, &aviso));
        QCOMPARE(aviso, QStringLiteral("A data deve ser superior a 12/12/2006!"));
        // The floor follows the today given, whatever the clock says.
        QVERIFY(!ValidaData(QStringLiteral("13/12/2006"), QDate(2027, 1, 1), &aviso));
        // 2027-01-01 minus 240 months is 2007-01-01, so 13/12/2006, accepted against the other
        // today, now falls under the floor.
        QCOMPARE(aviso, QStringLiteral("A data deve ser superior a 01/01/2007!"));
    }

    void email_data()
    {
        QTest::addColumn<QString>("email");
        // The validator returns true exactly when this column is empty, and otherwise leaves the
        // text given here in the warning.
        QTest::addColumn<QString>("mensagem"); // "" = accepted, no box
        QTest::newRow("cinco caracteres") << "a@b.c"
                                          << "";
        QTest::newRow("comum") << "joao.silva-2_x@empresa.com.br"
                               << "";
        // Consecutive dots before the at sign are accepted; only consecutive dots after it are
        // refused, as the "pontos seguidos" row shows.
        QTest::newRow("pontos antes da arroba") << "a..b@c.d"
                                                << "";
        // Four characters are rejected by the length check before the trailing dot is looked at,
        // so the length check runs first.
        QTest::newRow("curto") << "a@b."
                               << "O e-mail digitado tem menos de 5 caractereces!";
        QTest::newRow("sem arroba") << "ab.cd"
                                    << "O nº de arrobas (@) do e-mail é inválido!";
        QTest::newRow("duas arrobas") << "a@b@c.d"
                                      << "O nº de arrobas (@) do e-mail é inválido!";
        QTest::newRow("comeca com arroba") << "@abc.d"
                                           << "O e-mail foi iniciado com uma arroba (@)!";
        QTest::newRow("termina com arroba") << "ab.cd@"
                                            << "O e-mail termina com uma arroba (@)!";
        QTest::newRow("sem ponto") << "abc@de"
                                   << "O e-mail é inválido, pois não contém pontos (.)!";
        QTest::newRow("comeca com ponto") << ".a@bc.d"
                                          << "O e-mail foi iniciado com um ponto (.)!";
        QTest::newRow("termina com ponto") << "a@bc.d."
                                           << "O e-mail termina com um ponto (.)!";
        QTest::newRow("ponto so antes") << "a.b@cde"
                                        << "O e-mail não tem nenhum ponto (.) após a arroba (@)!";
        // Dots on both sides of the single at sign pass the earlier checks, so this row reaches
        // the consecutive-dots check after the at sign.
        QTest::newRow("pontos seguidos") << "a@b..c"
                                         << "O e-mail contém pontos consecutivos (..) após o arroba (@)!";
        // Non-ASCII letters and spaces are refused with the same message, regardless of where they
        // appear.
        QTest::newRow("acento") << "joão@b.com"
                                << "Foi digitado um caracter inválido no e-mail!";
        QTest::newRow("espaco") << "jo ao@b.com"
                                << "Foi digitado um caracter inválido no e-mail!";
    }
    void email()
    {
        QFETCH(QString, email);
        QFETCH(QString, mensagem);
        // The core environment is constructed freshly for each row before ValidaEmail runs, and
        // destroyed when the row ends.
        AmbienteNucleo amb;
        // As in the date test, a seeded warning must be replaced, so an accepted address leaves it
        // empty.
        QString aviso = QStringLiteral("anterior");
        QCOMPARE(ValidaEmail(email, &aviso), mensagem.isEmpty());
        QCOMPARE(aviso, mensagem);
    }
};

// Generates a main that runs every private slot of TstValidacao with a core application object
// only, no GUI.
QTEST_GUILESS_MAIN(TstValidacao)
#include "tst_validacao.moc"
