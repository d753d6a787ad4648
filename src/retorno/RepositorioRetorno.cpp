#include "retorno/RepositorioRetorno.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "dados/CondicaoSelecao.h"
#include "dados/LigaEmLugar.h"
#include "dados/TabelasCodigo.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QHash>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <variant>

namespace praxo::retorno {

namespace {

// A date as stored (yyyy-MM-dd), Null when there is none; built by hand, as
// the batch writes several per line.
QString iso(const QDate &d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return QString();
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    char16_t t[10];
    for (int i = 3; i >= 0; --i, y /= 10)
        t[i] = char16_t(u'0' + y % 10);
    t[4] = t[7] = u'-';
    t[5] = char16_t(u'0' + m / 10);
    t[6] = char16_t(u'0' + m % 10);
    t[8] = char16_t(u'0' + dia / 10);
    t[9] = char16_t(u'0' + dia % 10);
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

using titulos::ColunasTitulo;

// The title statements of the run: the same columns, by nosso número (with or
// without the issuer and carteira) or by seu número.
const QString kTitulo = QStringLiteral("SELECT rowid, {stituNumDoc}, {stituCodRet}, {dtituValDoc}, {ttituDtVcto}, "
                                       "{btituFlagImp}, {btituFlagRem}, {btituFlagRet} FROM {tabTitulos} ");
const QString kTituloPorNossoNumero =
    dados::Sql(kTitulo + QStringLiteral("WHERE {lcedeSeqCedente} = ? AND {stituNossoNum} = ? ORDER BY rowid LIMIT 2"),
               ColunasTitulo());
const QString kTituloPorNossoNumeroCarteira =
    dados::Sql(kTitulo + QStringLiteral("WHERE {lcedeSeqCedente} = ? AND {stituNossoNum} = ? "
                                        "AND {ytituImpressao} = ? AND {ytituTpCart} = ? ORDER BY rowid LIMIT 2"),
               ColunasTitulo());
const QString kTituloPorSeuNumero =
    dados::Sql(kTitulo + QStringLiteral("WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ?"), ColunasTitulo());
const QString kSeuNumero = ColunasTitulo().nome(u"stituNumDoc");
const QString kCodRet = ColunasTitulo().nome(u"stituCodRet");
const QString kValDoc = ColunasTitulo().nome(u"dtituValDoc");
const QString kDtVcto = ColunasTitulo().nome(u"ttituDtVcto");
const QString kFlagImp = ColunasTitulo().nome(u"btituFlagImp");
const QString kFlagRem = ColunasTitulo().nome(u"btituFlagRem");
const QString kFlagRet = ColunasTitulo().nome(u"btituFlagRet");

// The stored return files, one entry per number, date and time (CAST ... AS
// numero): the deletion lists them and removes one. Both go through the
// cedente's stored returns (ComRetornosGuardados), not through its lines.
const QString kDataRet = ColunasRetorno().nome(u"tretoDataRet");
const QString kNumRetorno = ColunasRetorno().nome(u"sretoNumRetorno");
const QString kGuardados =
    ComRetornosGuardados() + dados::Sql(u"SELECT DISTINCT {tretoDataRet}, {tretoHoraRet}, CAST({sretoNumRetorno} "
                                        u"AS INTEGER) AS numero FROM {retornosGuardados} %1 "
                                        u"ORDER BY numero, {tretoDataRet}, {tretoHoraRet}",
                                        ColunasRetornosGuardados());
const QString kExcluiGuardado =
    ComRetornosGuardados() + dados::Sql(u"DELETE FROM {tabRetorno} WHERE rowid IN (SELECT t.rowid FROM "
                                        u"{retornosGuardados} g JOIN {tabRetorno} t ON %1 WHERE g.{tretoDataRet} = ? "
                                        u"AND CAST(g.{sretoNumRetorno} AS INTEGER) = ?)",
                                        ColunasRetorno(), ColunasRetornosGuardados())
                                 .arg(LinhasDoRetornoGuardado());
// "{a}, {b}", or "t.{a}, t.{b}" with the prefix "t.".
QString listaDeNomes(const QStringList &nomes, const QString &prefixo = QString())
{
    QStringList l;
    for (const QString &n : nomes)
        l << prefixo + u'{' + n + u'}';
    return l.join(QStringLiteral(", "));
}

// One look of a walk through ixRetoTratamento from its entry g: the first entry
// whose first `i` columns of `chave` hold g's values (IS: a Null is a value of
// its own) and that meets `condicao`, in the index's order: one descent of the
// index. A condition on g alone is tested before the index is looked at.
QString olhada(const QStringList &chave, qsizetype i, const QString &condicao)
{
    QStringList termos;
    for (qsizetype j = 0; j < i; ++j)
        termos << QStringLiteral("{%1} IS g.{%1}").arg(chave.at(j));
    termos << condicao;
    return QStringLiteral("(SELECT rowid FROM {tabRetorno} WHERE %1 ORDER BY %2 LIMIT 1)")
        .arg(termos.join(QStringLiteral(" AND ")), listaDeNomes(chave.mid(i)));
}

// The looks for the first entry past g's value of column i, the columns before
// it as g has them: a greater value, or, after g's Null (first in the index and
// compared with nothing), the first value that is not Null. `se`: what g must
// be for either to be looked for.
QStringList seguinte(const QStringList &chave, qsizetype i, const QString &se = QString())
{
    const QString e = se.isEmpty() ? QString() : QStringLiteral(" AND ") + se;
    return {olhada(chave, i, QStringLiteral("{%1} > g.{%1}").arg(chave.at(i)) + e),
            olhada(chave, i, QStringLiteral("g.{%1} IS NULL AND {%1} IS NOT NULL").arg(chave.at(i)) + e)};
}

// The names of the WITH clauses below, declared for dados::Sql: the walk through
// every run's stored returns, whose columns are those of ixRetoTratamento that
// tell the stored returns apart, in its order (the run's date and time, the
// number, the lot's cedente, the file date), and the walk through the runs.
const dados::Colunas<LinhaGuardada> &colunasPercurso()
{
    using L = LinhaGuardada;
    static const dados::Colunas<L> c(QStringLiteral("percursoGuardados"),
                                     {{QStringLiteral("tretoDataRet"), &L::dataRet},
                                      {QStringLiteral("tretoHoraRet"), &L::horaRet},
                                      {QStringLiteral("sretoNumRetorno"), &L::numero},
                                      {QStringLiteral("lcedeSeqCedente"), &L::seqCedente},
                                      {QStringLiteral("tretoDtMov"), &L::dtMov}});
    return c;
}
const dados::Colunas<LinhaGuardada> &colunasTratamentos()
{
    using L = LinhaGuardada;
    static const dados::Colunas<L> c(
        QStringLiteral("tratamentosGuardados"),
        {{QStringLiteral("tretoDataRet"), &L::dataRet}, {QStringLiteral("tretoHoraRet"), &L::horaRet}});
    return c;
}

// The lines of a number of the file header's cedente, whichever lot cedente
// holds them: the runs that stored lines ({tratamentosGuardados}, one after
// the other through ixRetoTratamento, a few descents each), and in each the
// entries of that number, which the index carries with their header's cedente.
const QString kApagaLinhas = [] {
    const QStringList tratamento = colunasTratamentos().nomes();
    return dados::Sql(
        QStringLiteral("WITH RECURSIVE {tratamentosGuardados}(%1) AS (SELECT * FROM (SELECT %1 FROM {tabRetorno} "
                       "ORDER BY %1 LIMIT 1) UNION ALL SELECT %2 FROM {tratamentosGuardados} g JOIN {tabRetorno} t "
                       "ON t.rowid = coalesce(%3)) DELETE FROM {tabRetorno} WHERE rowid IN (SELECT t.rowid FROM "
                       "{tratamentosGuardados} g JOIN {tabRetorno} t ON t.{tretoDataRet} IS g.{tretoDataRet} AND "
                       "t.{tretoHoraRet} IS g.{tretoHoraRet} AND t.{sretoNumRetorno} = ? AND "
                       "t.{lretoCedenteArquivo} = ?)")
            .arg(listaDeNomes(tratamento), listaDeNomes(tratamento, QStringLiteral("t.")),
                 (seguinte(tratamento, 1) + seguinte(tratamento, 0)).join(QStringLiteral(", "))),
        ColunasRetorno(), colunasTratamentos());
}();
// Through ixRetoOrdem: its last entry.
const QString kUltimaOrdem =
    dados::Sql(u"SELECT coalesce(max({lretoOrdem}), 0) AS ordem FROM {tabRetorno}", ColunasRetorno());

} // namespace

std::optional<CedenteRetorno> CedentePorCodigo(const QString &codigo, const QString &agencia)
{
    const auto c = cedentes::CedentePorCodigo(codigo);
    if (!c || (!agencia.isNull() && c->pv.trimmed() != agencia.trimmed()))
        return std::nullopt;
    const auto p = cedentes::LeParametros(c->seq);
    return CedenteRetorno{c->seq, c->nome, p.has_value(), p ? p->ultRetorno : 0};
}

namespace {

// What an UPDATE of a title sets, one entry per column: the column, how it is
// set (a marker "?" standing for the entry's value, or a constant, naming
// columns in braces) and the value. The SET text and the values bound come from
// the same entries: a column added shifts nothing; every name is checked
// against the title's declaration.
class Atribuicoes {
public:
    struct Nulo {};
    using Valor = std::variant<Nulo, qint64, Centavos, QString>; // a null QString binds Null too

