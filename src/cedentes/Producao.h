#pragma once
// The switch of the whole installation from test to production.

namespace praxo::producao {

// Asks "Confirma alteração de cedente para fase de PRODUÇÃO ?" (No: false, nothing
// changes) and then "Deseja manter base de sacados e títulos já cadastrada?". In one
// transaction: every parameter row goes to production with remittance and return
// numbers 0; the stored remittance and return lines, the payer-bank movements and
// the special-model data are emptied, and, when the user keeps nothing, also the
// titles, payers, payer banks and requests. Then "O cedente já foi passado para
// produção !". A failing statement throws Erro and nothing is changed.
bool PassaParaProducao();

} // namespace praxo::producao
