/*
 * Reads and writes the payers, their groups and their guarantors in tabSacado, tabGrupoSacado and
 * tabAvalista. Each table's columns are declared once in a static dados::Colunas, and every
 * statement is built from those declarations through dados::Sql, seleciona, altera and insere, so
 * a changed declaration reaches every statement. Payers come out in two forms: as full Sacado
 * values, flagged incompleto from Null columns, or as LinhaSacado rows handed to a callback while
 * the statement is still open. Saves try an UPDATE on the key first and INSERT only when no row
 * changed, most of them inside a dados::Transacao.
 */
#include "sacados/RepositorioSacados.h"

#include "cedentes/RepositorioCedentes.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "dados/PercorreLinhas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace praxo::sacados {

namespace {
// A code column: stored through Codigo(), read as stored.
template <typename Linha>
typename dados::Coluna<Linha>::Conversao comoCodigo(QString Linha::*m)
{
    // The value is written through Codigo(), the same form every lookup here binds, so a code
    // typed by a caller finds its row. A read keeps the stored text as it is.
    return {[m](const Linha &l) -> QVariant { return Codigo(l.*m); },
            [m](Linha &l, const QVariant &v) { l.*m = dados::texto(v); }};
}
// A name column written and read without the blanks around it.
template <typename Linha>
typename dados::Coluna<Linha>::Conversao semBrancos(QString Linha::*m)
{
    // Both directions trim, so a name with blanks around it is stored, and later matched, as the
    // same key.
    return {[m](const Linha &l) -> QVariant { return (l.*m).trimmed(); },
            [m](Linha &l, const QVariant &v) { l.*m = dados::texto(v).trimmed(); }};
}
} // namespace

// The columns of tabSacado, declared once, in the order of the table (the
// table itself is made from them, esquema/Esquema.cpp): the cedente's number is
// given apart, codes are stored through Codigo(), the guarantor's name is read
// without its blanks.
const dados::Colunas<Sacado> &ColunasSacado()
{
    using S = Sacado;
    // Builds the code columns of Sacado without repeating the template argument.
    const auto codigo = [](QString S::*m) { return comoCodigo<S>(m); };
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER"),
                  simNao = QStringLiteral("INTEGER DEFAULT 0");
    // Static, so the list is built on the first call and every later call returns the same object.
    // The entries follow the table's column order. ssacaNomeAval writes its member untouched and
    // trims only on read.
    static const dados::Colunas<S> c(
        QStringLiteral("tabSacado"),
        {
            {QStringLiteral("lcedeSeqCedente"), dados::Coluna<S>::SoNaTabela{QStringLiteral("INTEGER NOT NULL")}},
            {QStringLiteral("ssacaCodSacado"), codigo(&S::codigo), QStringLiteral("TEXT COLLATE RTRIM NOT NULL")},
            {QStringLiteral("ssacaCodGrupo"), codigo(&S::grupo), QStringLiteral("TEXT COLLATE RTRIM")},
            {QStringLiteral("bsacaTpPessoa"), &S::fisica, simNao},
            {QStringLiteral("ssacaCPFCNPJ"), &S::cpfCnpj, texto},
            {QStringLiteral("ssacaNome"), &S::nome, texto},
            {QStringLiteral("ssacaNomFant"), &S::nomeFantasia, texto},
            {QStringLiteral("ssacaEnd"), &S::endereco, texto},
            {QStringLiteral("ssacaBairro"), &S::bairro, texto},
            {QStringLiteral("ssacaCidade"), &S::cidade, texto},
            {QStringLiteral("ssacaUF"), &S::uf, texto},
            {QStringLiteral("ssacaCEP"), &S::cep, texto},
            {QStringLiteral("ssacaFone"), &S::fone, texto},
            {QStringLiteral("ssacaEmail"), &S::email, texto},
            {QStringLiteral("isacaCodSerie"), &S::codSerie, inteiro},
            {QStringLiteral("ysacaDIa"), &S::dia, inteiro},
            {QStringLiteral("dsacaValor"), &S::valor, QStringLiteral("REAL")},
            {QStringLiteral("ssacaNomeAval"),
             dados::Coluna<S>::Conversao{[](const S &s) -> QVariant { return s.nomeAval; },
                                         [](S &s, const QVariant &v) { s.nomeAval = dados::texto(v).trimmed(); }},
             texto},
            {QStringLiteral("ssacaCPFCNPJAval"), &S::cpfCnpjAval, texto},
            {QStringLiteral("bsacaTpAval"), &S::avalFisica, simNao},
        },
        QStringLiteral("PRIMARY KEY (lcedeSeqCedente, ssacaCodSacado)"));
    return c;
}

// The columns of tabGrupoSacado, in the order of the table (the table itself is
// made from them): the cedente's number is given apart.
const dados::Colunas<GrupoSacado> &ColunasGrupo()
{
    using G = GrupoSacado;
    // Static like ColunasSacado. The group code also passes through Codigo(), the same form
    // ssacaCodGrupo gets in tabSacado, so a group's key compares equal to its payers' column.
    static const dados::Colunas<G> c(
        QStringLiteral("tabGrupoSacado"),
        {
            {QStringLiteral("lcedeSeqCedente"), dados::Coluna<G>::SoNaTabela{QStringLiteral("INTEGER NOT NULL")}},
            {QStringLiteral("ssacaCodGrupo"), comoCodigo<G>(&G::codigo), QStringLiteral("TEXT COLLATE RTRIM NOT NULL")},
            {QStringLiteral("sgrsaNome"), &G::nome, QStringLiteral("TEXT")},
        },
        QStringLiteral("PRIMARY KEY (lcedeSeqCedente, ssacaCodGrupo)"));
    return c;
}

