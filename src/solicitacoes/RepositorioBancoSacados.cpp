/*
 * Maps the payer banks (tabBcoSacados) and their members (tabCompBcoSacados) onto SQL for one
 * cedente. Two static column lists describe both tables, and every statement is built from them
 * once, at load, by replacing each {name} with the real table or column name. Each repository
 * method binds its own cedente first and then the bank and the member code. Writes always clear a
 * member's remitted mark, so a changed row waits for the next remittance. Reads of members join
 * the payer table so that each member carries its payer's name and whether that payer still
 * exists.
 */
#include "solicitacoes/RepositorioBancoSacados.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/PercorreLinhas.h"
#include "sacados/RepositorioSacados.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace praxo::solicitacoes {

// tabBcoSacados, in the order of the table (the table itself is made from
// them); each row also holds its cedente (lcedeSeqCedente), the repository's own.
const dados::Colunas<BancoSacado> &ColunasBanco()
{
    using B = BancoSacado;
    // These type texts are used only the first time through, when the static list below is built.
    const QString inteiro = QStringLiteral("INTEGER"), simNao = QStringLiteral("INTEGER DEFAULT 0");
    // The static is built on the first call and returned by reference on every later one, so the
    // statements built from it at load share one instance; UNIQUE keeps one bank per code for each
    // cedente.
    static const dados::Colunas<B> c(
        QStringLiteral("tabBcoSacados"),
        {
            {QStringLiteral("lcedeSeqCedente"), dados::Coluna<B>::SoNaTabela{inteiro}}, // given apart
            {QStringLiteral("ibasaCodBanco"), &B::codigo, inteiro},
            {QStringLiteral("sbasaDescBanco"), &B::descricao, QStringLiteral("TEXT")},
            {QStringLiteral("bbasaExclusao"), &B::exclusao, simNao},
            {QStringLiteral("bbasaManutencao"), &B::manutencao, simNao},
            {QStringLiteral("bbasaRemetido"), &B::remetido, simNao},
        },
        QStringLiteral("UNIQUE (lcedeSeqCedente, ibasaCodBanco)"));
    return c;
}

// tabCompBcoSacados, in the order of the table; each row also holds its cedente
// and its bank (lcedeSeqCedente, ibasaCodBanco). The payer's name and whether
// the payer is found are not stored: they come from the join with tabSacado.
const dados::Colunas<MembroBanco> &ColunasMembro()
{
    using M = MembroBanco;
    // As in ColunasBanco, these texts matter only when the static is first built.
    const QString inteiro = QStringLiteral("INTEGER"), texto = QStringLiteral("TEXT");
    static const dados::Colunas<M> c(
        QStringLiteral("tabCompBcoSacados"),
        {
            {QStringLiteral("lcedeSeqCedente"), dados::Coluna<M>::SoNaTabela{inteiro}}, // given apart
            {QStringLiteral("ibasaCodBanco"), dados::Coluna<M>::SoNaTabela{inteiro}},   // given apart
            {QStringLiteral("ssacaCodSacado"), &M::codSacado, QStringLiteral("TEXT COLLATE RTRIM")},
            {QStringLiteral("scompTipoMvto"), &M::tipoMvto, texto},
            {QStringLiteral("dcompValorSacado"), &M::valor, QStringLiteral("REAL")},
            {QStringLiteral("tcompVencSacado"), &M::vencimento, texto},
            {QStringLiteral("bcompFlagRem"), &M::flagRem, QStringLiteral("INTEGER DEFAULT 0")},
        },
        QStringLiteral("UNIQUE (lcedeSeqCedente, ibasaCodBanco, ssacaCodSacado)"));
    return c;
}

