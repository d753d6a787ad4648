/*
 * Reads a cedente's titles and sums their values in cents, either as one total or grouped by due
 * date and state code. The SQL texts are built once at start-up by dados::Sql from ColunasTitulo.
 * Each public function binds the cedente and its dates as ISO text and hands one statement to soma
 * or agrupa. agrupa needs its statement's ORDER BY so that rows with the same date and code arrive
 * next to each other.
 */
#include "manutencao/ConsultasCarteira.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::manutencao {

namespace {

using titulos::ColunasTitulo;

// Open titles of the cash flow and of the summary (the summary does not look
// at the remittance flag).
const QString kAbertosResumo =
    QStringLiteral("{btituFlagImp} <> 0 AND {btituFlagRet} <> 0 AND {stituCodRet} NOT IN ('06', '09', '25')");
// The cash flow's filter is the summary's filter with a zero remittance flag appended, so a change
// to kAbertosResumo changes both.
const QString kAbertosFluxo = kAbertosResumo + QStringLiteral(" AND {btituFlagRem} = 0");

// `> ''` drops titles whose due date is null or empty, and `< ?` compares ISO date text, which
// sorts the same way as the dates.
const QString kFluxoAnterior =
    dados::Sql(QStringLiteral("SELECT {dtituValDoc} FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? "
                              "AND {ttituDtVcto} > '' AND {ttituDtVcto} < ? AND ") +
                   kAbertosFluxo,
               ColunasTitulo());
// The titles due within a period: `abertos` and their order.
QString doPeriodo(const QString &abertos)
{
    return dados::Sql(QStringLiteral("SELECT {ttituDtVcto}, {stituCodRet}, {dtituValDoc} FROM {tabTitulos} "
                                     "WHERE {lcedeSeqCedente} = ? AND {ttituDtVcto} BETWEEN ? AND ? AND ") +
                          abertos + QStringLiteral(" ORDER BY {ttituDtVcto}, {stituCodRet}"),
                      ColunasTitulo());
}
// Both period statements share the columns and the ORDER BY that agrupa needs; only the open-title
// filter differs.
const QString kFluxoDoPeriodo = doPeriodo(kAbertosFluxo);
const QString kResumoDoPeriodo = doPeriodo(kAbertosResumo);
const QString kResumoSemVencimento =
    dados::Sql(u"SELECT {dtituValDoc} FROM {tabTitulos} WHERE {lcedeSeqCedente} = ? "
               u"AND ({ttituDtVcto} IS NULL OR {ttituDtVcto} = '') AND {btituFlagImp} <> 0 "
               u"AND {stituCodRet} NOT IN ('06', '09', '25')",
               ColunasTitulo());
const QString kVencimento = ColunasTitulo().nome(u"ttituDtVcto");
const QString kCodRet = ColunasTitulo().nome(u"stituCodRet");
const QString kValor = ColunasTitulo().nome(u"dtituValDoc");

// The rows of `sql` (due date, state code, value), in order of date and code,
// gathered into groups.
QList<GrupoVencimento> agrupa(const QString &sql, const QVariantList &valores)
{
    QList<GrupoVencimento> grupos;
    dados::Comando c(dados::base(), sql);
    c.executa(valores);
    // The result's positions of the three columns are looked up by their declared names, which are
    // resolved once into kVencimento, kCodRet and kValor.
    const int vencimento = c.coluna(kVencimento);
    const int codRet = c.coluna(kCodRet);
    const int valor = c.coluna(kValor);
    QString dataAnterior;
    while (c.proxima()) {
        const QString data = c.texto(vencimento);
        const QString codigo = c.texto(codRet);
        // A new group starts on the first row and whenever the date text or the code changes.
        // Example: rows (d, A, 100), (d, A, 50), (d, B, 10) give d/A with 150 in 2 titles and d/B
        // with 10 in 1.
        if (grupos.isEmpty() || data != dataAnterior || codigo != grupos.constLast().codRet) {
            grupos.append({dados::data(data), codigo, {}});
            dataAnterior = data;
        }
        SomaTitulos &s = grupos.last().soma;
        s.total += c.centavos(valor);
        ++s.quantidade;
    }
    return grupos;
}

SomaTitulos soma(const QString &sql, const QVariantList &valores)
{
    SomaTitulos s;
    dados::Comando c(dados::base(), sql);
    c.executa(valores);
    const int valor = c.coluna(kValor);
    while (c.proxima()) {
        s.total += c.centavos(valor);
        ++s.quantidade;
    }
    return s;
}

} // namespace

SomaTitulos FluxoAnterior(SeqCedente seqCedente, const QDate &inicial)
{
    return soma(kFluxoAnterior, {dados::grava(seqCedente), dados::dataIso(inicial)});
}

QList<GrupoVencimento> FluxoDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final)
{
    return agrupa(kFluxoDoPeriodo, {dados::grava(seqCedente), dados::dataIso(inicial), dados::dataIso(final)});
}

QList<GrupoVencimento> ResumoDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final)
{
    return agrupa(kResumoDoPeriodo, {dados::grava(seqCedente), dados::dataIso(inicial), dados::dataIso(final)});
}

SomaTitulos ResumoSemVencimento(SeqCedente seqCedente)
{
    return soma(kResumoSemVencimento, {dados::grava(seqCedente)});
}

} // namespace praxo::manutencao
