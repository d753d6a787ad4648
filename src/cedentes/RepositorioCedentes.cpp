/*
 * Builds every statement on tabCedente and tabParCedente from two column declarations, which also
 * map rows to Cedente and ParametrosCedente. The statement texts are assembled once, when the
 * namespace-scope constants are initialized, by resolving {name} placeholders against those
 * declarations. The public functions bind values, run the statements on the main database and
 * report each write through AvisaGravacao. GravacaoArquivo prepares the import's statements on
 * first use and caches the code-to-number map and the set of cedentes with a parameter row,
 * updating both as it writes. The four counters change only through a compare-and-set UPDATE that
 * succeeds when exactly one row still holds the expected value.
 */
#include "cedentes/RepositorioCedentes.h"

#include "dados/Base.h"
#include "dados/Colunas.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace praxo::cedentes {

// The columns of tabCedente, declared once, in the order of the table: every
// list, statement and reading of a cedente row below, and the table itself
// (esquema/Esquema.cpp), come from here. Cedente numbers are never reused.
const dados::Colunas<Cedente> &ColunasCedente()
{
    // These locals are built on every call, but they are only read the first time, when the static
    // list below is constructed.
    const QString texto = QStringLiteral("TEXT"), simNao = QStringLiteral("INTEGER DEFAULT 0");
    // Shared marker for the columns that arrive with upgrade 1 and are given no filling statement,
    // unlike the two phone columns.
    const dados::Desde v1{1};
    // A function-local static, built on the first call: the namespace-scope statement constants
    // below reach it through this call, so it exists before they use it whatever the
    // initialization order.
    static const dados::Colunas<Cedente> c(
        QStringLiteral("tabCedente"),
        {
            {QStringLiteral("lcedeSeqCedente"), &Cedente::seq, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")},
            {QStringLiteral("scedeCodCedente"), &Cedente::codigo, QStringLiteral("TEXT COLLATE RTRIM")},
            {QStringLiteral("scedeCodPV"), &Cedente::pv, texto},
            {QStringLiteral("bcedeTipoPessoa"), &Cedente::pessoaFisica, simNao},
            {QStringLiteral("scedeCPFCNPJ"), &Cedente::cpfCnpj, texto},
            {QStringLiteral("scedeNome"), &Cedente::nome, texto},
            {QStringLiteral("scedeNomeFantasia"), &Cedente::nomeFantasia, texto},
            {QStringLiteral("scedeEmail"), &Cedente::email, texto},
            {QStringLiteral("bcedeCentralizador"), &Cedente::centralizador, simNao},
            {QStringLiteral("bcedeTipoAcesso"), &Cedente::tipoAcesso, simNao},
            {QStringLiteral("scedeApliVan"), &Cedente::apliVan, texto},
            // Added by the first upgrade: an older base's cedentes take the empty phone.
            {QStringLiteral("ICEDEDDD"), &Cedente::ddd, texto,
             dados::Desde{1, QStringLiteral("UPDATE {tabCedente} SET {ICEDEDDD} = '000'")}},
            {QStringLiteral("ICEDEFONE"), &Cedente::fone, texto,
             dados::Desde{1, QStringLiteral("UPDATE {tabCedente} SET {ICEDEFONE} = '0000000000'")}},
            {QStringLiteral("scedeEnd"), &Cedente::endereco, texto, v1},
            {QStringLiteral("scedeBairro"), &Cedente::bairro, texto, v1},
            {QStringLiteral("scedeCidade"), &Cedente::cidade, texto, v1},
            {QStringLiteral("scedeUF"), &Cedente::uf, texto, v1},
            {QStringLiteral("scedeCEP"), &Cedente::cep, texto, v1},
        });
    // The same object is returned on every call, so references to it stay valid for the whole run.
    return c;
}

// The columns of tabParCedente, declared once, in the order of the table.
const dados::Colunas<ParametrosCedente> &ColunasParametros()
{
    using P = ParametrosCedente;
    // The DEFAULT 0 types serve the original flags, counters and percentages; the upgrade-1
    // columns below use plain INTEGER and REAL with no default.
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER"),
                  zero = QStringLiteral("INTEGER DEFAULT 0"), realZero = QStringLiteral("REAL DEFAULT 0");
    const dados::Desde v1{1};
    // Array elements have no member pointer, so lambdas hand out desconto[i], diasDesconto[i],
    // mensRecibo[i] and mensFicha[i]. The index in each lambda decides the slot, e.g.
    // ypaceNDiasDesc2 reads into diasDesconto[1].
    static const dados::Colunas<P> c(QStringLiteral("tabParCedente"), {
        {QStringLiteral("lcedeSeqCedente"), &P::seq, QStringLiteral("INTEGER PRIMARY KEY")},
        {QStringLiteral("bpaceStatus"), &P::producao, zero},
        {QStringLiteral("lpaceUltNumRem"), &P::ultRemessa, zero},
        {QStringLiteral("lpaceUltNumRet"), &P::ultRetorno, zero},
        {QStringLiteral("spaceUltNossoNum"), &P::ultNossoNumero, texto},
        {QStringLiteral("spaceTpCob"), &P::tpCobranca, texto},
        {QStringLiteral("spaceEspTit"), &P::especie, texto},
        {QStringLiteral("bpaceTpEmi"), &P::emissaoCedente, zero},
        {QStringLiteral("ypaceTpSeuNum"), &P::tpSeuNumero, QStringLiteral("INTEGER DEFAULT 1")},
        {QStringLiteral("spaceUltSeuNum"), &P::ultSeuNumero, texto},
        {QStringLiteral("spaceCidade"), &P::cidade, texto},
        {QStringLiteral("spaceUF"), &P::uf, texto},
        {QStringLiteral("spaceTpMoeda"), &P::moeda, texto},
        {QStringLiteral("logotipo"), &P::logotipo, texto},
        {QStringLiteral("fpaceDesconto"), [](auto &p) -> auto & { return p.desconto[0];
}
, realZero
} // namespace praxo::cedentes
, {QStringLiteral("ypaceNDiasDesc"), [](auto &p) -> auto &{return p.diasDesconto[0];
}
, zero
}
, {QStringLiteral("fpacePorcJuros"), &P::juros, realZero}, {QStringLiteral("bpaceTPJuros"), &P::jurosBanco, zero},
    {QStringLiteral("fpaceMulta"), &P::multa, realZero}, {QStringLiteral("ypaceNDiasMulta"), &P::diasMulta, zero},
    {QStringLiteral("ypacePzRec"), &P::prazoDevolucao, zero},
    {QStringLiteral("spaceMensRecSac1"), [](auto &p) -> auto &{return p.mensRecibo[0];
}
, texto
}
, {QStringLiteral("spaceMensRecSac2"), [](auto &p) -> auto &{return p.mensRecibo[1];
}
, texto
}
, {QStringLiteral("spaceMensRecSac3"), [](auto &p) -> auto &{return p.mensRecibo[2];
}
, texto
}
, {QStringLiteral("spaceMensRecSac4"), [](auto &p) -> auto &{return p.mensRecibo[3];
}
, texto
}
, {QStringLiteral("spaceMensFicComp1"), [](auto &p) -> auto &{return p.mensFicha[0];
}
, texto
}
, {QStringLiteral("spaceMensFicComp2"), [](auto &p) -> auto &{return p.mensFicha[1];
}
, texto
}
, {QStringLiteral("bpaceMensVerso"), &P::mensVerso, zero}, {QStringLiteral("bpaceBcoSacados"), &P::bcoSacados, zero},
    {QStringLiteral("SpaceTpCart"), &P::modalidade, inteiro, v1},
    {QStringLiteral("BpaceProtDev"), &P::protesto, inteiro, v1},
    {QStringLiteral("SpacePzProt"), &P::prazoProtesto, inteiro, v1},
    {QStringLiteral("ypaceNDiasDesc2"), [](auto &p) -> auto &{return p.diasDesconto[1];
}
, inteiro, v1
}
, {QStringLiteral("ypaceNDiasDesc3"), [](auto &p) -> auto &{return p.diasDesconto[2];
}
, inteiro, v1
}
, {QStringLiteral("fpaceDesconto2"), [](auto &p) -> auto &{return p.desconto[1];
}
, QStringLiteral("REAL"), v1
}
, {QStringLiteral("fpaceDesconto3"), [](auto &p) -> auto &{return p.desconto[2];
}
, QStringLiteral("REAL"), v1
}
, {QStringLiteral("SpaceTpFEnt"), &P::entrega, inteiro, v1},
});
return c;
}

namespace {

// Most statements below run on this connection; only CodigoDoCedente takes the connection as an
// argument.
QSqlDatabase base() { return dados::base(); }

// Statements, or pieces of them, on the cedentes and on their parameter rows.
QString cedente(QStringView modelo) { return dados::Sql(modelo, ColunasCedente()); }
// Braced names resolve against the declared columns, e.g. {tabCedente} and {lcedeSeqCedente} in
// kDoNumero.
QString parametros(QStringView modelo) { return dados::Sql(modelo, ColunasParametros()); }

// The column names, looked up once, serve as keys to exclude columns from lists and to pick the
// single value a query returns.
const QString kSeq = ColunasCedente().nome(u"lcedeSeqCedente");
const QString kCodigo = ColunasCedente().nome(u"scedeCodCedente");
const QString kApliVan = ColunasCedente().nome(u"scedeApliVan");
// A WHERE tail, not a whole statement: UmCedente's select, AlteraCadastro's UPDATE and the
// import's altera all append it.
const QString kDoNumero = cedente(u"WHERE {lcedeSeqCedente} = ?");
// ORDER BY with LIMIT 1 makes a repeated code resolve to its lowest number.
const QString kDoCodigo = cedente(u"WHERE {scedeCodCedente} = ? ORDER BY {lcedeSeqCedente} LIMIT 1");
// Ordered by number like kDoCodigo, so a repeated code yields its lowest number first.
const QString kNumeroDoCodigo =
    cedente(u"SELECT {lcedeSeqCedente} FROM {tabCedente} WHERE {scedeCodCedente} = ? ORDER BY {lcedeSeqCedente}");
const QString kPorNumero = cedente(u"ORDER BY {lcedeSeqCedente}");
// DESC puts the cedentes marked as centralizer ahead of those marked 0; the cedentes within each
// group follow by code.
const QString kCentralizadorPrimeiro = cedente(u"ORDER BY {bcedeCentralizador} DESC, {scedeCodCedente}");
// Any nonzero mark counts here, while kCaminhoCentralizador reads only rows marked exactly 1.
const QString kCodigoCentralizador = cedente(u"SELECT {scedeCodCedente} FROM {tabCedente} "
                                             u"WHERE {bcedeCentralizador} <> 0 ORDER BY {lcedeSeqCedente}");
const QString kCodigoDoNumero = cedente(u"SELECT {scedeCodCedente} FROM {tabCedente} WHERE {lcedeSeqCedente} = ?");
// Only a mark of exactly 0 matches; a Null mark would not, since comparing Null yields no truth.
const QString kNaoCentralizador = cedente(u"SELECT 1 FROM {tabCedente} WHERE {bcedeCentralizador} = 0");
const QString kExisteCedente = cedente(u"SELECT 1 FROM {tabCedente} WHERE {lcedeSeqCedente} = ?");
const QString kCaminhoCentralizador = cedente(u"SELECT {scedeApliVan} FROM {tabCedente} WHERE {bcedeCentralizador} = 1 "
                                              u"ORDER BY {lcedeSeqCedente}");
// No WHERE: this clears the mark on every cedente and sets each program to one blank, before
// kPoeCentralizador marks the new one.
const QString kTiraCentralizador = cedente(u"UPDATE {tabCedente} SET {bcedeCentralizador} = 0, {scedeApliVan} = ' '");
const QString kPoeCentralizador =
    cedente(u"UPDATE {tabCedente} SET {bcedeCentralizador} = 1, {scedeApliVan} = ? WHERE {lcedeSeqCedente} = ?");
// Used by the import: unlike kTiraCentralizador it leaves every transmission program as it is.
const QString kZeraCentralizador = cedente(u"UPDATE {tabCedente} SET {bcedeCentralizador} = 0");
const QString kExcluiCedente = cedente(u"DELETE FROM {tabCedente} WHERE {lcedeSeqCedente} = ?");
// Read once per import to fill the code-to-number map.
const QString kCodigosENumeros =
    cedente(u"SELECT {scedeCodCedente}, {lcedeSeqCedente} FROM {tabCedente} ORDER BY {lcedeSeqCedente}");

const QString kParametrosDoNumero = parametros(u"WHERE {lcedeSeqCedente} = ?");
const QString kExistemParametros = parametros(u"SELECT 1 FROM {tabParCedente} WHERE {lcedeSeqCedente} = ?");
// Any nonzero status counts as production.
const QString kAlgumEmProducao = parametros(u"SELECT 1 FROM {tabParCedente} WHERE {bpaceStatus} <> 0");
const QString kExcluiParametros = parametros(u"DELETE FROM {tabParCedente} WHERE {lcedeSeqCedente} = ?");
// The numbers of all parameter rows, read once per import into comParametros.
const QString kComParametros = parametros(u"SELECT {lcedeSeqCedente} FROM {tabParCedente}");
// The import's update of an existing row: only the environment and the currency change.
const QString kAtualizaPar =
    parametros(u"UPDATE {tabParCedente} SET {bpaceStatus} = ?, {spaceTpMoeda} = ? WHERE {lcedeSeqCedente} = ?");
// A counter changed from the value expected (%1: the column, %2: its value when Null).
const QString kTroca =
    parametros(u"UPDATE {tabParCedente} SET %1 = ? WHERE {lcedeSeqCedente} = ? AND IFNULL(%1, %2) = ?");
// The counters, changed only from the value expected.
const QString kUltRemessa = ColunasParametros().nome(u"lpaceUltNumRem");
const QString kUltRetorno = ColunasParametros().nome(u"lpaceUltNumRet");
const QString kUltNossoNumero = ColunasParametros().nome(u"spaceUltNossoNum");
const QString kUltSeuNumero = ColunasParametros().nome(u"spaceUltSeuNum");
// No WHERE: every row switches, and both sequence numbers restart at 0, while the nosso número and
// seu número counters are left as they are.
const QString kTodosParaProducao =
    parametros(u"UPDATE {tabParCedente} SET {bpaceStatus} = 1, {lpaceUltNumRem} = 0, {lpaceUltNumRet} = 0");

// A cedente as the register and the import write it: every column but its number
// (given by the database).
const QStringList &CamposCedente()
{
    // Only the key is excluded, because the database assigns it and lastInsertId reports it.
    static const QStringList c = ColunasCedente().menos({kSeq});
    return c;
}

// Appends the WHERE tail to the full column select and binds the values in order; the first row
// read comes back as an optional.
std::optional<Cedente> UmCedente(const QString &onde, const QVariantList &valores)
{
    QSqlQuery q = dados::exec(base(), ColunasCedente().seleciona(onde), valores);
    return ColunasCedente().primeira(q);
}

QList<Cedente> CedentesEm(const QString &ordem)
{
    QSqlQuery q = dados::exec(base(), ColunasCedente().seleciona(ordem));
    return ColunasCedente().todas(q);
}

// The default kSemCedente tells listeners that rows of any cedente may have changed, as after
// moving the centralizer.
void Gravou(SeqCedente seq = kSemCedente) { AvisaGravacao(seq); }

} // namespace

// A function-local static: one notifier for the whole program, created on first use, so every
// listener connected to it hears every write.
AvisoGravacao &avisoGravacao()
{
    static AvisoGravacao aviso;
    return aviso;
}

void AvisaGravacao(SeqCedente seq) { emit avisoGravacao().gravou(seq); }

// ------------------------------------------------------------------------------------ cedentes

std::optional<Cedente> LeCedente(SeqCedente seq) { return UmCedente(kDoNumero, {dados::grava(seq)}); }

std::optional<Cedente> CedentePorCodigo(const QString &codigo) { return UmCedente(kDoCodigo, {codigo}); }

std::optional<SeqCedente> NumeroDoCodigo(const QString &codigo)
{
    // kSeq names the column whose value is returned.
    const QVariant v = dados::valor(base(), kNumeroDoCodigo, kSeq, {codigo});
    // An invalid QVariant means the query returned no row, so an unknown code yields nullopt.
    if (!v.isValid())
        return std::nullopt;
    return dados::seqCedente(v);
}

QList<Cedente> CedentesPorNumero() { return CedentesEm(kPorNumero); }

// dados::texto turns the missing row into "", as the header promises for a base without a
// centralizer.
QString CodigoCentralizador() { return dados::texto(dados::valor(base(), kCodigoCentralizador, kCodigo)); }

QString CodigoDoCedente(const QSqlDatabase &base, SeqCedente seq)
{
    return dados::texto(dados::valor(base, kCodigoDoNumero, kCodigo, {dados::grava(seq)}));
}

bool ExisteNaoCentralizador() { return dados::existe(base(), kNaoCentralizador); }

SeqCedente InsereCedente(const Cedente &c)
{
    // The number comes from lastInsertId after an AUTOINCREMENT key, so the numbers of deleted
    // cedentes are not handed out again.
    const SeqCedente seq = dados::seqCedente(
        dados::exec(base(), ColunasCedente().insere(CamposCedente()), ColunasCedente().valores(c, CamposCedente()))
            .lastInsertId());
    // Reached only after the INSERT succeeded; a throwing exec skips the notice.
    Gravou(seq);
    return seq;
}

void AlteraCadastro(const Cedente &c)
{
    // The centralizer mark stays.
    static const QStringList campos = ColunasCedente().menos({kSeq, ColunasCedente().nome(u"bcedeCentralizador")});
    // The values follow campos' order, and the number is bound last for kDoNumero's WHERE.
    dados::exec(base(), ColunasCedente().altera(campos, kDoNumero),
                ColunasCedente().valores(c, campos) << dados::grava(c.seq));
    Gravou(c.seq);
}

void ApagaCedente(SeqCedente seq)
{
    // The parameter row goes first, then the cedente, and both deletes share one transaction that
    // commits only after the notice.
    dados::Transacao t(base());
    dados::exec(base(), kExcluiParametros, {dados::grava(seq)});
    dados::exec(base(), kExcluiCedente, {dados::grava(seq)});
    Gravou(seq);
    t.commit();
}

// The whole move runs in one transaction, committed only when every step has run.
bool AlteraCentralizador(SeqCedente seq)
{
    dados::Transacao t(base());
    // Checked inside the transaction before anything is written; returning here skips the commit,
    // so nothing is changed.
    if (!dados::existe(base(), kExisteCedente, {dados::grava(seq)}))
        return false;
    // Read before kTiraCentralizador blanks every program. With no centralizer marked 1 the path
    // is "", and the new centralizer gets that.
    const QString caminho = dados::texto(dados::valor(base(), kCaminhoCentralizador, kApliVan));
    dados::exec(base(), kTiraCentralizador);
    // Runs after the blanket clear, so the new centralizer gets the saved program while every
    // other cedente keeps the one blank.
    dados::exec(base(), kPoeCentralizador, {caminho, dados::grava(seq)});
    Gravou();
    t.commit();
    return true;
}

// ------------------------------------------------------------------------------------ import

struct GravacaoArquivo::Comandos {
    // Each statement is prepared when Comandos is built, which is on the first call of comandos()
    // during an import.
    dados::Preparada zeraCentralizador{base(), kZeraCentralizador};
    // The same column list as InsereCedente, so imported rows fill every column but the number.
    dados::Preparada insere{base(), ColunasCedente().insere(CamposCedente())};
    // The file's columns: the register's transmission settings stay.
    const QStringList camposArquivo =
        ColunasCedente().menos({kSeq, ColunasCedente().nome(u"bcedeTipoAcesso"), kApliVan});
    // The WHERE is kDoNumero, so altera binds the camposArquivo values and then the number.
    dados::Preparada altera{base(), ColunasCedente().altera(camposArquivo, kDoNumero)};
    // Added only for a cedente without one; a cedente that has its row keeps it.
    dados::Preparada inserePar{
        base(),
        dados::Sql(
            u"INSERT INTO {tabParCedente} ({lcedeSeqCedente}, {lpaceUltNumRem}, {lpaceUltNumRet}, {spaceCidade}, "
            u"{spaceUF}, {bpaceStatus}, {spaceTpMoeda}, {spaceUltNossoNum}, {spaceTpCob}, {spaceEspTit}, "
            u"{bpaceTpEmi}, {ypaceTpSeuNum}, {spaceUltSeuNum}, {logotipo}, {fpaceDesconto}, {ypaceNDiasDesc}, "
            u"{fpacePorcJuros}, {bpaceTPJuros}, {fpaceMulta}, {ypaceNDiasMulta}, {ypacePzRec}, "
            u"{spaceMensRecSac1}, {spaceMensRecSac2}, {spaceMensRecSac3}, {spaceMensRecSac4}, "
            u"{spaceMensFicComp1}, {spaceMensFicComp2}, {BpaceProtDev}, {bpaceMensVerso}, {bpaceBcoSacados}, "
            u"{SpaceTpCart}, {SpaceTpFEnt}, {SpacePzProt}, {ypaceNDiasDesc2}, {ypaceNDiasDesc3}, "
            u"{fpaceDesconto2}, {fpaceDesconto3}) VALUES (?, ?, ?, ?, ?, ?, ?, '100000000000000', '1', '02', 0, "
            u"1, '00000000000', '', 0, 0, 5, 0, 0, 0, 5, ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 1, 0, 2, 0, 0, 0, "
            u"0)",
            ColunasParametros())};
    dados::Preparada atualizaPar{base(), kAtualizaPar};
    // Number of each cedente code (trailing blanks dropped); the lowest when a code repeats.
    QHash<QString, SeqCedente> seqs;
    // Numbers of the cedentes that have their parameter row.
    QSet<SeqCedente> comParametros;

    // Both reads run once per import; later lookups use the hash and the set instead of the
    // database.
    Comandos()
    {
        QSqlQuery q = dados::exec(base(), kCodigosENumeros);
        for (const Cedente &c : ColunasCedente().todas(q))
            seqs.insert(chave(c.codigo), c.seq); // keeps the first (lowest)
        // q is reused for the second read; the parameter rows are read here only for their
        // numbers.
        q = dados::exec(base(), kComParametros);
        for (const ParametrosCedente &p : ColunasParametros().todas(q))
            comParametros.insert(p.seq);
    }

    // Drops only trailing spaces, the way the RTRIM collation compares codes; e.g. "123456  " and
    // "123456" share a key, while leading blanks still count.
    static QString chave(QString codigo)
    {
        while (codigo.endsWith(u' '))
            codigo.chop(1);
        return codigo;
    }
};

GravacaoArquivo::GravacaoArquivo() = default;
GravacaoArquivo::~GravacaoArquivo() = default;

GravacaoArquivo::Comandos &GravacaoArquivo::comandos()
{
    // Built on first use, so a GravacaoArquivo that is never used prepares nothing.
    if (!m_comandos)
        m_comandos = std::make_unique<Comandos>();
    return *m_comandos;
}

std::optional<SeqCedente> GravacaoArquivo::numero(const QString &codigo)
{
    const Comandos &c = comandos();
    // Searches the cached map, not the table, so cedentes inserted earlier in this import are
    // found too.
    const auto it = c.seqs.constFind(Comandos::chave(codigo));
    return it == c.seqs.constEnd() ? std::nullopt : std::optional<SeqCedente>(*it);
}

void GravacaoArquivo::zeraCentralizador() { comandos().zeraCentralizador.executa(); }

SeqCedente GravacaoArquivo::insere(const Cedente &c)
{
    Comandos &k = comandos();
    const SeqCedente seq =
        dados::seqCedente(k.insere.executa(ColunasCedente().valores(c, CamposCedente())).lastInsertId());
    // Keeps the map current, so later lookups in the same import find the new cedente.
    k.seqs.insert(Comandos::chave(c.codigo), seq);
    return seq;
}

void GravacaoArquivo::altera(SeqCedente seq, const Cedente &c)
{
    Comandos &k = comandos();
    // The number is appended after the file's values to fill the WHERE placeholder.
    k.altera.executa(ColunasCedente().valores(c, k.camposArquivo) << dados::grava(seq));
}

void GravacaoArquivo::gravaParametros(SeqCedente seq, qint64 ultRemessa, qint64 ultRetorno, const QString &cidade,
                                      const QString &uf, bool producao, const QString &moeda)
{
    Comandos &k = comandos();
    // The set is kept current below, so a cedente met twice in one import never gets a second
    // parameter row.
    if (!k.comParametros.contains(seq)) {
        // Only these seven values are bound, and the booleans go in as 1 or 0; every other column
        // takes the literal written in inserePar's statement.
        k.inserePar.executa({dados::grava(seq), ultRemessa, ultRetorno, cidade, uf, producao ? 1 : 0, moeda});
        k.comParametros.insert(seq);
    } else {
        // An existing row keeps its counters, city, state and settings; only the environment and
        // the currency follow the file.
        k.atualizaPar.executa({producao ? 1 : 0, moeda, dados::grava(seq)});
    }
}

// kSemCedente: an import may touch any cedente, so every listener rereads.
void ImportacaoConcluida() { Gravou(); }

QList<Cedente> Cedentes() { return CedentesEm(kCentralizadorPrimeiro); }

// ------------------------------------------------------------------------------------ parameters

std::optional<ParametrosCedente> LeParametros(SeqCedente seq)
{
    // Appends the number's WHERE to the full column select; the first row read comes back as an
    // optional.
    QSqlQuery q = dados::exec(base(), ColunasParametros().seleciona(kParametrosDoNumero), {dados::grava(seq)});
    return ColunasParametros().primeira(q);
}

bool ExistemParametros(SeqCedente seq) { return dados::existe(base(), kExistemParametros, {dados::grava(seq)}); }

bool AlgumEmProducao() { return dados::existe(base(), kAlgumEmProducao); }

namespace {

// The settings of a row: every column but the key and the counters.
const QStringList &Ajustes()
{
    // The key and the four counters are excluded, so AlteraParametros never overwrites a counter
    // moved meanwhile through Troca.
    static const QStringList a =
        ColunasParametros().menos({kSeq, kUltRemessa, kUltRetorno, kUltNossoNumero, kUltSeuNumero});
    return a;
}

bool Troca(const QString &coluna, const QString &nulo, SeqCedente seq, const QVariant &esperado, const QVariant &novo)
{
    // %1 is the column, used twice, and %2 is the SQL literal a Null reads as. E.g. column
    // lpaceUltNumRem, nulo 0, esperado 7 and novo 8 runs SET lpaceUltNumRem = 8 WHERE the number
    // matches AND IFNULL(lpaceUltNumRem, 0) = 7.
    QSqlQuery q = dados::exec(base(), kTroca.arg(coluna, nulo), {novo, dados::grava(seq), esperado});
    // Exactly one row counts as success. Zero means the counter no longer held esperado or the
    // cedente has no row; the key allows no more than one.
    const bool trocou = q.numRowsAffected() == 1;
    // The notice is sent only on success, so a lost race notifies no one.
    if (trocou)
        Gravou(seq);
    return trocou;
}

} // namespace

void InsereParametros(const ParametrosCedente &p)
{
    // insere() with no list writes every column, the key included; a second row for the same
    // number breaks the primary key and throws.
    dados::exec(base(), ColunasParametros().insere(), ColunasParametros().valores(p));
    Gravou(p.seq);
}

void AlteraParametros(const ParametrosCedente &p)
{
    // Binds the settings in Ajustes' order, then the number for kParametrosDoNumero's WHERE.
    dados::exec(base(), ColunasParametros().altera(Ajustes(), kParametrosDoNumero),
                ColunasParametros().valores(p, Ajustes()) << dados::grava(p.seq));
    Gravou(p.seq);
}

void ApagaParametros(SeqCedente seq)
{
    // Removes only the parameter row; the cedente itself stays.
    dados::exec(base(), kExcluiParametros, {dados::grava(seq)});
    Gravou(seq);
}

bool TrocaUltimaRemessa(SeqCedente seq, qint64 esperado, qint64 novo)
{
    // A Null counter reads as 0, so it matches esperado 0.
    return Troca(kUltRemessa, QStringLiteral("0"), seq, esperado, novo);
}

bool TrocaUltimoRetorno(SeqCedente seq, qint64 esperado, qint64 novo)
{
    return Troca(kUltRetorno, QStringLiteral("0"), seq, esperado, novo);
}

// A text compared with a column: never bound as Null.
QVariant Texto(const QString &t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); }

bool TrocaUltimoNossoNumero(SeqCedente seq, const QString &esperado, const QString &novo)
{
    // '' is quoted because it is pasted into SQL. Texto binds a null QString as "", so a blank
    // esperado can match a Null column; comparing with a bound Null would never match.
    return Troca(kUltNossoNumero, QStringLiteral("''"), seq, Texto(esperado), novo);
}

bool TrocaUltimoSeuNumero(SeqCedente seq, const QString &esperado, const QString &novo)
{
    // Same rule as the nosso número: a Null column and a null esperado both compare as "".
    return Troca(kUltSeuNumero, QStringLiteral("''"), seq, Texto(esperado), novo);
}

void PassaTodosParaProducao()
{
    // One statement for every row; the notice carries kSemCedente because every cedente changes.
    dados::exec(base(), kTodosParaProducao);
    Gravou();
}

} // namespace praxo::cedentes
