// The titles' repository: whole rows in and out, the columns the entry writes,
// the nosso-número look-up, the deletion with the special-model rows.
#include "comum/Erro.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "support/AmbienteNucleo.h"
#include "support/Linhas.h"
#include "support/ValoresGuardados.h"
#include "titulos/RepositorioTitulos.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;
using namespace praxo::titulos;

namespace {

// A title whose every column holds a value of its own.
Titulo Completo()
{
    // Each amount, date and text below differs from the others, so a write or read that swaps two
    // columns of the same type gives a different title and fails the comparisons instead of
    // passing unnoticed.
    Titulo t;
    t.seqCedente = SeqCedente(3);
    t.seuNumero = QStringLiteral("ABC0001");
    // The payer code keeps its trailing blanks; cadaColunaGravada expects them stored as given,
    // while the seu número is compared without them.
    t.codSacado = QStringLiteral("SAC1           ");
    t.nomeAval = QStringLiteral("AVALISTA");
    t.tpAval = true;
    t.cpfCnpjAval = QStringLiteral("52998224725");
    t.dtDoc = QDate(2026, 12, 1);
    t.dtProc = QDate(2026, 12, 2);
    t.dtVcto = QDate(2027, 1, 10);
    t.opcVcto = kVencimento;
    t.especie = QStringLiteral("02");
    t.aceite = true;
    t.moeda = QStringLiteral("09");
    t.qtdMoeda = 1.5;
    t.modelo = QStringLiteral("12");
    // 123456789 cents is 1234567.89 in currency units, which is how tituloCompletoVaiEVolta
    // expects the amount to be stored.
    t.valorDoc = Centavos(123456789);
    // The three discounts fill dtituValDesc, dtituValDesc2 and dtituValDesc3 in this order, as
    // cadaColunaGravada checks.
    t.valorDesc = {Centavos(2001), Centavos(1002), Centavos(503)};
    t.dtDesc = {QDate(2026, 12, 31), QDate(2027, 1, 5), QDate(2027, 1, 8)};
    t.valorMulta = Centavos(2469);
    t.dtMulta = QDate(2027, 1, 11);
    t.valorJuros = Centavos(617);
    t.valorAbat = Centavos(100);
    t.acrescimos = Centavos(7);
    t.protesto = true;
    t.pzProtDev = 5;
    t.boletoUnico = false;
    t.totParcelas = 12;
    t.mensRec = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")};
    t.fichaComp = {QStringLiteral("F1"), QStringLiteral("F2")};
    // A nosso número in full, 15 digits; nossoNumeroEmUso shows that the short form "123" does not
    // match it.
    t.nossoNumero = QStringLiteral("000000000000123");
    t.tpCart = kRegistrada;
    t.tpFEnt = kEntregaAgencia;
    t.impressao = 4;
    t.codRem = QStringLiteral("01");
    t.codRet = QStringLiteral("06");
    t.flagImp = true;
    t.flagRem = true;
    t.flagRet = true;
    t.numRem = QStringLiteral("000012");
    t.movimenta = true;
    t.dtOco = QDate(2027, 1, 12);
    t.dtPgto = QDate(2027, 1, 13);
    t.valorPgto = Centavos(123456790);
    t.valorTarifa = Centavos(250);
    t.valorDescEf = Centavos(11);
    t.valorAcrEf = Centavos(12);
    t.valorAbatEf = Centavos(13);
    t.valorJurosEf = Centavos(14);
    t.valorMultaEf = Centavos(15);
    t.valorCredEf = Centavos(123456500);
    t.valorIof = Centavos(16);
    t.canalPgto = QStringLiteral("3");
    t.formaPgto = QStringLiteral("1");
    t.floatPgto = QStringLiteral("2");
    t.dtCredEf = QDate(2027, 1, 14);
    t.dtTariEf = QDate(2027, 1, 15);
    return t;
}

// Prefixes the statement with EXPLAIN QUERY PLAN, binds the same values and joins the "detail"
// text of each plan row with '|', so a test can look for an index name anywhere in the plan.
QString plano(const QString &sql, const QVariantList &v)
{
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, v);
    QStringList d;
    while (q.next())
        d << q.value(QStringLiteral("detail")).toString();
    return d.join(u'|');
}

} // namespace