    // "coluna = ?", or "coluna = <como>" where `como` holds one "?".
    Atribuicoes &poe(const QString &coluna, Valor valor, const QString &como = QStringLiteral("?"))
    {
        m_entradas.append({coluna, como, std::move(valor), true});
        return *this;
    }
    // "coluna = <constante>": nothing bound.
    Atribuicoes &fixa(const QString &coluna, const QString &constante)
    {
        m_entradas.append({coluna, constante, Nulo{}, false});
        return *this;
    }
    // "UPDATE tabTitulos SET ... <onde>".
    QString sql(const QString &onde) const
    {
        QStringList partes;
        for (const Entrada &e : m_entradas)
            partes << QStringLiteral("{%1} = %2").arg(e.coluna, e.como);
        return dados::Sql(QStringLiteral("UPDATE {tabTitulos} SET %1 %2").arg(partes.join(QStringLiteral(", ")), onde),
                          titulos::ColunasTitulo());
    }
    // Binds the values from position `p` on; the next free position.
    int liga(dados::Comando &c, int p) const
    {
        for (const Entrada &e : m_entradas) {
            if (!e.liga)
                continue;
            std::visit(
                [&c, p](const auto &v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Nulo>)
                        c.ligaNulo(p);
                    else
                        c.liga(p, v);
                },
                e.valor);
            ++p;
        }
        return p;
    }

private:
    struct Entrada {
        QString coluna, como;
        Valor valor;
        bool liga;
    };
    QVarLengthArray<Entrada, 24> m_entradas;
};

// What segment T sets: the value and code, the nosso número when it changes
// (left out otherwise, so that its index stays untouched), and outside a
// liquidation the flags and the issuer digit.
void poeT(Atribuicoes &a, const AtualizacaoT &t)
{
    a.poe(QStringLiteral("dtituValDoc"), t.valor).poe(QStringLiteral("stituCodRet"), t.codigo);
    if (!t.nossoNumero.isEmpty())
        a.poe(QStringLiteral("stituNossoNum"), t.nossoNumero);
    // A flag the title holds already is left out: an index over it (the
    // remittance's) is then not rewritten for the same entry.
    if (!t.impressoSemRemessa)
        a.fixa(QStringLiteral("btituFlagImp"), QStringLiteral("1"))
            .fixa(QStringLiteral("btituFlagRem"), QStringLiteral("0"));
    if (t.liquidacao)
        return;
    if (!t.comRetorno)
        a.fixa(QStringLiteral("btituFlagRet"), QStringLiteral("1"));
    a.poe(QStringLiteral("ytituImpressao"),
          t.emissor ? Atribuicoes::Valor(qint64(*t.emissor)) : Atribuicoes::Valor(Atribuicoes::Nulo{}),
          QStringLiteral("coalesce(?, {ytituImpressao})"));
}

// What segment U sets: the amounts and the occurrence date; after a
// liquidation also the tariff, the payment's channel, form and float, the
// credit and tariff dates (kept when the file has none) and the credit date as
// the due date of a title without one.
void poeU(Atribuicoes &a, const AtualizacaoU &u)
{
    a.poe(QStringLiteral("dtituValPgto"), u.pago)
        .poe(QStringLiteral("dtituValDescEf"), u.desconto)
        .poe(QStringLiteral("dtituValAcrEf"), u.acrescimos)
        .poe(QStringLiteral("dtituValAbaEf"), u.abatimento)
        .fixa(QStringLiteral("dtituValJurEf"), QStringLiteral("0"))
        .fixa(QStringLiteral("dtituValMulEf"), QStringLiteral("0"))
        .poe(QStringLiteral("dtituValCredEf"), u.creditado)
        .poe(QStringLiteral("ttituDtOco"), iso(u.ocorrencia))
        .poe(QStringLiteral("dTituValIof"), u.iof);
    if (!u.liquidacao)
        return;
    const QString credito = iso(u.credito);
    a.poe(QStringLiteral("dtituValTarifa"), u.tarifa)
        .poe(QStringLiteral("CanalPgto"), u.canal)
        .poe(QStringLiteral("FormaPgto"), u.forma)
        .poe(QStringLiteral("FloatPgto"), u.flot)
        .poe(QStringLiteral("DtCredEf"), credito, QStringLiteral("coalesce(?, {DtCredEf})"))
        .poe(QStringLiteral("DtTariEf"), iso(u.debitoTarifa), QStringLiteral("coalesce(?, {DtTariEf})"));
    if (u.semVencimento)
        a.poe(QStringLiteral("ttituDtVcto"), credito,
              QStringLiteral(
                  "CASE WHEN coalesce({ttituDtVcto}, '') = '' THEN coalesce(?, {ttituDtVcto}) ELSE {ttituDtVcto} END"));
}

} // namespace

// One row per segment T or U line of a processed return: the lot's cedente, the
// return number, the line, the run's date and time, the file date; lretoPar is
// the lretoOrdem of the pair's T line (a U line carries its T's), and
// lretoCedenteArquivo the cedente of the file header, whose numbering the
// return number belongs to. In the order of the table (the schema makes it from them).
const dados::Colunas<LinhaGuardada> &ColunasRetorno()
{
    using L = LinhaGuardada;
    const QString texto = QStringLiteral("TEXT"), inteiro = QStringLiteral("INTEGER");
    static const dados::Colunas<L> c(
        QStringLiteral("tabRetorno"),
        {
            {QStringLiteral("lcedeSeqCedente"), &L::seqCedente, inteiro},
            {QStringLiteral("sretoNumRetorno"), &L::numero, QStringLiteral("TEXT COLLATE RTRIM")},
            {QStringLiteral("lretoOrdem"), &L::ordem, inteiro},
            {QStringLiteral("sretoDetalhe"), &L::linha, texto},
            {QStringLiteral("tretoDataRet"), &L::dataRet, texto},
            {QStringLiteral("tretoHoraRet"), &L::horaRet, texto},
            {QStringLiteral("tretoDtMov"), &L::dtMov, texto},
            {QStringLiteral("lretoPar"), &L::par, inteiro, dados::Desde{2}},
            {QStringLiteral("lretoCedenteArquivo"), &L::cedenteArquivo, inteiro, dados::Desde{2}},
        });
    return c;
}

// The key of a stored return: the lot's cedente, the number, the run (date and
// time), the file date.
const dados::Colunas<LinhaGuardada> &ColunasRetornosGuardados()
{
    using L = LinhaGuardada;
    static const dados::Colunas<L> c(QStringLiteral("retornosGuardados"),
                                     {
                                         {QStringLiteral("lcedeSeqCedente"), &L::seqCedente},
                                         {QStringLiteral("sretoNumRetorno"), &L::numero},
                                         {QStringLiteral("tretoDataRet"), &L::dataRet},
                                         {QStringLiteral("tretoHoraRet"), &L::horaRet},
                                         {QStringLiteral("tretoDtMov"), &L::dtMov},
                                     });
    return c;
}

// The walk ({percursoGuardados}) starts at the first entry of ixRetoTratamento
// and goes from a run and number (their first entry, whatever its cedente) to
// the cedente sought in them, from one of its file dates to the next, then to
// the next number of the run, the next run of the day, the next day: each
// step one descent of the index (coalesce() stops at the first that finds an
// entry), a few for each run and number whatever lines they hold. The rows of
// the cedente sought are its stored returns.
const QString &ComRetornosGuardados()
{
    static const QString sql = [] {
        const QStringList k = colunasPercurso().nomes();
        const QString cedente = QStringLiteral("{lcedeSeqCedente}");
        QStringList passos = seguinte(k, 4, QStringLiteral("g.%1 = g.procurado").arg(cedente));
        passos << olhada(k, 3,
                         QStringLiteral("%1 = g.procurado AND (g.%1 < g.procurado OR g.%1 IS NULL)").arg(cedente));
        passos << seguinte(k, 2) << seguinte(k, 1) << seguinte(k, 0);
        const QString guardados = listaDeNomes(ColunasRetornosGuardados().nomes());
        return dados::Sql(
            QStringLiteral("WITH RECURSIVE {percursoGuardados}(procurado, %1) AS (SELECT * FROM (SELECT ? AS "
                           "procurado, %1 FROM {tabRetorno} ORDER BY %1 LIMIT 1) UNION ALL SELECT g.procurado, %2 "
                           "FROM {percursoGuardados} g JOIN {tabRetorno} t ON t.rowid = coalesce(%3)), "
                           "{retornosGuardados}(%4) AS (SELECT %4 FROM {percursoGuardados} WHERE %5 = procurado) ")
                .arg(listaDeNomes(k), listaDeNomes(k, QStringLiteral("t.")), passos.join(QStringLiteral(", ")),
                     guardados, cedente),
            ColunasRetorno(), colunasPercurso(), ColunasRetornosGuardados());
    }();
    return sql;
}

const QString &LinhasDoRetornoGuardado()
{
    static const QString sql = [] {
        QStringList partes{QStringLiteral("t.{lcedeSeqCedente} = g.{lcedeSeqCedente}")};
        for (const QString &c : ColunasRetornosGuardados().nomes().mid(1))
            partes << QStringLiteral("t.{%1} IS g.{%1}").arg(c);
        return dados::Sql(partes.join(QStringLiteral(" AND ")), ColunasRetorno());
    }();
    return sql;
}

namespace {

// The stored lines a statement inserts at once.
constexpr int kLinhasPorComando = 100;

// A stored line's columns, bound straight into the statement: the run stores
// two lines a title, and a list of values for each would cost more than the insert.
const dados::LigaEmLugar<LinhaGuardada> &linhaEmLugar()
{
    using L = LinhaGuardada;
    static const dados::LigaEmLugar<L> l{
        {u"lcedeSeqCedente", &L::seqCedente},
        {u"sretoNumRetorno", &L::numero},
        {u"lretoOrdem", &L::ordem},
        {u"lretoPar", &L::par},
        {u"sretoDetalhe", &L::linha},
        {u"tretoDataRet", &L::dataRet},
        {u"tretoHoraRet", &L::horaRet},
        {u"tretoDtMov", &L::dtMov},
        {u"lretoCedenteArquivo", &L::cedenteArquivo},
    };
    return l;
}

} // namespace

RepositorioRetorno::RepositorioRetorno()
    : m_guarda(dados::base(), ColunasRetorno().insere(linhaEmLugar().nomes())),
      m_porNossoNumero(dados::base(), kTituloPorNossoNumero),
      m_porNossoNumeroCarteira(dados::base(), kTituloPorNossoNumeroCarteira),
      m_porSeuNumero(dados::base(), kTituloPorSeuNumero)
{
    // The three title queries give back the same columns.
    m_colunasTitulo = {m_porSeuNumero.coluna(QStringLiteral("rowid")),
                       m_porSeuNumero.coluna(kSeuNumero),
                       m_porSeuNumero.coluna(kCodRet),
                       m_porSeuNumero.coluna(kValDoc),
                       m_porSeuNumero.coluna(kDtVcto),
                       m_porSeuNumero.coluna(kFlagImp),
                       m_porSeuNumero.coluna(kFlagRem),
                       m_porSeuNumero.coluna(kFlagRet)};
}

RepositorioRetorno::~RepositorioRetorno() = default;

void RepositorioRetorno::apagaLinhas(const QString &numero, SeqCedente cedenteArquivo)
{
    dados::exec(dados::base(), kApagaLinhas, {numero, dados::grava(cedenteArquivo)});
}

qint64 RepositorioRetorno::ultimaOrdem()
{
    return dados::valor(dados::base(), kUltimaOrdem, QStringLiteral("ordem")).toLongLong();
}

void RepositorioRetorno::guardaLinhas(const LinhaGuardada &t, const LinhaGuardada *u)
{
    if (m_linhas.isEmpty())
        m_linhas.reserve(kLinhasPorComando);
    for (const LinhaGuardada *l : {&t, u}) {
        if (!l)
            continue;
        m_linhas << *l;
        if (m_linhas.size() < kLinhasPorComando)
            continue;
        if (!m_guardaLote)
            m_guardaLote = std::make_unique<dados::Comando>(
                dados::base(), ColunasRetorno().insere(linhaEmLugar().nomes(), kLinhasPorComando));
        const int n = linhaEmLugar().tamanho();
        for (int k = 0; k < kLinhasPorComando; ++k)
            linhaEmLugar().liga(*m_guardaLote, 1 + k * n, m_linhas.at(k));
        m_guardaLote->executa();
        m_linhas.clear();
    }
}

void RepositorioRetorno::concluiLinhas()
{
    // What is left, a line at a time.
    for (const LinhaGuardada &l : std::as_const(m_linhas)) {
        linhaEmLugar().liga(m_guarda, 1, l);
        m_guarda.executa();
    }
    m_linhas.clear();
}

QList<TituloRetorno> RepositorioRetorno::titulos(dados::Comando &c)
{
    c.executa();
    QList<TituloRetorno> lista;
    const ColunasTitulo &n = m_colunasTitulo;
    // A flag that holds exactly the whole number a return sets.
    const auto vale = [&c](int coluna, qint64 numero) {
        const QVariant v = c.valor(coluna);
        return v.typeId() == QMetaType::LongLong && v.toLongLong() == numero;
    };
    while (c.proxima()) {
        const bool semVencimento = c.texto(n.vencimento).isEmpty();
        lista.append({c.inteiro(n.rowid), c.texto(n.seuNumero), c.texto(n.codRet), c.centavos(n.valor),
                      c.data(n.vencimento), semVencimento, vale(n.flagImp, 1) && vale(n.flagRem, 0),
                      vale(n.flagRet, 1)});
    }
    return lista;
}

QList<TituloRetorno> RepositorioRetorno::titulosPorNossoNumero(SeqCedente seq, const QString &nossoNumero,
                                                               std::optional<int> emissor, std::optional<int> carteira)
{
    if (emissor && carteira) {
        m_porNossoNumeroCarteira.liga(1, seq).liga(2, nossoNumero).liga(3, *emissor).liga(4, *carteira);
        return titulos(m_porNossoNumeroCarteira);
    }
    m_porNossoNumero.liga(1, seq).liga(2, nossoNumero);
    return titulos(m_porNossoNumero);
}

std::optional<TituloRetorno> RepositorioRetorno::tituloPorSeuNumero(SeqCedente seq, const QString &seuNumero)
{
    m_porSeuNumero.liga(1, seq).liga(2, seuNumero);
    const QList<TituloRetorno> lista = titulos(m_porSeuNumero);
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

void RepositorioRetorno::atualiza(qint64 rowid, const std::optional<AtualizacaoT> &t,
                                  const std::optional<AtualizacaoU> &u)
{
    Q_ASSERT(!u || !u->liquidacao || (t && t->liquidacao));
    if (!t && !u)
        return;
    Atribuicoes a;
    if (t)
        poeT(a, *t);
    if (u)
        poeU(a, *u);
    // One statement per shape of what is set, each prepared the first time it is needed.
    const int forma = (t ? 1 : 0) | (t && t->liquidacao ? 2 : 0) | (t && !t->nossoNumero.isEmpty() ? 4 : 0) |
                      (u ? 8 : 0) | (u && u->liquidacao ? 16 : 0) | (u && u->liquidacao && u->semVencimento ? 32 : 0) |
                      (t && t->impressoSemRemessa ? 64 : 0) | (t && !t->liquidacao && t->comRetorno ? 128 : 0);
    std::unique_ptr<dados::Comando> &comando = m_atualizacoes[forma];
    if (!comando)
        comando = std::make_unique<dados::Comando>(dados::base(), a.sql(QStringLiteral("WHERE rowid = ?")));
    dados::Comando &c = *comando;
    const int p = a.liga(c, 1);
    c.liga(p, rowid).executa();
}

namespace {
SacadoRetorno doSacado(const sacados::Sacado &s) { return {s.codigo, s.fisica, s.cpfCnpj, s.nome}; }
std::optional<SacadoRetorno> doSacado(const std::optional<sacados::Sacado> &s)
{
    return s ? std::optional<SacadoRetorno>(doSacado(*s)) : std::nullopt;
}
} // namespace

std::optional<SacadoRetorno> RepositorioRetorno::sacado(SeqCedente seq, const QString &codigo)
{
    return doSacado(sacados::LeSacado(seq, codigo));
}

std::optional<SacadoRetorno> RepositorioRetorno::sacadoOutroNome(SeqCedente seq, const QString &cpfCnpj, bool fisica,
                                                                 const QString &nome)
{
    return doSacado(sacados::SacadoDaInscricao(seq, cpfCnpj, fisica, nome, false));
}

std::optional<SacadoRetorno> RepositorioRetorno::sacadoMesmoNome(SeqCedente seq, const QString &cpfCnpj, bool fisica,
                                                                 const QString &nome)
{
    return doSacado(sacados::SacadoDaInscricao(seq, cpfCnpj, fisica, nome, true));
}

void RepositorioRetorno::incluiSacado(SeqCedente seq, const SacadoRetorno &s)
{
    sacados::IncluiSacadoDoBanco(seq, s.codigo, s.fisica, s.cpfCnpj, s.nome);
}

void RepositorioRetorno::renomeiaSacado(SeqCedente seq, const QString &codigo, const QString &nome)
{
    sacados::RenomeiaSacado(seq, codigo, nome);
}

QString RepositorioRetorno::proximoCodigoBcoSac(SeqCedente seq) { return sacados::ProximoCodigoBcoSac(seq); }

QHash<QString, QString> DescricoesOcorrencia() { return dados::PorCodigo(dados::OcorrenciasRetorno()); }

std::optional<QString> DescricaoRejeicao(const QString &codigo) { return dados::DescricaoRejeicao(codigo); }

QList<ArquivoGuardado> RetornosGuardados(SeqCedente seqCedente, const SelecaoArquivos &s)
{
    QVariantList v{dados::grava(seqCedente)}; // the cedente of ComRetornosGuardados
    const QString condicao = dados::CondicaoSelecao(s, seqCedente, kDataRet, kNumRetorno, v);
    QSqlQuery q = dados::exec(dados::base(), kGuardados.arg(condicao), v);
    const auto leitor = ColunasRetorno().leitor(q.record());
    QList<ArquivoGuardado> lista;
    while (q.next()) {
        const LinhaGuardada l = leitor.le(q);
        lista.append({dados::data(l.dataRet), l.horaRet, q.value(QStringLiteral("numero")).toLongLong()});
    }
    return lista;
}

void ExcluiRetornoGuardado(SeqCedente seqCedente, const QDate &data, qint64 numero)
{
    dados::exec(dados::base(), kExcluiGuardado, {dados::grava(seqCedente), dados::dataIso(data), numero});
}

} // namespace praxo::retorno
