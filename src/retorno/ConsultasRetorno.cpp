/*
 * Builds every SQL statement the return mirror and the statement report read, as file-scope
 * strings expanded once from the column declarations, and runs them on the base. Stored return
 * lines are streamed one by one to a callback through percorre instead of being gathered into a
 * list. TitulosPorNossoNumero keeps one prepared lookup for repeated calls. GravacaoExtrato
 * empties or creates the work table when built, then inserts padded rows that EntradasExtrato
 * reads back sorted. Period readings combine stored returns with titles moved by hand.
 */
#include "retorno/ConsultasRetorno.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "retorno/RepositorioRetorno.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::retorno {

namespace {

using titulos::ColunasTitulo;

// The stored line's columns the mirror and the statement read.
const QString kDetalhe = ColunasRetorno().nome(u"sretoDetalhe");
const QString kOrdem = ColunasRetorno().nome(u"lretoOrdem");
const QString kPar = ColunasRetorno().nome(u"lretoPar");

// Runs the lines query with `valores` and hands every line to `f`; how many there were.
qint64 percorre(const QString &sql, const QVariantList &valores, const std::function<void(const LinhaDoRetorno &)> &f)
{
    // Column positions are resolved once, after execution and before the loop, from the stored
    // column names.
    dados::Comando linhas(dados::base(), sql);
    linhas.executa(valores);
    const int detalhe = linhas.coluna(kDetalhe);
    const int ordem = linhas.coluna(kOrdem);
    const int par = linhas.coluna(kPar);
    qint64 n = 0;
    while (linhas.proxima()) {
        LinhaDoRetorno l{linhas.texto(detalhe), linhas.inteiro(ordem), std::nullopt};
        // A null lretoPar stays nullopt, so readers can tell an older row with no pair from a pair
        // number.
        if (!linhas.nulo(par))
            l.par = linhas.inteiro(par);
        f(l);
        ++n;
    }
    return n;
}

// Only titles with btituMovimenta nonzero whose occurrence date lies between both bounds,
// inclusive. ORDER BY rowid keeps the order in which they were stored.
const QString kManuais = dados::Sql(
    u"SELECT {ttituDtOco}, {stituNossoNum}, {ytituTpCart}, {ytituImpressao}, {dtituValPgto}, {stituCodRet} "
    u"FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? AND {ttituDtOco} BETWEEN ? AND ? AND {btituMovimenta} <> 0 "
    u"ORDER BY rowid",
    ColunasTitulo());
// The statement's lines of a period and the mirror's list go through the
// cedente's stored returns (ComRetornosGuardados): the lines of a period are
// those of its stored returns whose file date falls in it.
const QString kLinhasPeriodo =
    ComRetornosGuardados() + dados::Sql(u"SELECT t.{sretoDetalhe}, t.{lretoOrdem}, t.{lretoPar} FROM "
                                        u"{retornosGuardados} g JOIN {tabRetorno} t ON %1 "
                                        u"WHERE g.{tretoDtMov} BETWEEN ? AND ? ORDER BY t.{lretoOrdem}",
                                        ColunasRetorno(), ColunasRetornosGuardados())
                                 .arg(LinhasDoRetornoGuardado());
// LIMIT 1 makes this a probe for existence: HaMovimentoNoPeriodo only needs to know whether one
// row exists.
const QString kHaLinhasPeriodo = ComRetornosGuardados() + dados::Sql(u"SELECT 1 AS linha FROM {retornosGuardados} "
                                                                     u"WHERE {tretoDtMov} BETWEEN ? AND ? LIMIT 1",
                                                                     ColunasRetornosGuardados());
// Ordered by run date and time, then by the first line of each (its least line number).
const QString kTratados =
    ComRetornosGuardados() + dados::Sql(u"SELECT {tretoDataRet}, {tretoHoraRet}, {sretoNumRetorno} FROM "
                                        u"{retornosGuardados} g GROUP BY {tretoDataRet}, {tretoHoraRet}, "
                                        u"{sretoNumRetorno} ORDER BY {tretoDataRet}, {tretoHoraRet}, "
                                        u"MIN((SELECT min(t.{lretoOrdem}) FROM {tabRetorno} t WHERE %1))",
                                        ColunasRetorno(), ColunasRetornosGuardados())
                                 .arg(LinhasDoRetornoGuardado());
// One run's lines are picked by cedente, return number, run date and run time together; values
// must be bound in that order.
const QString kLinhasRetorno =
    dados::Sql(u"SELECT {sretoDetalhe}, {lretoOrdem}, {lretoPar} FROM {tabRetorno} WHERE {lcedeSeqCedente} = ? "
               u"AND {sretoNumRetorno} = ? AND {tretoDataRet} = ? AND {tretoHoraRet} = ? ORDER BY {lretoOrdem}",
               ColunasRetorno());
// The LEFT JOIN keeps a title without a matching payer, whose trade name then comes back null.
// ORDER BY rowid with LIMIT 1 takes the earliest stored title when several share the nosso número.
const QString kPorNossoNumero = dados::Sql(
    u"SELECT t.{stituNumDoc} AS seuNumero, s.{ssacaNomFant} AS nomeFantasia FROM {tabTitulos} t "
    u"LEFT JOIN {tabSacado} s ON s.{lcedeSeqCedente} = t.{lcedeSeqCedente} AND s.{ssacaCodSacado} = t.{ssacaCodSacado} "
    u"WHERE t.{lcedeSeqCedente} = ? AND t.{stituNossoNum} = ? ORDER BY t.rowid LIMIT 1",
    ColunasTitulo(), sacados::ColunasSacado());

// The bound order is cedente, start, end, matching the three placeholders of kManuais,
// kLinhasPeriodo and kHaLinhasPeriodo.
QVariantList periodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final)
{
    return {dados::grava(seqCedente), dados::dataIso(inicial), dados::dataIso(final)};
}