// Every test slot except the data table builds its own AmbienteNucleo and opens the bases, and the
// single-row selects and counts below rely on starting with no titles.
class TstRepositorioTitulos : public QObject {
    Q_OBJECT
private slots:
    // Inserting with Colunas::Todas and reading back by cedente and seu número must give a title
    // equal to Completo() in every field, so any column that is written but not read back, or read
    // into the wrong field, breaks the equality.
    void tituloCompletoVaiEVolta()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        const Titulo t = Completo();
        // Colunas::Todas writes every column; insere without it, as in
        // cadastroNaoTocaEstadoNemPagamento, writes only the entry's columns.
        repo.insere(t, Colunas::Todas);
        const auto lido = repo.le(SeqCedente(3), QStringLiteral("ABC0001"));
        QVERIFY(lido);
        QVERIFY(*lido == t);
        // The seu número compares without trailing blanks; other cedentes see nothing.
        QVERIFY(repo.existe(SeqCedente(3), QStringLiteral("ABC0001  ")));
        QVERIFY(!repo.le(SeqCedente(4), QStringLiteral("ABC0001")));
        // Money is stored as the amount in currency units.
        QCOMPARE(ValorGuardado(dados::escalar(dados::base(), "SELECT dtituValDoc FROM tabTitulos")),
                 std::optional(Centavos(123456789)));
        // Dates are stored as ISO text: dtVcto, 10 January 2027, reads back as "2027-01-10".
        QCOMPARE(dados::escalar(dados::base(), "SELECT ttituDtVcto FROM tabTitulos").toString(),
                 QStringLiteral("2027-01-10"));
    }

    // The names ColunasTitulo declares must be exactly the table's columns, apart from
    // stituMensRec, so a column added on one side only fails here.
    void declaradasComoNoEsquema()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        QStringList daTabela = colunasDaTabela(QStringLiteral("tabTitulos"));
        daTabela.removeOne(QStringLiteral("stituMensRec")); // kept by the table, read by no one
        QStringList declaradas = ColunasTitulo().nomes();
        // The list comparison is ordered, so the declared names are sorted case-insensitively to
        // line up with the table's list.
        declaradas.sort(Qt::CaseInsensitive);
        QCOMPARE(declaradas, daTabela);
    }

    // Every column of the whole-title write, as stored.
    void cadaColunaGravada()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        repo.insere(Completo(), Colunas::Todas);
        // Only one title was inserted, so the first row of the table is that title.
        const auto r = dados::registro(dados::base(), QStringLiteral("SELECT * FROM tabTitulos"));
        QVERIFY(r);
        // Everything except money, compared as text: flags read as 1 or 0, dates as ISO text,
        // qtdMoeda 1.5 as "1.5", and the enumerations as numbers, with kVencimento as 1,
        // kRegistrada as 2 and kEntregaAgencia as 2.
        const QVariantMap esperada{{"lcedeSeqCedente", 3},
                                   {"stituNumDoc", "ABC0001"},
                                   {"ssacaCodSacado", "SAC1           "},
                                   {"stituNossoNum", "000000000000123"},
                                   {"stituEspecie", "02"},
                                   {"stituMoeda", "09"},
                                   {"ttituDtDoc", "2026-12-01"},
                                   {"ttituDtProc", "2026-12-02"},
                                   {"ttituDtVcto", "2027-01-10"},
                                   {"itituOpcVcto", 1},
                                   {"itituTotParc", 12},
                                   {"dtituQtdMoeda", "1.5"},
                                   {"ttituDtDesc", "2026-12-31"},
                                   {"ttituDtMulta", "2027-01-11"},
                                   {"btituAceite", 1},
                                   {"btituProtDev", 1},
                                   {"ytituPzProtDev", 5},
                                   {"btituTpAval", 1},
                                   {"stituNomeAval", "AVALISTA"},
                                   {"stituCPFCNPJAval", "52998224725"},
                                   {"btituTpBloq", 0},
                                   {"stituMensRec", QVariant()},
                                   {"stituMensRec1", "R1"},
                                   {"stituMensRec2", "R2"},
                                   {"stituMensRec3", "R3"},
                                   {"stituMensRec4", "R4"},
                                   {"stituFicComp1", "F1"},
                                   {"stituFicComp2", "F2"},
                                   {"btituFlagImp", 1},
                                   {"btituFlagRem", 1},
                                   {"btituFlagRet", 1},
                                   {"stituCodRem", "01"},
                                   {"stituCodRet", "06"},
                                   {"stituNumRem", "000012"},
                                   {"ttituDtOco", "2027-01-12"},
                                   {"ttituDtPgto", "2027-01-13"},
                                   {"ytituTpCart", 2},
                                   {"modelo", "12"},
                                   {"CanalPgto", "3"},
                                   {"FormaPgto", "1"},
                                   {"FloatPgto", "2"},
                                   {"yTituTpFEnt", 2},
                                   {"ttituDtDesc2", "2027-01-05"},
                                   {"ttituDtDesc3", "2027-01-08"},
                                   {"ytituImpressao", 4},
                                   {"btituMovimenta", 1},
                                   {"DtCredEf", "2027-01-14"},
                                   {"DtTariEf", "2027-01-15"}};
        // The money columns, checked in cents by ValoresDiferentes rather than as text, since each
        // is stored in currency units, such as 250 cents stored as 2.50.
        const QMap<QString, Centavos> valores{{"dtituValDoc", Centavos(123456789)},
                                              {"dtituValAbat", Centavos(100)},
                                              {"dtituValDesc", Centavos(2001)},
                                              {"dtituValMulta", Centavos(2469)},
                                              {"dtituValJuros", Centavos(617)},
                                              {"dtituAcres", Centavos(7)},
                                              {"dtituValPgto", Centavos(123456790)},
                                              {"dtituValTarifa", Centavos(250)},
                                              {"dtituValAbaEf", Centavos(13)},
                                              {"dtituValAcrEf", Centavos(12)},
                                              {"dtituValCredEf", Centavos(123456500)},
                                              {"dtituValDescEf", Centavos(11)},
                                              {"dtituValJurEf", Centavos(14)},
                                              {"dtituValMulEf", Centavos(15)},
                                              {"dtituValDesc2", Centavos(1002)},
                                              {"dtituValDesc3", Centavos(503)},
                                              {"dTituValIof", Centavos(16)}};
        // 48 text columns plus 17 money columns give 65, so the row must have exactly the columns
        // listed, and a new table column must be added to one of the two maps.
        QCOMPARE(r->count(), esperada.size() + valores.size());
        for (auto it = esperada.cbegin(); it != esperada.cend(); ++it) {
            QVERIFY2(r->indexOf(it.key()) >= 0, qPrintable(it.key()));
            // Null is compared on its own because a null value and an empty string both turn into
            // an empty text, so stituMensRec must really be null.
            QCOMPARE(r->value(it.key()).isNull(), it->isNull());
            QVERIFY2(r->value(it.key()).toString() == it->toString(), qPrintable(it.key()));
        }
        QCOMPARE(ValoresDiferentes(*r, valores), QStringList());
    }

    // A query that joins the titles with other tables reads them by name:
    // another order of the columns, other columns first, gives the same title.
    void lidoPorNomeEmQualquerOrdem()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        repo.insere(Completo(), Colunas::Todas);
        // Reversing the declared order and putting the extra column 'x' AS outra first shifts
        // every position, so the title comes out equal to Completo() only if each field is found
        // by its name.
        QStringList colunas = ColunasTitulo().nomes();
        std::reverse(colunas.begin(), colunas.end());
        const QString sql = QStringLiteral("SELECT 'x' AS outra, %1 FROM tabTitulos").arg(colunas.join(u','));
        QSqlQuery q = dados::exec(dados::base(), sql);
        QVERIFY(q.next());
        QVERIFY(ColunasTitulo().leitor(q.record()).le(q) == Completo());
        // The same statement goes through dados::Comando, whose reader is built from the command
        // itself rather than from a QSqlRecord.
        dados::Comando c(dados::base(), sql);
        c.executa({});
        QVERIFY(c.proxima());
        QVERIFY(ColunasTitulo().leitor(c).le(c) == Completo());
    }

    // Amounts that another writer stored (an older installation, an import) read
    // as the decimal number written, to the cent: 1.005 is R$ 1,01 and 2.675 is
    // R$ 2,68 (the product by 100 in floating point gave 1,00 and 2,67).
    void valorGravadoPorOutroPrograma()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        repo.insere(Completo(), Colunas::Todas);
        // Amounts no step of this program writes so.
        dados::exec(dados::base(),
                    "UPDATE tabTitulos SET dtituValDoc = 1.005, dtituValPgto = 2.675, dtituValTarifa = -0.125, "
                    "dtituValMulta = NULL, dtituValJuros = ''");
        const auto lido = repo.le(SeqCedente(3), QStringLiteral("ABC0001"));
        QVERIFY(lido);
        QCOMPARE(lido->valorDoc, Centavos(101));
        QCOMPARE(lido->valorPgto, Centavos(268));
        // -0.125 is -12.5 cents and is expected as -13, so a half cent rounds away from zero for
        // negative amounts too.
        QCOMPARE(lido->valorTarifa, Centavos(-13));
        // A NULL and an empty text both read as zero, unlike the text 'abc' below.
        QCOMPARE(lido->valorMulta, Centavos(0));
        QCOMPARE(lido->valorJuros, Centavos(0));
        // A text that is no amount (a damaged row) is refused, not read as zero.
        dados::exec(dados::base(), "UPDATE tabTitulos SET dtituValDoc = 'abc'");
        QVERIFY_THROWS_EXCEPTION(Erro, repo.le(SeqCedente(3), QStringLiteral("ABC0001")));
    }

    // insere with no column set writes only the entry's columns: remittance, return and payment
    // fields set in Completo() stay 0 or null, while flagImp and impressao, as part of the entry,
    // land as 1 and 4.
    void cadastroNaoTocaEstadoNemPagamento()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        Titulo t = Completo();
        t.codRet = QStringLiteral("02");
        repo.insere(t); // the entry's columns only
        auto r = dados::registro(dados::base(), "SELECT * FROM tabTitulos");
        QCOMPARE(r->value("btituFlagRem").toInt(), 0);
        QCOMPARE(r->value("btituFlagRet").toInt(), 0);
        QCOMPARE(r->value("btituMovimenta").toInt(), 0);
        for (const char *nulo : {"stituNumRem", "ttituDtOco", "ttituDtPgto", "dtituValPgto", "dtituValTarifa",
                                 "dtituValCredEf", "dTituValIof", "CanalPgto", "DtCredEf"})
            QVERIFY2(r->value(nulo).isNull(), nulo);
        QCOMPARE(r->value("btituFlagImp").toInt(), 1);
        QCOMPARE(r->value("ytituImpressao").toInt(), 4);

        // A rewrite keeps what the remittance and the return wrote (a title
        // written with every column, as the builder writes one).
        Titulo remetido = t;
        // The remitted copy and t share the seu número REMETIDO, so regrava(t) targets the row
        // that was written with every column.
        remetido.seuNumero = t.seuNumero = QStringLiteral("REMETIDO");
        remetido.flagRem = true;
        remetido.numRem = QStringLiteral("000007");
        remetido.valorPgto = Centavos(1000);
        repo.insere(remetido, Colunas::Todas);
        // t changes valorDoc to 500 and clears tpFEnt. After the rewrite the row has these entry
        // values, while flagRem, numRem 000007 and valorPgto 1000 from the full insert stay as
        // they were.
        t.valorDoc = Centavos(500);
        t.tpFEnt.reset();
        QVERIFY(repo.regrava(t));
        r = dados::registro(dados::base(), "SELECT * FROM tabTitulos WHERE stituNumDoc = 'REMETIDO'");
        QCOMPARE(r->value("btituFlagRem").toInt(), 1);
        QCOMPARE(r->value("stituNumRem").toString(), QStringLiteral("000007"));
        QCOMPARE(ValorGuardado(r->value("dtituValPgto")), std::optional(Centavos(1000)));
        QCOMPARE(ValorGuardado(r->value("dtituValDoc")), std::optional(Centavos(500)));
        QVERIFY(r->value("yTituTpFEnt").isNull());
        QVERIFY(!repo.le(SeqCedente(3), t.seuNumero)->tpFEnt);
        t.seuNumero = QStringLiteral("OUTRO");
        // regrava returns false when no row has that cedente and seu número.
        QVERIFY(!repo.regrava(t));
    }

    void nossoNumeroEmUso()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        Titulo t = Completo();
        repo.insere(t);
        t.seuNumero = QStringLiteral("TYPED");
        t.nossoNumero = QStringLiteral("77");
        // The second title is stored with the short number "77" exactly as given, which is the way
        // an older program left such a row.
        repo.insere(t);

        // Compared as stored: the callers give the stored form (NossoNumeroArmazenado),
        // and the upgrade writes an older base's short numbers in full.
        QVERIFY(repo.nossoNumeroEmUso(SeqCedente(3), QStringLiteral("000000000000123")));
        // No padding is applied in the comparison, so "123" does not find the row holding
        // "000000000000123".
        QVERIFY(!repo.nossoNumeroEmUso(SeqCedente(3), QStringLiteral("123")));
        QVERIFY(repo.nossoNumeroEmUso(SeqCedente(3), QStringLiteral("77"))); // a row as an older program left it
        // The third argument leaves that seu número out: ABC0001 holds the number itself, so the
        // number is not in use by another title. TYPED does not hold it, so the number counts as
        // in use.
        QVERIFY(!repo.nossoNumeroEmUso(SeqCedente(3), QStringLiteral("000000000000123"), QStringLiteral("ABC0001")));
        QVERIFY(repo.nossoNumeroEmUso(SeqCedente(3), QStringLiteral("000000000000123"), QStringLiteral("TYPED")));
        QVERIFY(!repo.nossoNumeroEmUso(SeqCedente(4), QStringLiteral("000000000000123")));
        // existeNossoNumero takes no seu número to leave out, but compares the stored form in the
        // same way.
        QVERIFY(repo.existeNossoNumero(SeqCedente(3), QStringLiteral("000000000000123")));
        QVERIFY(!repo.existeNossoNumero(SeqCedente(3), QStringLiteral("123")));

        // Both look-ups, and the payer's, go through an index.
        QVERIFY(
            plano("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNossoNum = ? AND stituNumDoc IS NOT ?",
                  {3, "1", "2"})
                .contains("ixTituNossoNum"));
        QVERIFY(plano("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ?", {3, "S"})
                    .contains("ixTituSacado"));
        // For the seu número look-up any index is accepted, whatever its name.
        QVERIFY(plano("SELECT 1 FROM tabTitulos WHERE lcedeSeqCedente = ? AND stituNumDoc = ?", {3, "S"})
                    .contains("INDEX"));
        QVERIFY(plano("SELECT 1 FROM tabConsorcio3 WHERE CodCedente = ? AND SeuNumero = ?", {3, "S"})
                    .contains("ixtabConsorcio3Titulo"));
    }

    // In each special-model table there are rows for (3, ABC0001), (3, FICA) and (4, ABC0001).
    // Deleting 3/ABC0001 must remove the title and only the row that matches both the cedente and
    // the seu número, so each table keeps 2 rows.
    void exclusaoLevaModelosEspeciais()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        Titulo t = Completo();
        repo.insere(t);
        t.seuNumero = QStringLiteral("FICA");
        repo.insere(t);
        for (const QString &tabela : TabelasModeloEspecial())
            for (const auto &[ced, seu] : {std::pair{3, "ABC0001"}, std::pair{3, "FICA"}, std::pair{4, "ABC0001"}})
                dados::exec(dados::base(),
                            QStringLiteral("INSERT INTO %1 (CodCedente, SeuNumero) VALUES (?, ?)").arg(tabela),
                            {ced, QString::fromLatin1(seu)});

        QVERIFY(repo.exclui(SeqCedente(3), QStringLiteral("ABC0001")));
        QCOMPARE(conta("SELECT count(*) FROM tabTitulos"), 1);
        for (const QString &tabela : TabelasModeloEspecial()) {
            QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM %1").arg(tabela)), 2);
            QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE CodCedente = 3 AND SeuNumero = 'ABC0001'")
                               .arg(tabela)),
                     0);
        }
        // A second exclusion finds no title and returns false.
        QVERIFY(!repo.exclui(SeqCedente(3), QStringLiteral("ABC0001")));
    }

    // A title with return code 02 and flagRet false, in remittance 000012, is reported by neither
    // remittance check for "12".
    void liberacaoDeRemessa()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        Titulo t = Completo();
        t.codRet = QStringLiteral("02");
        t.flagRet = false;
        repo.insere(t, Colunas::Todas);
        QVERIFY(!repo.remessaTemQuitados(QStringLiteral("12")));
        QVERIFY(!repo.remessaTemAbertos(QStringLiteral("12")));
        repo.liberaTitulosDaRemessa(QStringLiteral("12"));
        const Titulo lido = *repo.le(SeqCedente(3), t.seuNumero);
        QVERIFY(lido.flagImp && !lido.flagRem);
        // After the release, the title is still printed but no longer remitted, and its remittance
        // number is a single blank, not an empty or null value.
        QCOMPARE(lido.numRem, QStringLiteral(" "));
    }

    // A boleto printed by the cedente: the number and the printed state, and for a
    // title without registration open and not remitted; nothing else changes.
    void marcaImpresso_data()
    {
        QTest::addColumn<int>("carteira");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("impressao");
        QTest::addColumn<bool>("remetido");
        QTest::addColumn<bool>("aberto");
        // Registered: impressao 4, remitted and not open. Without registration, with a 15-digit
        // number: not remitted and open. Without registration, with a 19-digit number: impressao
        // stays 0, and it is remitted and not open, like the registered row.
        QTest::newRow("registrada") << int(kRegistrada) << "000000000000777" << 4 << true << false;
        QTest::newRow("sem registro") << int(kSemRegistro) << "000000000000778" << 4 << false << true;
        QTest::newRow("padrão antigo") << int(kSemRegistro) << "1234567890123456785" << 0 << true << false;
    }
    void marcaImpresso()
    {
        QFETCH(int, carteira);
        QFETCH(QString, numero);
        QFETCH(int, impressao);
        QFETCH(bool, remetido);
        QFETCH(bool, aberto);
        AmbienteNucleo amb;
        amb.abreBases();
        RepositorioTitulos repo;
        Titulo t = Completo();
        // The starting point is an unprinted title: nosso número "0", impressao 0 and flagImp and
        // flagRet both false.
        t.tpCart = carteira;
        t.nossoNumero = QStringLiteral("0");
        t.impressao = 0;
        t.flagImp = false;
        t.flagRet = false;
        repo.insere(t, Colunas::Todas);
        QVERIFY(repo.marcaImpresso(t, numero));
        Titulo esperado = t;
        esperado.nossoNumero = numero;
        esperado.flagImp = true;
        esperado.impressao = impressao;
        esperado.flagRem = remetido;
        esperado.flagRet = aberto;
        // The whole title is compared, so any field other than the five expected changes breaks
        // the test.
        QVERIFY(*repo.le(SeqCedente(3), t.seuNumero) == esperado);
        // Only over the title as read: once printed, the same write (or a
        // number given back) no longer finds it and changes nothing.
        QVERIFY(!repo.marcaImpresso(t, QStringLiteral("000000000000999")));
        // t still carries nosso número "0" and flagImp false, so it no longer matches the stored
        // row and the exchange changes nothing.
        QVERIFY(!repo.trocaNossoNumero(t, QStringLiteral("0")));
        QVERIFY(*repo.le(SeqCedente(3), t.seuNumero) == esperado);
        // esperado matches the row as it is now stored, so the exchange applies.
        QVERIFY(repo.trocaNossoNumero(esperado, QStringLiteral("000000000000999")));
        QCOMPARE(repo.le(SeqCedente(3), t.seuNumero)->nossoNumero, QStringLiteral("000000000000999"));
        t.seuNumero = QStringLiteral("OUTRO");
        QVERIFY(!repo.marcaImpresso(t, numero));
    }
};

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstRepositorioTitulos)
#include "tst_repositoriotitulos.moc"
