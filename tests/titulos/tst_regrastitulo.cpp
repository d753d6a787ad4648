// The title register's rules on typed values: no database, no window. Each
// case changes one thing in a valid title and expects the first rule that
// refuses, its message and the field the focus goes to; the questions are
// answered through the protocol (asked, then the rules run again).
#include "support/TabelaDeCasos.h"
#include "titulos/CadTitulos.h"
#include "titulos/RegrasTitulo.h"

#include <QtTest>
#include <functional>

using namespace praxo;
using namespace praxo::titulos;

namespace {

// A fixed "today" equal to the valid title's document and processing dates, so date rules never
// depend on the clock. Case 3 of perguntas puts the due date on 14/06, one day before it, to make
// it overdue.
const QDate kHoje(2026, 6, 15);

// Takes day, month, year in the order the data rows are written, and reorders them for QDate's
// year-month-day constructor.
DataDigitada dia(int d, int m, int a) { return DataDigitada::de(QDate(a, m, d)); }
// An invalid QDate with its second member false. The cases use it for a date that fails to read;
// the default DataDigitada() stands for an empty field. Under rule 8 the two give different
// messages, and leituraDaJanela reads "31/02/2026" as this value.
DataDigitada ilegivel() { return {QDate(), false}; }

// A title that passes every rule without a question, as tituloValidoPassa checks. Its dates keep
// every ordering the rules test: document 15/06 ≤ discount 30/06 < due 10/07 < fine 11/07. Each
// amount is also below the value 100000. Each case starts from a fresh copy and changes only what
// it needs.
FichaTitulo valida()
{
    FichaTitulo f;
    f.numDoc = QStringLiteral("00000000042");
    f.dataDoc = dia(15, 6, 2026);
    f.dataProc = dia(15, 6, 2026);
    f.vencimento = dia(10, 7, 2026);
    f.especie = QStringLiteral("02");
    f.modalidade = Modalidade::SemRegistro;
    f.entrega = kEntregaCedente;
    f.protesto = Instrucao::Devolucao;
    f.dias = 30;
    f.modelo = 2;
    f.valorDoc = Centavos(100000);
    // Only the first discount is filled, matching the empty second and third dates. A case that
    // adds a second discount must set both a value and a date, or it trips "sem segunda data".
    f.valorDesc = {Centavos(2000), std::nullopt, std::nullopt};
    f.dataDesc = {dia(30, 6, 2026), DataDigitada(), DataDigitada()};
    f.valorMulta = Centavos(2000);
    f.dataMulta = dia(11, 7, 2026);
    f.juros = Centavos(500);
    // The second line is left empty so tituloValidoPassa can check that it comes back as a single
    // blank.
    f.mensRec = {QStringLiteral("R1"), QString(), QStringLiteral("R3"), QStringLiteral("R4")};
    f.mensFicha = {QStringLiteral("F1"), QStringLiteral("F2")};
    f.diasDesconto = {10, 5, 0};
    f.diasMulta = 1;
    return f;
}

// Facts from outside the title. Only the sacado lookup and today's date are set, so every other
// flag keeps its default until a case sets it.
FatosTitulo fatos()
{
    FatosTitulo x;
    x.sacadoEncontrado = true;
    x.hoje = kHoje;
    return x;
}

// One refusal case: a name, a change made to a valid title and its facts, and the expected rule
// number, message and focused field. Many cases share a rule (13 covers every discount check), so
// the message and the field tell them apart.
struct Caso {
    const char *nome;
    std::function<void(FichaTitulo &, FatosTitulo &)> muda;
    int regra;
    QString mensagem;
    CampoTitulo campo;
};

// Runs the rules answering every question with `sim`; the questions asked in `perguntas`.
DesfechoTitulo roda(const FichaTitulo &f, const FatosTitulo &x, bool sim, QStringList *perguntas = nullptr)
{
    // The answers given so far. Each pass runs the rules from the start with these answers. A pass
    // that stops on a question records `sim` for it and loops. The loop ends with the first pass
    // that asks nothing.
    Respostas r;
    for (;;) {
        DesfechoTitulo d = RegrasTitulo(f, x, r);
        if (!d.veredito.pergunta)
            return d;
        if (perguntas)
            *perguntas << d.veredito.pergunta->texto;
        r.responde(*d.veredito.pergunta, sim);
    }
}

// Built once in a static list, so LinhasDosCasos and ConfereCasoDeRecusa get the same list in the
// same order. The cases run in rising rule order. Since the first refusing rule wins, "vencimento
// antes do documento" is refused under rule 9 with the focus on DataDoc, not DtVcto.
const QList<Caso> &casos()
{
    using C = CampoTitulo;
    using F = FichaTitulo;
    using X = FatosTitulo;
    const QString desc10 =
        QStringLiteral("O valor do(s) desconto(s) não pode ser superior a 10 dígitos (##.###.###,##).");
    static const QList<Caso> c = {
        {"sem sacado", [](F &, X &x) { x.sacadoEncontrado = false; }, 1,
         "O sacado não foi encontrado na base do sistema!", C::PesqSacado},
        {"email sem e-mail",
         [](F &f, X &x) {
             f.entrega = kEntregaEmail;
             x.sacadoSemEmail = true;
         },
         2, "O Sacado não possui e-mail cadastrado, a opção de entrega via e-mail exige essa informação!", C::Nenhum},
        {"registrada sem CPF",
         [](F &f, X &x) {
             f.modalidade = Modalidade::Registrada;
             x.sacadoSemCpfCnpj = true;
         },
         3, "O Sacado não possui CPF/CNPJ cadastrado, a modalidade Registrada exige essa informação!", C::Nenhum},
        {"modelo 12 pelo cedente", [](F &f, X &) { f.modelo = 12; }, 4,
         "Para cadastrar um modelo de bloqueto diferente do PADRÃO TALVO, o campo emissão/entrega deve estar "
         "selecionado na opção TALVO VIA CORREIO OU TALVO VIA AGÊNCIA.",
         C::Nenhum},
        {"nosso número longo", [](F &f, X &) { f.nossoNumero = QStringLiteral("1234567890123456"); }, 5,
         "Não é permitido a alteração para o registro com nosso número antigo !", C::Nenhum},
        {"nosso número com vírgula", [](F &f, X &) { f.nossoNumero = QStringLiteral("1,5"); }, 6,
         "Nosso Número inválido! Informe somente os algarismos.", C::NossoNumero},
        {"nosso número tomado",
         [](F &f, X &x) {
             // "77" has a valid form, so the refusal here comes only from the nossoNumeroEmUso
             // fact. It still falls under the same rule 6 as the comma case.
             f.nossoNumero = QStringLiteral("77");
             x.nossoNumeroEmUso = true;
         },
         6, "Já existe este nosso número cadastrado para este cedente!", C::NossoNumero},
        {"sem seu número", [](F &f, X &) { f.numDoc = QStringLiteral("  "); }, 7,
         "Número do documento deve ser preenchido.", C::NumDoc},
        {"sem data do documento", [](F &f, X &) { f.dataDoc = DataDigitada(); }, 8,
         "Data do Documento deve ser preenchida.", C::DataDoc},
        {"data do documento ilegível", [](F &f, X &) { f.dataDoc = ilegivel(); }, 8, "Data do Documento inválida!",
         C::DataDoc},
        {"vencimento ilegível", [](F &f, X &) { f.vencimento = ilegivel(); }, 9, "Data do Vencimento inválida!",
         C::DtVcto},
        {"vencimento antes do documento", [](F &f, X &) { f.vencimento = dia(14, 6, 2026); }, 9,
         "Data do Documento deve ser menor ou igual a Data de Vencimento.", C::DataDoc},
        {"carnê sem vencimento",
         [](F &f, X &) {
             f.modo = ModoEntrada::Carne;
             f.vencimento = DataDigitada();
         },
         10, "Data de Vencimento inválida.", C::Nenhum},
        {"registrada sem valor",
         [](F &f, X &) {
             // Clears the value and every optional amount, so only the missing value is left. For
             // Registrada, rule 10 refuses outright with a message; the same missing value on a
             // SemRegistro title asks a question instead (perguntas, case 0).
             f.modalidade = Modalidade::Registrada;
             f.valorDoc.reset();
             f.valorDesc = {};
             f.valorMulta.reset();
             f.juros.reset();
         },
         10, "Não é permitida a geração de títulos sem data de vencimento \nou valor para modalidade registrada.",
         C::Nenhum},
        {"carnê da 2ª parcela sem vencimento",
         [](F &f, X &) {
             f.modo = ModoEntrada::Carne;
             // The same empty due date as in "carnê sem vencimento", with only the parcel number
             // changed to 2. The expected refusal moves from rule 10 to rule 11, with the focus on
             // DtVcto.
             f.prestacao = 2;
             f.vencimento = DataDigitada();
         },
         11, "O campo data de vencimento deve ser numérico!", C::DtVcto},
        {"valor de 11 dígitos", [](F &f, X &) { f.valorDoc = Centavos(10000000000LL); }, 12,
         "O valor do documento não pode ser superior a 10 dígitos (##.###.###,##).", C::ValDoc},
        {"desconto de 11 dígitos", [](F &f, X &) { f.valorDesc[2] = Centavos(10000000000LL); }, 13, desc10,
         C::ValDesc1},
        {"sem primeiro desconto",
         [](F &f, X &) {
             // A second discount with no first one is refused on the first value's field.
             f.valorDesc = {std::nullopt, Centavos(100), std::nullopt};
         },
         13, "Informe o valor do primeiro desconto.", C::ValDesc1},
        {"desconto igual ao valor", [](F &f, X &) { f.valorDesc[0] = Centavos(100000); }, 13,
         "O valor do desconto deve ser menor ao valor do título!", C::ValDesc1},
        {"data de desconto ilegível", [](F &f, X &) { f.dataDesc[0] = ilegivel(); }, 13,
         "A data de desconto é inválida!", C::DtDesc1},
        {"desconto depois do vencimento", [](F &f, X &) { f.dataDesc[0] = dia(11, 7, 2026); }, 13,
         "A data de desconto não deve ser superior ao vencimento!", C::DtDesc1},
        {"segundo desconto não menor",
         [](F &f, X &) {
             // The second discount equals the first (2000 each) and is refused, so it must be
             // strictly smaller.
             f.valorDesc[1] = Centavos(2000);
             f.dataDesc[1] = dia(5, 7, 2026);
         },
         13, "O valor do segundo desconto deve ser inferior ao valor do primeiro.", C::ValDesc2},
        {"sem segunda data", [](F &f, X &) { f.valorDesc[1] = Centavos(1000); }, 13,
         "A segunda data de desconto é inválida.", C::DtDesc2},
        {"segunda data não depois da primeira",
         [](F &f, X &) {
             f.valorDesc[1] = Centavos(1000);
             // The second date equals the first (30/06) and is refused, so it must be strictly
             // later.
             f.dataDesc[1] = dia(30, 6, 2026);
         },
         13, "A segunda data de desconto deve ser superior a primeira.", C::DtDesc2},
        {"segunda data depois do vencimento",
         [](F &f, X &) {
             f.valorDesc[1] = Centavos(1000);
             f.dataDesc[1] = dia(11, 7, 2026);
         },
         13, "A data de desconto não deve ser superior ao vencimento!", C::DtDesc2},
        {"terceiro sem segundo",
         [](F &f, X &) {
             // A complete third discount with no second one is refused on the second value's
             // field.
             f.valorDesc[2] = Centavos(1000);
             f.dataDesc[2] = dia(5, 7, 2026);
         },
         13, "É necessário o preenchimento do segundo valor de desconto.", C::ValDesc2},
        {"terceiro não menor",
         [](F &f, X &) {
             f.valorDesc[1] = Centavos(1000);
             f.dataDesc[1] = dia(5, 7, 2026);
             f.valorDesc[2] = Centavos(1000);
             f.dataDesc[2] = dia(8, 7, 2026);
         },
         13, "O valor do terceiro desconto deve ser inferior ao valor do segundo.", C::ValDesc3},
        {"terceira data não depois da segunda",
         [](F &f, X &) {
             f.valorDesc[1] = Centavos(1000);
             f.dataDesc[1] = dia(5, 7, 2026);
             // Here 500 < 1000 passes the value check, so only the repeated 05/07 date is left to
             // refuse.
             f.valorDesc[2] = Centavos(500);
             f.dataDesc[2] = dia(5, 7, 2026);
         },
         13, "A terceira data de desconto deve ser superior a segunda.", C::DtDesc3},
        {"multa de 11 dígitos", [](F &f, X &) { f.valorMulta = Centavos(10000000000LL); }, 14,
         "O valor da multa não pode ser superior a 10 dígitos (##.###.###,##).", C::ValMulta},
        {"multa acima do valor", [](F &f, X &) { f.valorMulta = Centavos(100001); }, 14,
         "O valor da multa deve ser menor ao valor do título!", C::ValMulta},
        {"data da multa ilegível", [](F &f, X &) { f.dataMulta = ilegivel(); }, 14, "A data da multa deve ser válida!",
         C::DtMulta},
        {"multa antes do vencimento", [](F &f, X &) { f.dataMulta = dia(9, 7, 2026); }, 14,
         "A data da multa deve ser maior que o vencimento!", C::DtMulta},
        {"abatimento igual ao valor", [](F &f, X &) { f.abatimento = Centavos(100000); }, 15,
         "O abatimento deve ser menor que o valor do título!", C::Abatimento},
        {"juros acima do valor", [](F &f, X &) { f.juros = Centavos(100001); }, 16,
         "O valor dos juros deve ser menor que o valor do título!", C::Juros},
        {"devolução em 4 dias", [](F &f, X &) { f.dias = 4; }, 17, "O número de dias é inválido.", C::Dias},
        {"devolução em 121 dias", [](F &f, X &) { f.dias = 121; }, 17, "O número de dias é inválido.", C::Dias},
        {"protesto sem CPF",
         [](F &f, X &x) {
             f.protesto = Instrucao::Protesto;
             x.sacadoSemCpfCnpj = true;
         },
         17, "Para opção de protesto é necessário que o sacado possua CPF/CNPJ.", C::Nenhum},
        {"protesto em 91 dias",
         [](F &f, X &) {
             f.protesto = Instrucao::Protesto;
             f.dias = 91;
         },
         17, "O número de dias é inválido.", C::Dias},
        {"sem modalidade", [](F &f, X &) { f.modalidade = Modalidade::Nenhuma; }, 19, "Informar Modalidade.",
         C::Modalidade},
        {"sem entrega", [](F &f, X &) { f.entrega = -1; }, 19, "Informar Forma de Entrega.", C::Entrega},
        {"sem registro por e-mail", [](F &f, X &) { f.entrega = kEntregaEmail; }, 20,
         "Não é permitido a criação de Sem Registro via email.", C::Nenhum},
        {"sem tipo de solicitação", [](F &f, X &) { f.protesto = Instrucao::Nenhuma; }, 22,
         "Informar Tipo de solicitação.", C::Protesto},
    };
    return c;
}

} // namespace

