#include "retorno/ConsultasRetorno.h"

#include "shared/Banco.h"
#include "shell/AtualizaBanco.h"

namespace praxo::retorno {

namespace {

// Runs the lines query with `valores` and hands every line to `f`; how many there were.
qint64 percorre(const QString &sql, const QVariantList &valores, const std::function<void(const LinhaDoRetorno &)> &f)
{
    db::Comando linhas(db::banco(), sql);
    linhas.executa(valores);
    const int detalhe = linhas.coluna(QStringLiteral("sretoDetalhe"));
    const int ordem = linhas.coluna(QStringLiteral("lretoOrdem"));
    const int par = linhas.coluna(QStringLiteral("lretoPar"));
    qint64 n = 0;
    while (linhas.proxima()) {
        LinhaDoRetorno l{linhas.texto(detalhe), linhas.inteiro(ordem), std::nullopt};
        if (!linhas.nulo(par))
            l.par = linhas.inteiro(par);
        f(l);
        ++n;
    }
    return n;
}

const QString kManuais = QStringLiteral(
    "SELECT ttituDtOco, stituNossoNum, ytituTpCart, ytituImpressao, dtituValPgto, stituCodRet FROM tabTitulos "
    "WHERE lcedeSeqCedente = ? AND ttituDtOco BETWEEN ? AND ? AND btituMovimenta <> 0 ORDER BY rowid");
const QString kLinhasPeriodo = QStringLiteral(
    "SELECT sretoDetalhe, lretoOrdem, lretoPar FROM tabRetorno WHERE lcedeSeqCedente = ? "
    "AND tretoDtMov BETWEEN ? AND ? ORDER BY lretoOrdem");

QVariantList periodo(qint64 seqCedente, const QDate &inicial, const QDate &final)
{
    return {seqCedente, db::dataIso(inicial), db::dataIso(final)};
}

// A text column of the work table: fixed width, padded with blanks.
QString largura(const QString &t, int n) { return t.left(n).leftJustified(n); }

} // namespace

QList<RetornoTratado> RetornosTratados(qint64 seqCedente)
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral(
        "SELECT tretoDataRet, tretoHoraRet, sretoNumRetorno FROM tabRetorno WHERE lcedeSeqCedente = ? "
        "GROUP BY tretoDataRet, tretoHoraRet, sretoNumRetorno ORDER BY tretoDataRet, tretoHoraRet, MIN(lretoOrdem)"),
                           {seqCedente});
    QList<RetornoTratado> lista;
    while (q.next())
        lista.append({db::data(q.value(QStringLiteral("tretoDataRet"))), db::texto(q.value(QStringLiteral("tretoHoraRet"))),
                      db::texto(q.value(QStringLiteral("sretoNumRetorno"))).trimmed().rightJustified(6, u'0')});
    return lista;
}

qint64 PercorreLinhasDoRetorno(qint64 seqCedente, const RetornoTratado &r,
                               const std::function<void(const LinhaDoRetorno &)> &f)
{
    return percorre(QStringLiteral("SELECT sretoDetalhe, lretoOrdem, lretoPar FROM tabRetorno WHERE lcedeSeqCedente = ? "
                                   "AND sretoNumRetorno = ? AND tretoDataRet = ? AND tretoHoraRet = ? ORDER BY lretoOrdem"),
                    {seqCedente, r.numero, db::dataIso(r.data), r.hora}, f);
}

void PercorreLinhasDoPeriodo(qint64 seqCedente, const QDate &inicial, const QDate &final,
                             const std::function<void(const LinhaDoRetorno &)> &f)
{
    percorre(kLinhasPeriodo, periodo(seqCedente, inicial, final), f);
}

struct TitulosPorNossoNumero::Estado {
    db::Comando busca{db::banco(), QStringLiteral(
        "SELECT t.stituNumDoc AS seuNumero, s.ssacaNomFant AS nomeFantasia FROM tabTitulos t LEFT JOIN tabSacado s "
        "ON s.lcedeSeqCedente = t.lcedeSeqCedente AND s.ssacaCodSacado = t.ssacaCodSacado "
        "WHERE t.lcedeSeqCedente = ? AND t.stituNossoNum = ? ORDER BY t.rowid LIMIT 1")};
    int seuNumero = -1;
    int nomeFantasia = -1;
};

TitulosPorNossoNumero::TitulosPorNossoNumero() : m_estado(new Estado) {}
TitulosPorNossoNumero::~TitulosPorNossoNumero() { delete m_estado; }

