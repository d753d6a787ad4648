// The save runs of the title window: carnês on a fixed day and at an
// interval, carnês for a group, group titles with the review list, and runs
// that stop half-way leaving no title behind.
#include "comum/Texto.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"
#include "support/TabelaDeCasos.h"
#include "support/ValoresGuardados.h"
#include "titulos/BaseTitulos.h"
#include "titulos/CadTitulos.h"
#include "titulos/DatasCarne.h"
#include "titulos/Serie.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::titulos;

namespace {

// A carnê of payer SAC1 from `primeiro`, discounts 10 days before, fine 1 day after.
DadosTitulo carne(const QString &primeiro, int parcelas)
{
    DadosTitulo d = tituloValido();
    d.modo = Modo::Carne;
    d.numDoc = QStringLiteral("ABCDEFG");
    d.nParc = QString::number(parcelas);
    d.vencimento = primeiro;
    d.dataDoc = d.dataProc = QStringLiteral("01/01/2024");
    // Runs after vencimento is set, so the dates that follow from it match the first due date; for
    // 31/10/2024 the cases expect discount 21/10/2024 and fine 01/11/2024.
    AoMudarVencimento(d);
    return d;
}

// Due date, first discount date, fine date and nosso número of each stored title, by seu número.
QStringList datas(SeqCedente seq)
{
    // Only titles of the given cedente, sorted by seu número, so each expected list is written in
    // that order and can name the parcels /001, /002 and so on in sequence.
    QSqlQuery q =
        dados::exec(dados::base(),
                    "SELECT stituNumDoc, ttituDtVcto, ttituDtDesc, ttituDtMulta, stituNossoNum FROM tabTitulos "
                    "WHERE lcedeSeqCedente = ? ORDER BY stituNumDoc",
                    {dados::grava(seq)});
    // Turns a stored date column into the dd/MM/yyyy text used by the expected rows; a title with
    // no dates gives empty fields.
    const auto data = [&q](const char *coluna) { return FormataData(dados::data(q.value(QLatin1String(coluna)))); };
    QStringList r;
    // Five fields separated by spaces; a title with no dates, such as OUTRO, comes out as "OUTRO"
    // followed by four spaces and then its nosso número.
    while (q.next())
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(q.value(QStringLiteral("stituNumDoc")).toString(), data("ttituDtVcto"), data("ttituDtDesc"),
                      data("ttituDtMulta"), q.value(QStringLiteral("stituNossoNum")).toString());
    return r;
}

// Group G1 of the working cedente, three payers; the other cedente (4) has a
// group of the same code, whose payer no run of the working cedente takes.
// Each stored title as "seu número nosso número", by seu número.
const QString kSeusENossos =
    QStringLiteral("SELECT stituNumDoc || ' ' || stituNossoNum FROM tabTitulos ORDER BY stituNumDoc");

// Asked before a stored title of the seu número is changed.
const QString kPerguntaMesmoSeuNumero =
    QStringLiteral("Título com mesmo Seu Número para este Cedente. Deseja alterá-lo?");

// grupoDeTres fills the working cedente's group, whose payers the tests expect as A1, A2 and A3.
// Cedente 4 then gets its own G1 with payer A0, so a run that read groups by code alone would also
// write a title for A0.
void grupo(SeqCedente seq)
{
    grupoDeTres(seq);
    Base().noCedente(SeqCedente(4)).grupo("G1", "GRUPO DO OUTRO").sacado("A0", "DE OUTRO CEDENTE", noGrupo("G1"));
}

// A stored amount as "1000,00"; "<sem valor>" when the column holds none the program writes.
QString TextoDoValor(const QVariant &coluna)
{
    const std::optional<Centavos> v = ValorGuardado(coluna);
    // A value that is present is printed without thousands separators, as 1000,00 in the perguntas
    // rows; an empty optional gives the marker text instead.
    return v ? FormataValor(*v, EstiloValor::SemMilhares) : QStringLiteral("<sem valor>");
}

// Seu número, due date (ISO, "" none) and value of each stored title of the cedente.
QStringList linhas(SeqCedente seq)
{
    // The due date is read with toString and not through FormataData, which is why the expected
    // rows here use the ISO form, for example 2027-01-10.
    QSqlQuery q = dados::exec(dados::base(),
                              "SELECT stituNumDoc, ttituDtVcto, dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? "
                              "ORDER BY stituNumDoc",
                              {dados::grava(seq)});
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1 %2 %3")
                 .arg(q.value(QStringLiteral("stituNumDoc")).toString(),
                      q.value(QStringLiteral("ttituDtVcto")).toString(),
                      TextoDoValor(q.value(QStringLiteral("dtituValDoc"))));
    return r;
}

DadosTitulo tituloDeGrupo()
{
    DadosTitulo d = tituloValido();
    d.modo = Modo::Grupo;
    // The group code is padded to 15 characters before " - GRUPO UM", so "G1" is followed by 13
    // spaces; carneGrupoDiaFixo and perguntas build the same text for their carnê-for-a-group
    // forms.
    d.sacado = QStringLiteral("G1").leftJustified(15) + QStringLiteral(" - GRUPO UM");
    // The base of the group numbers: runs in the tests produce BASE0000, BASE0001 and BASE0002 for
    // the three payers in order.
    d.numDoc = QStringLiteral("BASE");
    return d;
}

// One row of the carnes test; the data function passes only its index, and the test reads the row
// back from CasosCarne.
struct CasoCarne {
    const char *nome;
    // The test clock for this case, set at 09:00 of this day.
    QDate hoje;
    QString primeiro; // the first due date typed
    int parcelas;
    // Applied after carne() builds the form, so a case changes only the fields it needs.
    std::function<void(DadosTitulo &)> muda;
    // The messages the Roteiro shows, in order; questions start with "? ".
    QStringList mostrado;
    QStringList datas;                      // the parcels written (datas())
    std::optional<CampoTitulo> recusa = {}; // the field of the refusal that ended the run
};

const std::vector<CasoCarne> &CasosCarne()
{
    // Static, so the same rows are seen by the data function and by every run of the test. In the
    // interval case, 10/01/2024 plus 30 days gives 09/02/2024 and then 10/03/2024, because
    // February 2024 has 29 days; the first discount date falls back into 2023 (31/12/2023), and
    // with no typed nosso número each parcel stores 0.
    static const std::vector<CasoCarne> casos = {
        // Due dates on the fixed day, each discount 10 days before and the fine 1 day after
        // its own due date; a typed nosso número steps over the one already taken.
        {"dia fixo 31, nosso número digitado",
         QDate(2024, 10, 1),
         "31/10/2024",
         4,
         [](DadosTitulo &d) {
             d.diaFixo = true;
             // Parcel 1 takes the typed 5, 6 is held by OUTRO, so the later parcels take 7, 8 and
             // 9. The fourth due date 01/03/2025 has its discount on 19/02/2025, because February
             // 2025 has 28 days.
             d.nossoNumero = QStringLiteral("5");
         },
         {"Foram gerados 4 títulos para este carnê!"},
         {"ABCDEFG/001 31/10/2024 21/10/2024 01/11/2024 000000000000005",
          "ABCDEFG/002 01/12/2024 21/11/2024 02/12/2024 000000000000007",
          "ABCDEFG/003 31/01/2025 21/01/2025 01/02/2025 000000000000008",
          "ABCDEFG/004 01/03/2025 19/02/2025 02/03/2025 000000000000009"}},
        {"intervalo de 30 dias",
         QDate(2024, 1, 1),
         "10/01/2024",
         3,
         [](DadosTitulo &d) { d.intervalo = QStringLiteral("30"); },
         {"Foram gerados 3 títulos para este carnê!"},
         {"ABCDEFG/001 10/01/2024 31/12/2023 11/01/2024 0", "ABCDEFG/002 09/02/2024 30/01/2024 10/02/2024 0",
          "ABCDEFG/003 10/03/2024 29/02/2024 11/03/2024 0"}},
        // An ordinary refusal at the first parcel: its message alone.
        {"recusado na primeira parcela",
         QDate(2024, 10, 1),
         "31/10/2024",
         3,
         [](DadosTitulo &d) {
             d.intervalo = QStringLiteral("30");
             // A dias of 4 is refused on the Dias field; the case expects that message alone, no
             // parcel written, and a refusal that names this field.
             d.dias = QStringLiteral("4");
         },
         {"O número de dias é inválido."},
         {},
         CampoTitulo::Dias},
    };
    return casos;
}

// A run that stops at one of its titles.
struct CasoParada {
    const char *nome;
    // A function, so each run of the test gets a fresh form it can compare against after the run.
    std::function<DadosTitulo()> ficha; // saved in its mode (Roteiro::salva)
    QStringList mostrado;
    const char *recusadoPeloBanco = nullptr; // the seu número whose insertion the database refuses
};

const std::vector<CasoParada> &CasosParada()
{
    // All stopping carnês start on 31/10/2024 with a 30-day interval; only the number of parcels
    // and the base differ.
    const auto carne30 = [](int parcelas, const QString &numDoc) {
        DadosTitulo d = carne("31/10/2024", parcelas);
        d.numDoc = numDoc;
        d.intervalo = QStringLiteral("30");
        return d;
    };
    // The lambdas capture carne30 by copy, which keeps it usable after CasosParada returns, since
    // the vector is static.
    static const std::vector<CasoParada> casos = {
        {"carnê: a segunda parcela é um título pago",
         [=] { return carne30(3, QStringLiteral("ABCDEFG")); },
         {"O título já foi pago. Não será possível alterá-lo.",
          "Houve erro ao gravar o título: ABCDEFG/002!\rNenhum título foi gravado."}},
        {"grupo: o segundo título está baixado",
         [] {
             DadosTitulo g = tituloDeGrupo();
             // With document and processing dates set to 01/10/2024, the run first asks the
             // 24-month question; the expected messages show it answered and the run going on
             // until the written-off title stops it.
             g.dataDoc = g.dataProc = QStringLiteral("01/10/2024");
             return g;
         },
         {"? Confirma data de vencimento superior a 24 meses.", "O título já foi pago. Não será possível alterá-lo.",
          "Houve erro ao gravar o título: BASE0001!\rNenhum título foi gravado."}},
        // The first two parcels are undone.
        {"carnê: o banco de dados recusa a terceira parcela",
         [=] { return carne30(4, QStringLiteral("XYZ")); },
         {"erro disco cheio", "Houve erro ao gravar o título: XYZ/003!\rNenhum título foi gravado."},
         "XYZ/003"},
    };
    return casos;
}

// Special-model and consortium rows of a title of `seu` that another tool (or
// an older program) deleted without them, left under the cedente's key.
void deixaLinhasSemTitulo(SeqCedente seq, const QString &seu)
{
    // Raw: the program deletes a title's model rows with the title.
    insereLinha("tabCondominio", {{"CodCedente", dados::grava(seq)},
                                  {"SeuNumero", seu.leftJustified(15)}, // as the model window keeps the key
                                  {"NomCondominio", "DO TITULO APAGADO"},
                                  {"DDD", "081"}});
    // Unlike tabCondominio, the remaining model tables are keyed by the seu número as typed,
    // without padding.
    insereLinha("tabCompNFSimilar",
                {{"CodCedente", dados::grava(seq)}, {"SeuNumero", seu}, {"DircrimacaoProd", "PRODUTO ANTIGO"}});
    insereLinha("tabConsorcio3", {{"CodCedente", dados::grava(seq)}, {"SeuNumero", seu}, {"ContribVal", 10.0}});
    insereLinha("tabBebeficiario", {{"CodCedente", dados::grava(seq)}, {"SeuNumero", seu}, {"NomeBenef", "ANTIGO"}});
}

// The rows deixaLinhasSemTitulo writes that are still under the key.
int linhasDeModelo(SeqCedente seq, const QString &seu)
{
    // One row per table is written by deixaLinhasSemTitulo, so the test expects 4 before the title
    // is created and 0 after it.
    int n = 0;
    for (const char *tabela : {"tabCondominio", "tabCompNFSimilar", "tabConsorcio3", "tabBebeficiario"})
        n += dados::escalar(dados::base(),
                            QStringLiteral("SELECT count(*) FROM %1 WHERE CodCedente = ? AND SeuNumero = ?")
                                .arg(QLatin1String(tabela)),
                            {dados::grava(seq), seu})
                 .toInt();
    return n;
}

// A road of the program that creates a title of seu número `seu` for the
// working cedente (clock 12/12/2026; payers SAC1 and P1, group G1).
struct CasoTituloNovo {
    const char *nome;
    QString seu;
    std::function<bool(SeqCedente)> cria; // whether the road was done
};

const std::vector<CasoTituloNovo> &CasosTituloNovo()
{
    static const std::vector<CasoTituloNovo> casos = {
        {"título da janela", QStringLiteral("00000000042"),
         [](SeqCedente seq) {
             // A plain title of the window; the case expects it stored as 00000000042.
             DadosTitulo d = tituloValido();
             Roteiro r;
             return r.salva(seq, d).foiFeito();
         }},
        {"parcela de carnê", QStringLiteral("ABCDEFG/002"),
         [](SeqCedente seq) {
             DadosTitulo d = carne("10/01/2027", 2);
             // Document and processing dates are moved to the clock day 12/12/2026 that this test
             // sets; the seu número checked is the second parcel, ABCDEFG/002.
             d.dataDoc = d.dataProc = QStringLiteral("12/12/2026");
             d.intervalo = QStringLiteral("30");
             Roteiro r;
             return r.salva(seq, d).foiFeito();
         }},
        {"título de grupo", QStringLiteral("BASE0002"),
         [](SeqCedente seq) {
             // The third payer of the group gets BASE0002, the seu número this case checks.
             DadosTitulo d = tituloDeGrupo();
             Roteiro r;
             return r.salva(seq, d).foiFeito();
         }},
        {"título de série", QStringLiteral("ABS001"),
         [](SeqCedente seq) {
             // A series form read from text fields, producing titles for payer P1 only; the test
             // gives P1 series code 1, a day, a value, an address and a CPF, and expects one title
             // numbered ABS001.
             const FichaSerie f = LeFichaSerie({"1", "", "", "AB", "10", "02/2027", false}).ficha;
             return GeraTitulos(seq, {QStringLiteral("P1")}, f).foiFeito();
         }},
    };
    return casos;
}

} // namespace