class TstRegrasTitulo : public QObject {
    Q_OBJECT

private slots:
    // Every question is answered No. A pass therefore proves no question was asked and no refusal
    // came up, and the completed title can be checked as stored.
    void tituloValidoPassa()
    {
        QStringList perguntas;
        const DesfechoTitulo d = roda(valida(), fatos(), false, &perguntas);
        QVERIFY(d.veredito.segue());
        QVERIFY(perguntas.isEmpty());
        QVERIFY(!d.avisaDescontos);
        // Completed as stored: nosso número not given, blank message lines one blank.
        QCOMPARE(d.ficha.nossoNumero, QStringLiteral("0"));
        QCOMPARE(d.ficha.mensRec[1], QStringLiteral(" "));
        QCOMPARE(d.ficha.dataDesc[1], DataDigitada());
    }

    void recusas_data() { teste::LinhasDosCasos(casos()); }
    void recusas()
    {
        // Each case is applied to a fresh valid() and fatos() and run with every question answered
        // Yes. This way a question can never be what refuses; the refusal must come from the
        // case's own rule.
        teste::ConfereCasoDeRecusa(casos(), valida(), fatos(), [](const FichaTitulo &f, const FatosTitulo &x) {
            return roda(f, x, true).veredito;
        });
    }

    // Questions: asked once each; No refuses without a message, focus on the field.
    void perguntas_data()
    {
        // An index that picks which changes perguntas() makes to the valid title.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<CampoTitulo>("campo");
        QTest::newRow("sem valor") << 0 << "Deseja realmente gerar título sem valor?" << CampoTitulo::ValDoc;
        QTest::newRow("sem vencimento") << 1 << "Deseja realmente gerar título sem data de vencimento?"
                                        << CampoTitulo::DtVcto;
        QTest::newRow("sem ambos") << 2 << "Deseja realmente gerar título sem valor e sem data de vencimento?"
                                   << CampoTitulo::DtVcto;
        QTest::newRow("vencida") << 3 << "Data já vencida. Confirma geração do título?" << CampoTitulo::DtVcto;
        QTest::newRow("24 meses") << 4 << "Confirma data de vencimento superior a 24 meses." << CampoTitulo::DtVcto;
        QTest::newRow("carnê sem valor") << 5 << "Deseja realmente gerar título sem valor?" << CampoTitulo::ValDoc;
    }
    void perguntas()
    {
        QFETCH(int, caso);
        QFETCH(QString, pergunta);
        QFETCH(CampoTitulo, campo);
        FichaTitulo f = valida();
        // The value is set to a default Centavos instead of being reset, and the optional amounts
        // are emptied so no other rule objects to a missing value.
        auto semValor = [&f] {
            f.valorDoc = Centavos();
            f.valorDesc = {};
            f.valorMulta.reset();
            f.juros.reset();
        };
        if (caso == 0 || caso == 2 || caso == 5)
            semValor();
        if (caso == 1 || caso == 2)
            f.vencimento = DataDigitada();
        if (caso == 3) {
            // Every date is moved so that only the past due date stands out: document 01/06 ≤
            // discount 04/06 < due 14/06 < fine 15/06, with the due date one day before kHoje.
            f.dataDoc = dia(1, 6, 2026);
            f.vencimento = dia(14, 6, 2026);
            f.dataDesc = {dia(4, 6, 2026), DataDigitada(), DataDigitada()};
            f.dataMulta = dia(15, 6, 2026);
        }
        if (caso == 4) {
            // The fine stays one day after the due date, so the fine-date rule still passes.
            f.vencimento = dia(1, 6, 2028);
            f.dataMulta = dia(2, 6, 2028);
        }
        if (caso == 5)
            f.modo = ModoEntrada::Carne;

        QStringList perguntas;
        // Answering No: exactly one question is asked, then a rule-10 refusal with no message, and
        // the focus goes to the question's field.
        const DesfechoTitulo nao = roda(f, fatos(), false, &perguntas);
        QCOMPARE(perguntas, QStringList{pergunta});
        QVERIFY(nao.veredito.recusa);
        QCOMPARE(nao.veredito.recusa->regra, 10);
        QCOMPARE(nao.veredito.recusa->mensagem, QString());
        QCOMPARE(nao.veredito.recusa->campo, campo);

        perguntas.clear();
        // Answering Yes: the same single question is asked, and the title passes.
        const DesfechoTitulo sim = roda(f, fatos(), true, &perguntas);
        QCOMPARE(perguntas, QStringList{pergunta});
        QVERIFY(sim.veredito.segue());
    }