// The columns of tabAvalista, in the order of the table (the table itself is
// made from them): the cedente's number is given apart; the name, its key, is
// kept without the blanks around it.
const dados::Colunas<Avalista> &ColunasAvalista()
{
    using A = Avalista;
    const QString texto = QStringLiteral("TEXT");
    // savalNome has both COLLATE RTRIM and semBrancos, so trailing blanks neither create a second
    // guarantor nor make a lookup miss.
    static const dados::Colunas<A> c(
        QStringLiteral("tabAvalista"),
        {
            {QStringLiteral("lcedeSeqCedente"), dados::Coluna<A>::SoNaTabela{QStringLiteral("INTEGER NOT NULL")}},
            {QStringLiteral("savalNome"), semBrancos<A>(&A::nome), QStringLiteral("TEXT COLLATE RTRIM NOT NULL")},
            {QStringLiteral("bavalTpPessoa"), &A::fisica, QStringLiteral("INTEGER DEFAULT 0")},
            {QStringLiteral("savalCPFCNPJ"), &A::cpfCnpj, texto},
            {QStringLiteral("savalEndereco"), &A::endereco, texto},
            {QStringLiteral("savalBairro"), &A::bairro, texto},
            {QStringLiteral("savalCidade"), &A::cidade, texto},
            {QStringLiteral("savalUF"), &A::uf, texto},
            {QStringLiteral("savalCEP"), &A::cep, texto},
        });
    return c;
}

