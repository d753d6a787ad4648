#pragma once
// The checks of the special-models window before anything is written: one
// validator per page, pure. A refusal names the box the focus goes to; a
// ficha that passes has its empty optional boxes filled with their defaults
// (what is then stored and shown).
#include "modelos/CamposModelos.h"

#include <optional>

namespace praxo::modelos {

// The validator of a model's page (nullptr for a model the window does not keep).
Validador ValidadorDaPagina(Pagina pagina);

std::optional<RecusaModelo> ValidaCondominio(FichaModelo &f);
// The invoice's data (tab "Dados NF").
std::optional<RecusaModelo> ValidaNF(FichaModelo &f);
// The insurance's data, whichever tab is shown.
std::optional<RecusaModelo> ValidaSeguro(FichaModelo &f);
std::optional<RecusaModelo> ValidaEscola(FichaModelo &f);
std::optional<RecusaModelo> ValidaImobiliaria(FichaModelo &f);
// One product line of the invoice.
std::optional<RecusaModelo> ValidaProduto(const FichaModelo &f);

// Fills the empty boxes of the page's tab that have a default.
void AplicaPadroes(FichaModelo &f, Pagina pagina, int aba);

// The year of a date box: 1984 to 2099.
std::optional<RecusaModelo> ValidaAno(const FichaModelo &f, Caixa caixa);

} // namespace praxo::modelos
