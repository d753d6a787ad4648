#pragma once
#include "comum/SelecaoArquivos.h"
#include "comum/SeqCedente.h"

#include <QString>
#include <QVariantList>

namespace praxo::dados {

// The WHERE clause of a selection over a table of stored lines (its cedente,
// date and number columns): the cedente, and the dates or the numbers; the
// values it binds are appended to `valores`. A selection of neither selects nothing.
QString CondicaoSelecao(const SelecaoArquivos &s, SeqCedente seqCedente, const QString &colunaData,
                        const QString &colunaNumero, QVariantList &valores);

} // namespace praxo::dados