std::optional<TitulosPorNossoNumero::Titulo> TitulosPorNossoNumero::busca(qint64 seqCedente, const QString &nossoNumero)
{
    db::Comando &c = m_estado->busca;
    c.executa({seqCedente, nossoNumero});
    if (m_estado->seuNumero < 0) {
        m_estado->seuNumero = c.coluna(QStringLiteral("seuNumero"));
        m_estado->nomeFantasia = c.coluna(QStringLiteral("nomeFantasia"));
    }
    if (!c.proxima())
        return std::nullopt;
    return Titulo{c.texto(m_estado->seuNumero), c.texto(m_estado->nomeFantasia)};
}

QList<BaixaManual> BaixasManuais(qint64 seqCedente, const QDate &inicial, const QDate &final)
{
    QSqlQuery m = db::exec(db::banco(), kManuais, periodo(seqCedente, inicial, final));
    QList<BaixaManual> lista;
    while (m.next())
        lista.append({db::data(m.value(QStringLiteral("ttituDtOco"))),
                      db::texto(m.value(QStringLiteral("stituNossoNum"))).trimmed(),
                      m.value(QStringLiteral("ytituTpCart")).toInt(), m.value(QStringLiteral("ytituImpressao")).toInt(),
                      db::centavos(m.value(QStringLiteral("dtituValPgto"))),
                      db::texto(m.value(QStringLiteral("stituCodRet"))).trimmed()});
    return lista;
}

bool HaMovimentoNoPeriodo(qint64 seqCedente, const QDate &inicial, const QDate &final)
{
    const QVariantList valores = periodo(seqCedente, inicial, final);
    return db::existe(db::banco(), kLinhasPeriodo, valores) || db::existe(db::banco(), kManuais, valores);
}

struct GravacaoExtrato::Estado {
    db::Comando insere{db::banco(), QStringLiteral(
        "INSERT INTO tabTmpExtrato (textrDataEfetiva, sextrBcoAgen, sextrNossoNumero, cextrValor, sextrDebCred, "
        "sextrCanalForma, sextrForma, sextrFloat, textrDataOcorrencia, sextrHistorico) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")};
};

namespace {
// The work table, created when the base does not have it yet, and emptied.
void esvaziaExtrato()
{
    if (ExisteTabela(QStringLiteral("tabTmpExtrato")))
        db::exec(db::banco(), QStringLiteral("DELETE FROM tabTmpExtrato"));
    else
        CriaTabela(QStringLiteral("tabTmpExtrato"));
}
} // namespace

GravacaoExtrato::GravacaoExtrato()
{
    esvaziaExtrato();
    m_estado = new Estado;
}
GravacaoExtrato::~GravacaoExtrato() { delete m_estado; }

void GravacaoExtrato::inclui(const EntradaExtrato &e)
{
    m_estado->insere.executa({db::dataIso(e.efetiva), largura(e.bcoAgen, 12), largura(e.nossoNumero, 20),
                              db::reais(e.valor), e.debCred, largura(e.canalForma, 25), largura(e.forma, 2),
                              largura(e.flot, 2), db::dataIso(e.ocorrencia), largura(e.historico, 20)});
}

QList<EntradaExtrato> EntradasExtrato()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral(
        "SELECT textrDataEfetiva, sextrBcoAgen, sextrNossoNumero, cextrValor, sextrDebCred, sextrCanalForma, "
        "sextrForma, sextrFloat, textrDataOcorrencia, sextrHistorico FROM tabTmpExtrato "
        "ORDER BY textrDataEfetiva, sextrNossoNumero, sextrDebCred"));
    const QSqlRecord r = q.record();
    const int efetiva = r.indexOf(QStringLiteral("textrDataEfetiva"));
    const int bcoAgen = r.indexOf(QStringLiteral("sextrBcoAgen"));
    const int nosso = r.indexOf(QStringLiteral("sextrNossoNumero"));
    const int valor = r.indexOf(QStringLiteral("cextrValor"));
    const int debCred = r.indexOf(QStringLiteral("sextrDebCred"));
    const int canalForma = r.indexOf(QStringLiteral("sextrCanalForma"));
    const int forma = r.indexOf(QStringLiteral("sextrForma"));
    const int flot = r.indexOf(QStringLiteral("sextrFloat"));
    const int ocorrencia = r.indexOf(QStringLiteral("textrDataOcorrencia"));
    const int historico = r.indexOf(QStringLiteral("sextrHistorico"));
    QList<EntradaExtrato> lista;
    while (q.next())
        lista.append({db::data(q.value(efetiva)), db::texto(q.value(bcoAgen)), db::texto(q.value(nosso)),
                      db::centavos(q.value(valor)), db::texto(q.value(debCred)), db::texto(q.value(canalForma)),
                      db::texto(q.value(forma)), db::texto(q.value(flot)), db::data(q.value(ocorrencia)),
                      db::texto(q.value(historico))});
    return lista;
}

} // namespace praxo::retorno