namespace {

// Both tables name these columns alike, so one name serves in statements on either table and when
// reading a result by column name.
const QString kCedente = ColunasBanco().nome(u"lcedeSeqCedente");
const QString kCodBanco = ColunasMembro().nome(u"ibasaCodBanco");

// The member columns a new row is given; the due date stays empty.
const QStringList kGravadasMembro = ColunasMembro().menos({ColunasMembro().nome(u"tcompVencSacado")});

// Statements, or pieces of them, on the banks, their members and their payers.
QString comando(QStringView modelo)
{
    // Names from all three column sets may appear in one template, so every statement below
    // resolves banks, members and payers alike.
    return dados::Sql(modelo, ColunasBanco(), ColunasMembro(), sacados::ColunasSacado());
}

// A LEFT JOIN keeps a member whose payer was deleted; its name then comes back NULL, and
// sacadoEncontrado below comes back false.
const QString kMembrosESacados = comando(u"FROM {tabCompBcoSacados} c LEFT JOIN {tabSacado} s "
                                         u"ON s.{lcedeSeqCedente} = c.{lcedeSeqCedente} "
                                         u"AND s.{ssacaCodSacado} = trim(c.{ssacaCodSacado})");
const QString kNomeEEncontrado =
    comando(u"s.{ssacaNome} AS nomeSacado, s.{ssacaCodSacado} IS NOT NULL AS sacadoEncontrado");
const QString kDoBanco = comando(u"WHERE {lcedeSeqCedente} = ? AND {ibasaCodBanco} = ?");
const QString kTemBanco = dados::Sql(u"SELECT 1 FROM {tabBcoSacados} WHERE {lcedeSeqCedente} = ?", ColunasBanco());
// coalesce treats a NULL exclusion mark as "not excluded", so rows written before the column had a
// value still count as active.
const QString kDoBancoAtivo =
    comando(u"WHERE {lcedeSeqCedente} = ? AND {ibasaCodBanco} = ? AND coalesce({bbasaExclusao}, 0) = 0");
const QString kBancosAtivos =
    comando(u"WHERE {lcedeSeqCedente} = ? AND coalesce({bbasaExclusao}, 0) = 0 ORDER BY {ibasaCodBanco}");
// A row whose movement is "38" is listed only while it is unsent and its payer is gone. For
// example, movement "38" with the mark 0 and no payer is shown, but the same row with the payer
// present, or already remitted, is hidden. Any other movement is always shown.
const QString kMembrosAtivos = comando(u"WHERE c.{lcedeSeqCedente} = ? AND c.{ibasaCodBanco} = ? "
                                       u"AND (coalesce(c.{scompTipoMvto}, '') <> '38' OR "
                                       u"(coalesce(c.{bcompFlagRem}, 0) = 0 AND s.{ssacaCodSacado} IS NULL)) "
                                       u"ORDER BY c.{ssacaCodSacado}");
const QString kUmMembro =
    comando(u"WHERE c.{lcedeSeqCedente} = ? AND c.{ibasaCodBanco} = ? AND c.{ssacaCodSacado} = ?");
const QString kDoMembro = comando(u"WHERE {lcedeSeqCedente} = ? AND {ibasaCodBanco} = ? AND {ssacaCodSacado} = ?");
const QString kDescartaMembro = comando(u"DELETE FROM {tabCompBcoSacados} WHERE {lcedeSeqCedente} = ? AND "
                                        u"{ibasaCodBanco} = ? AND {ssacaCodSacado} = ?");
// Both sides are trimmed, so the caller's code may carry padding. Of the unsent movements, only
// the one with the lowest bank code is returned.
const QString kMovimentoPendente = comando(u"SELECT {ibasaCodBanco}, {scompTipoMvto} FROM {tabCompBcoSacados} WHERE "
                                           u"{lcedeSeqCedente} = ? AND trim({ssacaCodSacado}) = trim(?) AND "
                                           u"coalesce({bcompFlagRem}, 0) = 0 ORDER BY {ibasaCodBanco} LIMIT 1");
const QString kTipoMvto = ColunasMembro().nome(u"scompTipoMvto");
// An inner join, so members whose payer is gone are left out. The placeholders are bank first,
// then cedente, unlike the other statements.
const QString kSemEmail =
    comando(u"SELECT s.{ssacaNome} AS nome FROM {tabCompBcoSacados} c JOIN {tabSacado} s "
            u"ON s.{ssacaCodSacado} = c.{ssacaCodSacado} AND s.{lcedeSeqCedente} = c.{lcedeSeqCedente} "
            u"WHERE trim(coalesce(s.{ssacaEmail}, '')) = '' "
            u"AND c.{ibasaCodBanco} = ? AND c.{lcedeSeqCedente} = ? "
            u"ORDER BY s.{ssacaNome} COLLATE ALFABETICA");
// Ordered by bank code, then by the order in which the bank and member rows were inserted (rowid);
// members without a payer are dropped by the inner join.
const QString kMovimentos =
    comando(u"SELECT {tabBcoSacados}.{sbasaDescBanco} AS descBanco, {tabSacado}.{ssacaCPFCNPJ} AS cpfCnpj, "
            u"{tabSacado}.{ssacaNome} AS nome, {tabCompBcoSacados}.{scompTipoMvto} AS tipoMvto "
            u"FROM {tabBcoSacados} "
            u"INNER JOIN {tabCompBcoSacados} ON {tabBcoSacados}.{ibasaCodBanco} = {tabCompBcoSacados}.{ibasaCodBanco} "
            u"AND {tabBcoSacados}.{lcedeSeqCedente} = {tabCompBcoSacados}.{lcedeSeqCedente} "
            u"INNER JOIN {tabSacado} ON {tabCompBcoSacados}.{ssacaCodSacado} = {tabSacado}.{ssacaCodSacado} "
            u"AND {tabCompBcoSacados}.{lcedeSeqCedente} = {tabSacado}.{lcedeSeqCedente} "
            u"WHERE {tabBcoSacados}.{lcedeSeqCedente} = ? "
            u"ORDER BY {tabBcoSacados}.{ibasaCodBanco}, {tabBcoSacados}.rowid, {tabCompBcoSacados}.rowid");

// Member rows joined with the payer's name; the payer is the same cedente's.
QString SelecionaMembros(const QString &onde)
{
    // Each member column is aliased with its own name, so PercorreMembros can find it by name
    // despite the join. The list is built once.
    static const QString colunas = [] {
        QStringList l;
        for (const QString &n : ColunasMembro().nomes())
            l << QStringLiteral("c.%1 AS %1").arg(n);
        return l.join(QStringLiteral(", "));
    }();
    return QStringLiteral("SELECT %1, %2 %3 %4").arg(colunas, kNomeEEncontrado, kMembrosESacados, onde);
}

// Hands each member of a statement of SelecionaMembros, with its payer's name,
// to `membro` as it is read, on the engine itself (dados::Comando), the columns
// found by name once; `membro` keeps what it needs (it opens no window and runs
// no event loop): the statement is finished when this returns. The members handed.
qsizetype PercorreMembros(const QString &sql, const QVariantList &valores,
                          const std::function<void(const MembroBanco &)> &membro)
{
    // The column positions are looked up once, before the loop, and not for each row.
    dados::Comando q(dados::base(), sql);
    q.executa(valores);
    const int codigo = q.coluna(ColunasMembro().nome(u"ssacaCodSacado")), tipo = q.coluna(kTipoMvto),
              valor = q.coluna(ColunasMembro().nome(u"dcompValorSacado")),
              vencimento = q.coluna(ColunasMembro().nome(u"tcompVencSacado")),
              remetido = q.coluna(ColunasMembro().nome(u"bcompFlagRem")), nome = q.coluna(QStringLiteral("nomeSacado")),
              encontrado = q.coluna(QStringLiteral("sacadoEncontrado"));
    // A single MembroBanco is reused for each row. Every field is overwritten before `membro` sees
    // it, so nothing carries over from the row before.
    MembroBanco m;
    qsizetype n = 0;
    while (q.proxima()) {
        m.codSacado = q.texto(codigo);
        m.tipoMvto = q.texto(tipo);
        m.valor = dados::centavosOpcional(q.valor(valor));
        m.vencimento = q.data(vencimento);
        m.flagRem = dados::sim(q.valor(remetido));
        m.nomeSacado = q.texto(nome);
        m.sacadoEncontrado = dados::sim(q.valor(encontrado));
        membro(m);
        ++n;
    }
    return n;
}

// The members of such a statement, every one.
QList<MembroBanco> Membros(const QString &sql, const QVariantList &valores)
{
    // TodasAsLinhas hands PercorreMembros a callback that gathers the members into the list it
    // returns.
    return dados::TodasAsLinhas<MembroBanco>([&](const auto &membro) { PercorreMembros(sql, valores, membro); });
}

// A member's row as written: its code trimmed, a movement not yet sent.
MembroBanco MembroGravado(const QString &codSacado, Centavos valor, const QString &tipoMvto)
{
    MembroBanco m;
    // Trimmed so the stored code matches the trimmed code that the member lookups and the payer
    // join use.
    m.codSacado = codSacado.trimmed();
    m.valor = valor;
    m.tipoMvto = tipoMvto;
    // Clearing the mark puts the written movement back in line for the next remittance.
    m.flagRem = false;
    return m;
}

} // namespace

