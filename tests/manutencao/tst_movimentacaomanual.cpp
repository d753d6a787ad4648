// Manual movements: what the window shows of a title (amounts by the due date
// against a fixed today, situation, nosso número), the boxes a movement
// choice opens, the save's checks and questions as a table, and the write:
// the columns of each movement read back with the activity row, a title
// changed meanwhile left as it was, and a log that fails after the movement
// was committed told as a warning.
#include "comum/Erro.h"
#include "dados/Base.h"
#include "manutencao/MovimentacaoManual.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/TabelaDeCasos.h"

#include <QMap>
#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::teste;
using manutencao::FichaMovimentacao;

namespace {

// Fixed today for every case here, so the amounts by due date and the occurrence-date checks do
// not follow the clock; the rules' date d (10/12/2026) falls two days before it.
const QDate kHoje(2026, 12, 12);

// R$ 100,00 with a discount of R$ 5,00, a fine of R$ 2,00 and R$ 0,33 of interest
// a day; its entry confirmed by the bank.
void Prepara(titulos::Titulo &t, const QDate &vencimento)
{
    // The due date is the only input that varies between rows of valoresPeloVencimento; an invalid
    // QDate stands for a title without a due date.
    t.dtVcto = vencimento;
    t.valorDoc = Centavos(10000);
    // Only the first discount slot is set; it is shown only while the title is not yet due, e.g.
    // due tomorrow gives 100,00 − 5,00 = 95,00.
    t.valorDesc[0] = Centavos(500);
    // The fine appears from the due day on: due today gives 100,00 + 2,00 = 102,00 with interest
    // 0,00.
    t.valorMulta = Centavos(200);
    // Interest per day late, in centavos: ten days late gives 10 × 0,33 = 3,30.
    t.valorJuros = Centavos(33);
    // Fifteen digits, the same value regras_data uses as n, so typing n names this title's own
    // number while M2 holds a different one.
    t.nossoNumero = QStringLiteral("000000000000777");
    // A registered portfolio; the "sem registro" adjustment replaces it.
    t.tpCart = titulos::kRegistrada;
    t.flagImp = true;
    // Printed, returned and with the entry confirmed: the stored state a movement starts from
    // unless a rule row's adjustment overwrites the return code.
    t.flagRet = true;
    t.codRet = titulos::kCodRetEntradaConfirmada;
}

// What a case of the rules changes in the prepared title: paid at the bank,
// paid by hand (a manual movement), or a Sem Registro title.
const QMap<QString, std::function<void(titulos::Titulo &)>> &estadoDoTitulo()
{
    // Built once on first call and shared by every row; the keys are the strings regras_data puts
    // in its "ajuste" column.
    static const QMap<QString, std::function<void(titulos::Titulo &)>> e{
        {QStringLiteral("liquidado"), [](titulos::Titulo &t) { t.codRet = titulos::kCodRetLiquidado; }},
        {QStringLiteral("liquidado à mão"),
         [](titulos::Titulo &t) {
             t.codRet = titulos::kCodRetLiquidado;
             // Same return code as "liquidado" plus the manual-movement flag: with it a 02 is
             // accepted after the qe question, while plain "liquidado" refuses it.
             t.movimenta = true;
         }},
        {QStringLiteral("sem registro"), [](titulos::Titulo &t) { t.tpCart = titulos::kSemRegistro; }},
    };
    // Returns a reference to the static, which outlives every caller.
    return e;
}

// Builds the title in memory only, never stored, so the tables read through QuadroDoTitulo need no
// database row.
titulos::Titulo Titulo(const QDate &vencimento)
{
    titulos::Titulo t;
    t.seuNumero = QStringLiteral("M1");
    Prepara(t, vencimento);
    return t;
}

} // namespace

