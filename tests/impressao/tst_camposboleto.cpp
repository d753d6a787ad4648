// The values of one laser boleto, worked out apart from the program: bar code,
// linha digitável, the displays of agency and nosso número, the instruction
// lines of the receipt and the ficha, and the titles that cannot make a boleto.
#include "comum/Erro.h"
#include "impressao/CamposBoleto.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::impressao;

namespace {

// The cedente shared by every test here; its seq 1 matches the title's seqCedente, and its code
// 123456 reappears in the expected bar code and in the agency text "1234/123456-0".
CedenteImpressao cedente()
{
    CedenteImpressao c;
    c.seq = SeqCedente(1);
    c.nomeFantasia = QStringLiteral("MERCEARIA BOA ESPERANCA");
    c.cpfCnpj = QStringLiteral("11222333000181");
    c.codCedente = QStringLiteral("123456");
    c.codPV = QStringLiteral("12345");
    return c;
}

// Only species "02" is registered, so the row of recusados that sets species "77" is refused;
// boletoCompleto expects this entry printed as "DM".
TabelasBoleto tabelas()
{
    TabelasBoleto t;
    t.especies.insert(QStringLiteral("02"), QStringLiteral("DM - Duplicata Mercantil"));
    t.localPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    return t;
}

// Registered, due 12/12/2026 (factor 1658), 1.234,56, with a discount, a fine,
// interest, a protest and messages.
TituloImpressao titulo()
{
    TituloImpressao ti;
    titulos::Titulo &t = ti.titulo;
    t.seqCedente = SeqCedente(1);
    t.seuNumero = QStringLiteral("DOC-4711");
    t.nossoNumero = QStringLiteral("000000000000123");
    t.especie = QStringLiteral("02");
    t.dtVcto = QDate(2026, 12, 12);
    t.opcVcto = titulos::kVencimento;
    t.dtDoc = QDate(2026, 12, 1);
    t.valorDoc = Centavos(123456);
    t.tpCart = titulos::kRegistrada;
    t.valorDesc = {Centavos(1000), Centavos(500), Centavos(0)}; // the second prints: the first discount is there
    t.dtDesc = {QDate(2026, 12, 5), QDate(2026, 12, 8), QDate()};
    t.valorMulta = Centavos(250);
    t.dtMulta = QDate(2026, 12, 13);
    t.valorJuros = Centavos(50);
    // Together with protesto set, gives the line "PROTESTAR APOS 5 DIAS DO VENCIMENTO" in both the
    // ficha and the receipt.
    t.pzProtDev = 5;
    t.protesto = true;
    t.mensRec[0] = QStringLiteral("OBRIGADO PELA PREFERENCIA");
    t.fichaComp[0] = QStringLiteral("FICHA UM");
    t.nomeAval = QStringLiteral("GARANTIAS SA");
    t.tpAval = false;
    t.cpfCnpjAval = QStringLiteral("11222333000181");
    ti.sacado.nome = QStringLiteral("JOSEFINA PAGADORA");
    ti.sacado.fisica = true;
    ti.sacado.cpfCnpj = QStringLiteral("12345678909");
    ti.sacado.cep = QStringLiteral("01310100");
    return ti;
}

} // namespace