    // À vista: due in 15 days, the discount and fine dates follow it.
    void aVistaMoveAsDatas()
    {
        FichaTitulo f = valida();
        f.aVista = true;
        // Today is 15/06, so the due date becomes 30/06 (plus 15 days). The first discount is 10
        // days before it (20/06), from diasDesconto[0], and the fine 1 day after (01/07), from
        // diasMulta.
        const DesfechoTitulo d = roda(f, fatos(), true);
        QVERIFY(d.veredito.segue());
        QCOMPARE(d.ficha.vencimento, dia(30, 6, 2026));
        QCOMPARE(d.ficha.dataDesc[0], dia(20, 6, 2026));
        QCOMPARE(d.ficha.dataDesc[1], DataDigitada()); // no second discount: its date cleared
        QCOMPARE(d.ficha.dataMulta, dia(1, 7, 2026));
    }

    // Without a due date: no discounts, fine, interest or abatement; 99 days (no instruction).
    void semVencimentoLimpaOsAcrescimos()
    {
        FichaTitulo f = valida();
        f.vencimento = DataDigitada();
        f.abatimento = Centavos(100);
        // The question about the missing due date is answered Yes. The title is then completed
        // with every add-on cleared and dias set to 99.
        const DesfechoTitulo d = roda(f, fatos(), true);
        QVERIFY(d.veredito.segue());
        QCOMPARE(d.ficha.valorDesc[0], std::optional<Centavos>());
        QCOMPARE(d.ficha.valorMulta, std::optional<Centavos>());
        QCOMPARE(d.ficha.juros, std::optional<Centavos>());
        QCOMPARE(d.ficha.abatimento, std::optional<Centavos>());
        QCOMPARE(d.ficha.dataDesc[0], DataDigitada());
        QCOMPARE(d.ficha.dias, qint64(99));
    }