class TstMovimentacaoManual : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // Recreated by init for every test function and row, so titles written by one row are gone in
    // the next.
    std::unique_ptr<Base> base;

    // Dereferences the repository's result, so it is only called for a number already written by
    // base->titulo.
    titulos::Titulo le(const QString &seu) { return *titulos::RepositorioTitulos().le(base->seq(), seu); }
    // Counts activity rows with code 62, the kind grava finds holding "Mov. Manual:M1";
    // tituloAlteradoNoMeioTempo expects none.
    int atividades62() const
    {
        return dados::escalar(dados::principal(),
                              QStringLiteral("SELECT COUNT(*) FROM tbatividades WHERE NUATIVIDADE = '62'"))
            .toInt();
    }

private slots:
    void init()
    {
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        base = std::make_unique<Base>();
        // Cedente 1 with its parameters and payer S1; base->seq() then names this cedente for the
        // titles written and the facts read in each test.
        base->cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    }
    void cleanup()
    {
        // Torn down in reverse of init: base, created after the databases were opened, goes before
        // the environment that holds them.
        base.reset();
        amb.reset();
    }

    void valoresPeloVencimento_data()
    {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QStringList>("esperado"); // vencimento, multa, juros, desconto, total
        // Due today: the fine applies, zero days give no interest and the discount is gone, 100,00
        // + 2,00 = 102,00.
        QTest::newRow("vence hoje") << kHoje << QStringList{"12/12/2026", "2,00", "0,00", "", "102,00"};
        QTest::newRow("vence amanhã") << kHoje.addDays(1) << QStringList{"13/12/2026", "", "", "5,00", "95,00"};
        // Without a due date the amounts match the due-today row.
        QTest::newRow("sem vencimento") << QDate() << QStringList{"", "2,00", "0,00", "", "102,00"};
        // Ten days late: 100,00 + 2,00 + 3,30 = 105,30.
        QTest::newRow("dez dias de atraso")
            << kHoje.addDays(-10) << QStringList{"02/12/2026", "2,00", "3,30", "", "105,30"};
    }
    void valoresPeloVencimento()
    {
        QFETCH(QDate, vencimento);
        QFETCH(QStringList, esperado);
        const auto q = manutencao::QuadroDoTitulo(Titulo(vencimento), kHoje);
        // Empty strings mark amounts not shown: fine and interest before the due date, discount
        // from it on.
        QCOMPARE((QStringList{q.vencimento, q.multa, q.juros, q.desconto, q.total}), esperado);
        // The document value stays 100,00 in every row; only the derived amounts move.
        QCOMPARE(q.valor, QStringLiteral("100,00"));
    }

    void situacao_data()
    {
        QTest::addColumn<QString>("codRet");
        QTest::addColumn<bool>("imp");
        QTest::addColumn<bool>("rem");
        QTest::addColumn<bool>("ret");
        QTest::addColumn<QString>("situacao");
        // Code 25 reads Protestado/Baixado even with the title not printed.
        QTest::newRow("protestado") << "25" << false << true << false << "Protestado/Baixado";
        // Codes 06 and 09 both read Pago/Baixado, under different flag sets.
        QTest::newRow("liquidado") << "06" << true << true << false << "Pago/Baixado";
        QTest::newRow("baixado") << "09" << true << false << true << "Pago/Baixado";
        // An empty return code on a printed, sent title reads Remetido.
        QTest::newRow("remetido") << "" << true << true << false << "Remetido";
        // Code 03 depends on the flags: not printed gives A Imprimir, printed and returned gives
        // Aberto.
        QTest::newRow("rejeitado a imprimir") << "03" << false << false << false << "A Imprimir";
        QTest::newRow("rejeitado aberto") << "03" << true << false << true << "Aberto";
    }
    void situacao()
    {
        QFETCH(QString, codRet);
        QFETCH(bool, imp);
        QFETCH(bool, rem);
        QFETCH(bool, ret);
        QFETCH(QString, situacao);
        // Starts from a title due today so only the four fetched fields differ between rows.
        titulos::Titulo t = Titulo(kHoje);
        t.codRet = codRet;
        t.flagImp = imp;
        t.flagRem = rem;
        t.flagRet = ret;
        QCOMPARE(manutencao::QuadroDoTitulo(t, kHoje).situacao, situacao);
    }

    void nossoNumero_data()
    {
        QTest::addColumn<int>("carteira");
        QTest::addColumn<int>("impressao");
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<QString>("mantido");
        QTest::addColumn<bool>("digitavel");
        // For unprinted titles the two leading digits follow the portfolio: 2 → 11, 1 → 21, 3 →
        // 13, 4 → 12, each followed by the stored fifteen digits.
        QTest::newRow("carteira 2 não impresso") << 2 << 0 << "000000000000777"
                                                 << "11000000000000777" << false;
        QTest::newRow("carteira 1 não impresso") << 1 << 0 << "000000000000777"
                                                 << "21000000000000777" << false;
        QTest::newRow("carteira 3") << 3 << 0 << "000000000000777"
                                    << "13000000000000777" << false;
        QTest::newRow("carteira 4") << 4 << 0 << "000000000000777"
                                    << "12000000000000777" << false;
        // Printed (impressao 4) with portfolio 2 gives 14 instead of 11.
        QTest::newRow("impresso") << 2 << 4 << "000000000000777"
                                  << "14000000000000777" << false;
        // A stored "0" is padded to fifteen zeros, and this is the only row where the number may
        // be typed.
        QTest::newRow("sem número") << 2 << 0 << "0"
                                    << "11000000000000000" << true;
        // Nineteen characters: the old form, kept exactly as stored whatever portfolio and
        // printing say.
        QTest::newRow("padrão antigo") << 2 << 4 << "1234567890123456785"
                                       << "1234567890123456785" << false;
    }
    void nossoNumero()
    {
        QFETCH(int, carteira);
        QFETCH(int, impressao);
        QFETCH(QString, armazenado);
        QFETCH(QString, mantido);
        QFETCH(bool, digitavel);
        titulos::Titulo t = Titulo(kHoje);
        t.tpCart = carteira;
        t.impressao = impressao;
        t.nossoNumero = armazenado;
        const auto q = manutencao::QuadroDoTitulo(t, kHoje);
        QCOMPARE(q.nossoNumero, mantido);
        QCOMPARE(q.nossoNumeroDigitavel, digitavel);
        // The old form is chosen exactly when the stored string has 19 characters.
        QCOMPARE(q.antigo, armazenado.size() == 19);
        // Old-form titles show the stored value untouched; new-form ones split into three parts
        // that concatenate back to the seventeen-character kept number.
        if (q.antigo)
            QCOMPARE(q.nossoNumeroAntigo, armazenado);
        else
            QCOMPARE(q.carteira + q.emissor + q.nosso15, mantido);
    }

    void escolha()
    {
        // A title without a number: only an entry confirmation may type one.
        auto e = manutencao::EscolheMovimento(QStringLiteral("02"), QStringLiteral("11000000000000000"));
        // Under 02 the fifteen-digit box opens and the paid-value box stays closed; 06 reverses
        // both.
        QVERIFY(e.nossoHabilitado);
        QVERIFY(!e.valorPagoHabilitado);
        e = manutencao::EscolheMovimento(QStringLiteral("06"), QStringLiteral("11000000000000000"));
        QVERIFY(!e.nossoHabilitado);
        QVERIFY(e.valorPagoHabilitado);
        // The fifteen digits offered under 06 are the kept number without its two leading digits.
        QCOMPARE(e.nosso15.value_or(QString()), QStringLiteral("000000000000000"));
        // An old-form number may be edited under 06, not under 09.
        const QString antigo = QStringLiteral("1234567890123456785");
        QVERIFY(manutencao::EscolheMovimento(QStringLiteral("06"), antigo).antigoHabilitado);
        QVERIFY(!manutencao::EscolheMovimento(QStringLiteral("09"), antigo).antigoHabilitado);
        // Under 09 the old number is still returned for display, only not editable.
        QCOMPARE(manutencao::EscolheMovimento(QStringLiteral("09"), antigo).antigo.value_or(QString()), antigo);
    }

    // The checks in their order and the questions, against the title as stored.
    void regras_data()
    {
        QTest::addColumn<QString>("mov");
        QTest::addColumn<QString>("nosso");
        QTest::addColumn<QString>("antigo"); // "" hidden
        QTest::addColumn<QString>("ocorrencia");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("ajuste"); // the stored title's state (estadoDoTitulo)
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("recusa"); // "-" accepted
        // n equals M1's stored number from Prepara; d is a valid date two days before kHoje.
        const QString n = QStringLiteral("000000000000777"), d = QStringLiteral("10/12/2026");
        const QString q1 = QStringLiteral("Esta ação ocorre apenas na base local. Caso o título tenha sido transmitido "
                                          "com instrução de Protesto, será protestado normalmente. \rEste título já "
                                          "foi baixado na base da TALVO ?");
        const QString q2 = QStringLiteral("Confirma a Baixa ou Liquidação apenas na base local?");
        const QString qm = QStringLiteral("Confirma a movimentação do título M1 ?");
        const QString qe = QStringLiteral("Título Baixado ou Liquidado, confirma Entrada Confirmada ?");
        const QString conselho = QStringLiteral("Realizar a baixa na base da TALVO através da opção Movimentar do "
                                                "Cadastro de Títulos e enviar remessa.");
        // A missing movement is refused before any other field is looked at.
        QTest::newRow("sem movimento") << "" << n << "" << d << ""
                                       << "" << QList<bool>{} << QStringList{} << "Selecione o tipo de movimentação.";
        QTest::newRow("nosso com 14") << "09"
                                      << "00000000000077"
                                      << "" << d << ""
                                      << "" << QList<bool>{} << QStringList{} << "O nosso número deve ter 15 dígitos.";
        // Length and digits share one check: fourteen digits and a letter get the same message.
        QTest::newRow("nosso com letra") << "09"
                                         << "00000000000077X"
                                         << "" << d << ""
                                         << "" << QList<bool>{} << QStringList{}
                                         << "O nosso número deve ter 15 dígitos.";
        // The old number arrives with its mask; underscores left in it are refused.
        QTest::newRow("antigo incompleto") << "06"
                                           << ""
                                           << "12345678901234567_-_" << d << "1,00"
                                           << "" << QList<bool>{} << QStringList{} << "Nosso Número inválido.";
        // An old-form title may not take an entry confirmation.
        QTest::newRow("antigo e entrada")
            << "02"
            << ""
            << "123456789012345678-5" << d << ""
            << "" << QList<bool>{} << QStringList{} << "Não é permitido entrada confirmada para este título.";
        QTest::newRow("antigo com zeros")
            << "09"
            << ""
            << "000001234567890123-5" << d << ""
            << "" << QList<bool>{} << QStringList{}
            << "Para efetuar a movimentação é necessário que o título possua Nosso Número.";
        // 31/02 is refused as a date that does not exist.
        QTest::newRow("data inválida") << "09" << n << ""
                                       << "31/02/2026"
                                       << ""
                                       << "" << QList<bool>{} << QStringList{}
                                       << "A data da ocorrência deve ser válida!";
        // Fifteen zeros count as no number at all.
        QTest::newRow("quinze zeros") << "02"
                                      << "000000000000000"
                                      << "" << d << ""
                                      << "" << QList<bool>{} << QStringList{}
                                      << "Para efetuar a movimentação é necessário que o título possua Nosso Número.";
        // M2's number, so the typed number belongs to another title of the same cedente.
        QTest::newRow("nosso de outro") << "02"
                                        << "000000000000888"
                                        << "" << d << ""
                                        << "" << QList<bool>{} << QStringList{}
                                        << "Nosso Número já cadastrado para o cedente.";
        // A paid value of a single space counts as empty, not as malformed.
        QTest::newRow("sem valor pago") << "06" << n << "" << d << " "
                                        << "" << QList<bool>{} << QStringList{}
                                        << "Valor de pagamento deve ser preenchido.";
        QTest::newRow("valor de vírgulas") << "06" << n << "" << d << ",,,"
                                           << "" << QList<bool>{} << QStringList{}
                                           << "Valor de pagamento inválido. Digite o valor pago como 1.234,56.";
        // Malformed and negative values get the same format message.
        QTest::newRow("valor negativo") << "06" << n << "" << d << "-1,00"
                                        << "" << QList<bool>{} << QStringList{}
                                        << "Valor de pagamento inválido. Digite o valor pago como 1.234,56.";
        // A liquidation without the manual flag refuses 02; "entrada de liquidado à mão" shows the
        // flag lets it through after qe.
        QTest::newRow("pago pelo banco") << "02" << n << "" << d << ""
                                         << "liquidado" << QList<bool>{} << QStringList{}
                                         << "Título já Baixado ou Liquidado.";
        QTest::newRow("baixa de liquidado")
            << "09" << n << "" << d << ""
            << "liquidado à mão" << QList<bool>{} << QStringList{} << "Título já Baixado ou Liquidado.";
        // No to q1 ends with the advice as the refusal; q2 is never asked.
        QTest::newRow("registrada: não baixado no banco") << "09" << n << "" << d << ""
                                                          << "" << QList<bool>{false} << QStringList{q1} << conselho;
        // Yes then No: refused with an empty message, which the table records as "" rather than
        // "-".
        QTest::newRow("registrada: não confirma") << "09" << n << "" << d << ""
                                                  << "" << QList<bool>{true, false} << QStringList{q1, q2} << "";
        QTest::newRow("registrada: baixa") << "09" << n << "" << d << ""
                                           << "" << QList<bool>{true, true} << QStringList{q1, q2} << "-";
        // Sem Registro skips q1 and q2 and asks only qm; a value with a thousands dot, 1.234,56,
        // is accepted.
        QTest::newRow("sem registro: liquidação") << "06" << n << "" << d << "1.234,56"
                                                  << "sem registro" << QList<bool>{true} << QStringList{qm} << "-";
        QTest::newRow("entrada de liquidado à mão") << "02" << n << "" << d << ""
                                                    << "liquidado à mão" << QList<bool>{true} << QStringList{qe} << "-";
        // Declining qm is also a refusal with an empty message.
        QTest::newRow("entrada") << "02" << n << "" << d << ""
                                 << "" << QList<bool>{false} << QStringList{qm} << "";
    }
    void regras()
    {
        QFETCH(QString, mov);
        QFETCH(QString, nosso);
        QFETCH(QString, antigo);
        QFETCH(QString, ocorrencia);
        QFETCH(QString, pago);
        QFETCH(QString, ajuste);
        QFETCH(QList<bool>, respostas);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, recusa);
        // QMap::value on an unknown key returns an empty std::function, which throws
        // std::bad_function_call when called; this fails a misspelt key first.
        QVERIFY2(ajuste.isEmpty() || estadoDoTitulo().contains(ajuste), qPrintable(ajuste));
        // M1 due today, with the row's adjustment applied over Prepara.
        base->titulo(QStringLiteral("M1"), Centavos(10000), [&](titulos::Titulo &t) {
            Prepara(t, kHoje);
            if (!ajuste.isEmpty())
                estadoDoTitulo().value(ajuste)(t);
        });
        // M2 exists only to own the number 000000000000888 for "nosso de outro".
        base->titulo(QStringLiteral("M2"), Centavos(100),
                     [](titulos::Titulo &t) { t.nossoNumero = QStringLiteral("000000000000888"); });
        FichaMovimentacao f;
        f.seuNumero = QStringLiteral("M1");
        f.movimento = mov;
        // The old box counts as visible only when the row supplies an old number.
        f.antigoVisivel = !antigo.isEmpty();
        f.antigo = antigo;
        f.nosso15 = nosso;
        f.ocorrencia = ocorrencia;
        f.valorPago = pago;
        Respostas dadas;
        QStringList feitas;
        // Each pass re-runs the rules from the start with all answers so far, records and answers
        // the first question returned, and stops when a pass asks nothing. E.g. "registrada:
        // baixa": pass one asks q1, Yes; pass two asks q2, Yes; pass three accepts.
        for (;;) {
            const auto r =
                manutencao::RegrasMovimentacao(f, manutencao::FatosDaMovimentacao(base->seq(), f), dadas, kHoje);
            if (r.perguntas().isEmpty()) {
                QCOMPARE(feitas, perguntas);
                QCOMPARE(r.recusa() ? r.recusa()->mensagem : QStringLiteral("-"), recusa);
                break;
            }
            const auto pergunta = r.perguntas().constFirst();
            feitas << pergunta.texto;
            // Fails the row when more questions come than answers listed, before respostas would
            // be indexed past its end.
            QVERIFY2(feitas.size() <= respostas.size(), qPrintable(pergunta.texto));
            dadas.responde(pergunta, respostas[feitas.size() - 1]);
        }
    }

    void semTitulo()
    {
        FichaMovimentacao f;
        f.movimento = QStringLiteral("09");
        // An empty seuNumero gets its own refusal.
        const auto r = manutencao::RegrasMovimentacao(f, manutencao::FatosDaMovimentacao(base->seq(), f), {}, kHoje);
        QCOMPARE(r.recusa()->mensagem, QStringLiteral("Um título deve ser selecionado."));
        f.seuNumero = QStringLiteral("NAOHA");
        // An unknown number gets a different refusal once a selection exists.
        const auto r2 = manutencao::RegrasMovimentacao(f, manutencao::FatosDaMovimentacao(base->seq(), f), {}, kHoje);
        QCOMPARE(r2.recusa()->mensagem, QStringLiteral("Não foi encontrado o título na base de dados."));
    }

    // Each movement's columns, read back, and its activity row.
    void grava_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<QString>("aviso");
        // -1 stands for no paid value and becomes std::nullopt in the movement.
        QTest::newRow("02") << "02" << qint64(-1) << "Entrada Efetuada !";
        // 123456 centavos, that is 1.234,56.
        QTest::newRow("06") << "06" << qint64(123456) << "Liquidação Efetuada !";
        QTest::newRow("09") << "09" << qint64(-1) << "Baixa Efetuada !";
    }
    void grava()
    {
        QFETCH(QString, codigo);
        QFETCH(qint64, pago);
        QFETCH(QString, aviso);
        // The sent flag and a 7-centavo payment are set so the write is seen to clear the first
        // and, without a paid value, keep the second.
        base->titulo(QStringLiteral("M1"), Centavos(10000), [](titulos::Titulo &t) {
            t.flagRem = true;
            t.valorPgto = Centavos(7);
        });
        const titulos::Titulo antes = le(QStringLiteral("M1"));
        // Code, occurrence date, new fifteen-digit number and optional paid value.
        manutencao::MovimentoManual m{codigo, QDate(2026, 12, 10), QStringLiteral("000000000000321"),
                                      pago < 0 ? std::nullopt : std::optional<Centavos>(Centavos(pago))};
        const auto e = manutencao::ExecutaMovimentacao(antes, m);
        QVERIFY(e.foiFeito());
        QCOMPARE(e.avisos(), QList<Aviso>{Aviso::informacao(aviso)});
        // The expected row is the read title with only the movement's columns changed; any other
        // column differing fails the comparison.
        titulos::Titulo esperado = antes;
        esperado.codRet = codigo;
        esperado.dtOco = QDate(2026, 12, 10);
        esperado.nossoNumero = QStringLiteral("000000000000321");
        esperado.flagRem = false;
        esperado.flagRet = true;
        esperado.flagImp = true;
        // Only 02 leaves the payment date and manual flag alone; 06 and 09 set both.
        if (codigo != QLatin1String("02")) {
            esperado.dtPgto = QDate(2026, 12, 10);
            esperado.movimenta = true;
        }
        if (pago >= 0)
            esperado.valorPgto = Centavos(pago);
        QCOMPARE(le(QStringLiteral("M1")), esperado);
        // The activity row's text names the title moved.
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT OBATIVIDADE FROM tbatividades WHERE NUATIVIDADE = '62'"))
                     .toString(),
                 QStringLiteral("Mov. Manual:M1"));
    }

    // The return liquidated the title after the window read it: nothing written.
    void tituloAlteradoNoMeioTempo()
    {
        // Stored with code 02, so a 09 on it would otherwise go through.
        base->titulo(QStringLiteral("M1"), Centavos(10000),
                     [](titulos::Titulo &t) { t.codRet = QStringLiteral("02"); });
        const titulos::Titulo lido = le(QStringLiteral("M1"));
        // Another workstation's return processing liquidates it.
        base->alteraTituloInteiro(QStringLiteral("M1"),
                                  [](titulos::Titulo &t) { t.codRet = titulos::kCodRetLiquidado; });
        // Read after the change: the state the refused movement must leave in place.
        const titulos::Titulo mudado = le(QStringLiteral("M1"));
        // The movement carries the stale copy read before the change.
        const auto e = manutencao::ExecutaMovimentacao(lido, {QStringLiteral("09"), kHoje, lido.nossoNumero, {}});
        QVERIFY(e.recusa());
        // Exclamation icon, unlike the informational notices of a done movement.
        QCOMPARE(e.recusa()->icone, Icone::Exclamacao);
        QCOMPARE(le(QStringLiteral("M1")), mudado);
        // No activity row for a movement not made.
        QCOMPARE(atividades62(), 0);
    }

    // The activity row is written once the movement is committed: a log that
    // refuses it leaves the movement stored, and a warning says so.
    void logRecusadoMovimentoMantido()
    {
        // Only the movement matters here, so the title keeps the builder's defaults.
        base->titulo(QStringLiteral("M1"), Centavos(10000));
        const titulos::Titulo antes = le(QStringLiteral("M1"));
        // Dropping the log table makes the activity write fail after the movement is committed.
        dados::exec(dados::principal(), QStringLiteral("DROP TABLE tbatividades"));
        const auto e = manutencao::ExecutaMovimentacao(antes, {QStringLiteral("09"), kHoje, antes.nossoNumero, {}});
        QVERIFY(e.foiFeito());
        // The success notice first, then the warning carrying the database's error text.
        QCOMPARE(e.avisos().size(), 2);
        QCOMPARE(e.avisos()[0], Aviso::informacao(QStringLiteral("Baixa Efetuada !")));
        QCOMPARE(e.avisos()[1].icone, Icone::Exclamacao);
        QCOMPARE(e.avisos()[1].texto,
                 QStringLiteral(
                     "A movimentação 09 do título M1 foi gravada. Não repita a operação.\rO registro de atividades "
                     "ficou sem a linha desta operação: o banco de usuários (bdprincipal.mdb) não "
                     "pôde ser gravado (no such table: tbatividades)."));
        const titulos::Titulo depois = le(QStringLiteral("M1"));
        // The stored title holds the 09 and today's payment date despite the failed log.
        QCOMPARE(depois.codRet, QStringLiteral("09"));
        QCOMPARE(depois.dtPgto, kHoje);
    }
};

// Nothing here opens a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstMovimentacaoManual)
#include "tst_movimentacaomanual.moc"