// Each slot calls MontaCampos directly on plain values, with no database, window or printer
// involved.
class TstCamposBoleto : public QObject {
    Q_OBJECT
private slots:
    void boletoCompleto()
    {
        // The fourth argument is the nosso número to print, given apart from the one stored in the
        // title, and the fifth is the date that becomes dataProc (12/12/2026 below, while dataDoc
        // keeps dtDoc 01/12/2026).
        const CamposBoleto c =
            MontaCampos(titulo(), cedente(), tabelas(), QStringLiteral("000000000000123"), QDate(2026, 12, 12));
        // 907 9 | DV | factor | value | 123456 0 000 1 000 4 000000123 0
        QCOMPARE(c.codigoBarras, QStringLiteral("90791165800001234561234560000100040000001230"));
        // Five groups, two blanks apart here; the carnê test passes a single blank as separator to
        // LinhaDigitavel.
        QCOMPARE(c.linhaDigitavel, QStringLiteral("90791.23452  60000.100044  00000.012302  1  16580000123456"));
        QCOMPARE(c.agenciaCodigo, QStringLiteral("1234/123456-0"));
        // 14 and the 15 digits: modulo 11 gives 1.
        QCOMPARE(c.nossoNumeroTexto, QStringLiteral("14/000000000000123-1"));
        QCOMPARE(c.nossoNumero, QStringLiteral("000000000000123"));
        // "01" for a registered title; a title without registration puts carteira digit 2 in the
        // bar code instead.
        QCOMPARE(c.carteira, QStringLiteral("01"));
        QCOMPARE(c.especie, QStringLiteral("DM"));
        QCOMPARE(c.aceite, QStringLiteral("NÃO"));
        QCOMPARE(c.vencimento, QStringLiteral("12/12/2026"));
        QCOMPARE(c.valor, QStringLiteral("1.234,56"));
        QCOMPARE(c.dataDoc, QStringLiteral("01/12/2026"));
        QCOMPARE(c.dataProc, QStringLiteral("12/12/2026"));
        QCOMPARE(c.cedenteDocumento, QStringLiteral("11.222.333/0001-81"));
        // Formatted as a CPF because the payer is a person with 11 digits; variacoes shows that 10
        // digits give an empty document.
        QCOMPARE(c.sacadoDocumento, QStringLiteral("123.456.789-09"));
        QCOMPARE(c.sacadoCep, QStringLiteral("01310-100"));
        QCOMPARE(c.avalistaNome, QStringLiteral("GARANTIAS SA")); // a company guarantor is printed
        QCOMPARE(c.avalistaDocumento, QStringLiteral("11.222.333/0001-81"));
        const QString desc1 = QStringLiteral("DESCONTO DE R$:            10,00 ATE : 05/12/2026");
        const QString desc2 = QStringLiteral("DESCONTO DE R$:             5,00 ATE : 08/12/2026");
        const QString prazo = QStringLiteral("  PROTESTAR APOS 5 DIAS DO VENCIMENTO");
        // The empty entry after JUROS is the abatement's slot: with valorAbat zero it stays blank,
        // and below it holds "ABATIMENTO DE R$: 19,99". The ficha message and one empty line close
        // the list.
        QCOMPARE(c.linhasFicha,
                 (QStringList{desc1, desc2, QStringLiteral("MULTA    DE       R$:             2,50 APOS : 13/12/2026"),
                              QStringLiteral("JUROS    DE       R$:             0,50 AO DIA"), QString(), prazo,
                              QStringLiteral("FICHA UM"), QString()}));
        // The receipt differs from the ficha in the MULTA and JUROS labels, one blank shorter, and
        // in carrying the receipt message block before FICHA UM.
        QCOMPARE(c.linhasRecibo,
                 (QStringList{desc1, desc2, QStringLiteral("MULTA    DE      R$:             2,50 APOS : 13/12/2026"),
                              QStringLiteral("JUROS    DE      R$:             0,50 AO DIA"), QString(), prazo,
                              QStringLiteral("OBRIGADO PELA PREFERENCIA"), QString(), QString(), QString(),
                              QStringLiteral("FICHA UM"), QString()}));
        // Each entry is followed by "|" and empty entries are kept: "a" gives "a|", the empty one
        // adds "|", so "a||".
        QCOMPARE(ListaDeLinhas({QStringLiteral("a"), QString()}), QStringLiteral("a||"));

        // The third discount after the second, the abatement in its own line.
        TituloImpressao todos = titulo();
        // A third discount of 1,25 lands after the second, pushing MULTA and JUROS down one line,
        // and the abatement of 19,99 fills the slot that was blank.
        todos.titulo.valorDesc[2] = Centavos(125);
        todos.titulo.dtDesc[2] = QDate(2026, 12, 10);
        todos.titulo.valorAbat = Centavos(1999);
        const CamposBoleto c3 =
            MontaCampos(todos, cedente(), tabelas(), QStringLiteral("000000000000123"), QDate(2026, 12, 12));
        QCOMPARE(c3.linhasFicha,
                 (QStringList{desc1, desc2, QStringLiteral("DESCONTO DE R$:             1,25 ATE : 10/12/2026"),
                              QStringLiteral("MULTA    DE       R$:             2,50 APOS : 13/12/2026"),
                              QStringLiteral("JUROS    DE       R$:             0,50 AO DIA"),
                              QStringLiteral("ABATIMENTO DE   R$:            19,99"), prazo, QStringLiteral("FICHA UM"),
                              QString()}));
    }

    // The payer's name on the boleto: the trade name, or the name when the payer has none.
    void nomeDoSacado_data()
    {
        QTest::addColumn<QString>("fantasia");
        QTest::addColumn<QString>("impresso");
        QTest::newRow("com nome fantasia") << "JOSEFINA LOJA"
                                           << "JOSEFINA LOJA";
        QTest::newRow("sem nome fantasia") << ""
                                           << "JOSEFINA PAGADORA";
        // Blanks count as no trade name, so the payer's name is printed.
        QTest::newRow("nome fantasia em branco") << "   "
                                                 << "JOSEFINA PAGADORA";
    }
    void nomeDoSacado()
    {
        QFETCH(QString, fantasia);
        QFETCH(QString, impresso);
        TituloImpressao t = titulo();
        t.sacado.nomeFantasia = fantasia;
        // The short number "123" is enough here; only the names are checked.
        const CamposBoleto c = MontaCampos(t, cedente(), tabelas(), QStringLiteral("123"), QDate(2026, 12, 12));
        QCOMPARE(c.sacadoNomeFantasia, impresso);
        // The payer's name itself is printed unchanged in every row.
        QCOMPARE(c.sacadoNome, QStringLiteral("JOSEFINA PAGADORA"));
    }

