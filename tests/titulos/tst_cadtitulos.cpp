// The title window's rules: defaults, derived values and dates, the
// validation ladder, the title writer, seu-número modes and deletion.
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/TabelaDeCasos.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/CadTitulos.h"
#include "titulos/DatasCarne.h"
#include "titulos/NossoNumero.h"

#include <QFile>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::titulos;

namespace {

// The stored row of the title with seu número `seu` of cedente `seq`. The optional row is
// dereferenced without a check, so each caller asks for a title it has just saved or seeded.
QSqlRecord linhaTitulo(SeqCedente seq, const QString &seu)
{
    return *dados::registro(dados::base(), "SELECT * FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNumDoc = ?",
                            {dados::grava(seq), seu});
}

// One case of the validation ladder: what it changes in a valid title and what it expects.
struct Caso {
    // Applied to a fresh copy of tituloValido(), so each case changes only what it names and
    // inherits the valid payer SAC1, due date 10/01/2027 and value 1.000,00.
    std::function<void(DadosTitulo &)> muda;
    // The rule number the refusal must carry. 0, an empty message and CampoTitulo::Nenhum mark a
    // title that passes, because escada compares against a default Recusa when nothing was
    // refused.
    int regra;
    QString mensagem;
    // The field the refusal names (the window's focus), or Nenhum when the refusal names none.
    CampoTitulo foco;
};

// Built once and shared by escada_data and escada through the case index. Inserting a case shifts
// the index, and so the row name, of every case after it.
const std::vector<Caso> &casos()
{
    using C = CampoTitulo;
    static const std::vector<Caso> c = {
        {[](DadosTitulo &d) { d.sacado = QStringLiteral("NINGUEM"); }, 1,
         "O sacado não foi encontrado na base do sistema!", C::PesqSacado},
        {[](DadosTitulo &d) { d.entrega = 3; }, 2,
         "O Sacado não possui e-mail cadastrado, a opção de entrega via e-mail exige essa informação!", C::Nenhum},
        {[](DadosTitulo &d) {
             // SEMCPF is the payer escada seeds without a CPF/CNPJ. Registered modalidade (1) on
             // that payer is refused on rule 3, before any later rule is reached.
             d.sacado = QStringLiteral("SEMCPF");
             d.modalidade = 1;
         },
         3, "O Sacado não possui CPF/CNPJ cadastrado, a modalidade Registrada exige essa informação!", C::Nenhum},
        {[](DadosTitulo &d) { d.modelo = QStringLiteral("12-Condomínios"); }, 4,
         "Para cadastrar um modelo de bloqueto diferente do PADRÃO TALVO, o campo emissão/entrega deve estar "
         "selecionado na opção TALVO VIA CORREIO OU TALVO VIA AGÊNCIA.",
         C::Nenhum},
        {[](DadosTitulo &d) { d.nossoNumero = QStringLiteral("1234567890123456"); }, 5,
         "Não é permitido a alteração para o registro com nosso número antigo !", C::Nenhum},
        {[](DadosTitulo &d) { d.nossoNumero = QStringLiteral("77"); }, 6,
         "Já existe este nosso número cadastrado para este cedente!", C::NossoNumero},
        {[](DadosTitulo &d) { d.nossoNumero = QStringLiteral("0077"); }, 6,
         "Já existe este nosso número cadastrado para este cedente!", C::NossoNumero},
        {[](DadosTitulo &d) { d.nossoNumero = QStringLiteral("1,5"); }, 6,
         "Nosso Número inválido! Informe somente os algarismos.", C::NossoNumero},
        {[](DadosTitulo &d) { d.nossoNumero = QStringLiteral(" 12 3"); }, 6,
         "Nosso Número inválido! Informe somente os algarismos.", C::NossoNumero},
        {[](DadosTitulo &d) { d.numDoc = QStringLiteral("  "); }, 7, "Número do documento deve ser preenchido.",
         C::NumDoc},
        {[](DadosTitulo &d) { d.dataDoc = titulos::kDataVazia; }, 8, "Data do Documento deve ser preenchida.",
         C::DataDoc},
        {[](DadosTitulo &d) { d.dataDoc = QStringLiteral("11/01/2027"); }, 9,
         "Data do Documento deve ser menor ou igual a Data de Vencimento.", C::DataDoc},
        {[](DadosTitulo &d) {
             // Registered modalidade with an empty value is refused on rule 10 even though the due
             // date is set; the message covers either one missing.
             d.modalidade = 1;
             d.valorDoc.clear();
         },
         10, "Não é permitida a geração de títulos sem data de vencimento \nou valor para modalidade registrada.",
         C::Nenhum},
        {[](DadosTitulo &d) {
             // 100.000.000,00 has eleven digits and is refused on rule 12. The passing case
             // 99.999.999,99 below shows that ten digits are allowed.
             d.valorDoc = QStringLiteral("100.000.000,00");
             for (QString &v : d.valorDesc)
                 v.clear();
             d.valorMulta.clear();
             d.juros.clear();
         },
         12, "O valor do documento não pode ser superior a 10 dígitos (##.###.###,##).", C::ValDoc},
        {[](DadosTitulo &d) { d.valorDesc[0] = QStringLiteral("1.000,00"); }, 13,
         "O valor do desconto deve ser menor ao valor do título!", C::ValDesc1},
        // A discount below 1,00 is checked like any other.
        {[](DadosTitulo &d) {
             // 0,50 against a value of 0,40: rule 13 holds below one real too. Fine and interest
             // are cleared here; tituloValido's 20,00 fine and 5,00 interest would exceed this
             // value.
             d.valorDoc = QStringLiteral("0,40");
             d.valorDesc = {QStringLiteral("0,50"), QString(), QString()};
             d.valorMulta.clear();
             d.juros.clear();
         },
         13, "O valor do desconto deve ser menor ao valor do título!", C::ValDesc1},
        {[](DadosTitulo &d) {
             // The second discount equal to the first (20,00 = 20,00) is refused, so each discount
             // must be strictly smaller than the one before. The first discount equal to the value
             // (1.000,00) fails for the same reason.
             d.valorDesc[1] = QStringLiteral("20,00");
             d.dataDesc[1] = QStringLiteral("05/01/2027");
         },
         13, "O valor do segundo desconto deve ser inferior ao valor do primeiro.", C::ValDesc2},
        {[](DadosTitulo &d) {
             // 10,00 is a valid smaller second value, but its date equals the first date
             // (31/12/2026). The dates must strictly increase.
             d.valorDesc[1] = QStringLiteral("10,00");
             d.dataDesc[1] = QStringLiteral("31/12/2026");
         },
         13, "A segunda data de desconto deve ser superior a primeira.", C::DtDesc2},
        {[](DadosTitulo &d) { d.dataDesc[0] = QStringLiteral("11/01/2027"); }, 13,
         "A data de desconto não deve ser superior ao vencimento!", C::DtDesc1},
        {[](DadosTitulo &d) {
             // 32/01/2027 is no calendar date; the refusal names the second date box, not the due
             // date.
             d.valorDesc[1] = QStringLiteral("10,00");
             d.dataDesc[1] = QStringLiteral("32/01/2027");
         },
         13, "A segunda data de desconto é inválida.", C::DtDesc2},
        {[](DadosTitulo &d) {
             // The second date one day past the due date 10/01/2027 is refused. Each discount date
             // may at most equal the due date, as the passing edge further down shows.
             d.valorDesc[1] = QStringLiteral("10,00");
             d.dataDesc[1] = QStringLiteral("11/01/2027");
         },
         13, "A data de desconto não deve ser superior ao vencimento!", C::DtDesc2},
        // The third discount, after a valid second one (10,00 on 05/01/2027).
        {[](DadosTitulo &d) { d.valorDesc[2] = QStringLiteral("5,00"); }, 13,
         "É necessário o preenchimento do segundo valor de desconto.", C::ValDesc2},
        {[](DadosTitulo &d) {
             // A third discount equal to the second (10,00 = 10,00) breaks the strictly falling
             // values. Its date 07/01/2027 is fine, so only the value is judged.
             d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("10,00")};
             d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), QStringLiteral("07/01/2027")};
         },
         13, "O valor do terceiro desconto deve ser inferior ao valor do segundo.", C::ValDesc3},
        {[](DadosTitulo &d) {
             // A third value with its date still the empty mask counts as an invalid third date,
             // not as a missing one.
             d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};
             d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), QStringLiteral("__/__/____")};
         },
         13, "A terceira data de desconto é inválida.", C::DtDesc3},
        {[](DadosTitulo &d) {
             // Same day as the second discount (05/01/2027): the third date must come strictly
             // after it.
             d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};
             d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), QStringLiteral("05/01/2027")};
         },
         13, "A terceira data de desconto deve ser superior a segunda.", C::DtDesc3},
        {[](DadosTitulo &d) {
             // The third date one day past the due date is refused, with the focus on the third
             // date box.
             d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};
             d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), QStringLiteral("11/01/2027")};
         },
         13, "A data de desconto não deve ser superior ao vencimento!", C::DtDesc3},
        {[](DadosTitulo &d) { d.valorMulta = QStringLiteral("1.000,01"); }, 14,
         "O valor da multa deve ser menor ao valor do título!", C::ValMulta},
        {[](DadosTitulo &d) { d.dataMulta = QStringLiteral("09/01/2027"); }, 14,
         "A data da multa deve ser maior que o vencimento!", C::DtMulta},
        {[](DadosTitulo &d) { d.abatimento = QStringLiteral("1.000,00"); }, 15,
         "O abatimento deve ser menor que o valor do título!", C::Abatimento},
        {[](DadosTitulo &d) { d.juros = QStringLiteral("1.000,01"); }, 16,
         "O valor dos juros deve ser menor que o valor do título!", C::Juros},
        {[](DadosTitulo &d) { d.dias = QStringLiteral("4"); }, 17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) { d.dias = QStringLiteral("121"); }, 17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) {
             // With protest chosen (1) the days run from 2 to 90: 1 and 91 fail here and below,
             // while 2 and 90 pass among the edges. Without protest they run from 5 to 120: 4, 121
             // and an empty box fail, and 5 and 120 pass.
             d.protesto = 1;
             d.dias = QStringLiteral("1");
         },
         17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) { d.dias.clear(); }, 17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) {
             // 91 fails only with protest; 120 passes without it.
             d.protesto = 1;
             d.dias = QStringLiteral("91");
         },
         17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) {
             // 99 is refused with protest, yet passes without it, so the bound depends on the
             // protest choice and not on 99 itself.
             d.protesto = 1;
             d.dias = QStringLiteral("99");
         },
         17, "O número de dias é inválido.", C::Dias},
        {[](DadosTitulo &d) {
             // Valid protest days (5) still fail rule 17 when the payer has no CPF/CNPJ. The
             // message changes and no field is named.
             d.sacado = QStringLiteral("SEMCPF");
             d.protesto = 1;
             d.dias = QStringLiteral("5");
         },
         17, "Para opção de protesto é necessário que o sacado possua CPF/CNPJ.", C::Nenhum},
        {[](DadosTitulo &d) { d.modalidade = -1; }, 19, "Informar Modalidade.", C::Modalidade},
        {[](DadosTitulo &d) { d.entrega = -1; }, 19, "Informar Forma de Entrega.", C::Entrega},
        {[](DadosTitulo &d) {
             // COMEMAIL has an e-mail, so delivery 3 passes rule 2 and reaches rule 20.
             // tituloValido's modalidade 0 is then refused by e-mail. SAC1 with delivery 3 stops
             // earlier, at rule 2.
             d.sacado = QStringLiteral("COMEMAIL");
             d.entrega = 3;
         },
         20, "Não é permitido a criação de Sem Registro via email.", C::Nenhum},
        {[](DadosTitulo &d) { d.protesto = -1; }, 22, "Informar Tipo de solicitação.", C::Protesto},
        // Passing edges.
        {[](DadosTitulo &d) {
             // Passing edge: strictly falling values 20,00 > 10,00 > 5,00, strictly rising dates,
             // and the third date exactly on the due date.
             d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QStringLiteral("5,00")};
             d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), QStringLiteral("10/01/2027")};
         },
         0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.dias = QStringLiteral("99"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.dias = QStringLiteral("5"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.dias = QStringLiteral("120"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) {
             // The lowest days accepted with protest.
             d.protesto = 1;
             d.dias = QStringLiteral("2");
         },
         0, "", C::Nenhum},
        {[](DadosTitulo &d) {
             // The highest days accepted with protest.
             d.protesto = 1;
             d.dias = QStringLiteral("90");
         },
         0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.valorMulta = QStringLiteral("1.000,00"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.juros = QStringLiteral("1.000,00"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.dataMulta = QStringLiteral("10/01/2027"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) { d.dataDoc = QStringLiteral("10/01/2027"); }, 0, "", C::Nenhum},
        {[](DadosTitulo &d) {
             // The largest ten-digit value passes rule 12. Together with the refused
             // 100.000.000,00 this fixes the bound. The discounts are emptied here.
             d.valorDoc = QStringLiteral("99.999.999,99");
             d.valorDesc = {QString(), QString(), QString()};
         },
         0, "", C::Nenhum},
    };
    // The same vector on every call, so the references escada keeps stay valid for the whole run.
    return c;
}

// A stored title T1 (remittance 000005, remittance code "02") in a state
// `estado` gives it, saved again from the window: refused with `mensagem`, or
// asked first (`pergunta`).
struct CasoRegravacao {
    // The case's name; the data function makes one row per case, and the test fetches the row's
    // index `i`.
    const char *nome;
    // Applied to the seeded T1 after its remittance number and code are set, so a case can also
    // change those.
    std::function<void(titulos::Titulo &)> estado;
    // The refusal's text; empty for the cases that ask first, because the test answers No and a
    // refusal after a question carries no text.
    QString mensagem;
    // When true, one question is recorded and a second save, answered Yes by the empty queue, must
    // succeed.
    bool pergunta = false;
};

const std::vector<CasoRegravacao> &CasosRegravacao()
{
    // Its \r breaks the box's text into two lines. Two cases share it: printed and delivered by
    // the cedente, and remitted.
    const QString impresso = QStringLiteral("O título já foi impresso/remetido. Não pode ser alterado.\r"
                                            "Verifique a posição do título em consulta títulos!");
    // Built on the first call; the `impresso` text is copied into the two cases that use it.
    static const std::vector<CasoRegravacao> casos = {
        {"pago", [](titulos::Titulo &t) { t.codRet = QStringLiteral("09"); },
         "O título já foi pago. Não será possível alterá-lo."},
        {"impresso pelo cedente",
         [](titulos::Titulo &t) {
             // Printed with delivery by the cedente is refused outright. The same flag with
             // delivery by the agency only asks.
             t.flagImp = true;
             t.tpFEnt = titulos::kEntregaCedente;
         },
         impresso},
        {"remetido",
         [](titulos::Titulo &t) {
             // Remitted refuses even with delivery by the agency: the remittance flag outweighs
             // the delivery form that would otherwise ask.
             t.flagImp = t.flagRem = true;
             t.tpFEnt = titulos::kEntregaAgencia;
         },
         impresso},
        {"aberto", [](titulos::Titulo &t) { t.flagRet = true; }, "O título está ABERTO. Não será possível alterá-lo."},
        {"entregue pelo banco",
         [](titulos::Titulo &t) {
             // Printed, not remitted, delivery by the agency: the save asks before rewriting.
             t.flagImp = true;
             t.tpFEnt = titulos::kEntregaAgencia;
         },
         "", true},
        {"impresso sem forma de entrega",
         [](titulos::Titulo &t) {
             // A printed title with no delivery form stored is treated like delivery by the
             // agency: a question, not a refusal.
             t.flagImp = true;
             t.tpFEnt.reset();
         },
         "", true},
    };
    return casos;
}

// A stored title T1 in the state `estado` gives it: may it be deleted?
struct CasoExclusao {
    const char *nome;
    std::function<void(titulos::Titulo &)> estado;
    // The expected refusal text, or nullptr when the title is deleted after its confirmation.
    const char *recusa; // nullptr: deleted
};

const std::vector<CasoExclusao> &CasosExclusao()
{
    using T = titulos::Titulo;
    // Each case sets flags on T1; the two with a return code show that such a code lifts the ban
    // on remitted and open titles.
    static const std::vector<CasoExclusao> casos = {
        {"remetido", [](T &t) { t.flagImp = t.flagRem = true; },
         "Exclusão não permitida para títulos em ABERTO ou REMETIDO."},
        {"aberto", [](T &t) { t.flagImp = t.flagRet = true; },
         "Exclusão não permitida para títulos em ABERTO ou REMETIDO."},
        {"remetido e pago",
         [](T &t) {
             // Remitted but with return code 06: deleted.
             t.flagImp = t.flagRem = true;
             t.codRet = QStringLiteral("06");
         },
         nullptr},
        {"aberto e baixado",
         [](T &t) {
             // Open (flagRet) and with return code 09: deleted.
             t.flagImp = t.flagRet = true;
             t.codRet = QStringLiteral("09");
         },
         nullptr},
        {"impresso", [](T &t) { t.flagImp = true; }, nullptr},
        {"não impresso", [](T &t) { t.flagRem = t.flagRet = true; }, nullptr},
    };
    return casos;
}

} // namespace

