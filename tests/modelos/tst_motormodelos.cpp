// The special models' engines: saving, loading and deleting a title's data for
// each model, one transaction per title, the invoice's product lines by row,
// the checks before saving, and the remittance's Y records of the data saved.
#include "comum/Cp1252.h"
#include "dados/Base.h"
#include "esquema/Esquema.h"
#include "modelos/MotorModelos.h"
#include "modelos/RegrasModelos.h"
#include "remessa/GeracaoRemessa.h"
#include "remessa/RegistrosYModelo.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Desfechos.h"
#include "support/Montagem.h"
#include "support/ValoresGuardados.h"
#include "titulos/RepositorioTitulosModelo.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace praxo;
using namespace praxo::modelos;
using namespace praxo::teste;

// Registers Caixa as a Qt metatype so validacoes_data can declare a Caixa column and validacoes
// can QFETCH it.
Q_DECLARE_METATYPE(praxo::modelos::Caixa)

namespace {

using Motor = Desfecho<ModeloGravado>;

// Done for every title (none kept as it was).
bool Completo(const Motor &r) { return r.resultado() && r.resultado()->mantidos == 0; }
// A delete done for every title, and some title had data.
bool Excluiu(const Motor &r) { return Completo(r) && r.resultado()->excluiu; }
// The message of the refusal ("" when none).
QString Recusou(const Motor &r) { return r.recusa() ? r.recusa()->mensagem : QString(); }
// The log lines, in order.
QStringList Log(const Motor &r)
{
    // Keeps only the avisos of type kAvisoLinhaLog and drops every other kind, so a
    // Log(...).size() check counts log lines alone.
    QStringList l;
    for (const Aviso &a : r.avisos())
        if (a.tipo == kAvisoLinhaLog)
            l << a.texto;
    return l;
}

// The code must name an existing model, because the result of ModeloDoCodigo is dereferenced
// directly; codes are plain digits, so a Latin-1 conversion is enough.
const Modelo &modelo(const char *codigo) { return *ModeloDoCodigo(QString::fromLatin1(codigo)); }

// Builds a page's typed data from (box, UTF-8 text) pairs, with aba naming the tab. Tab 0 is the
// main page; the insurance tests use 1 for carências and 2 for beneficiaries. textos is later
// called the ficha's hash, so inserting a box a second time replaces its text, and the tests rely
// on that to override single boxes of a copied constant.
FichaModelo ficha(std::initializer_list<std::pair<Caixa, const char *>> textos, int aba = 0)
{
    FichaModelo f;
    f.aba = aba;
    for (const auto &[caixa, texto] : textos)
        f.textos.insert(caixa, QString::fromUtf8(texto));
    return f;
}

// Counts one cedente's rows in a table. The table name is spliced into the SQL with arg, so only
// table names taken from the code are passed; the result is 0 when the cedente has no rows.
qint64 conta(const QString &tabela, SeqCedente ced)
{
    return dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodCedente = ?").arg(tabela),
                          {dados::grava(ced)})
        .toLongLong();
}

// Returns the first row of one title in column-name order. The default order is rowid, which is
// insertion order; "rowid DESC" gives the last row. With no row the map is empty, so
// value(...).toString() gives an empty string.
QVariantMap linha(const QString &tabela, SeqCedente ced, const QString &seu,
                  const QString &ordem = QStringLiteral("rowid"))
{
    QVariantMap m;
    if (const auto r = dados::registro(
            dados::base(),
            QStringLiteral("SELECT * FROM %1 WHERE CodCedente = ? AND SeuNumero = ? ORDER BY %2").arg(tabela, ordem),
            {dados::grava(ced), seu}))
        for (int i = 0; i < r->count(); ++i)
            m.insert(r->fieldName(i), r->value(i));
    return m;
}

// The data each page's boxes give, as the clerk types them.
const FichaModelo kCondominio = ficha({{Caixa::txtCondominio, "Edificio Mar Azul"},
                                       {Caixa::TXTDDD, ""},
                                       {Caixa::txtFoneCond, ""},
                                       {Caixa::mskCnpjCond, "11.222.333/0001-81"},
                                       {Caixa::txtPredio, "Torre Norte"},
                                       {Caixa::txtNumCond, ""},
                                       {Caixa::txtReciboCond, "R 88"}});
// Models 13 and 18 share this page. "1.234,56" is saved as Centavos(123456), with the dot as a
// thousands separator and the comma as the decimal mark.
const FichaModelo kNota = ficha({{Caixa::txtNF, "A-123"},
                                 {Caixa::mskValNF, "1.234,56"},
                                 {Caixa::txtFoneNF, "81"},
                                 {Caixa::txtFoneCli, "32221111"},
                                 {Caixa::txtNota, "NF77"},
                                 {Caixa::txtPraca, "Recife"},
                                 {Caixa::txtIM, "123.456"},
                                 {Caixa::txtIE, "9/8"}});
// Dates typed as dd/MM/yyyy are stored as yyyy-MM-dd, "2500,5" becomes 250050 cents, "3" becomes
// the integer quantity, and the empty Cobertura box becomes " ".
const FichaModelo kSeguro = ficha({{Caixa::txtSegContrato, "CT-9"},
                                   {Caixa::mskSegDtInscr, "05/01/2026"},
                                   {Caixa::txtSegPlano, "Ouro"},
                                   {Caixa::mskSegVencimento, "31/12/2027"},
                                   {Caixa::txtSegCobertura, ""},
                                   {Caixa::mskSegQtde, "3"},
                                   {Caixa::mskSegValor, "2500,5"},
                                   {Caixa::txtSegValidade, "12 meses"}});
// The two leading blanks of the name are kept in the table, but the remittance's Y record expects
// "Ana Lima" without them. The date 29/02/2028 falls in a leap year, so it passes the date check.
const FichaModelo kEscola = ficha({{Caixa::txtNomAlu, "  Ana Lima"},
                                   {Caixa::txtMatricula, "M-2026"},
                                   {Caixa::txtdddEscola, "81"},
                                   {Caixa::txtFone, "34445555"},
                                   {Caixa::TxtAtiv, "Natacao"},
                                   {Caixa::mskData, "29/02/2028"},
                                   {Caixa::txtObs1, "Turma B"},
                                   {Caixa::txtObs2, ""},
                                   {Caixa::txtObs3, ""}});
