/*
 * Builds the WHERE clause that keeps one cedente's rows whose date, or whose number read as an
 * integer, falls within the selection's ranges, and appends each bound value in placeholder order.
 */
#include "dados/CondicaoSelecao.h"

#include "dados/Base.h"

#include <QStringList>

namespace praxo::dados {

QString CondicaoSelecao(const SelecaoArquivos &s, SeqCedente seqCedente, const QString &colunaData,
                        const QString &colunaNumero, QVariantList &valores)
{
    QStringList partes;
    valores << grava(seqCedente);
    if (s.datas) {
        partes << QStringLiteral("%1 BETWEEN ? AND ?").arg(colunaData);
        valores << dataIso(s.datas->first) << dataIso(s.datas->second);
    }
    if (s.numeros) {
        partes << QStringLiteral("CAST(%1 AS INTEGER) BETWEEN ? AND ?").arg(colunaNumero);
        valores << s.numeros->first << s.numeros->second;
    }
    // Neither range given: the always-false "0" keeps the clause valid and selects no row, while
    // the cedente's value stays bound to its placeholder.
    if (partes.isEmpty())
        partes << QStringLiteral("0");
    return QStringLiteral("WHERE lcedeSeqCedente = ? AND (%1)").arg(partes.join(QStringLiteral(" OR ")));
}

} // namespace praxo::dados
