#pragma once
// The look of the display grids of the payer-bank and request windows: columns
// sized in twips, a header row, no row numbers, read-only cells in dark blue.
#include "comum/ui/Grades.h"

#include <QString>
#include <Qt>
#include <initializer_list>
#include <utility>

class QTableWidget;

namespace praxo::solicitacoes::ui {

// Columns (title, width in twips; 0 hides the column); the grid left with its header row only.
void PreparaGrade(QTableWidget *grade, std::initializer_list<std::pair<QString, int>> colunas);
// One data cell, in the grids' dark blue.
void PoeCelula(QTableWidget *grade, int linha, int coluna, const QString &texto,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace praxo::solicitacoes::ui
