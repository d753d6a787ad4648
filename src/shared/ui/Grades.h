#pragma once
// The display grids of the windows keep the widths the layouts give their columns
// as the least each column gets; a column whose texts (or title) need more room
// with this screen's font widens to show them whole, judged on the title and the
// first two hundred rows. Call it after each fill. Cells do not wrap their texts.
#include <initializer_list>

class QTableView;

namespace praxo {

void AjustaColunas(QTableView *grade);
// Gives the first columns of a grid their widths in twips (shared/ui/Twips.h),
// each with `folga` pixels more.
void LargurasEmTwips(QTableView *grade, std::initializer_list<int> twips, int folga = 0);

} // namespace praxo