// optCnpjLoc "1" selects the CNPJ box. Its digits are saved in CPFLocador, and the CPF box is
// gated by that same option, so the load check skips it.
const FichaModelo kImobiliaria = ficha({{Caixa::optCnpjLoc, "1"},
                                        {Caixa::mskCnpjLoc, "11.222.333/0001-81"},
                                        {Caixa::mskCPFLoc, ""},
                                        {Caixa::txtLocador, "Imobiliaria Lar"}});

// The data typed on a model's page.
const FichaModelo &fichaDaPagina(Pagina p)
{
    // Each page maps to one constant. The default branch covers the real estate page, and models
    // 13 and 18 both reach kNota through the NotaFiscal page.
    switch (p) {
    case Pagina::Condominio: return kCondominio;
    case Pagina::NotaFiscal: return kNota;
    case Pagina::Seguro: return kSeguro;
    case Pagina::Escola: return kEscola;
    default: return kImobiliaria;
    }
}

} // namespace

// init and cleanup run around every test and every data row, so each one starts on freshly opened
// bases. In these bases the cedente has a single sacado, S1, and no titles.
class TstMotorModelos : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteNucleo> amb;
    // Builds the cedente, its sacado and the titles. ced is read from it.
    std::unique_ptr<Base> base;
    // The repository handed to every engine call and used directly for the product and line
    // checks.
    RepositorioModelos repo;
    SeqCedente ced;

    // A printed title of that model, not remitted.
    void titulo(const QString &seu, const char *codigo)
    {
        // Every title is worth 15000 cents and shares one nosso número, so the tests tell titles
        // apart only by seu número and by model code.
        base->titulo(seu, Centavos(15000), [&](titulos::Titulo &t) {
            t.modelo = QString::fromLatin1(codigo);
            t.flagImp = true;
            t.impressao = 4;
            t.tpCart = 2;
            t.tpFEnt = 1;
            t.nossoNumero = QStringLiteral("000000000000501");
        });
    }

    // The page's check as the window runs it, then the save.
    Desfecho<ModeloGravado> grava(const char *codigo, FichaModelo f, const QStringList &seus)
    {
        const Modelo &m = modelo(codigo);
        // The page's validator runs on tab 0 of every model and on any tab of pages other than
        // insurance. Insurance tabs 1 and 2 skip it, so their refusals, such as "Cadastre uma
        // carência.", come from GravaModelo itself.
        if (f.aba == 0 || m.pagina != Pagina::Seguro) {
            const auto recusa = m.validador(f);
            if (recusa)
                return Desfecho<ModeloGravado>::recusado(recusa->mensagem, SemCampo::Nenhum, recusa->icone);
        }
        QList<TituloEscolhido> t;
        // Each seu número is paired with the sacado name "SACADO S1", the name that later appears
        // in the padded log lines.
        for (const QString &s : seus)
            t.append({s, QStringLiteral("SACADO S1")});
        return GravaModelo(m, f, ced, t, repo, titulos::ElegivelAoModelo);
    }