// Every slot that touches the base makes its own AmbienteNucleo and cedente 3, so no slot depends
// on another's rows. valoresDerivados and datasDerivadas work on DadosTitulo alone.
class TstCadTitulos : public QObject {
    Q_OBJECT
private slots:
    void padroes()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // With tabLocalPgto emptied, CarregaPadroes still yields the payment-place text checked
        // next.
        dados::exec(dados::base(), "DELETE FROM tabLocalPgto");
        Padroes p = CarregaPadroes(seq);
        QCOMPARE(p.localPgto, QStringLiteral("PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE"));
        // Sequential seu número: the parameter's last 41 plus one, kept at eleven digits.
        QCOMPARE(p.numDoc, QStringLiteral("00000000042"));
        // PV 0123 and code 000003 from cedenteComParametros, followed by a check digit.
        QCOMPARE(p.agCodCed, QStringLiteral("0123/000003-5"));
        // The parameter " FICHA 1 " comes back trimmed.
        QCOMPARE(p.mensFicha[0], QStringLiteral("FICHA 1"));
        // 0,5 % is 50 hundredths, that is 5000 ten-thousandths.
        QCOMPARE(p.percJuros.dezMilesimos(), 5000);
        QCOMPARE(p.diasProt, 5);
        // The species list starts at 01-CH whatever species the cedente has (02 here).
        QCOMPARE(p.especies.first().item(), QStringLiteral("01-CH "));
        QCOMPARE(p.entregas.size(), 0); // the table is filled at start-up

