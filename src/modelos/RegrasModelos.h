#pragma once
// The checks of the special-models window before anything is written: one
// validator per page, pure. A refusal names the box the focus goes to; a
// ficha that passes has its empty optional boxes filled with their defaults
// (what is then stored and shown).
#include "comum/Desfecho.h"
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

// The total proposed while a product's unit price is typed: the unit price ×
// the quantity box (its leading digits; none gives 0), as the total box shows
// it (decimal comma, no thousands point); "" for a blank price. Refused (the
// total left as it is) with "Valor inválido." when the price does not read as
// an amount (kRegraPrecoInvalido), and with "Valor não suportado." when the
// product passes 9.999.999.999.999,99 (kRegraTotalNaoSuportado: the window
// takes back the edit that made it). Both are refused under the price box,
// where the clerk is typing.
constexpr int kRegraPrecoInvalido = 1;
constexpr int kRegraTotalNaoSuportado = 2;
Desfecho<QString, Caixa> TotalProposto(const QString &unitario, const QString &quantidade);

// Fills the empty boxes of the page's tab that have a default.
void AplicaPadroes(FichaModelo &f, Pagina pagina, int aba);

// The year of a date box: 1984 to 2099.
std::optional<RecusaModelo> ValidaAno(const FichaModelo &f, Caixa caixa);

} // namespace praxo::modelos
