#pragma once
// The result grids of the payer, group and guarantor windows: column 0 numbers
// the rows, the titles sit in the header, data cells are dark blue and the
// row's key travels in column 1's item data.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class QTableWidget;

namespace praxo::sacados::ui {

// Empties the grid and gives it its columns: (title, width in twips); column 0
// included, its title usually empty.
void Prepara(QTableWidget *grade, const std::vector<std::pair<QString, int>> &colunas);
// Appends a row: the running number (formatted with `formatoNumero` zeros,
// "" for plain digits), then the texts of columns 1, 2, ...; `chave` goes
// into column 1's data. The new row becomes the current one.
void Inclui(QTableWidget *grade, const QStringList &textos, const QVariant &chave, int zerosNumero = 4);
// The key of the current row (invalid when no row is current).
QVariant ChaveAtual(const QTableWidget *grade);
// Centred alignment of a column's cells.
void CentraColuna(QTableWidget *grade, int coluna);

} // namespace praxo::sacados::ui
