#pragma once
// The look of the lists of the payer-bank and request windows: column 0
// numbers the rows (0001, centred), every text in the grids' dark blue, the
// titles on the left unless a column says otherwise; a column of width 0 is
// hidden (its texts still read by the window).
#include "comum/ui/ModeloLista.h"

#include <initializer_list>

class QTableView;

namespace praxo::solicitacoes::ui {

ModeloLista *ListaDaJanela(QTableView *grade, std::initializer_list<ColunaLista> colunas);

} // namespace praxo::solicitacoes::ui
