/*
 * Reads the fixed code tables of the main database (species, currencies, delivery and date forms,
 * remittance and return occurrences, return rejections) into a per-table cache, looks descriptions
 * up by code, and reads and replaces the payment-place line and the typed messages. Each code
 * table is read on its first request and kept until Esquece is called or db::abertura reports a
 * different opening of the main database; either event clears every table at once. The public
 * table functions return references into that cache. Lookups by code ignore trailing blanks, while
 * PorCodigo builds a hash whose codes are trimmed on both sides.
 */
#include "shared/TabelasCodigo.h"

#include "shared/Banco.h"

#include <array>

namespace praxo::codigos {

namespace {

// The enumerators index both kLeituras and Cache::tabelas, so their order must match the order of
// the queries below; kTabelas is the count, seven.
enum Tabela { Especie, Moeda, Entrega, FormaData, OcoRemessa, OcoRetorno, RejRetorno, kTabelas };

struct Leitura {
    const char *sql;
};
// Code first, description second.
constexpr std::array<Leitura, kTabelas> kLeituras{{
    {"SELECT sestiCodEspecie AS codigo, sestiDescricao AS descricao FROM tabEspTitulo ORDER BY rowid"},
    {"SELECT smoedCodigo AS codigo, smoedNome AS descricao FROM tabMoeda ORDER BY rowid"},
    {"SELECT sentrCodigo AS codigo, sentrDescr AS descricao FROM tabEntregaBloqueto ORDER BY rowid"},
    {"SELECT sformCodigo AS codigo, sformDescr AS descricao FROM tabFormaData ORDER BY rowid"},
    {"SELECT soremCodOcor AS codigo, soremDescRem AS descricao FROM TabOcoRemessa ORDER BY rowid"},
    {"SELECT soretCodRet AS codigo, soretDescRet AS descricao FROM TabOcoRetorno ORDER BY rowid"},
    {"SELECT srejeTipRejRetCodigo AS codigo, srejeRetDescricao AS descricao FROM TabRejRetorno ORDER BY rowid"},
}};

struct Cache {
    quint64 abertura = 0; // the opening of the main database the rows were read from
    // One slot per table. An empty optional means not read yet, so a table that was read and had
    // no rows is not read again.
    std::array<std::optional<QList<Codigo>>, kTabelas> tabelas;
};

Cache &cache()
{
    static Cache c;
    return c;
}

// Returns the cached rows of table t. It first drops the whole cache when abertura differs from
// the opening the cache was filled from, then runs the table's query on a miss. Columns are found
// by the aliases codigo and descricao, so every query must keep them. The reference stays valid
// until the cache is next replaced.
const QList<Codigo> &tabela(Tabela t)
{
    Cache &c = cache();
    const quint64 abertura = db::abertura(db::kBanco);
    if (c.abertura != abertura) {
        // The reset empties all seven slots, not only the slot for t.
        c = Cache{};
        c.abertura = abertura;
    }
    std::optional<QList<Codigo>> &linhas = c.tabelas[t];
    if (!linhas) {
        QList<Codigo> lidas;
        QSqlQuery q = db::exec(db::banco(), QString::fromLatin1(kLeituras[t].sql));
        const int codigo = q.record().indexOf(QStringLiteral("codigo"));
        const int descricao = q.record().indexOf(QStringLiteral("descricao"));
        while (q.next())
            lidas.append({db::texto(q.value(codigo)), db::texto(q.value(descricao))});
        linhas = std::move(lidas);
    }
    return *linhas;
}

// A code as the tables' RTRIM collation compares it: blanks at the end do not count.
QString semBrancosAoFim(QString codigo)
{
    // Only spaces are removed, and only at the end: "01  " becomes "01", but " 01" stays as it is.
    while (codigo.endsWith(u' '))
        codigo.chop(1);
    return codigo;
}

// Linear search in which the first match wins. Both sides lose their trailing blanks, so "2" finds
// a row stored as "2 ". Gives nullopt when no row matches.
std::optional<QString> descricao(const QList<Codigo> &tabela, const QString &codigo)
{
    const QString procurado = semBrancosAoFim(codigo);
    for (const Codigo &c : tabela)
        if (semBrancosAoFim(c.codigo) == procurado)
            return c.descricao;
    return std::nullopt;
}

} // namespace

// Each accessor returns the shared cached list, so copy it if it must be kept past Esquece or a
// reopening of the database.
const QList<Codigo> &Especies() { return tabela(Especie); }
const QList<Codigo> &Moedas() { return tabela(Moeda); }
const QList<Codigo> &FormasEntrega() { return tabela(Entrega); }
const QList<Codigo> &FormasData() { return tabela(FormaData); }
const QList<Codigo> &OcorrenciasRemessa() { return tabela(OcoRemessa); }
const QList<Codigo> &OcorrenciasRetorno() { return tabela(OcoRetorno); }
const QList<Codigo> &RejeicoesRetorno() { return tabela(RejRetorno); }

QHash<QString, QString> PorCodigo(const QList<Codigo> &tabela)
{
    QHash<QString, QString> d;
    for (const Codigo &c : tabela) {
        // Unlike descricao, trimmed also drops leading blanks. When two rows have the same trimmed
        // code, the first row in rowid order keeps its description.
        const QString codigo = c.codigo.trimmed();
        if (!d.contains(codigo))
            d.insert(codigo, c.descricao);
    }
    return d;
}

// An unknown species gives an empty text, while DescricaoRejeicao passes the nullopt on.
QString DescricaoEspecie(const QString &codigo) { return descricao(Especies(), codigo).value_or(QString()); }

std::optional<QString> DescricaoRejeicao(const QString &codigo) { return descricao(RejeicoesRetorno(), codigo); }

// Drops every cached table and the remembered opening, so the next request reads from the database
// again.
void Esquece() { cache() = Cache{}; }

std::optional<QString> LinhaLocalPagamento()
{
    // Only the first row in rowid order is read; gives nullopt when tabLocalPgto is empty.
    const auto r = db::registro(db::banco(), QStringLiteral("SELECT locPagemamento FROM tabLocalPgto ORDER BY rowid LIMIT 1"));
    if (!r)
        return std::nullopt;
    return db::texto(r->value(QStringLiteral("locPagemamento")));
}

void TrocaLocalPagamento(const QString &texto)
{
    // The delete and the insert share one transaction, committed only after both have run. The
    // text is stored exactly as given, whereas GravaLocalPagamento stores it in capitals.
    db::Transacao t(db::banco());
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabLocalPgto"));
    db::exec(db::banco(), QStringLiteral("INSERT INTO tabLocalPgto (locPagemamento) VALUES (?)"), {texto});
    t.commit();
}

QStringList Mensagens(const QString &tipo)
{
    // Tipo is matched against the text as given, while TodasMensagens groups the rows by the type
    // trimmed and in capitals.
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT Mensagem FROM TbMensagens WHERE Tipo = ? ORDER BY rowid"), {tipo});
    const int mensagem = q.record().indexOf(QStringLiteral("Mensagem"));
    QStringList linhas;
    while (q.next())
        linhas << db::texto(q.value(mensagem));
    return linhas;
}

QHash<QString, QStringList> TodasMensagens()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT Tipo, Mensagem FROM TbMensagens ORDER BY rowid"));
    const int tipo = q.record().indexOf(QStringLiteral("Tipo"));
    const int mensagem = q.record().indexOf(QStringLiteral("Mensagem"));
    QHash<QString, QStringList> todas;
    // Rows whose types differ only in blanks or case end up in the same list, kept in rowid order.
    while (q.next())
        todas[db::texto(q.value(tipo)).trimmed().toUpper()] << db::texto(q.value(mensagem));
    return todas;
}

void TrocaMensagens(const QString &tipo, const QStringList &linhas)
{
    const QSqlDatabase base = db::banco();
    db::Transacao t(base);
    // Every row of the type is removed before the new lines go in, in the order given, through one
    // prepared insert. An empty list just deletes the type.
    db::exec(base, QStringLiteral("DELETE FROM TbMensagens WHERE Tipo = ?"), {tipo});
    db::Preparada insere(base, QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES (?, ?)"));
    for (const QString &linha : linhas)
        insere.executa({linha, tipo});
    t.commit();
}

} // namespace praxo::codigos