    void variacoes()
    {
        // The receipt takes the REC messages alone; the bank's own interest; no instruction.
        TituloImpressao t = titulo();
        t.titulo.valorDesc[0] = Centavos(0); // suppresses the second discount too
        t.titulo.valorMulta = Centavos(0);
        // With 99 no protest line appears: the expected ficha below has none.
        t.titulo.pzProtDev = 99;
        t.sacado.cpfCnpj = QStringLiteral("1234567890"); // a person with 10 digits: no CPF
        // À vista with zero value and no due date: vencimento reads "À vista" and valor is empty.
        t.titulo.opcVcto = titulos::kAVista;
        t.titulo.valorDoc = Centavos(0);
        t.titulo.dtVcto = QDate();
        TabelasBoleto tab = tabelas();
        // The REC messages of the tables replace the title's receipt message; the 75-character
        // line is cut to 70.
        tab.mensagens.insert(QStringLiteral("REC"), {QStringLiteral("LINHA UM"), QString(75, u'x')});
        CedenteImpressao ced = cedente();
        // The cedente's flag wins over the title's valorJuros of 50, giving "COBRAR JUROS
        // BANCÁRIOS" instead of the JUROS line.
        ced.jurosBancarios = true;
        const CamposBoleto c = MontaCampos(t, ced, tab, QStringLiteral("123"), QDate(2026, 12, 12));
        QCOMPARE(c.linhasRecibo, (QStringList{QStringLiteral("LINHA UM"), QString(70, u'x')}));
        QCOMPARE(c.linhasFicha, (QStringList{QString(), QStringLiteral("COBRAR JUROS BANCÁRIOS"), QString(),
                                             QStringLiteral("FICHA UM"), QString()}));
        QCOMPARE(c.vencimento, QStringLiteral("À vista"));
        QCOMPARE(c.valor, QString());
        QCOMPARE(c.sacadoDocumento, QString());
        // "123" as passed is padded with zeros to 15 digits.
        QCOMPARE(c.nossoNumero, QStringLiteral("000000000000123"));
        // Neither factor nor value: the last group of the linha is "000".
        QVERIFY(c.linhaDigitavel.endsWith(QStringLiteral("  000")));

        // The old standard: 18 digits and their check digit, in the free field after "1" and the cedente.
        const CamposBoleto antigo =
            MontaCampos(titulo(), cedente(), tabelas(), QStringLiteral("1234567890123456785"), QDate(2026, 12, 12));
        // A 19-digit number is kept whole, shown as its first 18 digits, a dash and its last
        // digit.
        QCOMPARE(antigo.codigoBarras, QStringLiteral("90791165800001234561123456123456789012345678"));
        QCOMPARE(antigo.nossoNumeroTexto, QStringLiteral("123456789012345678-5"));
        QCOMPARE(antigo.nossoNumero, QStringLiteral("1234567890123456785"));
    }

    void recusados_data()
    {
        // Each row names the change that recusados makes to the fixture and the exact text of the
        // Erro expected.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("espécie fora da tabela") << "especie"
                                                << "Título DOC-4711: a espécie \"77\" não está cadastrada.";
        // 10000000000 centavos, that is 100.000.000,00, is refused as not fitting the bar code.
        QTest::newRow("valor grande demais") << "valor"
                                             << "Título DOC-4711: o valor 100.000.000,00 não cabe no código de barras.";
        QTest::newRow("nosso número com letra") << "letra"
                                                << "Título DOC-4711: o nosso número \"12A\" não é válido.";
        // 16 digits are refused, while 15 (boletoCompleto) and 19 (variacoes) are accepted.
        QTest::newRow("nosso número de 16 dígitos")
            << "longo"
            << "Título DOC-4711: o nosso número \"1234567890123456\" não é válido.";
    }
    void recusados()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        TituloImpressao t = titulo();
        // The stored number is passed as it is unless the row replaces it; the "letra" and "longo"
        // rows change only what is passed, not the title.
        QString numero = t.titulo.nossoNumero;
        if (caso == QLatin1String("especie"))
            t.titulo.especie = QStringLiteral("77");
        else if (caso == QLatin1String("valor"))
            t.titulo.valorDoc = Centavos(10000000000LL);
        else if (caso == QLatin1String("letra"))
            numero = QStringLiteral("12A");
        else
            numero = QStringLiteral("1234567890123456");
        // A refusal comes as a thrown Erro; a normal return fails the row.
        try {
            MontaCampos(t, cedente(), tabelas(), numero, QDate(2026, 12, 12));
            QFAIL("o título deveria ter sido recusado");
        } catch (const Erro &e) {
            QCOMPARE(e.descricao(), mensagem);
        }
    }
};

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstCamposBoleto)
#include "tst_camposboleto.moc"