namespace {

QSqlDatabase base() { return dados::base(); }

// A LIKE pattern that takes the text literally ('\' escapes).
QString Padrao(const QString &texto, bool qualquerParte)
{
    QString t = texto;
    // The backslash is doubled first. Doubling it after the other two replacements would also
    // double the escapes they just added.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    // Example: "A_1" with qualquerParte false gives "A\_1%", which matches codes starting with the
    // literal A_1. With qualquerParte true it gives "%A\_1%", which matches A_1 anywhere in the
    // code.
    return (qualquerParte ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
}

// The payer's columns as a SELECT lists them.
QString ListaSacado() { return ColunasSacado().nomes().join(QStringLiteral(", ")); }

// A statement, or a piece of one, on the payers.
QString comando(QStringView modelo) { return dados::Sql(modelo, ColunasSacado()); }
// A payer's column by its declared name.
QString coluna(QStringView nome) { return ColunasSacado().nome(nome); }

// These are the eight columns Percorre reads by name, so any statement passed to Percorre must
// select all of them.
const QString kColunasLinha = comando(u"{ssacaCodSacado}, {ssacaNome}, {ssacaEnd}, {bsacaTpPessoa}, {ssacaCPFCNPJ}, "
                                      u"{ssacaCidade}, {ssacaCEP}, {ssacaCodGrupo}");
// One payer; the cedente's payers, those of a group, a series, a day.
const QString kDaChave = comando(u"WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ?");
const QString kDoCedente = comando(u"WHERE {lcedeSeqCedente} = ?");
const QString kDoGrupoPorCodigo =
    comando(u"WHERE {lcedeSeqCedente} = ? AND {ssacaCodGrupo} = ? ORDER BY {ssacaCodSacado}");
// kDaSerie and kDoDia are fragments appended after kDoCedente in SacadosDaSerie. Each adds one
// placeholder.
const QString kDaSerie = comando(u" AND {isacaCodSerie} = ?");
const QString kDoDia = comando(u" AND {ysacaDIa} = ?");
// Besides ExisteSacado, this statement is embedded as the NOT EXISTS subquery of InsereSacadoNovo,
// where its two placeholders are bound last.
const QString kExiste = comando(u"SELECT 1 FROM {tabSacado} WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ?");
const QString kTemSacados = comando(u"SELECT 1 FROM {tabSacado} WHERE {lcedeSeqCedente} = ?");
const QString kContaDoCedente = comando(u"SELECT count(*) AS linhas FROM {tabSacado} WHERE {lcedeSeqCedente} = ?");
const QString kContaTodos = comando(u"SELECT count(*) AS linhas FROM {tabSacado}");
const QString kApaga = comando(u"DELETE FROM {tabSacado} WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ?");
// The payer of a registration number (with or without its leading zeros), of
// a kind, whose name is or is not `nome` (%1: "=" or "<>").
const QString kDaInscricao = comando(u"WHERE {lcedeSeqCedente} = ? AND {ssacaCPFCNPJ} IN (?, ?) "
                                     u"AND coalesce({bsacaTpPessoa}, 0) = ? AND coalesce(rtrim({ssacaNome}), '') %1 ? "
                                     u"ORDER BY rowid LIMIT 1");
// Codes of the form: "BcoSac" and nine digits; any other tail is passed over.
const QString kMaiorBcoSac =
    comando(u"SELECT max(CAST(substr(rtrim({ssacaCodSacado}), 7) AS INTEGER)) AS maior FROM {tabSacado} "
            u"WHERE {lcedeSeqCedente} = ? AND substr({ssacaCodSacado}, 1, 6) = 'BcoSac' AND "
            u"length(rtrim({ssacaCodSacado})) = 15 "
            u"AND substr({ssacaCodSacado}, 7, 9) GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'");
// Any one payer of the cedente in the group makes ExcluiGrupo refuse.
const QString kGrupoEmUso = comando(u"SELECT 1 FROM {tabSacado} WHERE {lcedeSeqCedente} = ? AND {ssacaCodGrupo} = ?");
// COLLATE RTRIM on the comparison lets a stored name with trailing blanks match the trimmed name
// that SacadosDoAvalista binds.
const QString kDoAvalista =
    comando(u"SELECT {ssacaCodSacado}, {ssacaNome} FROM {tabSacado} WHERE {lcedeSeqCedente} = ? "
            u"AND {ssacaNomeAval} = ? COLLATE RTRIM");
// Values are bound by position in TransfereSacados: the new group, then the cedente, then the
// code.
const QString kTransfere =
    comando(u"UPDATE {tabSacado} SET {ssacaCodGrupo} = ? WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ?");

// Column names as ColunasSacado declares them. They are used to find result columns by name and to
// name the key in writes.
const QString kCodSacado = coluna(u"ssacaCodSacado"), kNome = coluna(u"ssacaNome"), kEnd = coluna(u"ssacaEnd"),
              kTpPessoa = coluna(u"bsacaTpPessoa"), kCpfCnpj = coluna(u"ssacaCPFCNPJ"),
              kCidade = coluna(u"ssacaCidade"), kCep = coluna(u"ssacaCEP"), kCodGrupo = coluna(u"ssacaCodGrupo"),
              kSeq = coluna(u"lcedeSeqCedente");

// Hands each payer of a statement of the lookups' lists to `linha` as it is
// read, on the engine itself (dados::Comando), the columns found by name once;
// `linha` keeps what it needs (it opens no window and runs no event loop): the
// statement is finished when this returns. The payers handed.
qsizetype Percorre(const QString &sql, const QVariantList &valores,
                   const std::function<void(const LinhaSacado &)> &linha)
{
    dados::Comando q(base(), sql);
    q.executa(valores);
    // The indices are found once, after execution, so each row is read by index rather than by
    // name.
    const int codigo = q.coluna(kCodSacado), nome = q.coluna(kNome), endereco = q.coluna(kEnd),
              tipo = q.coluna(kTpPessoa), cpfCnpj = q.coluna(kCpfCnpj), cidade = q.coluna(kCidade),
              cep = q.coluna(kCep), grupo = q.coluna(kCodGrupo);
    // A single LinhaSacado is reused and every field is overwritten on each row, so `linha` must
    // copy whatever it keeps instead of holding a reference to `l`.
    LinhaSacado l;
    qsizetype n = 0;
    while (q.proxima()) {
        l.codigo = q.texto(codigo);
        l.nome = q.texto(nome);
        l.endereco = q.texto(endereco);
        l.fisica = dados::sim(q.valor(tipo));
        l.cpfCnpj = q.texto(cpfCnpj);
        // A Null city becomes one blank, while an empty stored city stays empty.
        l.cidade = q.nulo(cidade) ? QStringLiteral(" ") : q.texto(cidade);
        l.cep = q.texto(cep);
        l.grupo = q.texto(grupo);
        linha(l);
        ++n;
    }
    return n;
}

} // namespace

// ------------------------------------------------------------------------------------ payers

namespace {

// The payer of the row a query stands on (read by `leitor`, made on its record).
// The return processing writes nothing past the address: without a series
// code (or, with one, without its day and value) the register is unfinished.
const QStringList kDoCadastro = {kCpfCnpj, kNome, coluna(u"ssacaNomFant"), kEnd, coluna(u"isacaCodSerie")};
// Value and day are checked only for payers that have a series.
const QString kValor = coluna(u"dsacaValor"), kDia = coluna(u"ysacaDIa");

Sacado SacadoDe(const QSqlQuery &q, const dados::Colunas<Sacado>::Leitor &leitor)
{
    // The leitor fills the members. Incompleteness is then judged on the row's own Null markers
    // through q.value, which the filled Sacado does not carry.
    Sacado s = leitor.le(q);
    for (const QString &c : kDoCadastro)
        if (q.value(c).isNull())
            s.incompleto = true;
    // Example: codSerie 3 with ysacaDIa Null is incomplete. codSerie 0 needs neither a day nor a
    // value.
    if (s.codSerie != 0 && (q.value(kValor).isNull() || q.value(kDia).isNull()))
        s.incompleto = true;
    return s;
}

QList<Sacado> SacadosDe(QSqlQuery q)
{
    QList<Sacado> r;
    // The leitor is made once from the result's column layout and reused for every row.
    const auto leitor = ColunasSacado().leitor(q.record());
    while (q.next())
        r << SacadoDe(q, leitor);
    return r;
}

} // namespace

namespace {
QString consultaSacado() { return ColunasSacado().seleciona(kDaChave); }
} // namespace

std::optional<Sacado> LeSacado(SeqCedente seq, const QString &codigo)
{
    // The code is bound through Codigo(), the stored form, so the caller may pass it as typed.
    QSqlQuery q = dados::exec(base(), consultaSacado(), {dados::grava(seq), Codigo(codigo)});
    if (!q.next())
        return std::nullopt;
    // Only the first row is read, since the primary key on cedente and code allows at most one.
    return SacadoDe(q, ColunasSacado().leitor(q.record()));
}

// The statement is prepared once per object, and each call to le reuses it.
LeituraSacados::LeituraSacados() : m_consulta(std::make_unique<dados::Preparada>(base(), consultaSacado())) {}
LeituraSacados::~LeituraSacados() = default;

std::optional<Sacado> LeituraSacados::le(SeqCedente seq, const QString &codigo)
{
    QSqlQuery &q = m_consulta->executa({dados::grava(seq), Codigo(codigo)});
    std::optional<Sacado> s;
    if (q.next()) {
        // The leitor is built on the first row found and kept, since every call runs the same
        // statement and so gets the same columns.
        if (!m_leitor)
            m_leitor = std::make_unique<dados::Colunas<Sacado>::Leitor>(ColunasSacado().leitor(q.record()));
        s = SacadoDe(q, *m_leitor);
    }
    // finish() releases the result whether or not a row was found, before the next executa reuses
    // the statement.
    q.finish();
    return s;
}

QList<Sacado> SacadosCompletosDoGrupo(SeqCedente seq, const QString &grupo)
{
    return SacadosDe(
        dados::exec(base(), ColunasSacado().seleciona(kDoGrupoPorCodigo), {dados::grava(seq), Codigo(grupo)}));
}

QList<Sacado> SacadosDaSerie(SeqCedente seq, std::optional<int> codSerie, std::optional<int> dia,
                             std::optional<Centavos> valor)
{
    // Filters are appended in the same order their values are pushed, so the placeholders line up:
    // cedente, then series, then day.
    QString sql = ColunasSacado().seleciona(kDoCedente);
    QVariantList v{dados::grava(seq)};
    if (codSerie) {
        sql += kDaSerie;
        v << *codSerie;
    }
    if (dia) {
        sql += kDoDia;
        v << *dia;
    }
    // The ORDER BY is added last, after any optional filter.
    sql += QStringLiteral(" ORDER BY rowid");
    QList<Sacado> sacados = SacadosDe(dados::exec(base(), sql, v));
    // The value compares as the amount the column is read as.
    if (valor)
        sacados.removeIf([&valor](const Sacado &s) { return s.valor != *valor; });
    return sacados;
}

bool ExisteSacado(SeqCedente seq, const QString &codigo)
{
    return dados::existe(base(), kExiste, {dados::grava(seq), Codigo(codigo)});
}

bool TemSacados(SeqCedente seq) { return dados::existe(base(), kTemSacados, {dados::grava(seq)}); }

qint64 ContaSacados(std::optional<SeqCedente> seq)
{
    // Without a cedente, every payer of every cedente is counted.
    return seq ? dados::valor(base(), kContaDoCedente, QStringLiteral("linhas"), {dados::grava(*seq)}).toLongLong()
               : dados::valor(base(), kContaTodos, QStringLiteral("linhas")).toLongLong();
}

void PercorreSacados(std::optional<SeqCedente> seq, const std::function<bool(SeqCedente seq, const Sacado &)> &visita)
{
    // kSeq is selected after the payer's columns and read by index for `visita`. The cedente
    // filter is added only when one is given, and rows come in storage order.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(ListaSacado(), kSeq, ColunasSacado().tabela()) +
                        (seq ? QStringLiteral(" ") + kDoCedente : QString()) + QStringLiteral(" ORDER BY rowid");
    QSqlQuery q = dados::exec(base(), sql, seq ? QVariantList{dados::grava(*seq)} : QVariantList{});
    const auto leitor = ColunasSacado().leitor(q.record());
    const int colunaSeq = q.record().indexOf(kSeq);
    // Iteration stops at the first `visita` that returns false; later rows are never read.
    while (q.next())
        if (!visita(dados::seqCedente(q.value(colunaSeq)), SacadoDe(q, leitor)))
            return;
}

namespace {

// What a save writes: every column but the key (cedente and code).
const QStringList &CamposSacado()
{
    // Computed once. The same list, in the same order, serves AlteraSacado's SET and
    // InsereSacado's columns, so ValoresSacado lines up with both.
    static const QStringList c = ColunasSacado().menos({kCodSacado});
    return c;
}

QVariantList ValoresSacado(const Sacado &s) { return ColunasSacado().valores(s, CamposSacado()); }

QString AlteraSacado() { return ColunasSacado().altera(CamposSacado(), kDaChave); }

// Columns are cedente, code, then CamposSacado. This is the order of values that GravaSacado and
// grava bind.
QString InsereSacado() { return ColunasSacado().insere(QStringList{kSeq, kCodSacado} + CamposSacado()); }

// InsereSacado when the key is free: "INSERT ... SELECT ?, ... WHERE NOT EXISTS".
QString InsereSacadoNovo()
{
    const QStringList colunas = QStringList{kSeq, kCodSacado} + CamposSacado();
    // With N columns the SELECT lists N placeholders and kExiste adds two more. The values are
    // therefore the key, the fields, and the key again.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (%4)")
        .arg(ColunasSacado().tabela(), colunas.join(QStringLiteral(", ")),
             QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")), kExiste);
}

} // namespace

bool IncluiSacadoNovo(SeqCedente seq, const Sacado &s)
{
    const QVariantList chave{dados::grava(seq), Codigo(s.codigo)};
    // Returns false when the key already exists, because NOT EXISTS then yields no row to insert
    // and nothing is overwritten.
    return dados::exec(base(), InsereSacadoNovo(), chave + ValoresSacado(s) + chave).numRowsAffected() > 0;
}

void GravaSacado(SeqCedente seq, const Sacado &s)
{
    const QSqlDatabase b = base();
    const QVariantList valores = ValoresSacado(s);
    // The UPDATE and any INSERT run in one transaction, and it is committed only after both.
    dados::Transacao t(b);
    // The values come first for the SET clause, then the cedente and code for kDaChave's WHERE.
    QSqlQuery u = dados::exec(b, AlteraSacado(), valores + QVariantList{dados::grava(seq), Codigo(s.codigo)});
    // No row changed means the key is new, so the payer is inserted with its key in front.
    if (u.numRowsAffected() == 0)
        dados::exec(b, InsereSacado(), QVariantList{dados::grava(seq), Codigo(s.codigo)} + valores);
    t.commit();
}

// Both statements are prepared once and reused by every grava call. No transaction is opened here;
// that is left to the caller.
GravacaoSacados::GravacaoSacados()
    : m_altera(std::make_unique<dados::Comando>(base(), AlteraSacado())),
      m_insere(std::make_unique<dados::Comando>(base(), InsereSacado()))
{
}

GravacaoSacados::~GravacaoSacados() = default;

bool GravacaoSacados::grava(SeqCedente seq, const Sacado &s)
{
    const QVariantList valores = ValoresSacado(s);
    m_altera->executa(valores + QVariantList{dados::grava(seq), Codigo(s.codigo)});
    // true means an existing payer was updated; false means a new one was inserted.
    if (m_altera->alteradas() > 0)
        return true;
    m_insere->executa(QVariantList{dados::grava(seq), Codigo(s.codigo)} + valores);
    return false;
}

namespace {
// The payers with their cedente's code (c), as the export writes them.
const QString kCedentesESacados = dados::Sql(u" FROM {tabCedente} c INNER JOIN {tabSacado} s "
                                             u"ON c.{lcedeSeqCedente} = s.{lcedeSeqCedente}",
                                             ColunasSacado(), cedentes::ColunasCedente());
const QString kDoCedenteExportado = comando(u" WHERE s.{lcedeSeqCedente} = ?");
const QString kCodCedente = cedentes::ColunasCedente().nome(u"scedeCodCedente");
// Rows are grouped by cedente and kept in storage order within each cedente.
const QString kOrdemExportacao = comando(u" ORDER BY s.{lcedeSeqCedente}, s.rowid");

QString DaExportacao(const QString &colunas, std::optional<SeqCedente> seq, QVariantList &valores)
{
    // `valores` is filled in step with the SQL, so the caller binds it unchanged.
    QString sql = QStringLiteral("SELECT %1").arg(colunas) + kCedentesESacados;
    if (seq) {
        sql += kDoCedenteExportado;
        valores << dados::grava(*seq);
    }
    return sql;
}
} // namespace

qint64 ContaSacadosExportacao(std::optional<SeqCedente> seq)
{
    QVariantList v;
    const QString sql = DaExportacao(QStringLiteral("count(*) AS linhas"), seq, v);
    return dados::valor(base(), sql, QStringLiteral("linhas"), v).toLongLong();
}

void PercorreSacadosExportacao(std::optional<SeqCedente> seq, const std::function<bool(const SacadoExportado &)> &f)
{
    QStringList colunas;
    for (const QString &c : ColunasSacado().nomes())
        colunas << QStringLiteral("s.") + c;
    colunas << QStringLiteral("c.") + kCodCedente;
    QVariantList v;
    const QString sql = DaExportacao(colunas.join(QStringLiteral(", ")), seq, v) + kOrdemExportacao;
    QSqlQuery q(base());
    // Forward-only, so rows already read need not be kept while a large export runs.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        dados::lancaErro(q.lastError());
    // Values are bound by position, in the order DaExportacao pushed them.
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v.at(i));
    if (!q.exec())
        dados::lancaErro(q.lastError());
    const auto leitor = ColunasSacado().leitor(q.record());
    const int cedente = q.record().indexOf(kCodCedente);
    const int cep = q.record().indexOf(kCep);
    while (q.next()) {
        SacadoExportado e;
        e.sacado = SacadoDe(q, leitor);
        e.codCedente = dados::texto(q.value(cedente));
        // The CEP's raw Null is passed along beside the payer.
        e.semCep = q.value(cep).isNull();
        // `f` returning false ends the export early.
        if (!f(e))
            break;
    }
}

void ApagaSacado(SeqCedente seq, const QString &codigo)
{
    // Deleting a missing payer does not fail; no row count is checked.
    dados::exec(base(), kApaga, {dados::grava(seq), Codigo(codigo)});
}

namespace {
// Series 0 and below are left out, so only payers that have a series count.
const QString kSeries = comando(u"SELECT DISTINCT {isacaCodSerie} FROM {tabSacado} WHERE {lcedeSeqCedente} = ? "
                                u"AND {isacaCodSerie} > 0 ORDER BY {isacaCodSerie}");
// The lookups' lists: the cedente's payers by code, group, name or series.
const QString kLinhasDoCedente =
    QStringLiteral("SELECT ") + kColunasLinha + comando(u" FROM {tabSacado} WHERE {lcedeSeqCedente} = ?");
// The text is bound as a Padrao, whose escapes rely on the backslash named here as ESCAPE.
const QString kCodigoComo = comando(u" AND {ssacaCodSacado} LIKE ? ESCAPE '\\'");
const QString kPorCodigo = comando(u" ORDER BY {ssacaCodSacado}");
const QString kGrupoIgual = comando(u" AND {ssacaCodGrupo} = ?");
// The name found as the order reads it (comum/OrdemAlfabetica.h): the text, then 1 for anywhere, 0 for its start.
const QString kNomeComo = comando(u" AND ACHA_ALFABETICA({ssacaNome}, ?, ?)");
// ALFABETICA is the collation of comum/OrdemAlfabetica.h, the same order ACHA_ALFABETICA searches
// in.
const QString kPorNome = comando(u" ORDER BY {ssacaNome} COLLATE ALFABETICA");
const QString kPorSerie = comando(u" AND {isacaCodSerie} = ? ORDER BY {isacaCodSerie}");
// %1 is the comparison that PercorreSacadosDoGrupo chooses.
const QString kDoGrupo = comando(u" AND {ssacaCodGrupo} %1 ORDER BY {ssacaCodSacado}");
} // namespace

QList<int> SeriesEmUso(SeqCedente seq)
{
    QSqlQuery q = dados::exec(base(), kSeries, {dados::grava(seq)});
    const auto leitor = ColunasSacado().leitor(q.record());
    QList<int> r;
    while (q.next())
        r << leitor.le(q).codSerie;
    return r;
}

qsizetype PercorreSacados(SeqCedente seq, const Selecao &s, const std::function<void(const LinhaSacado &)> &linha)
{
    QString sql = kLinhasDoCedente;
    QVariantList v{dados::grava(seq)};
    switch (s.criterio) {
    case Criterio::Todos:
        sql += QStringLiteral(" ORDER BY rowid"); // as stored, whatever index the engine picks
        break;
    case Criterio::Codigo:
        sql += kCodigoComo + kPorCodigo;
        // Blanks around the typed code are trimmed before the pattern is made.
        v << Padrao(s.texto.trimmed(), s.qualquerParte);
        break;
    case Criterio::Grupo:
        sql += kGrupoIgual + kPorCodigo;
        // A group matches exactly after Codigo(); no pattern is involved.
        v << Codigo(s.texto);
        break;
    case Criterio::Nome:
        sql += kNomeComo + kPorNome;
        // Two values are bound: the searched text as dados::procurado prepares it, then 1 to match
        // anywhere in the name or 0 to match at its start.
        v << dados::procurado(s.texto) << (s.qualquerParte ? 1 : 0);
        break;
    case Criterio::Serie:
        sql += kPorSerie;
        // A text that is not a number binds 0.
        v << s.texto.toInt();
        break;
    }
    return Percorre(sql, v, linha);
}

QList<LinhaSacado> ConsultaSacados(SeqCedente seq, const Selecao &s)
{
    // Collects every row handed to the callback into a list.
    return dados::TodasAsLinhas<LinhaSacado>([&](const auto &linha) { PercorreSacados(seq, s, linha); });
}

qsizetype PercorreSacadosParaExclusao(SeqCedente seq, const Selecao &s,
                                      const std::function<void(const LinhaSacado &)> &linha)
{
    QString sql = kLinhasDoCedente;
    QVariantList v{dados::grava(seq)};
    // Unlike PercorreSacados, every criterion here is ordered by name. Criteria other than code
    // and name add no filter, so they list all of the cedente's payers.
    if (s.criterio == Criterio::Codigo) {
        sql += kCodigoComo;
        v << Padrao(s.texto.trimmed(), s.qualquerParte);
    } else if (s.criterio == Criterio::Nome) {
        sql += kNomeComo;
        v << dados::procurado(s.texto) << (s.qualquerParte ? 1 : 0);
    }
    sql += kPorNome;
    return Percorre(sql, v, linha);
}

QList<LinhaSacado> SacadosParaExclusao(SeqCedente seq, const Selecao &s)
{
    return dados::TodasAsLinhas<LinhaSacado>([&](const auto &linha) { PercorreSacadosParaExclusao(seq, s, linha); });
}

qsizetype PercorreSacadosDoGrupo(SeqCedente seq, const QString &grupoDigitado,
                                 const std::function<void(const LinhaSacado &)> &linha)
{
    const QString grupo = Codigo(grupoDigitado);
    // No group is exactly one blank: an empty or Null column is neither.
    const QString comparacao =
        grupo == QLatin1String(" ") ? QStringLiteral("= ? COLLATE BINARY") : QStringLiteral("= ?");
    return Percorre(kLinhasDoCedente + kDoGrupo.arg(comparacao), {dados::grava(seq), grupo}, linha);
}

QList<LinhaSacado> SacadosDoGrupo(SeqCedente seq, const QString &grupo)
{
    return dados::TodasAsLinhas<LinhaSacado>([&](const auto &linha) { PercorreSacadosDoGrupo(seq, grupo, linha); });
}

void TransfereSacados(SeqCedente seq, const QList<std::pair<QString, QString>> &codigoGrupo)
{
    const QSqlDatabase b = base();
    // All moves commit together. A failing one throws before the commit is reached.
    dados::Transacao t(b);
    QSqlQuery q(b);
    q.prepare(kTransfere);
    for (const auto &[codigo, grupo] : codigoGrupo) {
        // Bind order follows kTransfere: the new group, the cedente, then the code.
        q.bindValue(0, Codigo(grupo));
        q.bindValue(1, dados::grava(seq));
        q.bindValue(2, Codigo(codigo));
        if (!q.exec())
            dados::lancaErro(q.lastError());
    }
    t.commit();
}

// ------------------------------------------------------------------------------------ payers of a payer bank

std::optional<Sacado> SacadoDaInscricao(SeqCedente seq, const QString &cpfCnpj, bool fisica, const QString &nome,
                                        bool mesmoNome)
{
    QString semZeros = cpfCnpj;
    // Example: "00012" becomes "12", and "000" stops at "0", never empty. Both forms are bound, so
    // a number stored with or without its leading zeros matches.
    while (semZeros.size() > 1 && semZeros.startsWith(u'0'))
        semZeros.remove(0, 1);
    // %1 becomes = or <>. With <>, the first payer by rowid with that number and kind but another
    // name is returned.
    const QList<Sacado> r = SacadosDe(dados::exec(
        base(), ColunasSacado().seleciona(kDaInscricao.arg(mesmoNome ? QStringLiteral("=") : QStringLiteral("<>"))),
        {dados::grava(seq), cpfCnpj, semZeros, fisica ? 1 : 0, nome}));
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

void IncluiSacadoDoBanco(SeqCedente seq, const QString &codigo, bool fisica, const QString &cpfCnpj,
                         const QString &nome)
{
    // Only these columns are written; the others get the table's defaults or Null.
    static const QStringList colunas{QStringLiteral("ssacaCodSacado"), QStringLiteral("bsacaTpPessoa"),
                                     QStringLiteral("ssacaCPFCNPJ"),   QStringLiteral("ssacaNome"),
                                     QStringLiteral("ssacaNomFant"),   QStringLiteral("ssacaEnd")};
    Sacado s;
    s.codigo = codigo;
    s.fisica = fisica;
    s.cpfCnpj = cpfCnpj;
    s.nome = nome;
    s.nomeFantasia = nome;
    // The address is stored as one blank rather than left Null.
    s.endereco = QStringLiteral(" ");
    dados::exec(base(), ColunasSacado().insere(QStringList{kSeq} + colunas),
                QVariantList{dados::grava(seq)} + ColunasSacado().valores(s, colunas));
}

void RenomeiaSacado(SeqCedente seq, const QString &codigo, const QString &nome)
{
    // The new name goes into both the name and the fantasy name; every other column is left
    // untouched.
    static const QStringList colunas{QStringLiteral("ssacaNome"), QStringLiteral("ssacaNomFant")};
    Sacado s;
    s.nome = nome;
    s.nomeFantasia = nome;
    dados::exec(base(), ColunasSacado().altera(colunas, kDaChave),
                ColunasSacado().valores(s, colunas) + QVariantList{dados::grava(seq), Codigo(codigo)});
}

QString ProximoCodigoBcoSac(SeqCedente seq)
{
    // kMaiorBcoSac keeps only codes of exactly BcoSac followed by nine digits, so codes of any
    // other shape cannot raise the maximum.
    const QVariant maior = dados::valor(base(), kMaiorBcoSac, QStringLiteral("maior"), {dados::grava(seq)});
    // Example: a highest code of BcoSac000000041 gives BcoSac000000042, and no such code gives
    // BcoSac000000001.
    const qint64 proximo = maior.isNull() ? 1 : maior.toLongLong() + 1;
    // Beyond nine digits the code would no longer keep its 15-character form, so Overflow is
    // thrown instead.
    if (proximo > 999999999)
        throw Erro(comum::Overflow, QStringLiteral("Os códigos BcoSac do cedente estão esgotados."));
    return QStringLiteral("BcoSac") + QString::number(proximo).rightJustified(9, u'0');
}

// ------------------------------------------------------------------------------------ groups

namespace {
const QString kOndeGrupo = dados::Sql(u"WHERE {lcedeSeqCedente} = ? AND {ssacaCodGrupo} = ?", ColunasGrupo());
const QString kGruposPorCodigo = dados::Sql(u"WHERE {lcedeSeqCedente} = ? ORDER BY {ssacaCodGrupo}", ColunasGrupo());
const QString kGruposComoGuardados = dados::Sql(u"WHERE {lcedeSeqCedente} = ? ORDER BY rowid", ColunasGrupo());
const QString kSeqGrupo = ColunasGrupo().nome(u"lcedeSeqCedente");
const QString kExcluiGrupo =
    dados::Sql(u"DELETE FROM {tabGrupoSacado} WHERE {lcedeSeqCedente} = ? AND {ssacaCodGrupo} = ?", ColunasGrupo());
} // namespace

std::optional<GrupoSacado> LeGrupo(SeqCedente seq, const QString &codigo)
{
    QSqlQuery q = dados::exec(base(), ColunasGrupo().seleciona(kOndeGrupo), {dados::grava(seq), Codigo(codigo)});
    return ColunasGrupo().primeira(q);
}

QList<GrupoSacado> Grupos(SeqCedente seq, bool porCodigo)
{
    return dados::TodasAsLinhas<GrupoSacado>([&](const auto &grupo) { PercorreGrupos(seq, porCodigo, grupo); });
}

qsizetype PercorreGrupos(SeqCedente seq, bool porCodigo, const std::function<void(const GrupoSacado &)> &grupo)
{
    // porCodigo orders by group code; otherwise rows come in storage order.
    return dados::PercorreLinhas(base(), ColunasGrupo(),
                                 ColunasGrupo().seleciona(porCodigo ? kGruposPorCodigo : kGruposComoGuardados),
                                 {dados::grava(seq)}, grupo);
}

void GravaGrupo(SeqCedente seq, const GrupoSacado &g)
{
    // Computed once: every column except the group code, for the UPDATE's SET clause.
    static const QStringList campos = ColunasGrupo().menos({ColunasGrupo().nome(u"ssacaCodGrupo")});
    const QSqlDatabase b = base();
    dados::Transacao t(b);
    QSqlQuery u = dados::exec(b, ColunasGrupo().altera(campos, kOndeGrupo),
                              ColunasGrupo().valores(g, campos) + QVariantList{dados::grava(seq), Codigo(g.codigo)});
    // The INSERT lists kSeqGrupo followed by all declared names. valores(g) supplies those names'
    // values, with the cedente bound before them.
    if (u.numRowsAffected() == 0)
        dados::exec(b, ColunasGrupo().insere(QStringList{kSeqGrupo} + ColunasGrupo().nomes()),
                    QVariantList{dados::grava(seq)} + ColunasGrupo().valores(g));
    t.commit();
}

bool GrupoEmUso(SeqCedente seq, const QString &codigo)
{
    return dados::existe(base(), kGrupoEmUso, {dados::grava(seq), Codigo(codigo)});
}

bool ExcluiGrupo(SeqCedente seq, const QString &codigo)
{
    // The usage check and the delete share one transaction. On refusal the function returns before
    // the commit.
    dados::Transacao t(base());
    // A group still used by any payer is kept, and false is returned.
    if (GrupoEmUso(seq, codigo))
        return false;
    dados::exec(base(), kExcluiGrupo, {dados::grava(seq), Codigo(codigo)});
    t.commit();
    return true;
}

// ------------------------------------------------------------------------------------ guarantors

namespace {
const QString kOndeAvalista = dados::Sql(u"WHERE {lcedeSeqCedente} = ? AND {savalNome} = ?", ColunasAvalista());
const QString kAvalistasDoCedente = dados::Sql(u"WHERE {lcedeSeqCedente} = ?", ColunasAvalista());
// The guarantors whose name begins with the text, as the order reads it (comum/OrdemAlfabetica.h).
const QString kAvalistaComo =
    dados::Sql(u" AND ACHA_ALFABETICA({savalNome}, ?, 0) ORDER BY {savalNome} COLLATE ALFABETICA", ColunasAvalista());
const QString kAvalistaDoCpfCnpj =
    dados::Sql(u" AND {savalCPFCNPJ} = ? AND {bavalTpPessoa} = ? ORDER BY {savalCPFCNPJ}", ColunasAvalista());
const QString kSeqAvalista = ColunasAvalista().nome(u"lcedeSeqCedente");
const QString kExcluiAvalista =
    dados::Sql(u"DELETE FROM {tabAvalista} WHERE {lcedeSeqCedente} = ? AND {savalNome} = ?", ColunasAvalista());
} // namespace

std::optional<Avalista> LeAvalista(SeqCedente seq, const QString &nome)
{
    // The name is trimmed so it matches the key as semBrancos stores it.
    QSqlQuery q = dados::exec(base(), ColunasAvalista().seleciona(kOndeAvalista), {dados::grava(seq), nome.trimmed()});
    return ColunasAvalista().primeira(q);
}

void GravaAvalista(SeqCedente seq, const Avalista &a)
{
    // Computed once: every column except the name, which serves as the key in kOndeAvalista.
    static const QStringList campos = ColunasAvalista().menos({ColunasAvalista().nome(u"savalNome")});
    const QSqlDatabase b = base();
    dados::Transacao t(b);
    QSqlQuery u = dados::exec(b, ColunasAvalista().altera(campos, kOndeAvalista),
                              ColunasAvalista().valores(a, campos) + QVariantList{dados::grava(seq), a.nome.trimmed()});
    if (u.numRowsAffected() == 0)
        dados::exec(b, ColunasAvalista().insere(QStringList{kSeqAvalista} + ColunasAvalista().nomes()),
                    QVariantList{dados::grava(seq)} + ColunasAvalista().valores(a));
    t.commit();
}

bool ExcluiAvalista(SeqCedente seq, const QString &nome)
{
    dados::Transacao t(base());
    // A guarantor still named on any payer is kept.
    if (!SacadosDoAvalista(seq, nome).isEmpty())
        return false;
    dados::exec(base(), kExcluiAvalista, {dados::grava(seq), nome.trimmed()});
    t.commit();
    return true;
}

QList<std::pair<QString, QString>> SacadosDoAvalista(SeqCedente seq, const QString &nome)
{
    QSqlQuery q = dados::exec(base(), kDoAvalista, {dados::grava(seq), nome.trimmed()});
    QList<std::pair<QString, QString>> r;
    while (q.next())
        r.append({dados::texto(q.value(kCodSacado)), dados::texto(q.value(kNome))});
    return r;
}

namespace {
// A search of the guarantors: the statement's columns (`colunas`: "SELECT ... FROM
// tabAvalista"), its criterion and order, and the values to bind.
std::pair<QString, QVariantList> BuscaAvalistas(const QString &colunas, SeqCedente seq, CriterioAvalista c,
                                                const QString &texto)
{
    // `colunas` ends at FROM tabAvalista, so the WHERE follows after a blank.
    QString sql = colunas + u' ' + kAvalistasDoCedente;
    QVariantList v{dados::grava(seq)};
    switch (c) {
    case CriterioAvalista::Todos: sql += QStringLiteral(" ORDER BY rowid"); break;
    case CriterioAvalista::Nome:
        sql += kAvalistaComo;
        v << dados::procurado(texto);
        break;
    case CriterioAvalista::CPF:
    case CriterioAvalista::CNPJ:
        sql += kAvalistaDoCpfCnpj;
        // 1 for CPF and 0 for CNPJ, compared against bavalTpPessoa.
        v << texto << (c == CriterioAvalista::CPF ? 1 : 0);
        break;
    }
    return {sql, v};
}
// What the lists show of a guarantor.
const QString kColunasLinhaAvalista =
    dados::Sql(u"SELECT {savalNome}, {bavalTpPessoa}, {savalCPFCNPJ} FROM {tabAvalista}", ColunasAvalista());
} // namespace

QList<Avalista> ConsultaAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto)
{
    const auto [sql, v] = BuscaAvalistas(ColunasAvalista().seleciona(), seq, c, texto);
    QSqlQuery q = dados::exec(base(), sql, v);
    return ColunasAvalista().todas(q);
}

qsizetype PercorreAvalistas(SeqCedente seq, CriterioAvalista c, const QString &texto,
                            const std::function<void(const LinhaAvalista &)> &linha)
{
    // On the engine itself, the columns found by name once; finished when this returns.
    const auto [sql, v] = BuscaAvalistas(kColunasLinhaAvalista, seq, c, texto);
    // As in Percorre, the statement runs on the engine and is finished when this returns.
    dados::Comando q(base(), sql);
    q.executa(v);
    const int nome = q.coluna(ColunasAvalista().nome(u"savalNome")),
              tipo = q.coluna(ColunasAvalista().nome(u"bavalTpPessoa")),
              cpfCnpj = q.coluna(ColunasAvalista().nome(u"savalCPFCNPJ"));
    LinhaAvalista l;
    QString decodificado; // a name that had to be decoded to be trimmed
    qsizetype n = 0;
    while (q.proxima()) {
        // Each row overwrites `l`, so `linha` must copy whatever it keeps.
        l.nome = Aparado(q.utf8(nome), decodificado);
        l.fisica = q.sim(tipo);
        l.cpfCnpj = q.utf8(cpfCnpj);
        linha(l);
        ++n;
    }
    return n;
}

// ------------------------------------------------------------------------------------ neighbours

std::optional<PadraoCedente> PadraoDoCedente(SeqCedente seq)
{
    // No parameters for the cedente means no default.
    const auto p = cedentes::LeParametros(seq);
    if (!p)
        return std::nullopt;
    // The city of a cedente imported from the bank's file comes filled with blanks
    // to its field; a new payer's box gets the name alone.
    QString cidade = p->cidade;
    // Only trailing blanks are removed; leading ones stay.
    while (cidade.endsWith(u' '))
        cidade.chop(1);
    return PadraoCedente{cidade, p->uf};
}

} // namespace praxo::sacados