RepositorioBancoSacados::RepositorioBancoSacados(SeqCedente cedente) : m_cedente(cedente) {}

std::optional<BancoSacado> RepositorioBancoSacados::banco(int codigo) const
{
    // Finds the bank whether or not it is marked for exclusion; bancoAtivo below also leaves out
    // marked banks.
    QSqlQuery q = dados::exec(dados::base(), ColunasBanco().seleciona(kDoBanco), {dados::grava(m_cedente), codigo});
    return ColunasBanco().primeira(q);
}

std::optional<BancoSacado> RepositorioBancoSacados::bancoAtivo(int codigo) const
{
    QSqlQuery q =
        dados::exec(dados::base(), ColunasBanco().seleciona(kDoBancoAtivo), {dados::grava(m_cedente), codigo});
    return ColunasBanco().primeira(q);
}

QList<BancoSacado> RepositorioBancoSacados::bancosAtivos() const
{
    QSqlQuery q = dados::exec(dados::base(), ColunasBanco().seleciona(kBancosAtivos), {dados::grava(m_cedente)});
    return ColunasBanco().todas(q);
}

void RepositorioBancoSacados::insereBanco(int codigo, const QString &descricao)
{
    // The remitted mark keeps the table's default.
    static const QStringList campos = ColunasBanco().menos({ColunasBanco().nome(u"bbasaRemetido")});
    // Aggregate order follows BancoSacado's declaration: code, description, then its three marks.
    const BancoSacado b{codigo, descricao, true, false, false};
    dados::exec(dados::base(), ColunasBanco().insere(QStringList{kCedente} + campos),
                QVariantList{dados::grava(m_cedente)} + ColunasBanco().valores(b, campos));
}