    // A date 240 months back or more: refused with the notice of the oldest date accepted.
    void dataAntigaTrazOAviso()
    {
        FichaTitulo f = valida();
        // Exactly 240 months before kHoje is already refused. The notice quotes that same date as
        // the one the date must exceed, and it comes in `aviso`, not `mensagem`.
        f.dataDoc = dia(15, 6, 2006);
        const DesfechoTitulo d = roda(f, fatos(), true);
        QVERIFY(d.veredito.recusa);
        QCOMPARE(d.veredito.recusa->regra, 8);
        QCOMPARE(d.veredito.recusa->aviso, QStringLiteral("A data deve ser superior a 15/06/2006!"));
        QCOMPARE(d.veredito.recusa->campo, CampoTitulo::DataDoc);
    }

    void segundoDescontoAvisa()
    {
        FichaTitulo f = valida();
        // A valid second discount: 1000 is below 2000, and 05/07 falls between 30/06 and the due
        // date 10/07. The title passes but sets avisaDescontos, which tituloValidoPassa shows is
        // false with one discount.
        f.valorDesc[1] = Centavos(1000);
        f.dataDesc[1] = dia(5, 7, 2026);
        QVERIFY(roda(f, fatos(), true).avisaDescontos);
    }

    // The row written: every amount and date from the completed title.
    void montaOTitulo()
    {
        const DesfechoTitulo d = roda(valida(), fatos(), true);
        // The document number is passed with spaces around it and comes back trimmed. Modelo 2 is
        // written as "02", dias becomes pzProtDev, and the nosso número "0" comes from the rules'
        // completion.
        const Titulo t = MontaTitulo(d.ficha, SeqCedente(7), QStringLiteral("SAC1"), QStringLiteral(" 00000000042 "),
                                     std::pair{true, QStringLiteral("12345678909")});
        QCOMPARE(t.seqCedente, SeqCedente(7));
        QCOMPARE(t.seuNumero, QStringLiteral("00000000042"));
        QCOMPARE(t.dtVcto, QDate(2026, 7, 10));
        QCOMPARE(t.valorDoc, Centavos(100000));
        QCOMPARE(t.valorDesc[0], Centavos(2000));
        QCOMPARE(t.dtDesc[0], QDate(2026, 6, 30));
        QCOMPARE(t.dtDesc[1], QDate());
        QCOMPARE(t.valorMulta, Centavos(2000));
        QCOMPARE(t.dtMulta, QDate(2026, 7, 11));
        QCOMPARE(t.valorJuros, Centavos(500));
        QCOMPARE(t.modelo, QStringLiteral("02"));
        QCOMPARE(t.tpCart, std::optional<int>(1));
        QCOMPARE(t.pzProtDev, 30);
        QCOMPARE(t.nossoNumero, QStringLiteral("0"));
        QCOMPARE(t.tpAval, true);
        QCOMPARE(t.cpfCnpjAval, QStringLiteral("12345678909"));
        QCOMPARE(t.nomeAval, QStringLiteral(" "));
        QCOMPARE(t.opcVcto, std::optional<int>(kVencimento));
    }