// Each test builds its own AmbienteNucleo and opens the bases before seeding rows through Base(),
// and most check only the titles of the cedente returned by cedenteComParametros.
class TstExecucoes : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the first due date, whether a missing day rolls forward into the next month
    // (true) or back to the month's last day (false), and the due dates expected in order.
    void diaFixo_data()
    {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<QStringList>("esperados");
        // November has no 31st, so true gives 01/12/2024 and the next month returns to 31/01/2025;
        // February 2025 has no 31st and rolls to 01/03/2025. With false the same months give
        // 30/11/2024 and 31/12/2024.
        QTest::newRow("31 próximo") << "31/10/2024" << true
                                    << QStringList{"31/10/2024", "01/12/2024", "31/01/2025", "01/03/2025"};
        QTest::newRow("31 anterior") << "31/10/2024" << false
                                     << QStringList{"31/10/2024", "30/11/2024", "31/12/2024", "31/01/2025"};
        // 2024 is a leap year, so day 30 going back lands on 29/02/2024, and going forward lands
        // on 01/03/2024; in 2023 day 29 going back gives 28/02/2023.
        QTest::newRow("30 anterior") << "30/01/2024" << false << QStringList{"30/01/2024", "29/02/2024", "30/03/2024"};
        QTest::newRow("30 próximo") << "30/01/2024" << true << QStringList{"30/01/2024", "01/03/2024", "30/03/2024"};
        QTest::newRow("29 anterior") << "29/01/2023" << false << QStringList{"29/01/2023", "28/02/2023", "29/03/2023"};
        QTest::newRow("dezembro") << "31/12/2024" << true << QStringList{"31/12/2024", "31/01/2025", "01/03/2025"};
    }
    // The target day comes from the first two characters of primeiro, for example 31 from
    // "31/10/2024", and stays fixed across the whole series.
    void diaFixo()
    {
        QFETCH(QString, primeiro);
        QFETCH(bool, proximo);
        QFETCH(QStringList, esperados);
        QStringList r{primeiro};
        // One flag starting false is passed to every call, so any state ProximoVencimentoDiaFixo
        // keeps in it carries from one due date to the next.
        bool rolou = false;
        while (r.size() < esperados.size())
            r << FormataData(
                titulos::ProximoVencimentoDiaFixo(LeData(r.last()), primeiro.left(2).toInt(), proximo, rolou));
        QCOMPARE(r, esperados);
    }

    // A carnê of SAC1 beside the title OUTRO, which holds nosso número 6: the
    // due dates of its parcels and of their discounts and fines, and what the
    // run shows; a refusal writes no parcel and puts the focus on its field.
    void carnes_data() { LinhasDosCasos(CasosCarne()); }
    void carnes()
    {
        QFETCH(int, i);
        const CasoCarne &c = CasosCarne()[size_t(i)];
        // The case's own clock, so "today" is the same in every run.
        AmbienteNucleo amb(QDateTime(c.hoje, QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // OUTRO is stored with nosso número 6, which the carnê must skip, and with the
        // confirmed-entry return code.
        Base()
            .noCedente(seq)
            .sacado("SAC1", "SACADO UM")
            .tituloNu("OUTRO", "SAC1", titulos::kCodRetEntradaConfirmada,
                      [](titulos::Titulo &t) { t.nossoNumero = "000000000000006"; });
        DadosTitulo d = carne(c.primeiro, c.parcelas);
        c.muda(d);
        // The carnê must pass its preparation before the run is driven; a failure here fails the
        // case before anything is executed.
        QVERIFY(PreparaCarne(d).foiFeito());
        Roteiro r;
        // conduz calls the lambda with the answers it collects; seq and d are read by reference in
        // each call.
        const ExecucaoTitulos e = r.conduz(d, [&](const Respostas &a) { return ExecutaCarne(seq, d, a); });
        QCOMPARE(r.mostrado, c.mostrado);
        // OUTRO sorts after the ABCDEFG parcels, so its row is appended; in the refused case it is
        // the only row, which shows no parcel was kept.
        QCOMPARE(datas(seq), c.datas + QStringList{QStringLiteral("OUTRO    000000000000006")});
        // Done exactly when the case expects no refusal.
        QCOMPARE(e.foiFeito(), !c.recusa);
        if (c.recusa) {
            QCOMPARE(e.recusa()->campo, *c.recusa);
            return;
        }
        QCOMPARE(e.resultado()->titulos, c.parcelas);
        // Counts the unblocked titles whose total-parcel column equals the carnê size; the case
        // expects exactly one per parcel.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM tabTitulos WHERE btituTpBloq = 0 AND itituTotParc = %1")
                           .arg(c.parcelas)),
                 c.parcelas);
    }

    // A number typed short on the title window is stored with 15 digits, so the
    // carnê typed as "0005" steps over it as over any other.
    void carnePassaNumeroDigitadoCurto()
    {
        AmbienteNucleo amb(QDateTime(QDate(2024, 10, 1), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        DadosTitulo avulso = tituloValido();
        avulso.numDoc = QStringLiteral("AVULSO");
        avulso.dataDoc = avulso.dataProc = QStringLiteral("01/10/2024");
        avulso.vencimento = QStringLiteral("31/10/2024");
        avulso.dataDesc[0] = QStringLiteral("21/10/2024");
        avulso.dataMulta = QStringLiteral("01/11/2024");
        // Typed as "5", shorter than a stored nosso número; the checks below look for it padded to
        // 15 digits.
        avulso.nossoNumero = QStringLiteral("5");
        Roteiro r;
        // Validated and then written as separate steps, with its own seu número passed as the key;
        // on a refusal, the refusal's message is printed.
        auto v = r.valida(seq, avulso, avulso.numDoc);
        QVERIFY2(v.foiFeito(), qPrintable(v.foiFeito() ? QString() : v.recusa()->mensagem));
        QVERIFY(r.grava(seq, avulso, avulso.numDoc).foiFeito());
        DadosTitulo d = carne("31/10/2024", 2);
        // Typed with leading zeros; the count of 5 staying at 1 shows the carnê skipped the loose
        // title's number instead of reusing it.
        d.nossoNumero = QStringLiteral("0005");
        QVERIFY(r.conduz(d, [&](const Respostas &a) { return ExecutaCarne(seq, d, a); }).foiFeito());
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos WHERE stituNossoNum = '000000000000005'"), 1);
        // The two parcels then take 6 and 7.
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos WHERE stituNossoNum IN ('000000000000006', "
                       "'000000000000007')"),
                 2);
    }

    // A carnê asks first whether to go on, before anything is judged or
    // written; No ends it there, without a message.
    void carnePerguntaAntesDeGravar()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        DadosTitulo d = carne("10/01/2027", 3);
        // With no answers given, the run comes back with exactly one question and nothing else.
        const auto pergunta = ExecutaCarne(seq, d, {});
        QCOMPARE(pergunta.perguntas().size(), 1);
        QCOMPARE(pergunta.perguntas()[0].texto,
                 QStringLiteral("Atenção este processo pode demorar!\rDeseja continuar?"));
        QCOMPARE(pergunta.perguntas()[0].icone, Icone::Pergunta);
        QCOMPARE(pergunta.perguntas()[0].padrao, BotaoPadrao::Sim);
        Roteiro r;
        // Here the Roteiro does not answer the opening question by itself; the queued false
        // answers it No.
        r.respondeDemora = false;
        r.respostas << false;
        const ExecucaoTitulos nao = r.conduz(d, [&](const Respostas &a) { return ExecutaCarne(seq, d, a); });
        QVERIFY(nao.recusa());
        // A refusal with an empty message: the run ended at the question and showed nothing more.
        QCOMPARE(nao.recusa()->mensagem, QString());
        QCOMPARE(r.mostrado, QStringList{"? Atenção este processo pode demorar!\rDeseja continuar?"});
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        Roteiro sim;
        // With no answer queued this Roteiro still goes on: the expected messages are the question
        // followed by the success message, and three titles are written.
        sim.respondeDemora = false;
        QVERIFY(sim.conduz(d, [&](const Respostas &a) { return ExecutaCarne(seq, d, a); }).foiFeito());
        QCOMPARE(sim.mostrado, (QStringList{"? Atenção este processo pode demorar!\rDeseja continuar?",
                                            "Foram gerados 3 títulos para este carnê!"}));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 3);
    }

    // A carnê written over a stored parcel: the number that parcel held is free
    // for the parcels after it, as it is once the parcel is written over.
    void carneSobreParcelaGravada()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base()
            .noCedente(seq)
            .sacado("SAC1", "SACADO UM")
            .tituloNu("ABCDEFG/002", "SAC1", titulos::kCodRetEntradaConfirmada,
                      [](titulos::Titulo &t) { t.nossoNumero = "000000000000007"; });
        DadosTitulo d = carne("10/01/2027", 3);
        d.intervalo = QStringLiteral("30");
        // Typed 5: parcel 1 takes 5, parcel 2 is written over and takes 6, and parcel 3 can take 7
        // because the stored parcel's number is released when it is replaced.
        d.nossoNumero = QStringLiteral("5");
        Roteiro r;
        QVERIFY(r.conduz(d, [&](const Respostas &a) { return ExecutaCarne(seq, d, a); }).foiFeito());
        // The question about an existing seu número is asked once, for parcel 2, and answered so
        // the run writes all three.
        QCOMPARE(r.mostrado, (QStringList{"? " + kPerguntaMesmoSeuNumero, "Foram gerados 3 títulos para este carnê!"}));
        QCOMPARE(
            linhasComoTexto(kSeusENossos),
            (QStringList{"ABCDEFG/001 000000000000005", "ABCDEFG/002 000000000000006", "ABCDEFG/003 000000000000007"}));
    }

    void carneGrupoDiaFixo()
    {
        AmbienteNucleo amb(QDateTime(QDate(2024, 10, 1), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        grupo(seq);
        DadosTitulo d = carne("31/10/2024", 2);
        d.modo = Modo::CarneGrupo;
        d.diaFixo = true;
        d.sacado = QStringLiteral("G1").leftJustified(15) + QStringLiteral(" - GRUPO UM");
        d.numDoc = QStringLiteral("ABCD");
        // The preparation returns the group's payers; three are expected, so payer A0 of cedente 4
        // is not among them.
        const Preparo p = PreparaCarneGrupo(seq, d);
        QVERIFY(p.foiFeito());
        QCOMPARE(p.resultado()->size(), 3);
        Roteiro r;
        const ExecucaoTitulos e =
            r.conduz(d, [&](const Respostas &a) { return ExecutaCarneGrupo(seq, d, Sacados(p), a); });
        // On failure the messages shown so far are printed, joined by " | ".
        QVERIFY2(e.foiFeito(), qPrintable(r.mostrado.join(" | ")));
        // Two parcels for each of three payers gives 6 titles.
        QCOMPARE(r.mostrado, QStringList{"Foram gerados 6 títulos para esta solicitação."});
        // Every payer starts again from the first due date, whatever the previous one rolled.
        QCOMPARE(datas(seq), (QStringList{"ABCDG1/001 31/10/2024 21/10/2024 01/11/2024 0",
                                          "ABCDG1/002 01/12/2024 21/11/2024 02/12/2024 0",
                                          "ABCDG2/001 31/10/2024 21/10/2024 01/11/2024 0",
                                          "ABCDG2/002 01/12/2024 21/11/2024 02/12/2024 0",
                                          "ABCDG3/001 31/10/2024 21/10/2024 01/11/2024 0",
                                          "ABCDG3/002 01/12/2024 21/11/2024 02/12/2024 0"}));
        // Numbers are the base, "G" and the payer's position, so ABCDG2 belongs to the second
        // payer, A2.
        QCOMPARE(dados::texto(dados::escalar(dados::base(),
                                             "SELECT ssacaCodSacado FROM tabTitulos WHERE stituNumDoc = 'ABCDG2/002'")),
                 QStringLiteral("A2"));
    }

    void preparos_data()
    {
        // One field is changed from a form that would otherwise be accepted; an empty message
        // means the preparation accepts it.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // The mode goes through the data table as an int and is turned back into Modo in the test.
        const int carne = int(Modo::Carne), grupo = int(Modo::Grupo), carneGrupo = int(Modo::CarneGrupo);
        // With modalidade 1 set in the test, delivery 1 is refused for a carnê and delivery 3 is
        // accepted.
        QTest::newRow("registrada por correio")
            << carne << "entrega"
            << "1"
            << "Não é permitido carnê modalidade Registrada quando Emissão/Entrega = TALVO via Correio/Agência.";
        QTest::newRow("registrada por e-mail") << carne << "entrega"
                                               << "3"
                                               << "";
        // Two parcels pass and one is refused; an empty value fails the numeric check before the
        // count is looked at.
        QTest::newRow("uma parcela") << carne << "nParc"
                                     << "1"
                                     << "Número de parcelas deve ser maior que 2!";
        QTest::newRow("duas parcelas") << carne << "nParc"
                                       << "2"
                                       << "";
        QTest::newRow("sem parcelas") << carne << "nParc"
                                      << ""
                                      << "Número de parcelas deve ser numérico!";
        QTest::newRow("sem intervalo") << carne << "intervalo"
                                       << ""
                                       << "O intervalo deve ser preenchido.";
        // A seu número of a single blank counts as not filled.
        QTest::newRow("grupo sem base") << grupo << "numDoc"
                                        << " "
                                        << "O seu número deve ser preenchido.";
        QTest::newRow("grupo sem grupo") << grupo << "sacado"
                                         << ""
                                         << "Um grupo deve ser selecionado!";
        // G9 names a group that has no payers, not a group that is missing.
        QTest::newRow("grupo vazio") << grupo << "sacado"
                                     << "G9"
                                     << "Não existem sacados para este grupo!";
        QTest::newRow("carnê em grupo sem grupo") << carneGrupo << "sacado"
                                                  << ""
                                                  << "Grupo não informado";
        // With 100 payers, the longest number is ABCD, G, 100 and /002, which makes 12 characters,
        // one over the limit of 11.
        QTest::newRow("carnê em grupo longo")
            << carneGrupo << "numDoc"
            << "ABCD"
            << "O seu número ABCDG100/002 passaria de 11 caracteres. Use uma base mais curta.";
    }
    void preparos()
    {
        QFETCH(int, modo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // Only G1 exists, so "G9" in the rows finds no payers and "" names no group.
        Base().noCedente(seq).grupo("G1", "GRUPO UM");
        {
            // A hundred payers make the longest carnê-for-a-group number pass 11 characters.
            dados::Transacao t(dados::base());
            // The payers are inserted in a single transaction that is committed before the form is
            // prepared; only the carnê-for-a-group mode needs 100 of them.
            for (int i = 1; i <= (modo == int(Modo::CarneGrupo) ? 100 : 2); ++i)
                Base().noCedente(seq).sacado(QStringLiteral("P%1").arg(i), QStringLiteral("SACADO %1").arg(i),
                                             noGrupo("G1"));
            t.commit();
        }
        DadosTitulo d = tituloDeGrupo();
        d.modo = Modo(modo);
        d.modalidade = 1;
        // Modalidade 1 and delivery 0 are the starting point that the "entrega" rows change.
        d.entrega = 0;
        d.nParc = QStringLiteral("2");
        d.intervalo = QStringLiteral("30");
        if (campo == "entrega")
            d.entrega = valor.toInt();
        else if (campo == "nParc")
            d.nParc = valor;
        else if (campo == "intervalo")
            d.intervalo = valor;
        else if (campo == "numDoc")
            d.numDoc = valor;
        else if (campo == "sacado")
            d.sacado = valor;
        // Prepara chooses the preparation by the form's mode.
        const Preparo p = Prepara(seq, d);
        QCOMPARE(p.recusa() ? p.recusa()->mensagem : QString(), mensagem);
        // A refused preparation must carry no result as well as its message.
        if (!p.foiFeito())
            QVERIFY(!p.resultado());
    }

    void grupoComProtestoPassaPelaRevisao()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        grupo(seq);
        DadosTitulo d = tituloDeGrupo();
        d.protesto = 1;
        // Protesto with 5 days sends the group run to the review list instead of writing titles.
        d.dias = QStringLiteral("5");
        const Preparo p = PreparaGrupo(seq, d);
        QVERIFY(p.foiFeito());
        Roteiro r;
        const ExecucaoTitulos e = r.conduz(d, [&](const Respostas &a) { return ExecutaGrupo(seq, d, Sacados(p), a); });
        QVERIFY(e.foiFeito());
        // The first run shows nothing and stores nothing; it only returns the list to review.
        QVERIFY(r.mostrado.isEmpty());
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 0);
        QCOMPARE(e.resultado()->revisao.size(), 3);
        QStringList linhas;
        for (const titulos::LinhaRevisao &l : e.resultado()->revisao)
            linhas << QStringLiteral("%1 %2 %3 %4").arg(l.codigo, l.seuNumero, l.cpfCnpj).arg(l.semCpfCnpj);
        QCOMPARE(linhas,
                 (QStringList{"A1 BASE0000 52998224725 0", "A2 BASE0001 00000000000 1", "A3 BASE0002 52998224725 0"}));

        // Confirmed: the payers with a CPF/CNPJ get their titles, under the numbers shown.
        QVERIFY(r.conduz([&](const Respostas &a) {
                     // The confirmation reuses the list and the payers returned by the first run,
                     // so it must come after it.
                     return ConfirmaRevisaoGrupo(seq, e.resultado()->aRever, e.resultado()->revisao, a);
                 }).foiFeito());
        // Only A1 and A3 have a CPF/CNPJ, so two titles are written, and they keep the numbers
        // shown in the list, which leaves BASE0001 unused.
        QCOMPARE(r.mostrado, QStringList{"Foram gravados 0002 titulos para este grupo!"});
        QCOMPARE(seusNumeros(seq), (QStringList{"BASE0000", "BASE0002"}));
        // Both titles keep the protest flag and its term of 5 days.
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos WHERE btituProtDev = 1 AND ytituPzProtDev = 5"), 2);
    }

    // A typed nosso número goes to one payer only, with or without the review
    // list: the run with "Protesto" lists and writes what the run without it
    // writes, and no two titles share the number.
    void grupoComNossoNumeroDigitado()
    {
        QStringList semProtesto;
        // Each pass builds a fresh environment, so the second pass starts from an empty table and
        // its result can be compared with the first.
        for (const bool protesto : {false, true}) {
            AmbienteNucleo amb;
            amb.abreBases();
            const SeqCedente seq = cedenteComParametros();
            grupo(seq);
            DadosTitulo d = tituloDeGrupo();
            d.nossoNumero = QStringLiteral("5");
            if (protesto) {
                d.protesto = 1;
                d.dias = QStringLiteral("5");
            }
            const Preparo p = PreparaGrupo(seq, d);
            QVERIFY(p.foiFeito());
            Roteiro r;
            const ExecucaoTitulos e =
                r.conduz(d, [&](const Respostas &a) { return ExecutaGrupo(seq, d, Sacados(p), a); });
            QVERIFY(e.foiFeito());
            if (protesto) {
                // With the typed number the review list holds one row, matching the single title
                // the run without protest writes.
                QCOMPARE(e.resultado()->revisao.size(), 1);
                QVERIFY(r.conduz([&](const Respostas &a) {
                             return ConfirmaRevisaoGrupo(seq, e.resultado()->aRever, e.resultado()->revisao, a);
                         }).foiFeito());
            }
            const QStringList gravados = linhasComoTexto(kSeusENossos);
            // The number of distinct nosso números equals the number of titles, so none is shared.
            QCOMPARE(conta("SELECT count(DISTINCT stituNossoNum) FROM tabTitulos"),
                     conta("SELECT count(*) FROM tabTitulos"));
            if (!protesto)
                semProtesto = gravados;
            else
                QCOMPARE(gravados, semProtesto);
        }
        // Both passes store only BASE0000, holding the typed 5 padded to 15 digits.
        QCOMPARE(semProtesto, QStringList{"BASE0000 000000000000005"});
    }

    void grupoPulaSacadoRecusado()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        grupo(seq);
        DadosTitulo d = tituloDeGrupo();
        d.modalidade = 1; // Registrada needs a CPF/CNPJ
        Roteiro r;
        // The payers come from the preparation, whose result is not checked here.
        const QList<sacados::Sacado> sacados = Sacados(PreparaGrupo(seq, d));
        const ExecucaoTitulos e = r.conduz(d, [&](const Respostas &a) { return ExecutaGrupo(seq, d, sacados, a); });
        QVERIFY(e.foiFeito());
        // A2's refusal is shown and the run goes on with the remaining payers, writing two titles.
        QCOMPARE(r.mostrado, (QStringList{"O Sacado não possui CPF/CNPJ cadastrado, a modalidade Registrada exige "
                                          "essa informação!",
                                          "Foram gravados 0002 titulos para este grupo!"}));
        // The refused payer uses no number.
        QCOMPARE(seusNumeros(seq), (QStringList{"BASE0000", "BASE0001"}));
        // The number after BASE0000 goes to A3, the next payer written.
        QCOMPARE(dados::texto(dados::escalar(dados::base(),
                                             "SELECT ssacaCodSacado FROM tabTitulos WHERE stituNumDoc = 'BASE0001'")),
                 QStringLiteral("A3"));
    }

    // A run that stops half-way leaves no title behind, the form's dates as
    // they were and no transaction open; beside it the paid parcel ABCDEFG/002
    // of SAC1 and the written-off group title BASE0001 of A2.
    void execucaoQueParaNaoDeixaTitulos_data() { LinhasDosCasos(CasosParada()); }
    void execucaoQueParaNaoDeixaTitulos()
    {
        QFETCH(int, i);
        const CasoParada &c = CasosParada()[size_t(i)];
        AmbienteNucleo amb(QDateTime(QDate(2024, 10, 1), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        grupo(seq);
        // The paid parcel and the written-off group title sit where each run will try to write
        // over them.
        Base().noCedente(seq).tituloNu("ABCDEFG/002", "SAC1", "06").tituloNu("BASE0001", "A2", "09");
        // Only the third case installs the trigger, which aborts the insertion of that seu número
        // with "disco cheio"; the case expects it shown as "erro disco cheio".
        if (c.recusadoPeloBanco)
            dados::exec(dados::base(),
                        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON tabTitulos WHEN "
                                       "NEW.stituNumDoc = '%1' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                            .arg(QLatin1String(c.recusadoPeloBanco)));
        DadosTitulo d = c.ficha();
        // A copy taken before the run, so the test can show the run put the form's due and
        // discount dates back.
        const DadosTitulo antes = d;
        Roteiro r;
        const ExecucaoTitulos e = r.salva(seq, d);
        QVERIFY(!e.foiFeito());
        QCOMPARE(r.mostrado, c.mostrado);
        // Only the two titles seeded before the run remain.
        QCOMPARE(seusNumeros(seq), (QStringList{"ABCDEFG/002", "BASE0001"}));
        QCOMPARE(d.vencimento, antes.vencimento);
        QCOMPARE(d.dataDesc, antes.dataDesc);
        // A transaction depth of 0 shows the stopped run opened no transaction that is still
        // pending.
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
    }

    // A title created on any road takes none of the model rows that a title of
    // its seu número, deleted by another tool, left behind: they go as the title
    // is written; the same seu número of another cedente keeps its rows.
    void tituloNovoSemDadosDeModelo_data() { LinhasDosCasos(CasosTituloNovo()); }
    void tituloNovoSemDadosDeModelo()
    {
        QFETCH(int, i);
        const CasoTituloNovo &c = CasosTituloNovo()[size_t(i)];
        AmbienteNucleo amb(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        // P1 is the payer that the series case reads, with the address, CPF, series code, day and
        // value set here.
        Base().noCedente(seq).sacado("SAC1", "SACADO UM").sacado("P1", "SACADO DA SERIE", [](sacados::Sacado &s) {
            s.endereco = QStringLiteral("RUA A");
            s.cpfCnpj = QStringLiteral("52998224725");
            s.codSerie = 1;
            s.dia = 10;
            s.valor = Centavos(10000);
        });
        grupo(seq);
        deixaLinhasSemTitulo(seq, c.seu);
        // The same leftover rows under cedente 4, which creating the title must leave in place.
        deixaLinhasSemTitulo(SeqCedente(4), c.seu);
        QCOMPARE(linhasDeModelo(seq, c.seu), 4);

        // The road must succeed and store the title before the rows are counted again.
        QVERIFY(c.cria(seq));
        QVERIFY(seusNumeros(seq).contains(c.seu));
        QCOMPARE(linhasDeModelo(seq, c.seu), 0);
        QCOMPARE(linhasDeModelo(SeqCedente(4), c.seu), 4);
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
    }

    // Every question a run can ask, answered Yes and No: it is asked once, before
    // anything is written and with no transaction open; Yes writes the titles
    // (read back), No writes nothing.
    void perguntas_data()
    {
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QStringList>("gravados");
        // The three questions used by the rows; the question about an existing seu número comes
        // from kPerguntaMesmoSeuNumero.
        const QString semValor = QStringLiteral("Deseja realmente gerar título sem valor?");
        const QString vencida = QStringLiteral("Data já vencida. Confirma geração do título?");
        const QString longe = QStringLiteral("Confirma data de vencimento superior a 24 meses.");
        const auto grupo = [](const QString &vcto, const QString &valor) {
            return QStringList{"BASE0000 " + vcto + u' ' + valor, "BASE0001 " + vcto + u' ' + valor,
                               "BASE0002 " + vcto + u' ' + valor};
        };
        // From 10/01/2027 every 30 days: 09/02/2027, then 11/03/2027, since February 2027 has 28
        // days.
        const auto carne = [](const QString &valor) {
            return QStringList{"ABCDEFG/001 2027-01-10 " + valor, "ABCDEFG/002 2027-02-09 " + valor,
                               "ABCDEFG/003 2027-03-11 " + valor};
        };
        // The parcels of the three payers without the value; com appends the value to each row,
        // working on a copy of the list.
        QStringList carneGrupo;
        for (const char *g : {"G1", "G2", "G3"})
            carneGrupo << QStringLiteral("ABCD%1/001 2027-01-10 ").arg(QLatin1String(g))
                       << QStringLiteral("ABCD%1/002 2027-02-09 ").arg(QLatin1String(g));
        const auto com = [](QStringList l, const QString &valor) {
            for (QString &s : l)
                s += valor;
            return l;
        };
        struct Linha {
            const char *execucao, *caso;
            QString pergunta;
            QStringList gravados;
        };
        // Rows with the due date for the default clock; the vencida carnê starts on 30/11/2026 and
        // goes on to 30/12/2026 and 29/01/2027.
        const Linha linhas[] = {
            {"individual", "semValor", semValor, {"00000000042 2027-01-10 0,00"}},
            {"individual", "vencida", vencida, {"00000000042 2026-12-11 1000,00"}},
            {"individual", "longe", longe, {"00000000042 2028-12-01 1000,00"}},
            {"individual", "existente", kPerguntaMesmoSeuNumero, {"00000000042 2027-01-10 1000,00"}},
            {"grupo", "semValor", semValor, grupo("2027-01-10", "0,00")},
            {"grupo", "vencida", vencida, grupo("2026-12-11", "1000,00")},
            {"grupo", "existente", kPerguntaMesmoSeuNumero, grupo("2027-01-10", "1000,00")},
            {"carne", "semValor", semValor, carne("0,00")},
            {"carne",
             "vencida",
             vencida,
             {"ABCDEFG/001 2026-11-30 1000,00", "ABCDEFG/002 2026-12-30 1000,00", "ABCDEFG/003 2027-01-29 1000,00"}},
            {"carne", "existente", kPerguntaMesmoSeuNumero, carne("1000,00")},
            {"carneGrupo", "semValor", semValor, com(carneGrupo, "0,00")},
            {"carneGrupo", "existente", kPerguntaMesmoSeuNumero, com(carneGrupo, "1000,00")},
            {"revisao",
             "existente",
             kPerguntaMesmoSeuNumero,
             {"BASE0000 2027-01-10 1000,00", "BASE0002 2027-01-10 1000,00"}},
        };
        // Each row becomes two, Yes and No; a No row expects nothing written.
        for (const Linha &l : linhas)
            for (bool sim : {true, false})
                QTest::addRow("%s %s %s", l.execucao, l.caso, sim ? "sim" : "não")
                    << QString::fromLatin1(l.execucao) << QString::fromLatin1(l.caso) << sim << l.pergunta
                    << (sim ? l.gravados : QStringList());
    }
    void perguntas()
    {
        QFETCH(QString, execucao);
        QFETCH(QString, caso);
        QFETCH(bool, sim);
        QFETCH(QString, pergunta);
        QFETCH(QStringList, gravados);
        AmbienteNucleo amb;
        amb.abreBases();
        const SeqCedente seq = cedenteComParametros();
        Base().noCedente(seq).sacado("SAC1", "SACADO UM");
        grupo(seq);

        DadosTitulo d = tituloValido();
        // The review run is a group run with protest and 5 days, which builds the list to confirm.
        if (execucao == "grupo" || execucao == "revisao") {
            d = tituloDeGrupo();
            d.protesto = execucao == "revisao" ? 1 : 0;
            d.dias = execucao == "revisao" ? QStringLiteral("5") : d.dias;
        } else if (execucao == "carne" || execucao == "carneGrupo") {
            // The expired carnê starts on 30/11/2026; the others start on 10/01/2027, with three
            // parcels, or two per payer for a group.
            d = carne(caso == "vencida" ? QStringLiteral("30/11/2026") : QStringLiteral("10/01/2027"),
                      execucao == "carne" ? 3 : 2);
            d.intervalo = QStringLiteral("30");
            if (execucao == "carneGrupo") {
                d.modo = Modo::CarneGrupo;
                d.sacado = QStringLiteral("G1").leftJustified(15) + QStringLiteral(" - GRUPO UM");
                d.numDoc = QStringLiteral("ABCD");
            }
        }
        if (caso == "semValor") {
            // Every value field is emptied, discount values included, so no amount is left.
            d.valorDoc.clear();
            d.valorDesc = {};
            d.valorMulta.clear();
            d.juros.clear();
        } else if (caso == "vencida" && !EhCarne(d.modo)) {
            d.dataDoc = d.vencimento = QStringLiteral("11/12/2026");
            d.dataDesc[0] = QStringLiteral("01/12/2026");
            d.dataMulta = QStringLiteral("12/12/2026");
        } else if (caso == "longe") {
            d.vencimento = QStringLiteral("01/12/2028");
            d.dataMulta = QStringLiteral("02/12/2028");
            d.dataDesc[0] = QStringLiteral("21/11/2028");
        } else if (caso == "existente") {
            // The seu número the run will write: the review run uses BASE0002 because A3 is kept
            // by the review, and a carnê for a group uses the first parcel of the second payer.
            const QString seu = execucao == "individual" ? QStringLiteral("00000000042")
                                : execucao == "grupo"    ? QStringLiteral("BASE0001")
                                : execucao == "carne"    ? QStringLiteral("ABCDEFG/002")
                                : execucao == "revisao"  ? QStringLiteral("BASE0002")
                                                         : QStringLiteral("ABCDG2/001");
            Base().noCedente(seq).tituloNu(seu, "SAC1");
        }
        // The rows before the run; at each question and after a No, the table must still match
        // them.
        const QStringList antes = linhas(seq);

        // The review list comes from the group run with "Protesto", which writes nothing.
        ExecucaoTitulos revisao = ExecucaoTitulos::feito();
        if (execucao == "revisao") {
            Respostas vai;
            // The opening question is answered ahead, so this preparatory run returns the list
            // without asking.
            vai.responde(Pergunta<CampoTitulo>{kPerguntaDemora}, true);
            revisao = ExecutaGrupo(seq, d, Sacados(PreparaGrupo(seq, d)), vai);
            QCOMPARE(revisao.resultado()->revisao.size(), 3);
        }
        QStringList aoPerguntar;
        // At any result that carries questions, records the titles and the open transaction depth
        // at that moment.
        const auto observa = [&](const ExecucaoTitulos &e) {
            if (!e.perguntas().isEmpty())
                aoPerguntar << linhas(seq).join(u',') + u'|' +
                                   QString::number(dados::Transacao::profundidade(dados::base()));
        };
        Roteiro r;
        r.respostas << sim;
        // The review route confirms the list built above; the others are saved through the Roteiro
        // with the observer passed in.
        const ExecucaoTitulos e = execucao == "revisao" ? r.conduz([&](const Respostas &a) {
            const ExecucaoTitulos e =
                ConfirmaRevisaoGrupo(seq, revisao.resultado()->aRever, revisao.resultado()->revisao, a);
            observa(e);
            return e;
        })
                                                        : r.salva(seq, d, observa);
        // At every question (the long runs' opening one too) nothing written, no transaction open.
        QVERIFY(!aoPerguntar.isEmpty());
        // Every snapshot must match the rows from before with depth 0: nothing written and no
        // transaction open when asking.
        for (const QString &visto : std::as_const(aoPerguntar))
            QCOMPARE(visto, antes.join(u',') + QStringLiteral("|0"));
        QCOMPARE(r.mostrado.first(), QStringLiteral("? ") + pergunta);
        // The question is shown only once.
        QCOMPARE(r.mostrado.count(QStringLiteral("? ") + pergunta), 1);
        QCOMPARE(e.foiFeito(), sim);
        // Yes leaves exactly the expected rows; No leaves the table as it was.
        QCOMPARE(linhas(seq), sim ? gravados : antes);
        if (!sim)
            QVERIFY(e.recusa() && e.recusa()->mensagem.isEmpty());
    }
};

// A test runner with no GUI application.
QTEST_GUILESS_MAIN(TstExecucoes)
#include "tst_execucoes.moc"