void RepositorioBancoSacados::alteraBanco(int codigo, const QString &descricao)
{
    // The remitted mark is not in this list, so a change of the bank leaves it as stored.
    static const QStringList campos = {QStringLiteral("sbasaDescBanco"), QStringLiteral("bbasaManutencao"),
                                       QStringLiteral("bbasaExclusao")};
    const BancoSacado b{codigo, descricao, true, false, false};
    // The SET values come first and the WHERE values after, matching the placeholder order of the
    // UPDATE built by altera.
    dados::exec(dados::base(), ColunasBanco().altera(campos, kDoBanco),
                ColunasBanco().valores(b, campos) << dados::grava(m_cedente) << codigo);
}

QList<MembroBanco> RepositorioBancoSacados::membrosAtivos(int banco) const
{
    return Membros(SelecionaMembros(kMembrosAtivos), {dados::grava(m_cedente), banco});
}

qsizetype RepositorioBancoSacados::percorreMembrosAtivos(int banco,
                                                         const std::function<void(const MembroBanco &)> &membro) const
{
    return PercorreMembros(SelecionaMembros(kMembrosAtivos), {dados::grava(m_cedente), banco}, membro);
}

std::optional<MembroBanco> RepositorioBancoSacados::membro(int banco, const QString &codSacado) const
{
    // The UNIQUE constraint allows at most one row for a code, so taking the first row loses
    // nothing.
    const QList<MembroBanco> membros =
        Membros(SelecionaMembros(kUmMembro), {dados::grava(m_cedente), banco, codSacado.trimmed()});
    return membros.isEmpty() ? std::nullopt : std::optional<MembroBanco>(membros.first());
}

void RepositorioBancoSacados::insereMembro(int banco, const QString &codSacado, Centavos valor)
{
    // The cedente and bank come first, matching the column order given to insere; the due date
    // stays unset.
    dados::exec(dados::base(), ColunasMembro().insere(QStringList{kCedente, kCodBanco} + kGravadasMembro),
                QVariantList{dados::grava(m_cedente), banco} +
                    ColunasMembro().valores(MembroGravado(codSacado, valor, kInclusao), kGravadasMembro));
}