        // Eleven nines go on to twelve digits; no protest days give 5; the bank's own
        // interest leaves none to the title.
        Base().noCedente(seq).alteraParametros([](cedentes::ParametrosCedente &par) {
            par.ultSeuNumero = QStringLiteral("99999999999");
            par.jurosBanco = true;
            par.prazoProtesto.reset();
        });
        p = CarregaPadroes(seq);
        QCOMPARE(p.numDoc, QStringLiteral("100000000000"));
        QVERIFY(p.parametros.jurosBanco);
        QCOMPARE(p.percJuros.dezMilesimos(), 0);
        QCOMPARE(p.diasProt, 5);
        // Seu número mode 4 proposes no document number at all.
        Base().noCedente(seq).alteraParametros([](cedentes::ParametrosCedente &par) { par.tpSeuNumero = 4; });
        QVERIFY(CarregaPadroes(seq).numDoc.isEmpty());
        QCOMPARE(PrefixoNossoNumero(1, 0), QStringLiteral("14"));
        QCOMPARE(PrefixoNossoNumero(0, 2), QStringLiteral("21"));
    }

    void valoresDerivados()
    {
        // Percentages in ten-thousandths: 20000 is 2 %, 5000 is 0,5 %.
        const auto p = [](qint64 dezMilesimos) { return Percentual::deDezMilesimos(dezMilesimos); };
        DadosTitulo d;
        d.valorDoc = QStringLiteral("1000,00");
        // 2 % of 1000,00 gives 20,00 and 1 % gives 10,00. A zero third discount leaves its box
        // empty. Fine 2 % gives 20,00 and interest 0,5 % gives 5,00. The value is read without a
        // thousands separator.
        AoMudarValor(d, {p(20000), p(10000), p(0)}, p(20000), p(5000));
        QCOMPARE(d.valorDesc[0], QStringLiteral("20,00"));
        QCOMPARE(d.valorDesc[1], QStringLiteral("10,00"));
        QCOMPARE(d.valorDesc[2], QString());
        QCOMPARE(d.valorMulta, QStringLiteral("20,00"));
        QCOMPARE(d.juros, QStringLiteral("5,00"));
        // Rounded to the cent; a text that is not an amount changes nothing.
        d.valorDoc = QStringLiteral("33,33");
        // 1,5 % of 33,33 is 0,49995, rounded to 0,50. A zero fine gives "0,00", unlike a zero
        // discount, which gives an empty box.
        AoMudarValor(d, {p(15000), p(0), p(0)}, p(0), p(0));
        QCOMPARE(d.valorDesc[0], QStringLiteral("0,50"));
        QCOMPARE(d.valorMulta, QStringLiteral("0,00"));
        d.valorDoc = QStringLiteral("12a");
        // "12a" is no amount, so the 0,50 from the previous call stays.
        AoMudarValor(d, {p(20000), p(0), p(0)}, p(0), p(0));
        QCOMPARE(d.valorDesc[0], QStringLiteral("0,50"));
    }

    // The first three day counts are discount days before the due date, the fourth the fine days
    // after it.
    void datasDerivadas_data()
    {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QList<int>>("dias");
        QTest::addColumn<QStringList>("esperadas");
        const QString v = QStringLiteral("__/__/____");
        // 20/05 minus 10 and 5 days gives 10/05 and 15/05. The third, again 5 days, is left as the
        // mask. In the next row the same 5 days fill the third box after a longer second count.
        QTest::newRow("10 5 5") << "20/05/2024" << QList<int>{10, 5, 5, 0}
                                << QStringList{"10/05/2024", "15/05/2024", v, "20/05/2024"};
        QTest::newRow("5 10 5") << "20/05/2024" << QList<int>{5, 10, 5, 0}
                                << QStringList{"15/05/2024", "10/05/2024", "15/05/2024", "20/05/2024"};
        // Zero days put the first discount and the fine on the due date itself, but leave the
        // second and third discount boxes as the mask.
        QTest::newRow("zeros") << "20/05/2024" << QList<int>{0, 0, 0, 0}
                               << QStringList{"20/05/2024", v, v, "20/05/2024"};
        // One fine day after 31/12/2024 crosses into 01/01/2025.
        QTest::newRow("multa no ano seguinte")
            << "31/12/2024" << QList<int>{0, 0, 0, 1} << QStringList{"31/12/2024", v, v, "01/01/2025"};
        // An impossible due date changes nothing: the four boxes keep the markers set before the
        // call.
        QTest::newRow("data impossível") << "31/02/2024" << QList<int>{1, 2, 3, 4} << QStringList{"a", "b", "c", "d"};
    }
    void datasDerivadas()
    {
        QFETCH(QString, vencimento);
        QFETCH(QList<int>, dias);
        QFETCH(QStringList, esperadas);
        DadosTitulo d;
        // Markers that show which boxes AoMudarVencimento rewrote.
        d.dataDesc = {"a", "b", "c"};
        d.dataMulta = QStringLiteral("d");
        d.vencimento = vencimento;
        d.diasDesconto = {dias[0], dias[1], dias[2]};
        d.diasMulta = dias[3];
        AoMudarVencimento(d);
        QCOMPARE((QStringList{d.dataDesc[0], d.dataDesc[1], d.dataDesc[2], d.dataMulta}), esperadas);
    }

    void escada_data()
    {
        QTest::addColumn<int>("caso");
        // One row per case, named by its index and expected rule, for example "12 regra 13".
        for (size_t i = 0; i < casos().size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 regra %2").arg(i).arg(casos()[i].regra))) << int(i);
    }
    void escada()
    {
        QFETCH(int, caso);
        const Caso &c = casos()[size_t(caso)];
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // SAC1 for the valid title, SEMCPF and COMEMAIL for the payer rules, and title OUTRO
        // holding nosso número ...077, which the clash cases hit in both the "77" and "0077"
        // forms.
        Base()
            .noCedente(seq)
            .sacado("SAC1", "SACADO UM")
            .sacado("SEMCPF", "SEM CPF",
                    [](sacados::Sacado &s) {
                        s.endereco = "RUA B";
                        s.cpfCnpj = "00000000000";
                    })
            .sacado("COMEMAIL", "COM EMAIL", [](sacados::Sacado &s) { s.email = "a@b.com"; })
            .tituloNu("OUTRO", "SAC1", titulos::kCodRetEntradaConfirmada,
                      [](titulos::Titulo &t) { t.nossoNumero = "000000000000077"; });
        DadosTitulo d = tituloValido();
        c.muda(d);
        Roteiro r;
        // The seu número checked for clashes is the title's own document number, so a nosso número
        // stored under another seu número clashes.
        const auto validado = r.valida(seq, d, d.numDoc);
        // A title that passes leaves a default Recusa, so passing cases compare 0, an empty
        // message and Nenhum.
        const Recusa<CampoTitulo> v = validado.recusa() ? *validado.recusa() : Recusa<CampoTitulo>{};
        QCOMPARE(v.regra, c.regra);
        QCOMPARE(v.mensagem, c.mensagem);
        QCOMPARE(v.campo, c.foco);
    }

    void perguntasDoVencimento()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        Roteiro r;
        // Due yesterday: asked; No refuses with the focus on the due date.
        DadosTitulo d = tituloValido();
        // Due yesterday by the fixture clock (12/12/2026). The discount date is moved before it
        // and the fine date after it, so no earlier rule fires first.
        d.dataDoc = d.vencimento = QStringLiteral("11/12/2026");
        d.dataDesc[0] = QStringLiteral("01/12/2026");
        d.dataMulta = QStringLiteral("12/12/2026");
        // No to the only question; afterwards the queue is empty, and every later question in this
        // test is answered Yes.
        r.respostas << false;
        auto v = r.valida(seq, d, d.numDoc);
        QCOMPARE(r.mostrado, QStringList{"? Data já vencida. Confirma geração do título?"});
        QCOMPARE(v.recusa()->campo, CampoTitulo::DtVcto);
        // The refusal after a No carries no text: the question was all the user saw.
        QVERIFY(v.recusa()->mensagem.isEmpty());

        // 24 calendar months ahead: asked in individual entry, not in a carnê.
        r.mostrado.clear();
        d = tituloValido();
        // December 2026 to December 2028 is 24 calendar months, though by days it falls eleven
        // days short of two years; the question is asked all the same.
        d.vencimento = QStringLiteral("01/12/2028");
        d.dataMulta = QStringLiteral("02/12/2028");
        d.dataDesc[0] = QStringLiteral("21/11/2028");
        QVERIFY(r.valida(seq, d, d.numDoc).foiFeito());
        QCOMPARE(r.mostrado, QStringList{"? Confirma data de vencimento superior a 24 meses."});
        r.mostrado.clear();
        // Same dates as a carnê: the 24-month question is skipped.
        d.modo = Modo::Carne;
        QVERIFY(r.valida(seq, d, d.numDoc).foiFeito());
        QVERIFY(r.mostrado.isEmpty());

        // No value and no due date: one question; Yes clears the instructions and gives 99 days.
        d = tituloValido();
        d.valorDoc.clear();
        d.vencimento = titulos::kDataVazia;
        d.juros = QStringLiteral("5,00");
        v = r.valida(seq, d, d.numDoc);
        QVERIFY(v.foiFeito());
        QCOMPARE(r.mostrado.last(),
                 QStringLiteral("? Deseja realmente gerar título sem valor e sem data de vencimento?"));
        QCOMPARE(d.dias, QStringLiteral("99"));
        QVERIFY(d.juros.isEmpty());
        QCOMPARE(d.dataMulta, titulos::kDataVazia);
        QCOMPARE(d.nossoNumero, QStringLiteral("0"));
        QCOMPARE(d.mensRec[0], QStringLiteral("REC 1"));

        // À vista: due today + 15 days, no question.
        r.mostrado.clear();
        // À vista from 12/12/2026: due 12/12 + 15 = 27/12/2026; discount 10 days before, 17/12;
        // fine 1 day after, 28/12. The day counts come from tituloValido.
        d = tituloValido();
        d.vencimento = titulos::kDataVazia;
        d.aVista = true;
        QVERIFY(r.valida(seq, d, d.numDoc).foiFeito());
        QCOMPARE(d.vencimento, QStringLiteral("27/12/2026"));
        QCOMPARE(d.dataDesc[0], QStringLiteral("17/12/2026"));
        QCOMPARE(d.dataMulta, QStringLiteral("28/12/2026"));
        QVERIFY(r.mostrado.isEmpty());
    }

    void nossoNumeroDoProprioTitulo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // The stored title carries seu número 00000000042, the same as tituloValido's document
        // number.
        Base()
            .noCedente(seq)
            .sacado("SAC1", "SACADO UM")
            .tituloNu("00000000042", "SAC1", titulos::kCodRetEntradaConfirmada,
                      [](titulos::Titulo &t) { t.nossoNumero = "000000000000077"; });
        DadosTitulo d = tituloValido();
        d.nossoNumero = QStringLiteral("77");
        Roteiro r;
        // Saving again the title that carries it is no clash; another seu número is.
        QVERIFY(r.valida(seq, d, QStringLiteral("00000000042")).foiFeito());
        QCOMPARE(r.valida(seq, d, QStringLiteral("00000000043")).recusa()->regra, 6);
    }

    // A typed nosso número is stored with its 15 digits: "0456" is then the
    // number of the title saved as "456", and the cedente's next number skips
    // it as it skips one stored in full.
    void nossoNumeroDigitadoNaFormaGuardada()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // Last nosso número 455, so the typed 456 and the stored 457 are both in the way of the
        // next number.
        const SeqCedente seq = cedenteComParametros(
            [](cedentes::ParametrosCedente &p) { p.ultNossoNumero = QStringLiteral("000000000000455"); });
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        DadosTitulo d = tituloValido();
        d.nossoNumero = QStringLiteral("456");
        Roteiro r;
        QVERIFY(r.valida(seq, d, d.numDoc).foiFeito());
        QVERIFY(r.grava(seq, d, d.numDoc).foiFeito());
        // "456" typed is stored padded to fifteen digits.
        QCOMPARE(linhaTitulo(seq, d.numDoc).value("stituNossoNum").toString(), QStringLiteral("000000000000456"));

        DadosTitulo outro = tituloValido();
        outro.numDoc = QStringLiteral("00000000043");
        // "0456" pads to the same fifteen digits as the stored 456 and so clashes.
        outro.nossoNumero = QStringLiteral("0456");
        auto v = r.valida(seq, outro, outro.numDoc);
        QCOMPARE(v.recusa()->regra, 6);
        QCOMPARE(v.recusa()->mensagem, QStringLiteral("Já existe este nosso número cadastrado para este cedente!"));

        Base().noCedente(seq).tituloNu("CHEIO", "SAC1", titulos::kCodRetEntradaConfirmada,
                                       [](titulos::Titulo &t) { t.nossoNumero = "000000000000457"; });
        // 456 (typed) and 457 (stored in full) are both skipped: 458.
        QCOMPARE(ProximoNossoNumero(seq), QStringLiteral("000000000000458"));
    }

    void avisoDosDescontos()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        DadosTitulo d = tituloValido();
        // A second discount of one cent is enough for the notice.
        d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("0,01"), QString()};
        d.dataDesc[1] = QStringLiteral("05/01/2027");
        // A second discount: the notice comes before what was written, whatever Alerta.dat says.
        DadosTitulo salvo = d;
        const ExecucaoTitulos e = ExecutaIndividual(seq, salvo, Respostas());
        QVERIFY(e.foiFeito());
        // Exactly two notices: the discount notice first, then the success.
        QCOMPARE(e.avisos().size(), 2);
        QCOMPARE(e.avisos()[0].tipo, kTipoAvisoDescontos);
        QCOMPARE(e.avisos()[0].texto,
                 QStringLiteral("Atenção !!!\r\n\r\nO Desconto 2 e o Desconto 3 não são impressos nos "
                                "bloquetos Pré-Impressos Matriciais."));
        QCOMPARE(e.avisos()[1].texto, QStringLiteral("Título gravado com sucesso!"));
        QVERIFY(ValidaTitulo(seq, d, d.numDoc, nullptr, Respostas()).resultado()->avisaDescontos);
        // No second discount, no notice.
        d.valorDesc[1] = QStringLiteral("0,00");
        QVERIFY(!ValidaTitulo(seq, d, d.numDoc, nullptr, Respostas()).resultado()->avisaDescontos);

        // Shown while Alerta.dat is missing; the box's answer is written back.
        const QString alerta = amb.arquivo("Alerta.dat");
        QVERIFY(!QFile::exists(alerta));
        QVERIFY(AvisoDescontosLigado());
        // Writing No keeps the notice on ("0"); writing Yes ("1") turns it off.
        GravaAvisoDescontos(false);
        QCOMPARE(ConteudoDoArquivo(alerta), QByteArray("0\r\n"));
        QVERIFY(AvisoDescontosLigado());
        GravaAvisoDescontos(true);
        QCOMPARE(ConteudoDoArquivo(alerta), QByteArray("1\r\n"));
        QVERIFY(!AvisoDescontosLigado());
        // An unreadable file counts as "0".
        QVERIFY(EscreveArquivo(alerta, "x\r\n"));
        QVERIFY(AvisoDescontosLigado());
    }

    void gravaNovoTitulo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // The guarantor AVAL belongs to cedente 3; OUTRO AVAL belongs to cedente 4, and the second
        // save looks for it from cedente 3.
        Base().noCedente(seq).sacado("SAC1", "SACADO UM").avalista("AVAL", "52998224725");
        Base().noCedente(SeqCedente(4)).avalista("OUTRO AVAL", "11222333000181");
        DadosTitulo d = tituloValido();
        d.avalista = QStringLiteral("AVAL");
        d.valorDesc = {QStringLiteral("20,00"), QStringLiteral("10,00"), QString()};
        d.dataDesc = {QStringLiteral("31/12/2026"), QStringLiteral("05/01/2027"), titulos::kDataVazia};
        d.valorMulta = QStringLiteral("20,00");
        d.juros = QStringLiteral("5,00");
        d.abatimento = QStringLiteral("1,50");
        d.aceite = true;
        // Nosso número "0" is stored as "0", not padded like a typed 456.
        d.nossoNumero = QStringLiteral("0");
        d.entrega = 2;
        Roteiro r;
        QVERIFY(r.grava(seq, d, d.numDoc).foiFeito());
        // The writer alone records neither questions nor notices.
        QVERIFY(r.mostrado.isEmpty());
        const QSqlRecord t = linhaTitulo(seq, "00000000042");
        // Non-money columns are compared as stored values. The money columns are left to
        // ValoresDiferentes, so that no floating-point number is compared.
        const QVariantMap esperado{{"ssacaCodSacado", "SAC1           "},
                                   {"ttituDtVcto", "2027-01-10"},
                                   {"ttituDtDoc", "2026-12-12"},
                                   {"stituEspecie", "02"},
                                   {"btituAceite", 1},
                                   {"ttituDtProc", "2026-12-12"},
                                   {"stituNossoNum", "0"},
                                   {"ytituTpCart", 1},
                                   {"stituMoeda", "09"},
                                   {"dtituQtdMoeda", 0.0},
                                   {"ttituDtMulta", "2027-01-11"},
                                   {"ttituDtDesc", "2026-12-31"},
                                   {"ttituDtDesc2", "2027-01-05"},
                                   {"btituProtDev", 0},
                                   {"ytituPzProtDev", 30},
                                   {"stituMensRec1", "REC 1"},
                                   {"stituMensRec4", "REC 4"},
                                   {"stituFicComp1", "FICHA 1"},
                                   {"stituFicComp2", "FICHA 2"},
                                   {"btituFlagImp", 1},
                                   {"stituNomeAval", "AVAL"},
                                   {"btituTpAval", 1},
                                   {"stituCPFCNPJAval", "52998224725"},
                                   {"btituTpBloq", 1},
                                   {"itituTotParc", 0},
                                   {"stituCodRem", "01"},
                                   {"ytituImpressao", 0},
                                   {"itituOpcVcto", 1},
                                   {"stituCodRet", "02"},
                                   {"modelo", "02"},
                                   {"yTituTpFEnt", 2},
                                   {"btituFlagRem", 0},
                                   {"btituFlagRet", 0}};
        // On failure, the message names the column and what it holds.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(t.value(it.key()) == it.value(), qPrintable(it.key() + " = " + t.value(it.key()).toString()));
        QCOMPARE(ValoresDiferentes(t, {{"dtituValDoc", Centavos(100000)},
                                       {"dtituValMulta", Centavos(2000)},
                                       {"dtituValDesc", Centavos(2000)},
                                       {"dtituValDesc2", Centavos(1000)},
                                       {"dtituValDesc3", Centavos(0)},
                                       {"dtituValJuros", Centavos(500)},
                                       {"dtituValAbat", Centavos(150)},
                                       {"dtituAcres", Centavos(0)}}),
                 QStringList());
        // Columns that a new entry leaves Null: the missing third discount date, remittance
        // number, payment and occurrence.
        for (const char *nulo : {"ttituDtDesc3", "stituNumRem", "dtituValPgto", "ttituDtOco"})
            QVERIFY2(t.value(nulo).isNull(), nulo);
        // Sequential mode: the individual seu número becomes the cedente's last one.
        QCOMPARE(dados::escalar(dados::base(), "SELECT spaceUltSeuNum FROM tabParCedente WHERE lcedeSeqCedente = 3")
                     .toString(),
                 QStringLiteral("00000000042"));

        // À vista keeps both the date and the option; a fine without date is no fine;
        // the guarantor of another cedente is not found.
        d.numDoc = QStringLiteral("LIVRE1");
        // Second save in the same run: `d` keeps the first save's fields, with the four changes
        // here.
        d.aVista = true;
        d.dataMulta = titulos::kDataVazia;
        d.avalista = QStringLiteral("OUTRO AVAL");
        QVERIFY(r.grava(seq, d, d.numDoc).foiFeito());
        const QSqlRecord t2 = linhaTitulo(seq, "LIVRE1");
        QCOMPARE(t2.value("itituOpcVcto").toInt(), 2);
        QCOMPARE(t2.value("ttituDtVcto").toString(), QStringLiteral("2027-01-10"));
        // A fine without a date is stored as 0,00 with a Null date.
        QCOMPARE(ValorGuardado(t2.value("dtituValMulta")), std::optional(Centavos(0)));
        QVERIFY(t2.value("ttituDtMulta").isNull());
        // OUTRO AVAL is not found for cedente 3: a blank CPF/CNPJ and guarantor type 0.
        QCOMPARE(t2.value("stituCPFCNPJAval").toString(), QStringLiteral(" "));
        QCOMPARE(t2.value("btituTpAval").toInt(), 0);
        // After LIVRE1, the cedente's last seu número is still 42.
        QCOMPARE(dados::escalar(dados::base(), "SELECT spaceUltSeuNum FROM tabParCedente WHERE lcedeSeqCedente = 3")
                     .toString(),
                 QStringLiteral("00000000042"));
        // Twelve characters are refused.
        auto g = r.grava(seq, d, QStringLiteral("ABCDEFG10000"));
        QVERIFY(g.recusa() && g.perguntas().isEmpty());
        QCOMPARE(g.recusa()->regra, kRegraGravacao);
        QCOMPARE(g.recusa()->mensagem, QStringLiteral("Não é permitida a gravação de títulos antigos."));
    }

    void regravaTituloExistente_data() { LinhasDosCasos(CasosRegravacao()); }
    void regravaTituloExistente()
    {
        QFETCH(int, i);
        const CasoRegravacao &c = CasosRegravacao()[size_t(i)];
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // Remittance number and code are set before the case's state, so `estado` may override
        // them.
        Base()
            .noCedente(seq)
            .sacado("SAC1", "SACADO UM")
            .tituloNu("T1", "SAC1", titulos::kCodRetEntradaConfirmada, [&](titulos::Titulo &t) {
                t.numRem = QStringLiteral("000005");
                t.codRem = QStringLiteral("02");
                c.estado(t);
            });
        DadosTitulo d = tituloValido();
        d.numDoc = QStringLiteral("T1");
        Roteiro r;
        // No to the one question the asking cases pose; cases that refuse outright never read it.
        r.respostas << false;
        // The seu número is passed trimmed, as "T1".
        auto g = r.grava(seq, d, QStringLiteral(" T1 ").trimmed());
        QVERIFY(g.recusa() && g.perguntas().isEmpty());
        QCOMPARE(g.recusa()->regra, kRegraGravacao);
        QCOMPARE(g.recusa()->mensagem, c.mensagem);
        QCOMPARE(r.mostrado.size(), c.pergunta ? 1 : 0);
        // A refused save leaves the stored row as it was: remittance code still 02.
        QCOMPARE(linhaTitulo(seq, "T1").value("stituCodRem").toString(), QStringLiteral("02"));
        if (!c.pergunta)
            return;
        // Yes rewrites it as a new entry and keeps what the remittance wrote.
        QVERIFY(r.grava(seq, d, QStringLiteral("T1")).foiFeito());
        const QSqlRecord t = linhaTitulo(seq, "T1");
        // Rewritten as a new entry (code 01), while the return code 02 and remittance 000005 are
        // kept.
        QCOMPARE(t.value("stituCodRem").toString(), QStringLiteral("01"));
        QCOMPARE(t.value("stituCodRet").toString(), QStringLiteral("02"));
        QCOMPARE(t.value("stituNumRem").toString(), QStringLiteral("000005"));
        QCOMPARE(ValorGuardado(t.value("dtituValDoc")), std::optional(Centavos(100000)));
        QCOMPARE(t.value("ytituImpressao").toInt(), 0);
    }

    void seuNumeroDoSacado()
    {
        AmbienteNucleo amb;
        const QDate hoje(2027, 3, 9); // not the fixture's clock: the rule takes the day it is given
        // Mode 2 keeps the payer's text as given.
        QCOMPARE(SeuNumeroDoSacado(2, "ABCDEFGHIJKL", hoje), std::optional<QString>("ABCDEFGHIJKL"));
        // Mode 3 keeps the first ten characters and appends the month/year of the given day:
        // "ABCDEFGHIJ" + "03/27".
        QCOMPARE(SeuNumeroDoSacado(3, "ABCDEFGHIJKL", hoje), std::optional<QString>("ABCDEFGHIJ03/27"));
        // Modes 1 and 4 give no seu número from the payer.
        QVERIFY(!SeuNumeroDoSacado(1, "ABC", hoje));
        QVERIFY(!SeuNumeroDoSacado(4, "ABC", hoje));
    }

    void exclusao_data() { LinhasDosCasos(CasosExclusao()); }
    void exclusao()
    {
        QFETCH(int, i);
        const CasoExclusao &c = CasosExclusao()[size_t(i)];
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // Only T1 is seeded; no payer is created, and deletion does not need one.
        Base().noCedente(seq).tituloNu("T1", "SAC1", titulos::kCodRetEntradaConfirmada, c.estado);
        Roteiro r;
        // An absent title is refused with an information icon before any question.
        const auto ausente = r.conduz([&](const Respostas &a) { return ExcluiCadastroTitulo(seq, "T2", a); });
        QCOMPARE(ausente.recusa()->mensagem, QStringLiteral("Título não encontrado na base de dados!"));
        QCOMPARE(ausente.recusa()->icone, Icone::Informacao);
        // A tabEscolas row for cedente 3 and T1, which a successful deletion must also remove.
        dados::exec(dados::base(), "INSERT INTO tabEscolas (CodCedente, SeuNumero) VALUES (3, 'T1')");
        const auto e = r.conduz([&](const Respostas &a) { return ExcluiCadastroTitulo(seq, "T1", a); });
        // A refused deletion asks nothing and leaves T1 in place.
        if (c.recusa) {
            QCOMPARE(e.recusa()->mensagem, QString::fromUtf8(c.recusa));
            QVERIFY(r.mostrado.isEmpty());
            QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 1);
            return;
        }
        QVERIFY(e.foiFeito());
        // The confirmation, answered Yes by the empty queue, then the success notice.
        QCOMPARE(r.mostrado,
                 (QStringList{"? Confirma exclusão do título selecionado?", "Título excluído com sucesso."}));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        QCOMPARE(conta("SELECT count(*) FROM tabEscolas"), 0);
        // One activity recorded for the deletion, naming the title.
        QCOMPARE(atividadesComTexto(), QStringList{"84|Exclusão de Título: T1"});
    }
};

// Runs the slots without a GUI application, since none of them opens a window.
QTEST_GUILESS_MAIN(TstCadTitulos)
#include "tst_cadtitulos.moc"
