#pragma once
// The statements of the printing selection: the titles a selection chooses,
// with their payers, every value bound.
//
//     const ConsultaImpressao q = MontaQuery(criterios, Hoje());   // impressao/TitulosImpressao.h
//     for (const TituloImpressao &t : SelecionaTitulos(q)) ...
#include "impressao/TitulosImpressao.h"

#include <QList>
#include <functional>

namespace praxo::impressao {

// The titles of a selection the rules passed, with their payers; none for a
// refused one.
QList<TituloImpressao> SelecionaTitulos(const ConsultaImpressao &consulta);

// What the selected titles are for: the preview, or a print.
enum class UsoSelecao { Visualizacao, Impressao };
// A selection that chooses no title (the focus left where it is).
constexpr int kRegraNenhumTitulo = 20;
// The titles of the window's choices: the period's refusal (MontaQuery), or
// the titles selected; none is refused with the information icon, "Não há
// registros para esta consulta!" for the preview, "Não existem títulos a
// imprimir!" for a print.
Desfecho<QList<TituloImpressao>, CampoImpressao> TitulosSelecionados(const CriteriosImpressao &criterios,
                                                                     const QDate &hoje, UsoSelecao uso);
// The preview's titles: those TitulosSelecionados chooses, in its order, each
// handed to `titulo` as it is read, on the engine itself, with only what the
// preview shows (its payer's name; the title's seu número, value, due date and
// its option; the other members keep their defaults); `titulo` opens no window.
// Refused as the preview's selection is. The titles handed.
Desfecho<qsizetype, CampoImpressao>
PercorrePrevia(const CriteriosImpressao &criterios, const QDate &hoje,
               const std::function<void(const titulos::Titulo &titulo, const QString &sacado)> &titulo);

} // namespace praxo::impressao