bool RepositorioBancoSacados::alteraMembro(int banco, const QString &codSacado, Centavos valor, const QString &tipoMvto)
{
    // The payer code is not in the list, so it serves only to find the row.
    static const QStringList campos = {QStringLiteral("dcompValorSacado"), QStringLiteral("scompTipoMvto"),
                                       QStringLiteral("bcompFlagRem")};
    const QSqlQuery q = dados::exec(dados::base(), ColunasMembro().altera(campos, kDoMembro),
                                    ColunasMembro().valores(MembroGravado(codSacado, valor, tipoMvto), campos)
                                        << dados::grava(m_cedente) << banco << codSacado.trimmed());
    // False when no row of that cedente, bank and code exists; nothing is inserted in that case.
    return q.numRowsAffected() > 0;
}

bool RepositorioBancoSacados::marcaExclusao(int banco, const QString &codSacado)
{
    static const QStringList campos = {QStringLiteral("scompTipoMvto"), QStringLiteral("bcompFlagRem")};
    // Only the movement and the mark are written, so the empty Centavos value never reaches the
    // row and the stored value stays.
    const QSqlQuery q = dados::exec(dados::base(), ColunasMembro().altera(campos, kDoMembro),
                                    ColunasMembro().valores(MembroGravado(codSacado, Centavos(), kExclusao), campos)
                                        << dados::grava(m_cedente) << banco << codSacado.trimmed());
    return q.numRowsAffected() > 0;
}

// Removes the row outright, unlike marcaExclusao, which only changes its movement.
bool RepositorioBancoSacados::descartaMembro(int banco, const QString &codSacado)
{
    const QSqlQuery q =
        dados::exec(dados::base(), kDescartaMembro, {dados::grava(m_cedente), banco, codSacado.trimmed()});
    return q.numRowsAffected() > 0;
}

std::optional<RepositorioBancoSacados::MovimentoPendente>
RepositorioBancoSacados::movimentoPendente(const QString &codSacado) const
{
    // The code is passed untrimmed, because the statement trims both sides itself.
    const auto r = dados::registro(dados::base(), kMovimentoPendente, {dados::grava(m_cedente), codSacado});
    if (!r)
        return std::nullopt;
    // Read by column name, which works because the statement selects the columns under their own
    // names.
    return MovimentoPendente{r->value(kCodBanco).toInt(), dados::texto(r->value(kTipoMvto)).trimmed()};
}

std::optional<SacadoBanco> RepositorioBancoSacados::sacado(const QString &codigo) const
{
    // Looked up through the payer repository for the same cedente; a missing payer yields nullopt.
    const std::optional<sacados::Sacado> s = sacados::LeSacado(m_cedente, codigo.trimmed());
    if (!s)
        return std::nullopt;
    return SacadoBanco{s->codigo, s->nome, s->cpfCnpj};
}

QStringList RepositorioBancoSacados::membrosSemEmail(int banco) const
{
    QSqlQuery q = dados::exec(dados::base(), kSemEmail, {banco, dados::grava(m_cedente)});
    QStringList l;
    while (q.next())
        l << dados::texto(q.value(QStringLiteral("nome")));
    return l;
}

QList<RepositorioBancoSacados::LinhaMovimento> RepositorioBancoSacados::movimentos() const
{
    QSqlQuery q = dados::exec(dados::base(), kMovimentos, {dados::grava(m_cedente)});
    QList<LinhaMovimento> l;
    while (q.next())
        l << LinhaMovimento{
            dados::texto(q.value(QStringLiteral("descBanco"))), dados::texto(q.value(QStringLiteral("cpfCnpj"))),
            dados::texto(q.value(QStringLiteral("nome"))), dados::texto(q.value(QStringLiteral("tipoMvto")))};
    return l;
}

// Counts banks marked for exclusion too, since kTemBanco has no condition on the exclusion mark.
bool TemBancoSacados(SeqCedente seq) { return dados::existe(dados::base(), kTemBanco, {dados::grava(seq)}); }

// The first value tells whether the cedente has payers, the second whether it has payer banks.
cedentes::Dependentes DependentesDoCedente(SeqCedente seq) { return {sacados::TemSacados(seq), TemBancoSacados(seq)}; }

} // namespace praxo::solicitacoes
