/*
 * Declares the model tables' columns and serves every read and write of a title's model rows, each
 * keyed by cedente and seu número. Each table is a function-local static TabelaModelo built on
 * first use from key columns and name-keyed columns (C); TabelasModelo lists all thirteen for the
 * operations that touch every table. SQL text is written with braced names that comando resolves
 * against the table. RepositorioModelos keeps prepared statements in m_preparadas, keyed by their
 * SQL text, plus one combined existence statement, each built on its first call and reused.
 */
#include "modelos/RepositorioModelos.h"

#include "dados/Base.h"
#include "modelos/ModelosBoleto.h"

#include <QSqlQuery>

namespace praxo::modelos {

// ---- the tables --------------------------------------------------------------------------------

namespace {

using Coluna = dados::Coluna<LinhaModelo>;

// The key every model table begins with.
Coluna CodCedente() { return {QStringLiteral("CodCedente"), &LinhaModelo::cedente, QStringLiteral("INTEGER")}; }
// RTRIM collation makes comparisons ignore trailing blanks, so a key "123" matches a stored "123
// " and vice versa.
Coluna SeuNumero()
{
    return {QStringLiteral("SeuNumero"), &LinhaModelo::seuNumero, QStringLiteral("TEXT COLLATE RTRIM")};
}

// A column after the key: its value kept in the row by its name, as stored.
Coluna C(const char *nome, const char *sql)
{
    const QString n = QString::fromLatin1(nome);
    return {n,
            Coluna::Conversao{[n](const LinhaModelo &l) { return l.valores.value(n); },
                              [n](LinhaModelo &l, const QVariant &v) { l.valores.insert(n, v); }},
            QString::fromLatin1(sql)};
}

// Index 0 to 4 picks a table; the index is not checked here, which is why it is reached only
// through ColunasConsorcio.
const TabelaModelo &Consorcio(int i)
{
    static const TabelaModelo t[5] = {
        {QStringLiteral("tabConsorcio1"),
         {CodCedente(), SeuNumero(), C("Grupo", "TEXT"), C("CotaConsorcio", "TEXT"), C("PrazoCons", "TEXT"),
          C("BemObjeto", "TEXT"), C("ValorBem", "REAL"), C("BensEntregues", "INTEGER"),
          C("BensDistribuidos", "INTEGER"), C("BensNDistr", "INTEGER"), C("ProxAssembleia", "INTEGER"),
          C("Horario", "TEXT"), C("Data", "TEXT")}},
        {QStringLiteral("tabConsorcio2"),
         {CodCedente(), SeuNumero(), C("LocAssembleia", "TEXT"), C("NumAtivos", "INTEGER"),
          C("NumExcluidos", "INTEGER"), C("NumQuitados", "INTEGER"), C("NumComtemplados", "INTEGER"),
          C("NumnaoComtem", "INTEGER"), C("DtultAssemb", "TEXT"), C("CotasSorteadas1", "TEXT"),
          C("CotasSorteadas2", "TEXT"), C("CotasCanc", "TEXT"), C("QtdePrest", "INTEGER"), C("Parcela", "TEXT"),
          C("DtVencimento", "TEXT"), C("QtdeNaoContemp", "INTEGER"), C("Amortizacao", "REAL"), C("DtEmissao", "TEXT"),
          C("NumDoc", "TEXT")}},
        {QStringLiteral("tabConsorcio3"),
         {CodCedente(),
          SeuNumero(),
          C("ContribVal", "REAL"),
          C("ContribPerc", "REAL"),
          C("FundoValor", "REAL"),
          C("FundoPerc", "REAL"),
          C("TxAdmVal", "REAL"),
          C("TxAdmPerc", "REAL"),
          C("SeguroVal", "REAL"),
          C("SeguroPerc", "REAL"),
          C("DifParcVal", "REAL"),
          C("DifParcPerc", "REAL"),
          C("ReajVal", "REAL"),
          C("ReajPerc", "REAL"),
          C("TotalVal", "REAL"),
          C("TotalPerc", "REAL"),
          C("OutrosVal", "REAL"),
          C("OutrosPerc", "REAL"),
          C("DeducoesVal", "REAL"),
          C("DeducoesPerc", "REAL"),
          C("JurosVal", "REAL"),
          C("JurosPerc", "REAL"),
          C("ValCobrado", "REAL"),
          C("ValPerc", "REAL")}},
        {QStringLiteral("tabConsorcio4"),
         {CodCedente(), SeuNumero(), C("DispCaixa", "REAL"), C("DepBanco", "REAL"), C("AplFinanceira", "REAL"),
          C("ChequeCobr", "REAL"), C("RecAquisBens", "REAL"), C("TaxaAdm", "REAL"), C("FundoReserva", "REAL"),
          C("RendimentoFinanc", "REAL"), C("MultaJuros", "REAL"), C("PremioSeguro", "REAL"), C("CustJudiciais", "REAL"),
          C("Reembolso", "REAL"), C("Outros", "REAL")}},
        {QStringLiteral("tabConsorcio5"),
         {CodCedente(), SeuNumero(), C("RecBens", "REAL"), C("RecTaxa", "REAL"), C("RecMulta", "REAL"),
          C("RecPremio", "REAL"), C("RecCustas", "REAL"), C("RecDevol", "REAL"), C("RecDesp", "REAL"),
          C("RecRend", "REAL"), C("RecOutros", "REAL"), C("RecCaixa", "REAL"), C("RecDepBanco", "REAL"),
          C("RecAplFinac", "REAL"), C("RecCheques", "REAL")}},
    };
    return t[i];
}

} // namespace

// Like every table below, built once on the first call and returned by reference for the program's
// life.
const TabelaModelo &ColunasCondominio()
{
    static const TabelaModelo t(QStringLiteral("tabCondominio"),
                                {CodCedente(), SeuNumero(), C("NomCondominio", "TEXT"), C("Fone", "TEXT"),
                                 C("CNPJ", "TEXT"), C("NomePredio", "TEXT"), C("Unidade", "TEXT"), C("Recibo", "TEXT"),
                                 C("DDD", "TEXT")});
    return t;
}

const TabelaModelo &ColunasNota()
{
    static const TabelaModelo t(QStringLiteral("tabNFSimilar"),
                                {CodCedente(), SeuNumero(), C("NumFatura", "TEXT"), C("TipoReg", "TEXT"),
                                 C("Cliente", "TEXT"), C("CodNota", "TEXT"), C("InsMunicipal", "TEXT"),
                                 C("PracaPgto", "TEXT"), C("InscEstadual", "TEXT"), C("ValorNota", "REAL"),
                                 C("ddd", "TEXT")});
    return t;
}

const TabelaModelo &ColunasProdutos()
{
    static const TabelaModelo t(QStringLiteral("tabCompNFSimilar"),
                                {CodCedente(), SeuNumero(), C("NumFatura", "TEXT"), C("QtdeProduto", "INTEGER"),
                                 C("DircrimacaoProd", "TEXT"), C("PrUnitario", "REAL"), C("PrTotal", "REAL")});
    return t;
}

const TabelaModelo &ColunasSeguros()
{
    static const TabelaModelo t(QStringLiteral("tabSeguros"),
                                {CodCedente(), SeuNumero(), C("CodContrato", "TEXT"), C("DtInscricao", "TEXT"),
                                 C("ValorSeguro", "REAL"), C("Validade", "TEXT"), C("Plano", "TEXT"),
                                 C("Cobertura", "TEXT"), C("DtVencimento", "TEXT"), C("QtdeBens", "INTEGER")});
    return t;
}

const TabelaModelo &ColunasCarencias()
{
    static const TabelaModelo t(QStringLiteral("tabCarencia"),
                                {CodCedente(), SeuNumero(), C("CodSeguro", "TEXT"), C("Carencia", "TEXT")});
    return t;
}

const TabelaModelo &ColunasBeneficiarios()
{
    static const TabelaModelo t(QStringLiteral("tabBebeficiario"), {CodCedente(), SeuNumero(), C("CodSeguro", "TEXT"),
                                                                    C("NomeBenef", "TEXT"), C("Percentual", "REAL")});
    return t;
}

const TabelaModelo &ColunasEscolas()
{
    static const TabelaModelo t(QStringLiteral("tabEscolas"),
                                {CodCedente(), SeuNumero(), C("Matricula", "TEXT"), C("DtAvalicao", "TEXT"),
                                 C("AtividadeFisica", "TEXT"), C("Obs1", "TEXT"), C("Obs2", "TEXT"), C("Obs3", "TEXT"),
                                 C("Fone", "TEXT"), C("DDD", "TEXT"), C("NomeAluno", "TEXT")});
    return t;
}

const TabelaModelo &ColunasImobiliaria()
{
    static const TabelaModelo t(QStringLiteral("tabImobiliaria"),
                                {CodCedente(), SeuNumero(), C("CPFLocador", "TEXT"), C("NomLocador", "TEXT")});
    return t;
}

const TabelaModelo &ColunasConsorcio(int tabela)
{
    // Only 1 to 5 are consórcio tables; any other number throws Erro with ArgumentoInvalido.
    if (tabela < 1 || tabela > 5)
        throw Erro(comum::ArgumentoInvalido, QStringLiteral("Não há a tabela de consórcio %1.").arg(tabela));
    return Consorcio(tabela - 1);
}

QStringList ColunasDeDados(const TabelaModelo &tabela)
{
    // Every column of the table except the two key columns.
    return tabela.menos({tabela.nome(u"CodCedente"), tabela.nome(u"SeuNumero")});
}

const QList<const TabelaModelo *> &TabelasModelo()
{
    // Thirteen tables; excluiDosTitulos and temLinhasDoTitulo walk this list, so a table left out
    // of it is neither deleted nor seen as holding data.
    static const QList<const TabelaModelo *> t = {&ColunasCondominio(), &ColunasNota(),        &ColunasProdutos(),
                                                  &ColunasSeguros(),    &ColunasCarencias(),   &ColunasBeneficiarios(),
                                                  &ColunasEscolas(),    &ColunasImobiliaria(), &ColunasConsorcio(1),
                                                  &ColunasConsorcio(2), &ColunasConsorcio(3),  &ColunasConsorcio(4),
                                                  &ColunasConsorcio(5)};
    return t;
}

const TabelaModelo *TabelaDoNome(QStringView nome)
{
    // The name is matched without regard to case; an unknown name gives nullptr.
    for (const TabelaModelo *t : TabelasModelo())
        if (nome.compare(t->tabela(), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// ---- the statements ----------------------------------------------------------------------------

namespace {

QSqlDatabase base() { return dados::base(); }

// A statement on one model table: "{tabela}" stands for the table's name, and
// every other name in braces is a column its declaration holds.
QString comando(const TabelaModelo &t, QStringView modelo)
{
    // The table's name is put back in braces so that dados::Sql, given the table, resolves it
    // together with the braced column names.
    return dados::Sql(modelo.toString().replace(QStringLiteral("{tabela}"), u'{' + t.tabela() + u'}'), t);
}

// The title's rows of the table, the key bound cedente first.
QString daChave(const TabelaModelo &t) { return comando(t, u"WHERE {CodCedente} = ? AND {SeuNumero} = ?"); }

// The product lines' columns a product is read from, by name.
const QString kQuantidade = ColunasProdutos().nome(u"QtdeProduto"),
              kDescricao = ColunasProdutos().nome(u"DircrimacaoProd"),
              kUnitario = ColunasProdutos().nome(u"PrUnitario"), kTotal = ColunasProdutos().nome(u"PrTotal"),
              kNumFatura = ColunasProdutos().nome(u"NumFatura");
// rowid is selected under the alias "linha" because produto reads it by that name.
const QString kProdutos =
    comando(ColunasProdutos(), u"SELECT rowid AS linha, {QtdeProduto}, {DircrimacaoProd}, {PrUnitario}, {PrTotal} "
                               u"FROM {tabela} WHERE {CodCedente} = ? AND {SeuNumero} = ?");
// Adds the invoice number as the third bound value and returns the lines in the order stored.
const QString kProdutosDaFatura = kProdutos + comando(ColunasProdutos(), u" AND {NumFatura} = ? ORDER BY rowid");
// One line of the title by rowid; bound cedente, seu número, rowid.
const QString kProdutoDaLinha = daChave(ColunasProdutos()) + QStringLiteral(" AND rowid = ?");
const QString kCarencias = comando(ColunasCarencias(), u"SELECT {Carencia} FROM {tabela} WHERE {CodCedente} = ? "
                                                       u"AND {SeuNumero} = ? ORDER BY rowid");
const QString kCarencia = ColunasCarencias().nome(u"Carencia");

// A product line from the values of its row.
ProdutoModelo produto(const QSqlQuery &q, const LinhaModelo &l)
{
    // Amounts come back in centavos; the quantity is read as an integer.
    return {q.value(QStringLiteral("linha")).toLongLong(), l.valor(kQuantidade).toLongLong(),
            dados::texto(l.valor(kDescricao)), dados::centavos(l.valor(kUnitario)), dados::centavos(l.valor(kTotal))};
}

QList<ProdutoModelo> produtosDa(QSqlQuery &q)
{
    QList<ProdutoModelo> l;
    // The reader is built once from the result's columns and reused for every row.
    const TabelaModelo::Leitor leitor = ColunasProdutos().leitor(q.record());
    while (q.next())
        l.append(produto(q, leitor.le(q)));
    return l;
}

} // namespace

RepositorioModelos::RepositorioModelos() = default;
RepositorioModelos::~RepositorioModelos() = default;

dados::Preparada &RepositorioModelos::preparada(const QString &sql)
{
    // A statement is created on the first use of its SQL text and kept for the repository's life;
    // the reference returned is to the object the map owns.
    auto &p = m_preparadas[sql];
    if (!p)
        p = std::make_unique<dados::Preparada>(base(), sql);
    return *p;
}

// `seuNumeros` is appended as the rest of the condition on SeuNumero, and `valores` are bound in
// order, the cedente first; the same tail and values are applied to every model table.
void RepositorioModelos::excluiDosTitulos(const QString &seuNumeros, const QVariantList &valores)
{
    for (const TabelaModelo *tabela : TabelasModelo())
        dados::exec(base(),
                    comando(*tabela, u"DELETE FROM {tabela} WHERE {CodCedente} = ? AND {SeuNumero} ") + seuNumeros,
                    valores);
}

bool RepositorioModelos::temLinhasDoTitulo(SeqCedente cedente, const QString &seuNumero)
{
    // Built once: thirteen EXISTS tests joined by OR in one statement, each using the numbered
    // parameters ?1 and ?2 so the two values are bound only once.
    if (!m_temLinhas) {
        // Every table's look on the same two values: the cedente (?1) and the seu número (?2).
        QStringList existe;
        for (const TabelaModelo *tabela : TabelasModelo())
            existe << comando(*tabela, u"EXISTS (SELECT 1 FROM {tabela} WHERE {CodCedente} = ?1 AND {SeuNumero} = ?2)");
        m_temLinhas = std::make_unique<dados::Comando>(
            base(), QStringLiteral("SELECT (%1) AS tem").arg(existe.join(QStringLiteral(" OR "))));
    }
    dados::Comando &c = *m_temLinhas;
    c.liga(1, cedente).liga(2, seuNumero).executa();
    // No row, or a zero in "tem", means the title has no rows in any table.
    const bool tem = c.proxima() && c.inteiro(c.coluna(QStringLiteral("tem"))) != 0;
    while (c.proxima()) // to its end: the statement holds nothing of the base between two titles
        ;
    return tem;
}

bool RepositorioModelos::existe(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero)
{
    // True when the table holds at least one row of the title.
    return dados::existe(base(), comando(tabela, u"SELECT 1 FROM {tabela} ") + daChave(tabela),
                         {dados::grava(cedente), seuNumero});
}

std::optional<LinhaModelo> RepositorioModelos::linha(const TabelaModelo &tabela, SeqCedente cedente,
                                                     const QString &seuNumero)
{
    // The title's first row in stored order, or none when it has no row.
    QSqlQuery q = dados::exec(base(), tabela.seleciona(daChave(tabela) + QStringLiteral(" ORDER BY rowid LIMIT 1")),
                              {dados::grava(cedente), seuNumero});
    return tabela.primeira(q);
}

QList<LinhaModelo> RepositorioModelos::linhas(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero)
{
    QSqlQuery q = dados::exec(base(), tabela.seleciona(daChave(tabela) + QStringLiteral(" ORDER BY rowid")),
                              {dados::grava(cedente), seuNumero});
    return tabela.todas(q);
}

void RepositorioModelos::grava(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero,
                               const QVariantMap &valores, const QVariantMap &naInclusao)
{
    // Tries an update first: when some row of the title was changed, nothing is inserted.
    if (!valores.isEmpty()) {
        const QStringList colunas = valores.keys();
        const LinhaModelo l{cedente, seuNumero, valores};
        // Bound values are the row's columns in `colunas` order, followed by the cedente and seu
        // número of the WHERE.
        if (dados::exec(base(), tabela.altera(colunas, daChave(tabela)),
                        tabela.valores(l, colunas) + QVariantList{dados::grava(cedente), seuNumero})
                .numRowsAffected() > 0)
            return;
    } else if (existe(tabela, cedente, seuNumero)) {
        return;
    }
    QVariantMap novos = naInclusao;
    // `valores` override `naInclusao` on a shared key: naInclusao {A: 1, B: 2} with valores {B: 3}
    // inserts A 1, B 3.
    novos.insert(valores);
    insere(tabela, cedente, seuNumero, novos);
}

void RepositorioModelos::insere(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero,
                                const QVariantMap &valores)
{
    // The key columns go first, then the map's keys in the map's order, matched one to one by
    // tabela.valores.
    const QStringList colunas = QStringList{tabela.nome(u"CodCedente"), tabela.nome(u"SeuNumero")} + valores.keys();
    const LinhaModelo l{cedente, seuNumero, valores};
    dados::exec(base(), tabela.insere(colunas), tabela.valores(l, colunas));
}

void RepositorioModelos::atualiza(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero,
                                  const QString &coluna, const QVariant &valor)
{
    // Changes that column on every row the title has in the table; bound value first, then the
    // key.
    dados::exec(base(), tabela.altera({tabela.nome(coluna)}, daChave(tabela)),
                {valor, dados::grava(cedente), seuNumero});
}

bool RepositorioModelos::exclui(const TabelaModelo &tabela, SeqCedente cedente, const QString &seuNumero)
{
    // True only when some row was deleted, so a title without rows gives false.
    return dados::exec(base(), comando(tabela, u"DELETE FROM {tabela} ") + daChave(tabela),
                       {dados::grava(cedente), seuNumero})
               .numRowsAffected() > 0;
}

QList<ProdutoModelo> RepositorioModelos::produtos(SeqCedente cedente, const QString &seuNumero,
                                                  const QString &numFatura)
{
    QSqlQuery q = dados::exec(base(), kProdutosDaFatura, {dados::grava(cedente), seuNumero, numFatura});
    return produtosDa(q);
}

void RepositorioModelos::insereProduto(SeqCedente cedente, const QString &seuNumero, const QString &numFatura,
                                       const ProdutoModelo &p)
{
    // Amounts are stored in reais, the columns being REAL.
    insere(ColunasProdutos(), cedente, seuNumero,
           {{kNumFatura, numFatura},
            {kQuantidade, p.quantidade},
            {kDescricao, p.descricao},
            {kUnitario, dados::reais(p.unitario)},
            {kTotal, dados::reais(p.total)}});
}

bool RepositorioModelos::alteraProduto(SeqCedente cedente, const QString &seuNumero, const ProdutoModelo &p)
{
    // False when the title holds no line with that rowid, since no row is changed.
    return dados::exec(base(), ColunasProdutos().altera({kQuantidade, kDescricao, kUnitario, kTotal}, kProdutoDaLinha),
                       {p.quantidade, p.descricao, dados::reais(p.unitario), dados::reais(p.total),
                        dados::grava(cedente), seuNumero, p.rowid})
               .numRowsAffected() > 0;
}

bool RepositorioModelos::excluiProduto(SeqCedente cedente, const QString &seuNumero, qint64 rowid)
{
    // False when no line with that rowid belongs to the title.
    return dados::exec(base(), comando(ColunasProdutos(), u"DELETE FROM {tabela} ") + kProdutoDaLinha,
                       {dados::grava(cedente), seuNumero, rowid})
               .numRowsAffected() > 0;
}

namespace {

// The statement that selects exactly `colunas` (each one the table declares) of
// the title's rows in the order stored, so that a row's values are theirs in
// the same order; `resto` after the order.
QString ValoresDoTitulo(const TabelaModelo &tabela, const QStringList &colunas, const QString &resto = QString())
{
    QStringList nomes;
    for (const QString &c : colunas)
        nomes << tabela.nome(c);
    // With no column asked for, "SELECT NULL" keeps the statement valid and each row yields an
    // empty list.
    return QStringLiteral("SELECT %1 ")
               .arg(nomes.isEmpty() ? QStringLiteral("NULL") : nomes.join(QStringLiteral(", "))) +
           comando(tabela, u"FROM {tabela} ") + daChave(tabela) + QStringLiteral(" ORDER BY rowid") + resto;
}

QVariantList ValoresDaLinha(const QSqlQuery &q, qsizetype colunas)
{
    QVariantList r;
    r.reserve(colunas);
    // Values are taken by position, which matches the order ValoresDoTitulo selected them in.
    for (int i = 0; i < colunas; ++i)
        r.append(q.value(i));
    return r;
}

} // namespace

std::optional<QVariantList> RepositorioModelos::valores(const TabelaModelo &tabela, const QStringList &colunas,
                                                        SeqCedente cedente, const QString &seuNumero)
{
    // The statement comes from the cache, keyed by its full text including " LIMIT 1", so it does
    // not share a cached statement with valoresDasLinhas.
    QSqlQuery &q = preparada(ValoresDoTitulo(tabela, colunas, QStringLiteral(" LIMIT 1")))
                       .executa({dados::grava(cedente), seuNumero});
    std::optional<QVariantList> r;
    // No row gives nullopt.
    if (q.next())
        r = ValoresDaLinha(q, colunas.size());
    // The statement stays cached, so it is finished here after its single row rather than left
    // open on the base.
    q.finish();
    return r;
}

QList<QVariantList> RepositorioModelos::valoresDasLinhas(const TabelaModelo &tabela, const QStringList &colunas,
                                                         SeqCedente cedente, const QString &seuNumero)
{
    QSqlQuery &q = preparada(ValoresDoTitulo(tabela, colunas)).executa({dados::grava(cedente), seuNumero});
    QList<QVariantList> linhas;
    // Reads every row, so the cached statement runs to its end.
    while (q.next())
        linhas.append(ValoresDaLinha(q, colunas.size()));
    return linhas;
}

QStringList RepositorioModelos::carencias(SeqCedente cedente, const QString &seuNumero)
{
    QSqlQuery &q = preparada(kCarencias).executa({dados::grava(cedente), seuNumero});
    QStringList lista;
    const TabelaModelo::Leitor leitor = ColunasCarencias().leitor(q.record());
    // Waiting periods in the order stored, each read as text.
    while (q.next())
        lista << dados::texto(leitor.le(q).valor(kCarencia));
    return lista;
}

} // namespace praxo::modelos
