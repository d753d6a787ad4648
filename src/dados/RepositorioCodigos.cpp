/*
 * Declares the columns of the seven fixed code tables, the boleto messages and the payment-place
 * line, and runs every statement on them against the main database. Each column list is built once
 * in a function-local static. The statement texts in the anonymous namespace are built from those
 * lists when the program starts, so table and column names are spelled in one place. Reads return
 * rows in rowid order. The two replacements delete and then insert inside one dados::Transacao, so
 * a failure before commit() keeps the earlier rows.
 */
#include "dados/RepositorioCodigos.h"

#include "dados/Base.h"

#include <array>

namespace praxo::dados {

const Colunas<Codigo> &ColunasTabela(TabelaFixa tabela)
{
    using C = Codigo;
    // A code compares without its trailing blanks; the tables of one row per code keep it as their key.
    const auto fixa = [](const char *nome, const char *codigo, const char *descricao, bool chave) {
        return Colunas<C>(
            QString::fromLatin1(nome),
            {
                {QString::fromLatin1(codigo), &C::codigo,
                 chave ? QStringLiteral("TEXT COLLATE RTRIM PRIMARY KEY") : QStringLiteral("TEXT COLLATE RTRIM")},
                {QString::fromLatin1(descricao), &C::descricao, QStringLiteral("TEXT")},
            });
    };
    // The array is indexed by the TabelaFixa value, so its entries must follow the enum's order,
    // Especie at 0 through RejRetorno at 6. Only four of the tables take the code as PRIMARY KEY;
    // the other three may hold a code more than once.
    static const std::array<Colunas<C>, kTabelasFixas> c{{
        fixa("tabEspTitulo", "sestiCodEspecie", "sestiDescricao", true),
        fixa("tabMoeda", "smoedCodigo", "smoedNome", true),
        fixa("tabEntregaBloqueto", "sentrCodigo", "sentrDescr", false),
        fixa("tabFormaData", "sformCodigo", "sformDescr", true),
        fixa("TabOcoRemessa", "soremCodOcor", "soremDescRem", false),
        fixa("TabOcoRetorno", "soretCodRet", "soretDescRet", false),
        fixa("TabRejRetorno", "srejeTipRejRetCodigo", "srejeRetDescricao", false),
    }};
    // `tabela` must be one of the enum's values: size_t(TabelaFixa::Moeda) is 1, which gives the
    // tabMoeda entry.
    return c[size_t(tabela)];
}

const Colunas<Mensagem> &ColunasMensagens()
{
    // Tipo uses RTRIM collation, so a type stored as "BOL " matches a parameter "BOL" in the WHERE
    // clauses below.
    static const Colunas<Mensagem> c(
        QStringLiteral("TbMensagens"),
        {
            {QStringLiteral("Mensagem"), &Mensagem::texto, QStringLiteral("TEXT")},
            {QStringLiteral("Tipo"), &Mensagem::tipo, QStringLiteral("TEXT COLLATE RTRIM")},
        });
    return c;
}

const Colunas<LocalPagamento> &ColunasLocalPagamento()
{
    static const Colunas<LocalPagamento> c(
        QStringLiteral("tabLocalPgto"),
        {
            {QStringLiteral("locPagemamento"), &LocalPagamento::linha, QStringLiteral("TEXT")},
        });
    return c;
}

namespace {

// Sql expands each template against the declared columns, so braced names such as {Tipo} come from
// the column list and are not spelled twice.
QString mensagens(QStringView modelo) { return Sql(modelo, ColunasMensagens()); }
QString local(QStringView modelo) { return Sql(modelo, ColunasLocalPagamento()); }

// Only the first row by rowid is read; any further rows of tabLocalPgto are never shown.
const QString kLinhaLocal = ColunasLocalPagamento().seleciona(local(u"ORDER BY rowid LIMIT 1"));
const QString kEsvaziaLocal = local(u"DELETE FROM {tabLocalPgto}");
const QString kMensagensDoTipo = ColunasMensagens().seleciona(mensagens(u"WHERE {Tipo} = ? ORDER BY rowid"));
// There is no WHERE clause here: every type is read in one pass, and TodasMensagens groups the
// rows afterwards.
const QString kMensagens = ColunasMensagens().seleciona(QStringLiteral("ORDER BY rowid"));
const QString kApagaMensagens = mensagens(u"DELETE FROM {TbMensagens} WHERE {Tipo} = ?");

} // namespace

QList<Codigo> LeTabela(TabelaFixa tabela)
{
    const Colunas<Codigo> &colunas = ColunasTabela(tabela);
    // The statement is built on each call; TabelasCodigo keeps the result, so this runs once per
    // table and opening.
    QSqlQuery q = dados::exec(dados::base(), colunas.seleciona(QStringLiteral("ORDER BY rowid")));
    return colunas.todas(q);
}

std::optional<QString> LinhaLocalPagamento()
{
    QSqlQuery q = dados::exec(dados::base(), kLinhaLocal);
    // primeira gives nullopt when the table has no row.
    const std::optional<LocalPagamento> l = ColunasLocalPagamento().primeira(q);
    if (!l)
        return std::nullopt;
    return l->linha;
}

void TrocaLocalPagamento(const QString &texto)
{
    // The DELETE and the INSERT share this transaction. If the insert throws, `t` ends uncommitted
    // and the earlier line stays.
    dados::Transacao t(dados::base());
    dados::exec(dados::base(), kEsvaziaLocal);
    dados::exec(dados::base(), ColunasLocalPagamento().insere(), ColunasLocalPagamento().valores({texto}));
    t.commit();
}

QStringList Mensagens(const QString &tipo)
{
    // The type is bound as a parameter and compared under RTRIM, so it is case-sensitive and
    // leading blanks count.
    QSqlQuery q = dados::exec(dados::base(), kMensagensDoTipo, {tipo});
    QStringList linhas;
    for (const Mensagem &m : ColunasMensagens().todas(q))
        linhas << m.texto;
    return linhas;
}

QHash<QString, QStringList> TodasMensagens()
{
    QSqlQuery q = dados::exec(dados::base(), kMensagens);
    QHash<QString, QStringList> todas;
    for (const Mensagem &m : ColunasMensagens().todas(q))
        todas[m.tipo.trimmed().toUpper()] << m.texto;
    return todas;
}

void TrocaMensagens(const QString &tipo, const QStringList &linhas)
{
    const QSqlDatabase base = dados::base();
    dados::Transacao t(base);
    // The delete also compares under RTRIM, so rows whose type has trailing blanks are removed
    // too.
    dados::exec(base, kApagaMensagens, {tipo});
    // The insert is prepared once and run for each line. valores({linha, tipo}) follows the
    // declared column order, Mensagem then Tipo.
    dados::Preparada insere(base, ColunasMensagens().insere());
    for (const QString &linha : linhas)
        insere.executa(ColunasMensagens().valores({linha, tipo}));
    t.commit();
}

} // namespace praxo::dados