private slots:
    void init()
    {
        // Bases are opened before Base is built, and the cedente with its parameters and sacado S1
        // exists before ced is read from it.
        amb = std::make_unique<AmbienteNucleo>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente().comParametros().sacado(QStringLiteral("S1"));
        ced = base->seq();
    }
    void cleanup()
    {
        // Releases the objects in the reverse order of init: the data builder first, then the
        // environment that opened the bases.
        base.reset();
        amb.reset();
    }

    // A write naming a column its table does not declare is refused before any statement runs, naming
    // the table and the column; the title's row stays as it was.
    void colunaNaoDeclaradaRecusada()
    {
        // A valid save first, so that a row exists whose state can be compared after the refused
        // write.
        titulo("T1", "12");
        QVERIFY(Completo(grava("12", kCondominio, {"T1"})));
        const QVariantMap antes = linha("tabCondominio", ced, "T1");
        try {
            // NomCondominio is declared and NomeCondominio is not. Even though the first pair is
            // valid, the whole write has to throw before any column reaches the row.
            repo.grava(ColunasCondominio(), ced, "T1", {{"NomCondominio", "Outro"}, {"NomeCondominio", "X"}});
            QFAIL("gravou");
        } catch (const Erro &e) {
            QCOMPARE(e.descricao(), QStringLiteral("A tabela tabCondominio não declara a coluna NomeCondominio."));
        }
        // An identical row proves that NomCondominio was not written either; the count of 1 below
        // proves no row was added.
        QCOMPARE(linha("tabCondominio", ced, "T1"), antes);
        QCOMPARE(conta("tabCondominio", ced), 1);
    }

    // Every table of every model is created, indexed and emptied by the switch to production.
    void registroCriaTabelasEIndices()
    {
        for (const TabelaModelo *t : TabelasModelo()) {
            // Each model table must be declared in the schema and must have an index named "ix" +
            // table + "Titulo" in sqlite_master.
            QVERIFY2(esquema::TabelaDeclarada(t->tabela()), qPrintable(t->tabela()));
            QVERIFY(dados::existe(dados::base(),
                                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  {QStringLiteral("ix%1Titulo").arg(t->tabela())}));
        }
        // The six special models each carry a validator. Model 14 is found by code but has none.
        QCOMPARE(ModelosEspeciais().size(), 6);
        for (const Modelo *m : ModelosEspeciais())
            QVERIFY(m->validador);
        QVERIFY(!ModeloDoCodigo(u"14")->validador); // the consortium has its own window
    }

    // Every model's Y records are bound once to fields of their layouts and
    // columns of their tables, in the order declared; a misspelt name is told.
    void registrosYLigadosAosCampos()
    {
        // Any binding failure fails the test, and the failures are joined one per line into the
        // message.
        const QStringList falhas = remessa::FalhasRegistrosY();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        int campos = 0;
        // Covers every model in Modelos(), not only the special ones. Each declared record must
        // produce exactly one bound record.
        for (const Modelo &m : Modelos()) {
            const QList<remessa::RegistroYModelo> &ligados = remessa::RegistrosYDoModelo(m);
            QCOMPARE(ligados.size(), m.registros.size());
            // A second call returning the same address shows the binding is cached rather than
            // rebuilt.
            QCOMPARE(&remessa::RegistrosYDoModelo(m), &ligados); // bound once
            for (qsizetype i = 0; i < ligados.size(); ++i) {
                const remessa::RegistroYModelo &y = ligados[i];
                // The bound record points back at the declaration at the same index, which proves
                // the declared order is kept.
                QCOMPARE(y.declaracao, &m.registros[i]);
                QCOMPARE(y.campos.size(), m.registros[i].colunas.size());
                for (qsizetype j = 0; j < y.campos.size(); ++j) {
                    const remessa::CampoYModelo &c = y.campos[j];
                    QCOMPARE(c.campo->layout, static_cast<const registro::Layout *>(y.layout));
                    QCOMPARE(QLatin1String(c.campo->nome), m.registros[i].colunas[j].campo);
                    // A negative coluna skips this check. Otherwise it indexes y.colunas, and that
                    // entry must hold the field's declared name.
                    if (c.coluna >= 0)
                        QCOMPARE(y.colunas.at(c.coluna), m.registros[i].colunas[j].campo);
                    ++campos;
                }
            }
        }
        // The total must exceed 100 fields, so empty binding lists cannot pass the loops above
        // vacuously.
        QVERIFY(campos > 100);

        // A hand-made declaration whose second column is misspelt, used to see how one bad name is
        // reported.
        const RegistroYTabela errado{LayoutY::Condominio,
                                     TabelaDoNome(u"tabCondominio"),
                                     1,
                                     false,
                                     {{QStringLiteral("NomCondominio"), Conversao::Texto},
                                      {QStringLiteral("NomeCondominio"), Conversao::Texto}}};
        const remessa::RegistroYModelo y = remessa::LigaRegistroY(errado);
        // The failure message names the Y record and the missing field. The valid column alone
        // stays in colunas.
        QCOMPARE(y.falha, QStringLiteral("O registro Segmento Y de condomínio não tem o campo NomeCondominio."));
        QCOMPARE(y.colunas, QStringList{QStringLiteral("NomCondominio")});
    }

    // Each model: saved for two titles, read back column by column, loaded into the boxes, deleted.
    void gravaCarregaExclui_data()
    {
        // One data row per special model; 13 and 18 use the same invoice page.
        QTest::addColumn<QString>("codigo");
        QTest::newRow("condomínio") << "12";
        QTest::newRow("nota fiscal") << "13";
        QTest::newRow("similar a NF") << "18";
        QTest::newRow("seguro") << "19";
        QTest::newRow("escola") << "21";
        QTest::newRow("imobiliária") << "22";
    }
    void gravaCarregaExclui()
    {
        QFETCH(QString, codigo);
        // Every data row starts with fresh bases, so the counts below see only the two titles made
        // here.
        const Modelo &m = *ModeloDoCodigo(codigo);
        titulo(QStringLiteral("T1"), qPrintable(codigo));
        titulo(QStringLiteral("T2"), qPrintable(codigo));
        const FichaModelo f = fichaDaPagina(m.pagina);
        const QStringList ambos{QStringLiteral("T1"), QStringLiteral("T2")};
        const Motor r = grava(qPrintable(codigo), f, ambos);
        // On failure, the message carries the refusal text together with any log lines.
        QVERIFY2(Completo(r), qPrintable(Recusou(r) + Log(r).join(u'\n')));
        // A save that is complete for every title writes no log line.
        QVERIFY(Log(r).isEmpty());

        // The first table of the model is its main table; child tables such as carências are
        // checked separately.
        const QString tabela = m.tabelas.first()->tabela();
        QCOMPARE(conta(tabela, ced), 2);
        // T2, the second title, is read so the check proves the data reached both titles and not
        // only the first.
        const QVariantMap l = linha(tabela, ced, QStringLiteral("T2"));
        switch (m.pagina) {
        case Pagina::Condominio:
            QCOMPARE(l.value("NomCondominio").toString(), "Edificio Mar Azul");
            QCOMPARE(l.value("DDD").toString(), "000");
            QCOMPARE(l.value("Fone").toString(), "0000000000");
            QCOMPARE(l.value("CNPJ").toString(), "11222333000181");
            QCOMPARE(l.value("NomePredio").toString(), "Torre Norte");
            QCOMPARE(l.value("Unidade").toString(), " ");
            QCOMPARE(l.value("Recibo").toString(), "R 88");
            break;
        case Pagina::NotaFiscal:
            QCOMPARE(l.value("NumFatura").toString(), "A-123");
            // TipoReg keeps the model's code, 13 or 18, although both models use the same page and
            // the same ficha.
            QCOMPARE(l.value("TipoReg").toString(), codigo);
            QCOMPARE(l.value("Cliente").toString(), "32221111");
            QCOMPARE(l.value("CodNota").toString(), "NF77");
            QCOMPARE(l.value("InsMunicipal").toString(), "123.456");
            QCOMPARE(l.value("PracaPgto").toString(), "Recife");
            QCOMPARE(l.value("InscEstadual").toString(), "9/8");
            // "1.234,56" was typed, and the column holds cents: 1234.56 × 100 = 123456.
            QCOMPARE(dados::centavos(l.value("ValorNota")), Centavos(123456));
            QCOMPARE(l.value("ddd").toString(), "81");
            break;
        case Pagina::Seguro:
            QCOMPARE(l.value("CodContrato").toString(), "CT-9");
            // "05/01/2026" as day/month/year is stored in ISO form.
            QCOMPARE(l.value("DtInscricao").toString(), "2026-01-05");
            QCOMPARE(dados::centavos(l.value("ValorSeguro")), Centavos(250050));
            QCOMPARE(l.value("Validade").toString(), "12 meses");
            QCOMPARE(l.value("Plano").toString(), "Ouro");
            QCOMPARE(l.value("Cobertura").toString(), " ");
            QCOMPARE(l.value("DtVencimento").toString(), "2027-12-31");
            QCOMPARE(l.value("QtdeBens").toLongLong(), 3);
            break;
        case Pagina::Escola:
            QCOMPARE(l.value("Matricula").toString(), "M-2026");
            QCOMPARE(l.value("DtAvalicao").toString(), "2028-02-29");
            QCOMPARE(l.value("AtividadeFisica").toString(), "Natacao");
            QCOMPARE(l.value("Obs1").toString(), "Turma B");
            QCOMPARE(l.value("Obs2").toString(), " ");
            QCOMPARE(l.value("Obs3").toString(), " ");
            QCOMPARE(l.value("Fone").toString(), "34445555");
            QCOMPARE(l.value("DDD").toString(), "81");
            // Leading blanks survive the save, because the stored text is compared as typed.
            QCOMPARE(l.value("NomeAluno").toString(), "  Ana Lima");
            break;
        default:
            // The CNPJ chosen by optCnpjLoc is stored in the column named CPFLocador, without its
            // mask.
            QCOMPARE(l.value("CPFLocador").toString(), "11222333000181");
            QCOMPARE(l.value("NomLocador").toString(), "Imobiliaria Lar");
        }

        // The child rows of the models that have them.
        if (m.pagina == Pagina::Seguro) {
            // Tab 1 of the same ficha, so the main page's boxes still carry CT-9. The second
            // carência holds only blanks.
            FichaModelo c = kSeguro;
            c.aba = 1;
            c.textos.insert(
                {{Caixa::txtCarencia1, "30 dias"}, {Caixa::txtCarencia2, "  "}, {Caixa::txtCarencia3, "90 dias"}});
            QVERIFY(Completo(grava("19", c, ambos)));
            FichaModelo b = kSeguro;
            b.aba = 2;
            b.textos.insert(
                {{Caixa::txtBen1, "Joao"}, {Caixa::txtPerc1, "10,5"}, {Caixa::txtBen2, ""}, {Caixa::txtPerc2, "89,5"}});
            QVERIFY(Completo(grava("19", b, ambos)));
            // Two titles × two lines = 4. The blank-only carência is dropped, leaving "30 dias"
            // and "90 dias" for each title.
            QCOMPARE(conta("tabCarencia", ced), 4);
            // The beneficiary line with an empty name but percentage 89,5 is kept, giving 2 lines
            // per title and 4 in total. Its name is stored as " ".
            QCOMPARE(conta("tabBebeficiario", ced), 4);
            QCOMPARE(linha("tabCarencia", ced, "T1").value("Carencia").toString(), "30 dias");
            QCOMPARE(linha("tabCarencia", ced, "T1", "rowid DESC").value("Carencia").toString(), "90 dias");
            // "10,5" is stored in ten-thousandths: 10.5 × 10000 = 105000.
            QCOMPARE(PercentualGuardado(linha("tabBebeficiario", ced, "T1").value("Percentual")),
                     std::optional(Percentual::deDezMilesimos(105000)));
            QCOMPARE(linha("tabBebeficiario", ced, "T1", "rowid DESC").value("NomeBenef").toString(), " ");
            // A new contract is copied into the title's lines.
            FichaModelo novo = kSeguro;
            // Saving tab 0 for T1 only must rewrite CodSeguro in T1's carência and beneficiary
            // lines and leave T2's lines at CT-9.
            novo.textos.insert(Caixa::txtSegContrato, "CT-10");
            QVERIFY(Completo(grava("19", novo, {QStringLiteral("T1")})));
            QCOMPARE(linha("tabCarencia", ced, "T1").value("CodSeguro").toString(), "CT-10");
            QCOMPARE(linha("tabBebeficiario", ced, "T1").value("CodSeguro").toString(), "CT-10");
            QCOMPARE(linha("tabCarencia", ced, "T2").value("CodSeguro").toString(), "CT-9");
        }
        if (m.pagina == Pagina::NotaFiscal) {
            // The product is filed under the invoice number A-123 that kNota typed for T1.
            repo.insereProduto(ced, "T1", "A-123", {0, 2, "Parafuso", Centavos(150), Centavos(300)});
            FichaModelo nova = kNota;
            // Changing only the invoice number moves T1's product lines from A-123 to B-9.
            nova.textos.insert(Caixa::txtNF, "B-9");
            QVERIFY(Completo(grava(qPrintable(codigo), nova, {QStringLiteral("T1")})));
            QCOMPARE(repo.produtos(ced, "T1", "B-9").size(), 1); // the lines follow the invoice number
        }

        // Loaded back into the boxes.
        const auto carregada = CarregaModelo(m, ced, QStringLiteral("T2"), repo);
        // T2's saved data must come back as box texts.
        QVERIFY(carregada);
        for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it) {
            const CampoModelo *c = CampoDaCaixa(it.key());
            // Skipped boxes are those with no field, fields of content Nenhum, and boxes gated by
            // an option the ficha does not turn on, such as the locador's CPF.
            if (!c || c->conteudo == Conteudo::Nenhum || (c->opcao.caixa != Caixa::Nenhuma && !f.conta(*c)))
                continue;
            // An empty box loads its field's default. A value box loads in the SemMilhares style,
            // so "1.234,56" is expected after parsing and reformatting rather than as typed.
            QString esperado = it.value().isEmpty() ? QString::fromUtf8(c->padrao) : it.value();
            if (c->conteudo == Conteudo::Valor)
                esperado = FormataValor(*LeValorDigitado(esperado), EstiloValor::SemMilhares);
            QCOMPARE(carregada->texto(it.key()), esperado);
        }
        // T9 has no saved data, so loading it yields an empty result.
        QVERIFY(!CarregaModelo(m, ced, QStringLiteral("T9"), repo));

        // Deleted with every table of the model; a title without data is logged, the delete is still done.
        titulo(QStringLiteral("T3"), qPrintable(codigo));
        // T3 is eligible but has no saved data. It is deleted together with T1 and T2.
        QList<TituloEscolhido> t{{"T1", "SACADO S1"}, {"T2", "SACADO S1"}, {"T3", "SACADO S1"}};
        const Motor e = ExcluiModelo(m, 0, ced, t, repo, titulos::ElegivelAoModelo);
        QVERIFY(Excluiu(e));
        // T3 alone is logged. The line starts with seu número padded to 17 columns, followed by
        // the sacado name padded to 14.
        QCOMPARE(Log(e).size(), 1);
        QVERIFY(Log(e).first().startsWith(QStringLiteral("T3               SACADO S1     ")));
        // Every table of the model, children included, ends with no rows for the cedente.
        for (const TabelaModelo *tab : m.tabelas)
            QCOMPARE(conta(tab->tabela(), ced), 0);
        QVERIFY(!Excluiu(ExcluiModelo(m, 0, ced, t, repo, titulos::ElegivelAoModelo))); // nothing left to delete
    }

    // A tab kept in lines with no line saves nothing and says so.
    void semCarenciaNadaGrava()
    {
        titulo("T1", "19");
        // kSeguro has no carência box, so tab 1 has no line to save.
        FichaModelo c = kSeguro;
        c.aba = 1;
        const Motor r = grava("19", c, {"T1"});
        QVERIFY(!Completo(r));
        QCOMPARE(Recusou(r), "Cadastre uma carência.");
        // The same empty ficha on tab 2 is refused for the missing beneficiary.
        c.aba = 2;
        QCOMPARE(Recusou(grava("19", c, {"T1"})), "Cadastre um beneficiário.");
        // Not even the main insurance row in tabSeguros is written when a child tab is refused.
        QCOMPARE(conta("tabCarencia", ced) + conta("tabBebeficiario", ced) + conta("tabSeguros", ced), 0);
    }

    // A statement refused in the middle of a title's save leaves that title as it was; the other title is saved.
    void falhaNoMeioNaoDeixaNada()
    {
        titulo("T1", "19");
        titulo("T2", "19");
        FichaModelo b = kSeguro;
        b.aba = 2;
        b.textos.insert({{Caixa::txtBen1, "Antigo"}, {Caixa::txtPerc1, "100"}});
        // Each title starts with one beneficiary, "Antigo", at 100%.
        QVERIFY(Completo(grava("19", b, {"T1", "T2"})));
        // The trigger aborts only the insert of Maria for T1, which comes after Jose, so T1's save
        // fails midway.
        dados::exec(dados::base(), "CREATE TRIGGER recusa AFTER INSERT ON tabBebeficiario "
                                   "WHEN NEW.SeuNumero = 'T1' AND NEW.NomeBenef = 'Maria' "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        b.textos.insert(
            {{Caixa::txtBen1, "Jose"}, {Caixa::txtPerc1, "50"}, {Caixa::txtBen2, "Maria"}, {Caixa::txtPerc2, "50"}});
        // T1's save is refused while T2's save goes through with the same ficha.
        const Motor r = grava("19", b, {"T1", "T2"});
        QVERIFY(!Completo(r));
        QCOMPARE(Log(r).size(), 1);
        // The failed title is logged with "Erro: " after the sacado name padded to 17 columns.
        QVERIFY(Log(r).first().startsWith(QStringLiteral("T1               SACADO S1        Erro: ")));
        // T1 still has a single line, "Antigo". Jose's insert, done before the abort, was undone
        // with the rest of T1's save.
        QCOMPARE(repo.linhas(*TabelaDoNome(u"tabBebeficiario"), ced, "T1").size(), 1);
        QCOMPARE(linha("tabBebeficiario", ced, "T1").value("NomeBenef").toString(), "Antigo");
        QCOMPARE(repo.linhas(*TabelaDoNome(u"tabBebeficiario"), ced, "T2").size(), 2);

        // The insurance row and the contract copied into its lines: all or nothing.
        dados::exec(dados::base(), "CREATE TRIGGER recusa2 AFTER UPDATE ON tabBebeficiario "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        // The trigger aborts every updated beneficiary row, so copying the contract into T1's
        // lines fails. The tabSeguros row inserted in the same save is rolled back with it.
        QVERIFY(!Completo(grava("19", kSeguro, {"T1"})));
        QCOMPARE(conta("tabSeguros", ced), 0);
    }

    // A title whose existence check fails is skipped with its error as its one log line, never also as
    // "not registered"; the run's result is false.
    void exclusaoComConsultaFalhaRegistraUmaLinha()
    {
        titulo("T1", "12");
        // Saved once so that T1 has data before its table is renamed away.
        QVERIFY(Completo(grava("12", kCondominio, {"T1"})));
        // Renaming the table makes the existence query fail for every title. The rename is undone
        // right after the call, so the counts below can read the table.
        dados::exec(dados::base(), "ALTER TABLE tabCondominio RENAME TO tabCondominioGuardada");
        const Motor r = ExcluiModelo(modelo("12"), 0, ced, {{"T1", "SACADO S1"}, {"T2", "SACADO S1"}}, repo,
                                     titulos::ElegivelAoModelo);
        dados::exec(dados::base(), "ALTER TABLE tabCondominioGuardada RENAME TO tabCondominio");
        QVERIFY(!Completo(r));
        // Each title gets exactly one error line. T2, which has no data, is logged with its error
        // and not as "not registered".
        QCOMPARE(Log(r).size(), 2);
        QVERIFY2(Log(r)[0].startsWith(QStringLiteral("T1               SACADO S1        Erro: ")),
                 qPrintable(Log(r)[0]));
        QVERIFY2(Log(r)[1].startsWith(QStringLiteral("T2               SACADO S1        Erro: ")),
                 qPrintable(Log(r)[1]));
        // T1's row survives, because its failed check skipped the delete.
        QCOMPARE(conta("tabCondominio", ced), 1);
    }

    // The list keeps the blanks in front of a seu número (they count in the title's key): the title's
    // data is saved, under its own key, and marked in the list.
    void seuNumeroComBrancosNaFrente()
    {
        // The two leading blanks are part of the title's key.
        titulo(QStringLiteral("  T5"), "12");
        QList<TituloModelo> l = titulos::TitulosDoModelo(ced, modelo("12"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].seuNumero, QStringLiteral("  T5"));
        // The key from the list is passed unchanged, blanks included.
        const Motor r = grava("12", kCondominio, {l[0].seuNumero});
        QVERIFY2(Completo(r), qPrintable(Log(r).join(u'\n')));
        QCOMPARE(linha("tabCondominio", ced, QStringLiteral("  T5")).value("NomCondominio").toString(),
                 "Edificio Mar Azul");
        // temDados reads the saved row back under the blank-led key.
        QVERIFY(titulos::TitulosDoModelo(ced, modelo("12"))[0].temDados);
    }

    // Product lines are named by their row: a change after switching titles touches only that title's line.
    void produtoPorLinha()
    {
        titulo("A", "13");
        titulo("B", "13");
        // Two identical lines on A's invoice differ only by rowid, which is the only way to name
        // one of them.
        repo.insereProduto(ced, "A", "NF1", {0, 1, "Caneta", Centavos(250), Centavos(250)});
        repo.insereProduto(ced, "A", "NF1", {0, 1, "Caneta", Centavos(250), Centavos(250)});
        repo.insereProduto(ced, "B", "NF2", {0, 3, "Lapis", Centavos(100), Centavos(300)});
        const QList<ProdutoModelo> a = repo.produtos(ced, "A", "NF1");
        QCOMPARE(a.size(), 2);
        // The clerk picked A's second line, then switched to B: B's key does not reach A's line.
        ProdutoModelo p = a[1];
        // The second line, carrying A's rowid, is changed and then offered under B's key, which
        // has to miss it.
        p.descricao = "Borracha";
        QVERIFY(!repo.alteraProduto(ced, "B", p));
        // With A's own key, the same rowid matches exactly one line.
        QVERIFY(repo.alteraProduto(ced, "A", p));
        const QList<ProdutoModelo> depois = repo.produtos(ced, "A", "NF1");
        QCOMPARE(depois[0].descricao, "Caneta"); // its twin is spared
        QCOMPARE(depois[1].descricao, "Borracha");
        // Deleting by A's first rowid leaves A with one line and leaves B's invoice untouched.
        QVERIFY(repo.excluiProduto(ced, "A", a[0].rowid));
        QCOMPARE(repo.produtos(ced, "A", "NF1").size(), 1);
        QCOMPARE(repo.produtos(ced, "B", "NF2").size(), 1);
    }

    // The checks before anything is written.
    void validacoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<Caixa>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // April has 30 days, so the 31st is refused.
        QTest::newRow("31 de abril") << "21" << Caixa::mskData << "31/04/2026"
                                     << "Data inválida.";
        // 2026 is not a leap year, so 31/02 fails the insurance's own date message.
        QTest::newRow("31 de fevereiro") << "19" << Caixa::mskSegDtInscr << "31/02/2026"
                                         << "A data de inscrição deve ser uma data válida.";
        // The year limit is strict, so 1983 itself is refused.
        QTest::newRow("1983") << "19" << Caixa::mskSegVencimento << "31/12/1983"
                              << "Ano deve ser superior a 1983.";
        // The upper limit is also strict: 2100 is refused.
        QTest::newRow("2100") << "21" << Caixa::mskData << "01/01/2100"
                              << "Ano deve ser inferior a 2100.";
        // A CNPJ with fewer than its 14 digits is refused before its check digits are tested.
        QTest::newRow("CNPJ curto") << "12" << Caixa::mskCnpjCond << "11.222.333/00"
                                    << "O campo deve conter o CNPJ.";
        // The check digits of the valid constant end in 81, so 82 fails.
        QTest::newRow("CNPJ errado") << "12" << Caixa::mskCnpjCond << "11.222.333/0001-82"
                                     << "O CNPJ é inválido.";
        QTest::newRow("valor zero") << "13" << Caixa::mskValNF << "0,00"
                                    << "Campo valor deve ser diferente de zero.";
        QTest::newRow("valor não numérico") << "19" << Caixa::mskSegValor << "12x"
                                            << "Digite um valor numérico.";
        QTest::newRow("quantidade não inteira") << "19" << Caixa::mskSegQtde << "3,5"
                                                << "Digite um número inteiro.";
        // The message names the box by its label and names the character as a tab.
        QTest::newRow("caractere de controle")
            << "12" << Caixa::txtPredio << "Torre\tNorte"
            << "O campo Nome Prédio contém um caractere de controle (tabulação), que não pode ser gravado. Apague-o e "
               "grave novamente.";
        // Characters are checked against the database's character set, and the message quotes the
        // first one that has no equivalent, "Ł".
        QTest::newRow("fora do conjunto do banco")
            << "12" << Caixa::txtCondominio << "ŁÓDŹ"
            << "O campo Condomínio contém o caractere \"Ł\", que não existe no conjunto de caracteres do banco. "
               "Apague-o ou troque-o e grave novamente.";
        QTest::newRow("fone com letras") << "21" << Caixa::txtFone << "33A4"
                                         << "O campo Fone aceita apenas números.";
        QTest::newRow("valor negativo") << "19" << Caixa::mskSegValor << "-7,50"
                                        << "O campo Valor não aceita valor negativo.";
        // Percentages take up to two decimals, so 12,345 fails.
        QTest::newRow("percentual com três decimais")
            << "19" << Caixa::txtPerc1 << "12,345"
            << "O campo Percentual 1 deve ser um percentual (até 3 dígitos antes "
               "da vírgula e 2 depois).";
        QTest::newRow("percentual não numérico") << "19" << Caixa::txtPerc2 << "dez"
                                                 << "O campo Percentual 2 deve ser um percentual (até 3 dígitos antes "
                                                    "da vírgula e 2 depois).";
        // 1000 has four digits before the comma, one more than allowed.
        QTest::newRow("percentual acima de 999,99")
            << "19" << Caixa::txtPerc3 << "1000"
            << "O campo Percentual 3 deve ser um percentual (até 3 dígitos antes "
               "da vírgula e 2 depois).";
        // The locador's CNPJ box has its own check and its own message.
        QTest::newRow("CNPJ do locador") << "22" << Caixa::mskCnpjLoc << "11.222.333/0001-00"
                                         << "O Cnpj é inválido.";
    }
    void validacoes()
    {
        QFETCH(QString, codigo);
        QFETCH(Caixa, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const Modelo &m = *ModeloDoCodigo(codigo);
        // Starts from a page that passes, then replaces one box, so the refusal can only come from
        // that box.
        FichaModelo f = fichaDaPagina(m.pagina);
        f.textos.insert(caixa, texto);
        titulo("T1", qPrintable(codigo));
        // grava runs with tab 0, so the validator checks every model here, insurance included.
        const Motor r = grava(qPrintable(codigo), f, {"T1"});
        QVERIFY(!Completo(r));
        QCOMPARE(Recusou(r), mensagem);
        // The validator must point at the replaced box so the window can focus it.
        QCOMPARE(m.validador(f)->campo, caixa);
        // A refused check writes nothing to the model's main table.
        QCOMPARE(conta(m.tabelas.first()->tabela(), ced), 0);
    }

    // Several boxes refused at once: the first box in the boxes' order is the
    // one named, whatever order the ficha's hash holds them in.
    void primeiraRecusaNaOrdemDasCaixas()
    {
        const Modelo &m = *ModeloDoCodigo(QStringLiteral("12"));
        // The order CamposDaPagina returns is the order that decides which box is named.
        const QList<const CampoModelo *> campos = CamposDaPagina(m.pagina);
        QVERIFY(campos.size() > 2);
        for (int vez = 0; vez < 20; ++vez) {
            // A new global seed changes the hash's iteration order on each pass, so a result that
            // depended on hash order would vary across the 20 runs.
            QHashSeed::resetRandomGlobalSeed();
            FichaModelo f = fichaDaPagina(m.pagina);
            for (const CampoModelo *c : campos)
                f.textos.insert(c->caixa, QStringLiteral("x\ty"));
            const auto r = m.validador(f);
            QVERIFY(r);
            QCOMPARE(r->mensagem, QStringLiteral("O campo Condomínio contém um caractere de controle (tabulação), que "
                                                 "não pode ser gravado. Apague-o e grave novamente."));
            QCOMPARE(r->campo, campos.first()->caixa);
        }
    }

    // For each model, the Y records of titles saved through the engines, against the record tables.
    void remessaLeOQueFoiGravado()
    {
        // Named in the order of the file (seu número).
        titulo("A12", "12");
        // Titles are named so that sorting by seu número gives A12, B13, C18, D19, D19B, E21, F22,
        // the order of the expected records below.
        titulo("B13", "13");
        titulo("C18", "18");
        titulo("D19", "19");
        titulo("E21", "21");
        titulo("F22", "22");
        QVERIFY(Completo(grava("12", kCondominio, {"A12"})));
        QVERIFY(Completo(grava("13", kNota, {"B13"})));
        QVERIFY(Completo(grava("18", kNota, {"C18"})));
        // The product is filed under B13's invoice A-123, so only model 13 gets a product record.
        // C18 gets none.
        repo.insereProduto(ced, "B13", "A-123", {0, 2, "Parafuso", Centavos(150), Centavos(300)});
        QVERIFY(Completo(grava("19", kSeguro, {"D19"})));
        FichaModelo c = kSeguro;
        c.aba = 1;
        c.textos.insert({{Caixa::txtCarencia1, "30 dias"}, {Caixa::txtCarencia2, "90 dias"}});
        // The two carências fill the first two of the four slots in the record.
        QVERIFY(Completo(grava("19", c, {"D19"})));
        FichaModelo b = kSeguro;
        b.aba = 2;
        b.textos.insert({{Caixa::txtBen1, "Joao"}, {Caixa::txtPerc1, "10,5"}});
        QVERIFY(Completo(grava("19", b, {"D19"})));
        // An insurance with every line of its tabs, each box at its width.
        titulo("D19B", "19");
        // A second insurance title whose tabs fill every slot at the boxes' full widths: 50
        // characters per carência and 40 per name.
        QVERIFY(Completo(grava("19", kSeguro, {"D19B"})));
        const QString carencias[] = {QString(50, u'A'), QString(50, u'B'), QString(50, u'C'), QString(50, u'D')};
        FichaModelo cheia = kSeguro;
        cheia.aba = 1;
        cheia.textos.insert({{Caixa::txtCarencia1, carencias[0]},
                             {Caixa::txtCarencia2, carencias[1]},
                             {Caixa::txtCarencia3, carencias[2]},
                             {Caixa::txtCarencia4, carencias[3]}});
        QVERIFY(Completo(grava("19", cheia, {"D19B"})));
        const QString nomes[] = {QString(40, u'E'), QString(40, u'F'), QString(40, u'G'), QString(40, u'H')};
        cheia.aba = 2;
        // 999,99 is the largest percentage allowed, and 0,01 the smallest non-zero one.
        cheia.textos.insert({{Caixa::txtBen1, nomes[0]},
                             {Caixa::txtPerc1, "999,99"},
                             {Caixa::txtBen2, nomes[1]},
                             {Caixa::txtPerc2, "0,01"},
                             {Caixa::txtBen3, nomes[2]},
                             {Caixa::txtPerc3, "100"},
                             {Caixa::txtBen4, nomes[3]},
                             {Caixa::txtPerc4, "50,5"}});
        QVERIFY(Completo(grava("19", cheia, {"D19B"})));
        QVERIFY(Completo(grava("21", kEscola, {"E21"})));
        QVERIFY(Completo(grava("22", kImobiliaria, {"F22"})));

        // The remittance is prepared for this cedente alone, from the data saved above.
        const auto preparada = remessa::PreparaRemessa(ced);
        const remessa::ContextoRemessa *ctx = preparada.resultado();
        QVERIFY(ctx);
        // Generated with no answers, so it must finish without asking anything.
        const auto gerada = remessa::GeraRemessa(*ctx, {});
        QVERIFY2(gerada.foiFeito(), qPrintable(TextoDoFim(gerada)));
        QStringList y;
        // Keeps lines with 'Y' in column 14 and drops those whose two-character code in columns
        // 18-19 is "30", so the model records remain.
        for (const QString &l : LinhasDoArquivo(ctx->arquivo))
            if (l.mid(13, 1) == u'Y' && l.mid(17, 2) != QLatin1String("30"))
                y << l;
        // The frame (columns 1-17) is the lot's; the rest from the tables.
        const auto q = [&](int i) { return Montagem().t(1, 17, y.value(i).left(17)); };
        const QString nome = QStringLiteral("SACADO S1");
        const QStringList esperado = {
            q(0).t(18, 2, "12")
                .t(20, 1, "1")
                .t(21, 40, "Edificio Mar Azul")
                .n(61, 3, "0")
                .n(64, 10, "0000000000")
                .n(74, 14, "11222333000181")
                .t(88, 40, nome)
                .t(128, 40, "Torre Norte")
                .t(168, 8, " ")
                .t(176, 20, "R 88")
                .b(196, 45),
            q(1).t(18, 2, "13")
                .t(20, 1, "1")
                .t(21, 15, "A-123")
                .t(36, 15, "S1")
                .t(51, 20, "NF77")
                .t(71, 25, "123.456")
                .t(96, 20, "Recife")
                .t(116, 25, "9/8")
                .n(141, 15, 123456)
                .n(156, 3, 81)
                .n(159, 10, 32221111)
                .b(169, 72),
            q(2).t(18, 2, "13")
                .t(20, 1, "2")
                .n(21, 5, 2)
                .t(26, 70, "Parafuso")
                .n(96, 15, 150)
                .n(111, 15, 300)
                .z(126, 5)
                .b(131, 70)
                .z(201, 15)
                .z(216, 15)
                .b(231, 10),
            q(3).t(18, 2, "18")
                .t(20, 1, "1")
                .t(21, 15, "A-123")
                .t(36, 15, "S1")
                .t(51, 20, "NF77")
                .t(71, 25, "123.456")
                .t(96, 20, "Recife")
                .t(116, 25, "9/8")
                .n(141, 15, 123456)
                .n(156, 3, 81)
                .n(159, 10, 32221111)
                .b(169, 72),
            q(4).t(18, 2, "19")
                .t(20, 1, "1")
                .t(21, 25, "CT-9")
                .t(46, 8, "05012026")
                .n(54, 15, 250050)
                .t(69, 25, "12 meses")
                .t(94, 25, "Ouro")
                .t(119, 25, " ")
                .t(144, 8, "31122027")
                .n(152, 3, 3)
                .b(155, 86),
            q(5).t(18, 2, "19")
                .t(20, 1, "2")
                .t(21, 50, "30 dias")
                .t(71, 50, "90 dias")
                .b(121, 50)
                .b(171, 50)
                .b(221, 20),
            q(6).t(18, 2, "19")
                .t(20, 1, "3")
                .t(21, 40, "Joao")
                .n(61, 5, 1050)
                .b(66, 40)
                .z(106, 5)
                .b(111, 40)
                .z(151, 5)
                .b(156, 40)
                .z(196, 5)
                .b(201, 40),
            q(7).t(18, 2, "19")
                .t(20, 1, "1")
                .t(21, 25, "CT-9")
                .t(46, 8, "05012026")
                .n(54, 15, 250050)
                .t(69, 25, "12 meses")
                .t(94, 25, "Ouro")
                .t(119, 25, " ")
                .t(144, 8, "31122027")
                .n(152, 3, 3)
                .b(155, 86),
            q(8).t(18, 2, "19")
                .t(20, 1, "2")
                .t(21, 50, carencias[0])
                .t(71, 50, carencias[1])
                .t(121, 50, carencias[2])
                .t(171, 50, carencias[3])
                .b(221, 20),
            q(9).t(18, 2, "19")
                .t(20, 1, "3")
                .t(21, 40, nomes[0])
                .n(61, 5, 99999)
                .t(66, 40, nomes[1])
                .n(106, 5, 1)
                .t(111, 40, nomes[2])
                .n(151, 5, 10000)
                .t(156, 40, nomes[3])
                .n(196, 5, 5050)
                .b(201, 40),
            q(10)
                .t(18, 2, "21")
                .t(20, 1, "1")
                .t(21, 40, "Ana Lima")
                .t(61, 15, "M-2026")
                .t(76, 8, "29022028")
                .t(84, 25, "Natacao")
                .t(109, 35, "Turma B")
                .t(144, 35, " ")
                .t(179, 35, " ")
                .n(214, 3, 81)
                .n(217, 10, 34445555)
                .b(227, 14),
            q(11)
                .t(18, 2, "22")
                .t(20, 1, "1")
                .t(21, 40, nome)
                .n(61, 14, "00052998224725")
                .t(75, 40, "Imobiliaria Lar")
                .b(115, 126),
        };
        // The counts are compared first, then each record in turn, so a mismatch points at the
        // record that differs.
        QCOMPARE(y.size(), esperado.size());
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(y[i], esperado[i]);
    }

    // The question about an invoice saved without products: asked only for
    // the invoice page with its data saved and no product, before the window
    // moves on; No is a refusal without a message.
    void notaSemProdutoPergunta_data()
    {
        // nf and produto are state strings passed through unchanged. The question is expected only
        // for the invoice page with nf "OK" and produto "NÃO".
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("nf");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("sem produto") << int(Pagina::NotaFiscal) << "OK"
                                     << "NÃO" << true;
        QTest::newRow("com produto") << int(Pagina::NotaFiscal) << "OK"
                                     << "ATU" << false;
        QTest::newRow("nota não gravada") << int(Pagina::NotaFiscal) << "NÃO"
                                          << "NÃO" << false;
        QTest::newRow("outra página") << int(Pagina::Seguro) << "OK"
                                      << "NÃO" << false;
    }
    void notaSemProdutoPergunta()
    {
        QFETCH(int, pagina);
        QFETCH(QString, nf);
        QFETCH(QString, produto);
        QFETCH(bool, pergunta);
        // segue wraps the check around a set of answers, so Respondendo can replay it with a
        // chosen answer to the question.
        const auto segue = [&](const Respostas &r) { return ProssegueSemProduto(Pagina(pagina), nf, produto, r); };
        // With no answers, the check either asks its one question or returns its result straight
        // away.
        const auto primeira = segue({});
        QCOMPARE(primeira.perguntas().size(), pergunta ? 1 : 0);
        if (!pergunta) {
            // When nothing is asked, the result is returned without semProdutoAceito.
            QVERIFY(primeira.resultado());
            QVERIFY(!primeira.resultado()->semProdutoAceito);
            return;
        }
        QCOMPARE(primeira.perguntas()[0].texto, QStringLiteral("Foi incluída uma NF e não foi incluído nenhum produto "
                                                               "para NF. Deseja prosseguir sem cadastrar nenhum "
                                                               "produto?"));
        QCOMPARE(primeira.perguntas()[0].icone, Icone::Pergunta);
        // The question offers Sim as the default button.
        QCOMPARE(primeira.perguntas()[0].padrao, BotaoPadrao::Sim);
        const auto nao = Respondendo(segue, {false});
        QVERIFY(nao.recusa());
        // Answering No refuses with an empty message, so no refusal text is shown.
        QCOMPARE(nao.recusa()->mensagem, QString());
        const auto sim = Respondendo(segue, {true});
        QVERIFY(sim.resultado());
        // Answering Yes marks semProdutoAceito, so later steps can tell the invoice was accepted
        // without products.
        QVERIFY(sim.resultado()->semProdutoAceito);
    }
};

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared inside this .cpp file.
QTEST_GUILESS_MAIN(TstMotorModelos)
#include "tst_motormodelos.moc"