// A text column of the work table: fixed width, padded with blanks.
QString largura(const QString &t, int n) { return t.left(n).leftJustified(n); }

} // namespace

QList<RetornoTratado> RetornosTratados(SeqCedente seqCedente)
{
    QSqlQuery q = dados::exec(dados::base(), kTratados, {dados::grava(seqCedente)});
    const auto leitor = ColunasRetorno().leitor(q.record());
    QList<RetornoTratado> lista;
    while (q.next()) {
        const LinhaGuardada l = leitor.le(q);
        // The number is trimmed and left-padded with zeros to six characters, so " 42 " becomes
        // "000042". A longer number is kept whole, not cut.
        lista.append({dados::data(l.dataRet), l.horaRet, l.numero.trimmed().rightJustified(6, u'0')});
    }
    return lista;
}

Desfecho<QList<RetornoTratado>> RetornosParaEspelho(SeqCedente seqCedente)
{
    QList<RetornoTratado> lista = RetornosTratados(seqCedente);
    // An empty list is refused here, so the mirror window never receives an empty selection.
    if (lista.isEmpty())
        return Desfecho<QList<RetornoTratado>>::recusado(QStringLiteral("Não existe retorno para o cedente!"),
                                                         SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<QList<RetornoTratado>>::feito(std::move(lista));
}

qint64 PercorreLinhasDoRetorno(SeqCedente seqCedente, const RetornoTratado &r,
                               const std::function<void(const LinhaDoRetorno &)> &f)
{
    return percorre(kLinhasRetorno, {dados::grava(seqCedente), r.numero, dados::dataIso(r.data), r.hora}, f);
}

void PercorreLinhasDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                             const std::function<void(const LinhaDoRetorno &)> &f)
{
    // The line count that percorre returns is dropped here.
    percorre(kLinhasPeriodo, periodo(seqCedente, inicial, final), f);
}

// Holds the prepared lookup and its result column positions, which are -1 until the first search
// resolves them.
struct TitulosPorNossoNumero::Estado {
    dados::Comando busca{dados::base(), kPorNossoNumero};
    int seuNumero = -1;
    int nomeFantasia = -1;
};

TitulosPorNossoNumero::TitulosPorNossoNumero() : m_estado(new Estado) {}
TitulosPorNossoNumero::~TitulosPorNossoNumero() { delete m_estado; }

std::optional<TitulosPorNossoNumero::Titulo> TitulosPorNossoNumero::busca(SeqCedente seqCedente,
                                                                          const QString &nossoNumero)
{
    dados::Comando &c = m_estado->busca;
    c.executa({dados::grava(seqCedente), nossoNumero});
    // Positions are resolved only on the first call, after execution, and reused afterwards
    // because the statement never changes.
    if (m_estado->seuNumero < 0) {
        m_estado->seuNumero = c.coluna(QStringLiteral("seuNumero"));
        m_estado->nomeFantasia = c.coluna(QStringLiteral("nomeFantasia"));
    }
    // No row means no title of that cedente carries this nosso número.
    if (!c.proxima())
        return std::nullopt;
    return Titulo{c.texto(m_estado->seuNumero), c.texto(m_estado->nomeFantasia)};
}

