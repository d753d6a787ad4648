#pragma once
// The display grids of the windows keep the widths the layouts give their columns
// as the least each column gets; a column whose texts (or title) need more room
// with this screen's font widens to show them whole (LarguraDosTextos). Call it
// after each fill, once the grid is scrolled where the clerk will look. Cells do
// not wrap their texts.
#include <QString>
#include <initializer_list>

class QTableView;

namespace praxo::inline comum::inline ui {

void AjustaColunas(QTableView *grade);
// The width that shows the texts of column `coluna` whole, judged on its title,
// two hundred rows, the rows in sight first (the first rows of a grid that has
// not scrolled), and the last row: a numbered list's largest number, so that the
// numbers show whole at thousands of rows whichever rows the clerk looks at.
int LarguraDosTextos(QTableView *grade, int coluna);
// Widens a column to show each of `textos` whole: the texts its cells take later
// (a mark the clerk toggles, say) as well as the ones they hold now.
void LarguraParaTextos(QTableView *grade, int coluna, std::initializer_list<QString> textos);
// Makes the grid as wide as its visible columns (and its vertical scroll bar), up to
// the room of the screen or of the main window, so that the window holding it opens
// with every column in sight, scrolled to the first one; a child window of the main
// window widens its frame with it. Columns too wide for that room, or for the grid of
// a window of fixed size, become as wide as their texts (LarguraDosTextos).
void MostraTodasAsColunas(QTableView *grade);
// Gives the first columns of a grid their widths in twips (comum/ui/Twips.h),
// each with `folga` pixels more.
void LargurasEmTwips(QTableView *grade, std::initializer_list<int> twips, int folga = 0);

} // namespace praxo::inline comum::inline ui
