/*
 * Declares the columns of the titles table once and builds every statement on titles from them,
 * with placeholders in braces standing for table and column names. RepositorioTitulos reads,
 * counts, writes and deletes title rows, and keeps its prepared statements and engine commands in
 * members, each made on first use and reused afterwards. The printing, number-change and
 * confirmation writes carry the title as the caller read it in their WHERE clause, so a row
 * changed since that reading is left untouched and the call returns false. A normalisation pass
 * rewrites nossos números still outside a stored form, and a batch delete removes payers that
 * nothing refers to.
 */
#include "titulos/RepositorioTitulos.h"

#include "modelos/ModelosBoleto.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Texto.h"
#include "dados/Colunas.h"
#include "dados/PercorreLinhas.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "titulos/NossoNumero.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <vector>

namespace praxo::titulos {

// The columns of tabTitulos, declared once, in the order of the table: every
// list, statement and reading of a title row comes from here.
const dados::Colunas<Titulo> &ColunasTitulo()
{
    using T = Titulo;
    // The numeric columns whose Null the program tells apart: Null or a blank
    // text reads as none.
    const auto opcional = [](std::optional<int> T::*m) {
        // Write side: dados::grava on the optional. Read side: Null or a blank or spaces-only text
        // gives nullopt, anything else goes through QVariant::toInt, so " " reads as none and "2"
        // as 2.
        return dados::Coluna<T>::Conversao{[m](const T &t) { return dados::grava(t.*m); },
                                           [m](T &t, const QVariant &v) {
                                               t.*m = (v.isNull() || v.toString().trimmed().isEmpty())
                                                          ? std::nullopt
                                                          : std::optional<int>(v.toInt());
                                           }};
    };
    // Declared SQL types of the columns; simNao is used for the flag columns, which then hold 0
    // unless a value is written.
    const QString texto = QStringLiteral("TEXT"), real = QStringLiteral("REAL"), inteiro = QStringLiteral("INTEGER"),
                  simNao = QStringLiteral("INTEGER DEFAULT 0");
    // The versions that added columns, and what an older base's titles take
    // with them: the delivery form none and the carteira 1; the printing state
    // from the printed mark (a printed title counts as sent to the bank).
    const dados::Desde v1{1}, v2{2};
    // Added in version 1; on an older base the UPDATE gives every existing title delivery form 0
    // and carteira 1.
    const dados::Desde tpFEnt{1, QStringLiteral("UPDATE {tabTitulos} SET {yTituTpFEnt} = 0, {ytituTpCart} = 1")};
    // Added in version 1; an older base's printed titles (btituFlagImp not 0 or Null) get printing
    // state 4 and the return flag 1, all others 0 and 0.
    const dados::Desde impressao{
        1, QStringLiteral("UPDATE {tabTitulos} SET {ytituImpressao} = CASE WHEN coalesce({btituFlagImp},0) <> 0 "
                          "THEN 4 ELSE 0 END, {btituFlagRet} = CASE WHEN coalesce({btituFlagImp},0) <> 0 THEN 1 "
                          "ELSE 0 END")};
    // Function-local static, built on the first call: table name, then each column as name, member
    // or accessor of Titulo, declared type and, for later columns, the version that adds it; the
    // last argument is the primary key clause.
    static const dados::Colunas<T> c(QStringLiteral("tabTitulos"), {
        {QStringLiteral("lcedeSeqCedente"), &T::seqCedente, QStringLiteral("INTEGER NOT NULL")},
        {QStringLiteral("stituNumDoc"), &T::seuNumero, QStringLiteral("TEXT COLLATE RTRIM NOT NULL")},
        {QStringLiteral("ssacaCodSacado"), &T::codSacado, QStringLiteral("TEXT COLLATE RTRIM")},
        {QStringLiteral("stituNossoNum"), &T::nossoNumero, texto},
        {QStringLiteral("stituEspecie"), &T::especie, texto},
        {QStringLiteral("stituMoeda"), &T::moeda, texto},
        {QStringLiteral("ttituDtDoc"), &T::dtDoc, texto},
        {QStringLiteral("ttituDtProc"), &T::dtProc, texto},
        {QStringLiteral("ttituDtVcto"), &T::dtVcto, texto},
        {QStringLiteral("itituOpcVcto"), opcional(&T::opcVcto), inteiro},
        {QStringLiteral("itituTotParc"), &T::totParcelas, inteiro},
        {QStringLiteral("dtituValDoc"), &T::valorDoc, real},
        {QStringLiteral("dtituQtdMoeda"), &T::qtdMoeda, real},
        {QStringLiteral("dtituValAbat"), &T::valorAbat, real},
        {QStringLiteral("dtituValDesc"), [](auto &t) -> auto & { return t.valorDesc[0];
}
, real
} // namespace praxo::titulos
, {QStringLiteral("ttituDtDesc"), [](auto &t) -> auto &{return t.dtDesc[0];
}
, texto
}
, {QStringLiteral("dtituValMulta"), &T::valorMulta, real}, {QStringLiteral("ttituDtMulta"), &T::dtMulta, texto},
    {QStringLiteral("dtituValJuros"), &T::valorJuros, real}, {QStringLiteral("dtituAcres"), &T::acrescimos, real},
    {QStringLiteral("btituAceite"), &T::aceite, simNao}, {QStringLiteral("btituProtDev"), &T::protesto, simNao},
    {QStringLiteral("ytituPzProtDev"), &T::pzProtDev, inteiro}, {QStringLiteral("btituTpAval"), &T::tpAval, simNao},
    {QStringLiteral("stituNomeAval"), &T::nomeAval, texto},
    {QStringLiteral("stituCPFCNPJAval"), &T::cpfCnpjAval, texto},
    {QStringLiteral("btituTpBloq"), &T::boletoUnico, simNao},
    {QStringLiteral("stituMensRec"), dados::Coluna<T>::SoNaTabela{texto}}, // kept by the table, read by no one
    {QStringLiteral("stituMensRec1"), [](auto &t) -> auto &{return t.mensRec[0];
}
, texto
}
, {QStringLiteral("stituMensRec2"), [](auto &t) -> auto &{return t.mensRec[1];
}
, texto
}
, {QStringLiteral("stituMensRec3"), [](auto &t) -> auto &{return t.mensRec[2];
}
, texto
}
, {QStringLiteral("stituMensRec4"), [](auto &t) -> auto &{return t.mensRec[3];
}
, texto
}
, {QStringLiteral("stituFicComp1"), [](auto &t) -> auto &{return t.fichaComp[0];
}
, texto
}
, {QStringLiteral("stituFicComp2"), [](auto &t) -> auto &{return t.fichaComp[1];
}
, texto
}
, {QStringLiteral("btituFlagImp"), &T::flagImp, simNao}, {QStringLiteral("btituFlagRem"), &T::flagRem, simNao},
    {QStringLiteral("btituFlagRet"), &T::flagRet, simNao}, {QStringLiteral("stituCodRem"), &T::codRem, texto},
    {QStringLiteral("stituCodRet"), &T::codRet, texto}, {QStringLiteral("stituNumRem"), &T::numRem, texto},
    {QStringLiteral("ttituDtOco"), &T::dtOco, texto}, {QStringLiteral("ttituDtPgto"), &T::dtPgto, texto},
    {QStringLiteral("dtituValPgto"), &T::valorPgto, real}, {QStringLiteral("dtituValTarifa"), &T::valorTarifa, real},
    {QStringLiteral("dtituValAbaEf"), &T::valorAbatEf, real}, {QStringLiteral("dtituValAcrEf"), &T::valorAcrEf, real},
    {QStringLiteral("dtituValCredEf"), &T::valorCredEf, real},
    {QStringLiteral("dtituValDescEf"), &T::valorDescEf, real},
    {QStringLiteral("dtituValJurEf"), &T::valorJurosEf, real},
    {QStringLiteral("dtituValMulEf"), &T::valorMultaEf, real},
    {QStringLiteral("ytituTpCart"), opcional(&T::tpCart), inteiro}, {QStringLiteral("modelo"), &T::modelo, texto},
    {QStringLiteral("CanalPgto"), &T::canalPgto, texto}, {QStringLiteral("FormaPgto"), &T::formaPgto, texto},
    {QStringLiteral("FloatPgto"), &T::floatPgto, texto},
    {QStringLiteral("yTituTpFEnt"), opcional(&T::tpFEnt), inteiro, tpFEnt},
    {QStringLiteral("ttituDtDesc2"), [](auto &t) -> auto &{return t.dtDesc[1];
}
, texto, v1
}
, {QStringLiteral("ttituDtDesc3"), [](auto &t) -> auto &{return t.dtDesc[2];
}
, texto, v1
}
, {QStringLiteral("dtituValDesc2"), [](auto &t) -> auto &{return t.valorDesc[1];
}
, real, v1
}
, {QStringLiteral("dtituValDesc3"), [](auto &t) -> auto &{return t.valorDesc[2];
}
, real, v1
}
, {QStringLiteral("dTituValIof"), &T::valorIof, real, v1},
    {QStringLiteral("ytituImpressao"), &T::impressao, inteiro, impressao},
    {QStringLiteral("btituMovimenta"), &T::movimenta, inteiro, v1},
    {QStringLiteral("DtCredEf"), &T::dtCredEf, texto, v2}, {QStringLiteral("DtTariEf"), &T::dtTariEf, texto, v2},
}, QStringLiteral("PRIMARY KEY (lcedeSeqCedente, stituNumDoc)"));
return c;
}

namespace {

QSqlDatabase banco() { return dados::base(); }

// The columns that only the remittance, the return and the manual movements
// write: never those of an entry writer (Colunas::Cadastro).
const QStringList kForaDoCadastro = {
    QStringLiteral("btituFlagRem"),   QStringLiteral("btituFlagRet"),   QStringLiteral("stituNumRem"),
    QStringLiteral("ttituDtOco"),     QStringLiteral("ttituDtPgto"),    QStringLiteral("dtituValPgto"),
    QStringLiteral("dtituValTarifa"), QStringLiteral("dtituValAbaEf"),  QStringLiteral("dtituValAcrEf"),
    QStringLiteral("dtituValCredEf"), QStringLiteral("dtituValDescEf"), QStringLiteral("dtituValJurEf"),
    QStringLiteral("dtituValMulEf"),  QStringLiteral("CanalPgto"),      QStringLiteral("FormaPgto"),
    QStringLiteral("FloatPgto"),      QStringLiteral("dTituValIof"),    QStringLiteral("btituMovimenta"),
    QStringLiteral("DtCredEf"),       QStringLiteral("DtTariEf"),
};
// Namespace-scope constants here call ColunasTitulo(), whose static is built by whichever of them
// runs first, so they do not depend on each other's order.
const QString kSeuNumero = ColunasTitulo().nome(u"stituNumDoc");
// The primary key, left out of the SET list of an UPDATE because it goes in the WHERE.
const QStringList kChave = {ColunasTitulo().nome(u"lcedeSeqCedente"), kSeuNumero};

// A statement, or a piece of one, on the titles.
QString comando(QStringView modelo) { return dados::Sql(modelo, ColunasTitulo()); }

// One title, by its key.
const QString kDaChave = comando(u"WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?");
// Existence of one title by its key; HaLinha only asks whether a row comes back.
const QString kExisteTitulo = comando(u"SELECT 1 FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?");
const QString kContaDoCedente = comando(u"SELECT count(*) AS linhas FROM {tabTitulos} WHERE {lcedeSeqCedente} = ?");
const QString kContaTodos = comando(u"SELECT count(*) AS linhas FROM {tabTitulos}");
const QString kDoCedente = comando(u"WHERE {lcedeSeqCedente} = ?");
// IS NOT rather than <>: binding a Null as the third value leaves no title out (every stored seu
// número IS NOT Null), while <> Null would match nothing.
const QString kNossoNumeroEmUso = comando(u"SELECT 1 FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? "
                                          u"AND {stituNossoNum} = ? AND {stituNumDoc} IS NOT ? LIMIT 1");
// The title row only; model rows under the same key are deleted separately by the callers.
const QString kExclui = comando(u"DELETE FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?");
// A title's nosso número written.
const QString kNovoNossoNumero =
    comando(u"UPDATE {tabTitulos} SET {stituNossoNum} = ? WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?");
// Any title of the payer at all, whatever its state.
const QString kDoSacado =
    comando(u"SELECT 1 FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ? LIMIT 1");

// The columns a write carries, with the key first or without it.
const dados::Colunas<Titulo>::Escolha &escolhidas(Colunas quais, bool chave)
{
    // Each choice is all columns minus a list; `menos` drops the named columns and `escolha` gives
    // their names and a way to turn a Titulo into values in that order.
    const auto sem = [](const QStringList &fora) { return ColunasTitulo().escolha(ColunasTitulo().menos(fora)); };
    // Four static choices, made on the first call: with or without the remittance and return
    // columns, each with or without the key.
    static const auto todas = sem({}), cadastro = sem(kForaDoCadastro);
    static const auto todasSemChave = sem(kChave), cadastroSemChave = sem(kForaDoCadastro + kChave);
    // Without the key for regrava, where the key values are appended after the SET values for the
    // WHERE.
    if (quais == Colunas::Todas)
        return chave ? todas : todasSemChave;
    return chave ? cadastro : cadastroSemChave;
}

// True when the statement returns at least one row; finish() releases the result so the same
// prepared statement can be executed again.
bool HaLinha(dados::Preparada &p, const QVariantList &valores)
{
    QSqlQuery &q = p.executa(valores);
    const bool ha = q.next();
    q.finish();
    return ha;
}

// The titles of a payer still in the portfolio (the payer window's "Carteira").
const QString kEmCarteira = comando(u"{lcedeSeqCedente} = ? AND {ssacaCodSacado} = ? "
                                    u"AND {stituCodRet} NOT IN ('06', '09', '03', '25', '  ')");
// The portfolio condition reused with LIMIT 1, so only the first match is read.
const QString kDoSacadoEmCarteira =
    comando(u"SELECT 1 FROM {tabTitulos} WHERE ") + kEmCarteira + QStringLiteral(" LIMIT 1");
// Titles with a due date come first (the comparison is 0 for them, 1 for none), then by the date
// text, then by seu número.
const QString kEmCarteiraPorVencimento =
    QStringLiteral("WHERE ") + kEmCarteira +
    comando(u" ORDER BY IFNULL({ttituDtVcto}, '') = '', {ttituDtVcto}, {stituNumDoc}");
// Their columns the position of the payer shows: its lines and totals.
const QString kPosicaoEmCarteira =
    comando(u"SELECT {stituNumDoc}, {stituNossoNum}, {ytituTpCart}, {yTituTpFEnt}, {dtituValDoc}, {ttituDtVcto} "
            u"FROM {tabTitulos} ") +
    kEmCarteiraPorVencimento;

// Paid or written off on or before a day (the purge of old titles).
const QString kQuitadosAte = comando(u"{lcedeSeqCedente} = ? AND {stituCodRet} IN ('06', '09') "
                                     u"AND {ttituDtOco} > '' AND {ttituDtOco} <= ?");
// Dates are compared as text, so the bound limit must be in the same ISO form (dados::dataIso) as
// ttituDtOco; the limit day itself is included and an empty date never qualifies.
const QString kContaQuitadosAte = comando(u"SELECT COUNT(*) AS linhas FROM {tabTitulos} WHERE ") + kQuitadosAte;
// A tail for RepositorioModelos::excluiDosTitulos: its seu-número comparison becomes this IN over
// the paid titles of the cedente.
const QString kSeuNumerosQuitadosAte =
    comando(u"IN (SELECT {stituNumDoc} FROM {tabTitulos} WHERE ") + kQuitadosAte + u')';
// Same condition as the count, so the delete removes exactly the rows contaQuitadosAte counts for
// the same cedente and limit.
const QString kExcluiQuitadosAte = comando(u"DELETE FROM {tabTitulos} WHERE ") + kQuitadosAte;

// The titles whose remittance number, without blanks and leading zeros, is the key.
const QString kDaRemessa = comando(u"ltrim(trim({stituNumRem}), '0') = ?");
// A remittance holding at least one title whose trimmed return code is '06' or '09'.
const QString kRemessaTemQuitados = comando(u"SELECT 1 FROM {tabTitulos} WHERE ") + kDaRemessa +
                                    comando(u" AND (trim({stituCodRet}) = '06' OR trim({stituCodRet}) = '09') LIMIT 1");
// A remittance holding at least one title with the return flag set.
const QString kRemessaTemAbertos =
    comando(u"SELECT 1 FROM {tabTitulos} WHERE ") + kDaRemessa + comando(u" AND {btituFlagRet} <> 0 LIMIT 1");
// Joins the payer table on cedente and payer code, so a title whose payer row is missing does not
// count; the rest asks for unprinted titles with btituTpBloq set, carteira 2 and delivery form 0.
const QString kRegistradosAguardando =
    dados::Sql(u"SELECT 1 FROM {tabTitulos} t JOIN {tabSacado} s ON s.{lcedeSeqCedente} = t.{lcedeSeqCedente} "
               u"AND s.{ssacaCodSacado} = t.{ssacaCodSacado} WHERE t.{lcedeSeqCedente} = ? AND t.{btituFlagImp} = 0 "
               u"AND t.{btituTpBloq} <> 0 AND t.{ytituTpCart} = 2 AND t.{yTituTpFEnt} = 0 LIMIT 1",
               ColunasTitulo(), sacados::ColunasSacado());

// Keys of m_preparadas. preparada() uses the SQL text only the first time an id is seen, so each
// id must always be passed with the same statement.
enum Id {
    kLe,
    kExiste,
    kNossoEmUso,
    kSacado,
    kSacadoCarteira,
    kRegravaCadastro,
    kRegravaTodas,
    kImpressoAntigo,
    kImpressoRegistrado,
    kImpressoSemRegistro,
    kGravaNossoNumero,
    kTrocaNossoNumero,
    kConfirmaRegistrado,
    kConfirmaSemRegistro,
    kDesfazImpressao,
};

} // namespace

// Compares the trimmed return code, so "06 " counts like "06".
bool Titulo::quitado() const
{
    const QString c = codRet.trimmed();
    return c == kCodRetLiquidado || c == kCodRetBaixado;
}

// True when the trimmed number has any character other than '0': "" and "000" give false, "0012"
// gives true.
bool Titulo::temNossoNumero() const
{
    const QString t = nossoNumero.trimmed();
    for (QChar c : t)
        if (c != u'0')
            return true;
    return false;
}

// More than 15 characters once trimmed, the same length test marcaImpresso applies to the new
// number.
bool Titulo::nossoNumeroAntigo() const { return nossoNumero.trimmed().size() > 15; }

// Table names of every boleto model table, gathered once on the first call and kept for the life
// of the program.
const QStringList &TabelasModeloEspecial()
{
    static const QStringList t = [] {
        QStringList nomes;
        for (const modelos::TabelaModelo *tabela : modelos::TabelasModelo())
            nomes << tabela->tabela();
        return nomes;
    }();
    return t;
}

RepositorioTitulos::RepositorioTitulos() = default;
RepositorioTitulos::~RepositorioTitulos() = default;

// Creates the prepared statement on the first request for an id; later calls return the same one
// and ignore `sql`.
dados::Preparada &RepositorioTitulos::preparada(int id, const QString &sql)
{
    auto &p = m_preparadas[id];
    if (!p)
        p = std::make_unique<dados::Preparada>(banco(), sql);
    return *p;
}

// Every column in table order, each prefixed with the alias and a dot when one is given: alias "t"
// gives "t.lcedeSeqCedente, t.stituNumDoc, …".
QString RepositorioTitulos::colunasSelect(const QString &alias)
{
    QStringList nomes = ColunasTitulo().nomes();
    if (!alias.isEmpty())
        for (QString &n : nomes)
            n.prepend(alias + u'.');
    return nomes.join(QStringLiteral(", "));
}

// Builds a reader for this record's columns on each call, then reads the one row.
Titulo RepositorioTitulos::deRegistro(const QSqlRecord &r) { return ColunasTitulo().leitor(r).le(r); }

// nullopt when no title has this key; the result is finished before returning so the cached
// statement can run again.
std::optional<Titulo> RepositorioTitulos::le(SeqCedente seq, const QString &seuNumero)
{
    QSqlQuery &q = preparada(kLe, ColunasTitulo().seleciona(kDaChave)).executa({dados::grava(seq), seuNumero});
    const std::optional<Titulo> t = ColunasTitulo().primeira(q);
    q.finish();
    return t;
}

bool RepositorioTitulos::existe(SeqCedente seq, const QString &seuNumero)
{
    return HaLinha(preparada(kExiste, kExisteTitulo), {dados::grava(seq), seuNumero});
}

// Counts the cedente's titles when one is given, every title otherwise.
qint64 RepositorioTitulos::conta(std::optional<SeqCedente> seq)
{
    return seq ? dados::valor(banco(), kContaDoCedente, QStringLiteral("linhas"), {dados::grava(*seq)}).toLongLong()
               : dados::valor(banco(), kContaTodos, QStringLiteral("linhas")).toLongLong();
}

// A fresh command per call, rows in rowid order; `visita` returning false stops the walk and the
// remaining rows are not read.
void RepositorioTitulos::percorre(std::optional<SeqCedente> seq, const std::function<bool(const Titulo &)> &visita)
{
    dados::Comando c(banco(),
                     ColunasTitulo().seleciona((seq ? kDoCedente : QString()) + QStringLiteral(" ORDER BY rowid")));
    c.executa(seq ? QVariantList{dados::grava(*seq)} : QVariantList{});
    const auto leitor = ColunasTitulo().leitor(c);
    while (c.proxima())
        if (!visita(leitor.le(c)))
            return;
}

// Same lookup as nossoNumeroEmUso with no title left out.
bool RepositorioTitulos::existeNossoNumero(SeqCedente seq, const QString &nossoNumero)
{
    return nossoNumeroEmUso(seq, nossoNumero);
}

bool RepositorioTitulos::nossoNumeroEmUso(SeqCedente seq, const QString &nossoNumero, const QString &exceto)
{
    // With no title left out, the seu número compared is one no title can have
    // (NULL equals nothing).
    const QVariant fora = exceto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(exceto);
    // Binds seq, the number and the excluded seu número in the order of the three placeholders.
    return HaLinha(preparada(kNossoEmUso, kNossoNumeroEmUso), {dados::grava(seq), nossoNumero, fora});
}

bool RepositorioTitulos::sacadoTemTitulos(SeqCedente seq, const QString &codSacado)
{
    return HaLinha(preparada(kSacado, kDoSacado), {dados::grava(seq), codSacado});
}

bool RepositorioTitulos::sacadoTemTitulosEmCarteira(SeqCedente seq, const QString &codSacado)
{
    return HaLinha(preparada(kSacadoCarteira, kDoSacadoEmCarteira), {dados::grava(seq), codSacado});
}

// All matching rows are read into the list at once, ordered as in kEmCarteiraPorVencimento.
QList<Titulo> RepositorioTitulos::titulosEmCarteira(SeqCedente seq, const QString &codSacado)
{
    QSqlQuery q =
        dados::exec(banco(), ColunasTitulo().seleciona(kEmCarteiraPorVencimento), {dados::grava(seq), codSacado});
    return ColunasTitulo().todas(q);
}

qsizetype RepositorioTitulos::percorrePosicaoEmCarteira(SeqCedente seq, const QString &codSacado,
                                                        const std::function<void(const Titulo &)> &titulo)
{
    return dados::PercorreLinhas(banco(), ColunasTitulo(), kPosicaoEmCarteira, {dados::grava(seq), codSacado}, titulo);
}

// Titles paid or written off with an occurrence date up to and including `limite`.
qint64 RepositorioTitulos::contaQuitadosAte(SeqCedente seq, const QDate &limite)
{
    return dados::valor(banco(), kContaQuitadosAte, QStringLiteral("linhas"),
                        {dados::grava(seq), dados::dataIso(limite)})
        .toLongLong();
}

// One transaction: the model rows go first because their subquery reads the paid titles from
// tabTitulos, which must still be there; then the titles, and the count of titles deleted is
// returned.
qint64 RepositorioTitulos::excluiQuitadosAte(SeqCedente seq, const QDate &limite)
{
    const QSqlDatabase b = banco();
    const QVariantList valores{dados::grava(seq), dados::dataIso(limite)};
    dados::Transacao t(b);
    // The seq for excluiDosTitulos' own cedente comparison, then the seq and limit of the IN
    // subquery.
    modelos::RepositorioModelos().excluiDosTitulos(kSeuNumerosQuitadosAte, QVariantList{dados::grava(seq)} + valores);
    QSqlQuery q = dados::exec(b, kExcluiQuitadosAte, valores);
    const qint64 excluidos = q.numRowsAffected();
    t.commit();
    return excluidos;
}

void RepositorioTitulos::insere(const Titulo &t, Colunas quais)
{
    // Run once per title of a run (series, carnês, imports): on the engine
    // itself (dados::Comando), its text built once.
    const auto &escolha = escolhidas(quais, true);
    // One cached command per column choice; its text is built from the chosen names on the first
    // insert only.
    auto &comando = quais == Colunas::Todas ? m_insereTodas : m_insereCadastro;
    if (!comando)
        comando = std::make_unique<dados::Comando>(banco(), ColunasTitulo().insere(escolha.nomes()));
    // The model repository is kept for the life of this object, so later inserts reuse it.
    if (!m_modelos)
        m_modelos = std::make_unique<modelos::RepositorioModelos>();
    // Nearly always none: one look, and the title alone is written.
    if (!m_modelos->temLinhasDoTitulo(t.seqCedente, t.seuNumero)) {
        comando->executa(escolha.valores(t));
        return;
    }
    // The title first: a title already there keeps its rows (the INSERT fails
    // and nothing is deleted).
    dados::Transacao transacao(banco());
    comando->executa(escolha.valores(t));
    // Removes model rows left under this key before the title existed; runs only after the insert
    // succeeded.
    m_modelos->excluiDosTitulos(QStringLiteral("= ?"), {dados::grava(t.seqCedente), t.seuNumero});
    transacao.commit();
}

// UPDATE of every chosen non-key column, with seq and seu número appended for the WHERE; false
// when no title has this key.
bool RepositorioTitulos::regrava(const Titulo &t, Colunas quais)
{
    const auto &escolha = escolhidas(quais, false);
    dados::Preparada &p = preparada(quais == Colunas::Todas ? kRegravaTodas : kRegravaCadastro,
                                    ColunasTitulo().altera(escolha.nomes(), kDaChave));
    p.executa(escolha.valores(t) << dados::grava(t.seqCedente) << t.seuNumero);
    return p.alteradas() > 0;
}

// The title row is deleted first; when none was there, the function returns before commit and no
// model rows are touched.
bool RepositorioTitulos::exclui(SeqCedente seq, const QString &seuNumero)
{
    const QSqlDatabase b = banco();
    dados::Transacao t(b);
    QSqlQuery q = dados::exec(b, kExclui, {dados::grava(seq), seuNumero});
    if (q.numRowsAffected() == 0)
        return false;
    modelos::RepositorioModelos().excluiDosTitulos(QStringLiteral("= ?"), {dados::grava(seq), seuNumero});
    t.commit();
    return true;
}

namespace {
// The title as `t` holds it: same nosso número (Null as "") and same printed state.
const QString kAindaIgual = comando(u" WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ? "
                                    u"AND IFNULL({stituNossoNum}, '') = ? AND (IFNULL({btituFlagImp}, 0) <> 0) = ?");
// Values for kAindaIgual in its order. A Null nosso número is sent as "" because IFNULL turns the
// stored Null into '', and comparing with a bound Null would never match.
QVariantList chaveIgual(const Titulo &t)
{
    return {dados::grava(t.seqCedente), t.seuNumero, t.nossoNumero.isNull() ? QStringLiteral("") : t.nossoNumero,
            t.flagImp ? 1 : 0};
}
// ... and also the same remittance flags, issuer digit, remittance number and
// state, and the same carteira as far as registration goes (Null or blank:
// without registration).
const QString kComoLido =
    kAindaIgual + comando(u" AND (IFNULL({btituFlagRem}, 0) <> 0) = ? AND (IFNULL({btituFlagRet}, 0) <> 0) = ? "
                          u"AND IFNULL({ytituImpressao}, 0) = ? AND IFNULL({stituNumRem}, '') = ? "
                          u"AND IFNULL({stituCodRet}, '') = ? "
                          u"AND (IFNULL(CAST(NULLIF(trim({ytituTpCart}), '') AS INTEGER), 1) = 1) = ?");
// The printing's marks, each on a title still as read.
const QString kImpressoAntigoSql =
    comando(u"UPDATE {tabTitulos} SET {btituFlagImp} = 1, {stituNossoNum} = ?") + kAindaIgual;
// For a registered carteira: printed state 4 as well as the printed mark and the new number.
const QString kImpressoRegistradoSql =
    comando(u"UPDATE {tabTitulos} SET {ytituImpressao} = 4, {btituFlagImp} = 1, {stituNossoNum} = ?") + kAindaIgual;
// Without registration the title also counts as sent to the bank: remittance flag 0, return flag
// 1.
const QString kImpressoSemRegistroSql = comando(u"UPDATE {tabTitulos} SET {btituFlagRem} = 0, {btituFlagRet} = 1, "
                                                u"{ytituImpressao} = 4, {btituFlagImp} = 1, {stituNossoNum} = ?") +
                                        kAindaIgual;
// Only the number changes, and only on a title whose number and printed mark are still those of
// `t`.
const QString kTrocaNossoNumeroSql = comando(u"UPDATE {tabTitulos} SET {stituNossoNum} = ?") + kAindaIgual;
// Like kImpressoSemRegistroSql, but checked against every value kComoLido compares.
const QString kConfirmaSemRegistroSql = comando(u"UPDATE {tabTitulos} SET {stituNossoNum} = ?, {btituFlagRem} = 0, "
                                                u"{btituFlagRet} = 1, {ytituImpressao} = 4, {btituFlagImp} = 1") +
                                        kComoLido;
const QString kConfirmaRegistradoSql =
    comando(u"UPDATE {tabTitulos} SET {stituNossoNum} = ?, {ytituImpressao} = 4, {btituFlagImp} = 1") + kComoLido;
// Puts back a single blank as the number (temNossoNumero then gives false) and clears the printed
// mark.
const QString kDesfazImpressaoSql =
    comando(u"UPDATE {tabTitulos} SET {stituNossoNum} = ' ', {btituFlagImp} = 0") + kComoLido;
// The remittance's marks: one title (%1: its nosso número's assignment, or nothing), or several (%1: their marks).
const QString kMarcaRemetido =
    comando(u"UPDATE {tabTitulos} SET {btituFlagRem} = 1, {btituFlagImp} = 1, "
            u"{ytituImpressao} = ?, %1{stituNumRem} = ? WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?");
// Goes into %1 of kMarcaRemetido, so its placeholder comes right after printing state and before
// stituNumRem, matching the value order in marcaRemetido.
const QString kNossoNumeroAtribuido = comando(u"{stituNossoNum} = ?, ");
// %1 is replaced by one placeholder per seu número.
const QString kMarcaRemetidos =
    comando(u"UPDATE {tabTitulos} SET {btituFlagRem} = 1, {btituFlagImp} = 1, {ytituImpressao} = ?, "
            u"{stituNumRem} = ? WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} IN (%1)");
// Frees every title of the remittance for a new one: remittance flag 0, remittance number a single
// blank, printed mark kept at 1.
const QString kLiberaDaRemessa =
    comando(u"UPDATE {tabTitulos} SET {btituFlagRem} = 0, {btituFlagImp} = 1, {stituNumRem} = ' ' WHERE ") + kDaRemessa;
// The ten values of kComoLido in order: kAindaIgual's four, the two flags, printing state,
// remittance number, return code (Null as ""), and 1 when the carteira is none or kSemRegistro, as
// the SQL treats Null or blank.
QVariantList chaveComoLido(const Titulo &t)
{
    const auto semNulo = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    return chaveIgual(t) << (t.flagRem ? 1 : 0) << (t.flagRet ? 1 : 0) << t.impressao << semNulo(t.numRem)
                         << semNulo(t.codRet) << (t.tpCart.value_or(kSemRegistro) == kSemRegistro ? 1 : 0);
}
} // namespace

// The statement is chosen by the new number and the carteira: more than 15 characters sets only
// the mark and the number; a registered carteira also sets state 4; otherwise the title is also
// marked as sent. True only when exactly one row still held `t`'s number and printed mark.
bool RepositorioTitulos::marcaImpresso(const Titulo &t, const QString &nossoNumero)
{
    dados::Preparada *p = nullptr;
    if (nossoNumero.trimmed().size() > 15)
        p = &preparada(kImpressoAntigo, kImpressoAntigoSql);
    else if (t.tpCart.value_or(kSemRegistro) != kSemRegistro)
        p = &preparada(kImpressoRegistrado, kImpressoRegistradoSql);
    else
        p = &preparada(kImpressoSemRegistro, kImpressoSemRegistroSql);
    p->executa(QVariantList{nossoNumero} + chaveIgual(t));
    return p->alteradas() == 1;
}

// False when the title's number or printed mark changed since `t` was read, or when no title has
// that key.
bool RepositorioTitulos::trocaNossoNumero(const Titulo &t, const QString &novo)
{
    dados::Preparada &p = preparada(kTrocaNossoNumero, kTrocaNossoNumeroSql);
    p.executa(QVariantList{novo} + chaveIgual(t));
    return p.alteradas() == 1;
}

// Built once; QString::arg fills every %1 with the alias prefix, so "t" gives "t.btituFlagRem = 0
// AND t.btituFlagRet = 0 …". A Null carteira counts as 0 and a Null return code as '', so neither
// alone keeps a title out.
QString RepositorioTitulos::condicaoRemessa(const QString &alias)
{
    // Made on the first call (the remittance's statements call it as the program starts).
    static const QString condicao =
        comando(u"%1{btituFlagRem} = 0 AND %1{btituFlagRet} = 0 AND %1{btituFlagImp} <> 0 "
                u"AND IFNULL(%1{ytituTpCart}, 0) <> 4 AND IFNULL(%1{stituCodRet}, '') NOT IN ('06', '09')");
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    return condicao.arg(p);
}

bool RepositorioTitulos::registradosAguardandoImpressao(SeqCedente seq)
{
    return dados::existe(banco(), kRegistradosAguardando, {dados::grava(seq)});
}

// Two cached commands, with and without the number assignment; the values follow the placeholder
// order of each text.
bool RepositorioTitulos::marcaRemetido(SeqCedente seq, const QString &seuNumero, int impressao,
                                       const std::optional<QString> &nossoNumero, const QString &numRem)
{
    // Run once per title of a remittance: on the engine itself (dados::Comando).
    // A title whose nosso número stays leaves the index of the numbers alone.
    auto &comando = nossoNumero ? m_marcaRemetidoNumerado : m_marcaRemetido;
    if (!comando)
        comando = std::make_unique<dados::Comando>(banco(),
                                                   kMarcaRemetido.arg(nossoNumero ? kNossoNumeroAtribuido : QString()));
    if (nossoNumero)
        comando->executa({impressao, *nossoNumero, numRem, dados::grava(seq), seuNumero});
    else
        comando->executa({impressao, numRem, dados::grava(seq), seuNumero});
    return comando->alteradas() > 0;
}

// Writes the number by key alone, with no check of what the title held before, unlike
// trocaNossoNumero.
bool RepositorioTitulos::gravaNossoNumero(SeqCedente seq, const QString &seuNumero, const QString &nossoNumero)
{
    dados::Preparada &p = preparada(kGravaNossoNumero, kNovoNossoNumero);
    p.executa({nossoNumero, dados::grava(seq), seuNumero});
    return p.alteradas() == 1;
}

// The statement is chosen from the carteira of `lido`, and the row is written only when all ten
// values of chaveComoLido still match it.
bool RepositorioTitulos::confirmaImpressao(const Titulo &lido, const QString &nossoNumero)
{
    const bool semRegistro = lido.tpCart.value_or(kSemRegistro) == kSemRegistro;
    dados::Preparada &p = semRegistro ? preparada(kConfirmaSemRegistro, kConfirmaSemRegistroSql)
                                      : preparada(kConfirmaRegistrado, kConfirmaRegistradoSql);
    p.executa(QVariantList{nossoNumero} + chaveComoLido(lido));
    return p.alteradas() == 1;
}

// Writes only on a title still exactly as `lido` holds it; false otherwise.
bool RepositorioTitulos::desfazImpressao(const Titulo &lido)
{
    dados::Preparada &p = preparada(kDesfazImpressao, kDesfazImpressaoSql);
    p.executa(chaveComoLido(lido));
    return p.alteradas() == 1;
}

// An empty list returns 0 without running anything. Commands are cached by list size because the
// placeholder count differs: three seus números give "IN (?,?,?)". Returns the rows changed, so a
// seu número repeated in the list counts once.
int RepositorioTitulos::marcaRemetidos(SeqCedente seq, const QStringList &seuNumeros, int impressao,
                                       const QString &numRem)
{
    if (seuNumeros.isEmpty())
        return 0;
    auto &comando = m_marcaRemetidos[seuNumeros.size()];
    if (!comando)
        comando = std::make_unique<dados::Comando>(
            banco(), kMarcaRemetidos.arg(QStringList(seuNumeros.size(), QStringLiteral("?")).join(u',')));
    QVariantList valores{impressao, numRem, dados::grava(seq)};
    for (const QString &s : seuNumeros)
        valores << s;
    comando->executa(valores);
    return comando->alteradas();
}

bool RepositorioTitulos::remessaTemQuitados(const QString &chave)
{
    return dados::existe(banco(), kRemessaTemQuitados, {chave});
}

bool RepositorioTitulos::remessaTemAbertos(const QString &chave)
{
    return dados::existe(banco(), kRemessaTemAbertos, {chave});
}

int RepositorioTitulos::liberaTitulosDaRemessa(const QString &chave)
{
    // Returns how many titles were freed, 0 when none carries that key.
    return dados::exec(banco(), kLiberaDaRemessa, {chave}).numRowsAffected();
}

namespace {
// The titles whose nosso número is not in a stored form yet (15 digits, or 19
// characters), with their cedente's code.
const QString kFora = dados::Sql(
    u"SELECT t.{lcedeSeqCedente}, t.{stituNumDoc}, t.{stituNossoNum}, c.{scedeCodCedente} FROM {tabTitulos} t "
    u"LEFT JOIN {tabCedente} c ON c.{lcedeSeqCedente} = t.{lcedeSeqCedente} WHERE t.{stituNossoNum} IS NOT NULL AND "
    u"NOT (length(t.{stituNossoNum}) = 15 AND t.{stituNossoNum} NOT GLOB '*[^0-9]*') AND length(t.{stituNossoNum}) <> "
    u"19 "
    u"ORDER BY t.{lcedeSeqCedente}, t.{stituNumDoc}",
    ColunasTitulo(), cedentes::ColunasCedente());
// The titles of one nosso número, found through ixTituNossoNum: ordered by the
// seu número as an expression ("+"), which the primary key cannot give, the
// planner does not walk every title of the cedente in the key's order instead.
const QString kDonos = comando(u"SELECT {stituNumDoc} FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? AND "
                               u"{stituNossoNum} = ? ORDER BY +{stituNumDoc}");
// Read by name from each row of kFora, which carries the cedente's code next to the title columns.
const QString kCodCedente = cedentes::ColunasCedente().nome(u"scedeCodCedente");
} // namespace

// Reading is finished before any write, so the SELECT is never open while rows change. Rows with a
// stored form that differs are rewritten; rows whose number gives no stored form are reported as
// invalid; the rewritten numbers are then checked for titles sharing them.
NormalizacaoNossoNumero NormalizaNossosNumeros(const QSqlDatabase &base)
{
    NormalizacaoNossoNumero r;
    // Only the rows not yet in a stored form (15 digits, or 19 characters) are read.
    QSqlQuery q = dados::exec(base, kFora);
    const auto titulo = ColunasTitulo().leitor(q.record());
    struct Troca {
        SeqCedente seq;
        QString seuNumero, cedente, numero;
    };
    std::vector<Troca> trocas;
    while (q.next()) {
        const Titulo lido = titulo.le(q);
        const SeqCedente seq = lido.seqCedente;
        const QString seuNumero = lido.seuNumero;
        const QString guardado = lido.nossoNumero;
        const QVariant codigo = q.value(kCodCedente);
        // The LEFT JOIN gives Null when the cedente row is missing; the report then names the
        // cedente by its sequence number.
        const QString cedente = codigo.isNull() ? QString::number(seq.valor()) : dados::texto(codigo).trimmed();
        if (EmBranco(guardado) || SoZeros(guardado.trimmed()))
            continue; // not given yet
        // An empty result means the number has no stored form: reported, not rewritten. A result
        // equal to what is stored needs no write.
        const QString armazenado = NossoNumeroArmazenado(guardado);
        if (armazenado.isEmpty())
            r.invalidos.append({cedente, guardado, {seuNumero.trimmed()}});
        else if (armazenado != guardado)
            trocas.push_back({seq, seuNumero, cedente, armazenado});
    }
    q.finish();
    dados::Preparada grava(base, kNovoNossoNumero);
    for (const Troca &t : trocas)
        grava.executa({t.numero, dados::grava(t.seq), t.seuNumero});
    // Counts the rewrites, not the rows read.
    r.alterados = int(trocas.size());
    dados::Preparada donos(base, kDonos);
    // Each (cedente, number) pair is looked up once even when several titles were rewritten to the
    // same number.
    QSet<std::pair<SeqCedente, QString>> vistos;
    for (const Troca &t : trocas) {
        if (vistos.contains({t.seq, t.numero}))
            continue;
        vistos.insert({t.seq, t.numero});
        QSqlQuery &d = donos.executa({dados::grava(t.seq), t.numero});
        QStringList seus;
        while (d.next())
            seus << dados::texto(d.value(kSeuNumero)).trimmed();
        d.finish();
        // Only numbers held by two or more titles are reported, with every seu número holding
        // them.
        if (seus.size() > 1)
            r.repetidos.append({t.cedente, t.numero, seus});
    }
    return r;
}

// ---- payers free to delete --------------------------------------------------------------

namespace {
// Deletes the payer only when the cedente has no title for it and no row in tabCompBcoSacados with
// the remittance flag 0 or Null; codes there are compared trimmed. The seq and code are bound
// three times.
const QString kExcluiSacadoLivre =
    dados::Sql(u"DELETE FROM {tabSacado} WHERE {lcedeSeqCedente} = ? AND {ssacaCodSacado} = ? "
               u"AND NOT EXISTS (SELECT 1 FROM {tabTitulos} WHERE {tabTitulos}.{lcedeSeqCedente} = ? "
               u"AND {tabTitulos}.{ssacaCodSacado} = ?) "
               u"AND NOT EXISTS (SELECT 1 FROM {tabCompBcoSacados} c WHERE c.{lcedeSeqCedente} = ? "
               u"AND trim(c.{ssacaCodSacado}) = trim(?) AND coalesce(c.{bcompFlagRem}, 0) = 0)",
               sacados::ColunasSacado(), ColunasTitulo(), solicitacoes::ColunasMembro());
} // namespace

// One transaction over the whole list; returns the positions in `codigos` of the payers deleted:
// ["A","B","C"] with B holding a title gives [0, 2]. A failed prepare or execute goes to
// dados::lancaErro before commit.
QList<int> ExcluiSacadosLivres(SeqCedente seq, const QStringList &codigos)
{
    const QSqlDatabase b = dados::base();
    dados::Transacao t(b);
    QSqlQuery q(b);
    if (!q.prepare(kExcluiSacadoLivre))
        dados::lancaErro(q.lastError());
    QList<int> excluidos;
    for (int i = 0; i < codigos.size(); ++i) {
        q.bindValue(0, dados::grava(seq));
        q.bindValue(1, codigos.at(i));
        q.bindValue(2, dados::grava(seq));
        q.bindValue(3, codigos.at(i));
        q.bindValue(4, dados::grava(seq));
        q.bindValue(5, codigos.at(i));
        if (!q.exec())
            dados::lancaErro(q.lastError());
        // No row affected means the payer was still referred to, or no payer has that code.
        if (q.numRowsAffected() > 0)
            excluidos << i;
    }
    t.commit();
    return excluidos;
}

} // namespace praxo::titulos