QList<BaixaManual> BaixasManuais(SeqCedente seqCedente, const QDate &inicial, const QDate &final)
{
    QSqlQuery m = dados::exec(dados::base(), kManuais, periodo(seqCedente, inicial, final));
    const auto leitor = ColunasTitulo().leitor(m.record());
    QList<BaixaManual> lista;
    while (m.next()) {
        const titulos::Titulo t = leitor.le(m);
        lista.append(
            {t.dtOco, t.nossoNumero.trimmed(), t.tpCart.value_or(0), t.impressao, t.valorPgto, t.codRet.trimmed()});
    }
    return lista;
}

bool HaMovimentoNoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final)
{
    const QVariantList valores = periodo(seqCedente, inicial, final);
    // The hand-moved titles query runs only when no stored return line falls in the period.
    return dados::existe(dados::base(), kHaLinhasPeriodo, valores) || dados::existe(dados::base(), kManuais, valores);
}

// Work table of the statement: one row per credit or debit of the last statement built.
const dados::Colunas<EntradaExtrato> &ColunasExtrato()
{
    using E = EntradaExtrato;
    const QString texto = QStringLiteral("TEXT");
    // Function-local static: built on the first call and shared by every later caller. The type
    // strings are the SQL column types declared for the table.
    static const dados::Colunas<E> c(QStringLiteral("tabTmpExtrato"),
                                     {
                                         {QStringLiteral("textrDataEfetiva"), &E::efetiva, texto},
                                         {QStringLiteral("sextrBcoAgen"), &E::bcoAgen, texto},
                                         {QStringLiteral("sextrNossoNumero"), &E::nossoNumero, texto},
                                         {QStringLiteral("cextrValor"), &E::valor, QStringLiteral("REAL")},
                                         {QStringLiteral("sextrDebCred"), &E::debCred, texto},
                                         {QStringLiteral("sextrCanalForma"), &E::canalForma, texto},
                                         {QStringLiteral("sextrForma"), &E::forma, texto},
                                         {QStringLiteral("sextrFloat"), &E::flot, texto},
                                         {QStringLiteral("textrDataOcorrencia"), &E::ocorrencia, texto},
                                         {QStringLiteral("sextrHistorico"), &E::historico, texto},
                                     });
    return c;
}

struct GravacaoExtrato::Estado {
    // Prepared from the work table's insert statement. GravacaoExtrato builds it only after
    // esvaziaExtrato, so the table exists when it is prepared.
    dados::Comando insere{dados::base(), ColunasExtrato().insere()};
};

namespace {
const QString kEsvaziaExtrato = dados::Sql(u"DELETE FROM {tabTmpExtrato}", ColunasExtrato());
const QString kEntradasExtrato = ColunasExtrato().seleciona(
    dados::Sql(u"ORDER BY {textrDataEfetiva}, {sextrNossoNumero}, {sextrDebCred}", ColunasExtrato()));

// The work table, created as declared when the base does not have it yet, and emptied.
void esvaziaExtrato()
{
    const std::optional<QStringList> tabelas = dados::tabelas(dados::base());
    // If the table list cannot be read (nullopt), the table is created instead of emptied.
    if (tabelas && tabelas->contains(ColunasExtrato().tabela(), Qt::CaseInsensitive))
        dados::exec(dados::base(), kEsvaziaExtrato);
    else
        dados::CriaTabela(dados::base(), ColunasExtrato());
}
} // namespace

GravacaoExtrato::GravacaoExtrato()
{
    // Emptying or creating the table must come before the Estado, whose insert is prepared against
    // that table.
    esvaziaExtrato();
    m_estado = new Estado;
}
GravacaoExtrato::~GravacaoExtrato() { delete m_estado; }

void GravacaoExtrato::inclui(const EntradaExtrato &e)
{
    EntradaExtrato l = e;
    // Each text is cut to its width, then padded on the right with blanks. A bcoAgen of "001/1234"
    // gains 4 blanks to reach 12, and a 25-character nosso número keeps only its first 20.
    l.bcoAgen = largura(e.bcoAgen, 12);
    l.nossoNumero = largura(e.nossoNumero, 20);
    l.canalForma = largura(e.canalForma, 25);
    l.forma = largura(e.forma, 2);
    l.flot = largura(e.flot, 2);
    l.historico = largura(e.historico, 20);
    m_estado->insere.executa(ColunasExtrato().valores(l));
}

QList<EntradaExtrato> EntradasExtrato()
{
    // Rows come back sorted by effective date, then nosso número, then debit or credit.
    QSqlQuery q = dados::exec(dados::base(), kEntradasExtrato);
    return ColunasExtrato().todas(q);
}

} // namespace praxo::retorno
