#pragma once
// The statements of the printing selection: the titles a selection chooses,
// with their payers, every value bound.
//
//     const ConsultaImpressao q = MontaQuery(criterios, Hoje());   // impressao/TitulosImpressao.h
//     for (const TituloImpressao &t : SelecionaTitulos(q)) ...
#include "impressao/TitulosImpressao.h"

#include <QList>

namespace praxo::impressao {

// The titles of a selection the rules passed, with their payers; none for a
// refused one.
QList<TituloImpressao> SelecionaTitulos(const ConsultaImpressao &consulta);

} // namespace praxo::impressao
