/*
 * Totals a sponsor's open titles from tabTitulos for a cash flow and a summary, by due date and
 * state code. Each public function builds its SQL from one of the two open-title conditions and
 * passes it to agrupa, which folds rows into groups per date and code, or to soma, which only
 * totals them. All queries run on the connection from db::banco() and bind the sponsor sequence
 * first.
 */
#include "title_maintenance/ConsultasCarteira.h"

#include "shared/Banco.h"

namespace praxo::manutencao {

namespace {

// Open titles of the cash flow and of the summary (the summary does not look
// at the remittance flag).
const QString kAbertosResumo = QStringLiteral(
    "btituFlagImp <> 0 AND btituFlagRet <> 0 AND stituCodRet NOT IN ('06', '09', '25')");
// The flow condition is the summary one plus the remittance test, so every title in the flow also
// meets the summary condition.
const QString kAbertosFluxo = kAbertosResumo + QStringLiteral(" AND btituFlagRem = 0");

// The rows of `sql` (due date, state code, value), in order of date and code,
// gathered into groups.
QList<GrupoVencimento> agrupa(const QString &sql, const QVariantList &valores)
{
    QList<GrupoVencimento> grupos;
    db::Comando c(db::banco(), sql);
    c.executa(valores);
    const int vencimento = c.coluna(QStringLiteral("ttituDtVcto"));
    const int codRet = c.coluna(QStringLiteral("stituCodRet"));
    const int valor = c.coluna(QStringLiteral("dtituValDoc"));
    QString dataAnterior;
    while (c.proxima()) {
        const QString data = c.texto(vencimento);
        const QString codigo = c.texto(codRet);
        // A group starts whenever the raw date text or the code differs from the previous row, so
        // only rows the ORDER BY puts side by side merge: rows dated A, A, B with one code give
        // two groups, the first with a count of two.
        if (grupos.isEmpty() || data != dataAnterior || codigo != grupos.constLast().codRet) {
            grupos.append({db::data(data), codigo, {}});
            dataAnterior = data;
        }
        SomaTitulos &s = grupos.last().soma;
        s.total += c.centavos(valor);
        ++s.quantidade;
    }
    return grupos;
}

// Adds every returned row's value in cents and counts the rows; no rows returns the SomaTitulos as
// default-constructed.
SomaTitulos soma(const QString &sql, const QVariantList &valores)
{
    SomaTitulos s;
    db::Comando c(db::banco(), sql);
    c.executa(valores);
    const int valor = c.coluna(QStringLiteral("dtituValDoc"));
    while (c.proxima()) {
        s.total += c.centavos(valor);
        ++s.quantidade;
    }
    return s;
}

} // namespace

// Titles due strictly before the start date; the > '' test leaves out empty and NULL dates.
SomaTitulos FluxoAnterior(qint64 seqCedente, const QDate &inicial)
{
    return soma(QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? "
                               "AND ttituDtVcto > '' AND ttituDtVcto < ? AND ") + kAbertosFluxo,
                {seqCedente, db::dataIso(inicial)});
}

QList<GrupoVencimento> FluxoDoPeriodo(qint64 seqCedente, const QDate &inicial, const QDate &final)
{
    return agrupa(QStringLiteral("SELECT ttituDtVcto, stituCodRet, dtituValDoc FROM tabTitulos "
                                 "WHERE lcedeSeqCedente = ? AND ttituDtVcto BETWEEN ? AND ? AND ") +
                      kAbertosFluxo + QStringLiteral(" ORDER BY ttituDtVcto, stituCodRet"),
                  {seqCedente, db::dataIso(inicial), db::dataIso(final)});
}

QList<GrupoVencimento> ResumoDoPeriodo(qint64 seqCedente, const QDate &inicial, const QDate &final)
{
    return agrupa(QStringLiteral("SELECT ttituDtVcto, stituCodRet, dtituValDoc FROM tabTitulos "
                                 "WHERE lcedeSeqCedente = ? AND ttituDtVcto BETWEEN ? AND ? AND ") +
                      kAbertosResumo + QStringLiteral(" ORDER BY ttituDtVcto, stituCodRet"),
                  {seqCedente, db::dataIso(inicial), db::dataIso(final)});
}

// Titles without a due date; unlike kAbertosResumo, this condition does not test btituFlagRet.
SomaTitulos ResumoSemVencimento(qint64 seqCedente)
{
    return soma(QStringLiteral("SELECT dtituValDoc FROM tabTitulos WHERE lcedeSeqCedente = ? "
                               "AND (ttituDtVcto IS NULL OR ttituDtVcto = '') AND btituFlagImp <> 0 "
                               "AND stituCodRet NOT IN ('06', '09', '25')"),
                {seqCedente});
}

} // namespace praxo::manutencao
