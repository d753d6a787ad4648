#pragma once
// The returns processed for a cedente, and the mirror of one of them rebuilt
// from its stored lines (tabRetorno): one row per title (its T line and the U
// line of the same pair), then the count, the total value and the total paid.
#include "comum/Desfecho.h"
#include "comum/Erro.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"
#include "retorno/ConsultasRetorno.h"

#include <QList>
#include <QString>
#include <optional>

namespace praxo::retorno {

// The columns of the mirror: 1 to 14 as shown and printed; 15 (hidden) the
// payer's trade name, which the mirror print adds under the seu número.
constexpr int kColunaSacado = 14;

// The mirror of return `r` of the cedente; nullopt when it has no stored line.
// `subTitulo1` is the working cedente as the status bar shows it. A channel or
// form name that could not be read is left empty; the errors met go to
// `errosNomes` (the window shows each in the help-desk error box).
std::optional<Relatorio> EspelhoRetorno(SeqCedente seqCedente, const RetornoTratado &r, const QString &subTitulo1,
                                        QList<Erro> *errosNomes = nullptr);

// The mirror as the window opens it, one run: a name that could not be read
// is a notice as the help-desk error box shows it; a return without stored
// lines is refused ("Não encontrado o registro na tabela de retornos!").
Desfecho<Relatorio> EspelhoDoRetorno(SeqCedente seqCedente, const RetornoTratado &r, const QString &subTitulo1);

// Pages of the mirror print: 15 entries a page (the titles and the three totals).
long long PaginasEspelhoRetorno(long long entradas);

} // namespace praxo::retorno