    // The window's texts read as typed values; an amount box holding no amount
    // is refused on its field (it used to stop the save with an error box).
    void leituraDaJanela()
    {
        titulos::DadosTitulo d;
        d.dataDoc = QStringLiteral("15/06/2026");
        // The empty mask reads as no date, while "31/02/2026" reads as a typed but unreadable
        // date. The species keeps the code before the dash, and the model keeps its leading
        // number.
        d.vencimento = QStringLiteral("__/__/____");
        d.dataDesc = {QStringLiteral("31/02/2026"), QStringLiteral("__/__/____"), QStringLiteral("__/__/____")};
        d.especie = QStringLiteral("02-DM ");
        d.modelo = QStringLiteral("12-Condomínios");
        d.modalidade = 1;
        d.protesto = 0;
        d.dias = QStringLiteral("30");
        // The dot groups thousands and the comma marks centavos, so "1.000,50" reads as 100050. A
        // box of blanks reads as no amount.
        d.valorDoc = QStringLiteral("1.000,50");
        d.valorMulta = QStringLiteral("  ");
        const titulos::Leitura l = titulos::LeFichaTitulo(d);
        QVERIFY(!l.recusa);
        QCOMPARE(l.ficha.dataDoc, dia(15, 6, 2026));
        QCOMPARE(l.ficha.vencimento, DataDigitada());
        QCOMPARE(l.ficha.dataDesc[0], ilegivel());
        QCOMPARE(l.ficha.especie, QStringLiteral("02"));
        QCOMPARE(l.ficha.modelo, 12);
        QCOMPARE(l.ficha.modalidade, Modalidade::Registrada);
        QCOMPARE(l.ficha.protesto, Instrucao::Devolucao);
        QCOMPARE(l.ficha.dias, qint64(30));
        QCOMPARE(l.ficha.valorDoc, std::optional<Centavos>(Centavos(100050)));
        QCOMPARE(l.ficha.valorMulta, std::optional<Centavos>());

        // Only `juros` is changed from the text that read fine above, so the refusal comes from
        // that box alone. Two commas make it unreadable, and the focus goes to Juros.
        d.juros = QStringLiteral("1,2,3");
        const titulos::Leitura r = titulos::LeFichaTitulo(d);
        QVERIFY(r.recusa);
        QCOMPARE(r.recusa->regra, titulos::kRegraLeituraTitulo);
        QCOMPARE(r.recusa->mensagem, QStringLiteral("Valor inválido: \"1,2,3\"."));
        QCOMPARE(r.recusa->campo, CampoTitulo::Juros);
    }

