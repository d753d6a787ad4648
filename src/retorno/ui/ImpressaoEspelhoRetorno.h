#pragma once
// The print of the return mirror: each entry of the mirror (a title or a
// total) on two lines, fifteen entries a page, under the report page header
// with the mirror's own column labels; the payer's trade name under the seu
// número. One print job of as many pages as the entries need.
#include "comum/Relatorio.h"

namespace praxo::retorno::ui {

// Prints the mirror `espelho` (retorno/EspelhoRetorno.h) on the printer the
// user picks (a PDF file when PRAXO_PDF_DIR is set); "Relatório Impresso."
// when done. False when the choice of printer was cancelled; printer failures
// throw Erro.
bool ImprimeEspelhoRetorno(const Relatorio &espelho);

} // namespace praxo::retorno::ui
