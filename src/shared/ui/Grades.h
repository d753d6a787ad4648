#pragma once
// The display grids of the windows keep the widths the layouts give their columns
// as the least each column gets; a column whose texts (or title) need more room
// with this screen's font widens to show them whole, judged on the title and the
// first two hundred rows. Call it after each fill. Cells do not wrap their texts.
class QTableView;

namespace praxo {

void AjustaColunas(QTableView *grade);

} // namespace praxo