    // Only what the rules completed goes back into the window's texts.
    void escreveSoOQueMudou()
    {
        titulos::DadosTitulo d;
        d.vencimento = QStringLiteral("__/__/____");
        d.valorDoc = QStringLiteral("1000");
        d.valorMulta = QStringLiteral("20");
        d.dataMulta = QStringLiteral("__/__/____");
        d.dias = QStringLiteral("30");
        const titulos::Leitura l = titulos::LeFichaTitulo(d);
        // `completa` plays the part of the rules' output; `l.ficha` is what was typed.
        // DadosComFicha rewrites only the texts whose values differ between the two. That is why
        // "1000" stays as typed instead of being reformatted, and the masked fine date is left as
        // it was.
        FichaTitulo completa = l.ficha;
        completa.valorMulta.reset();
        completa.dias = 99;
        completa.nossoNumero = QStringLiteral("0");
        d = titulos::DadosComFicha(d, l.ficha, completa);
        QCOMPARE(d.valorDoc, QStringLiteral("1000")); // as typed
        QCOMPARE(d.valorMulta, QString());
        QCOMPARE(d.dataMulta, QStringLiteral("__/__/____"));
        QCOMPARE(d.dias, QStringLiteral("99"));
        QCOMPARE(d.nossoNumero, QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TstRegrasTitulo)
#include "tst_regrastitulo.moc"
