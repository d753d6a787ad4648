#pragma once
// What the cash-flow and portfolio-summary windows share: the currency list,
// the two due dates (digits only; Enter moves on: currency, first date, last
// date, "Visualizar") and the checks of the period, told in their message boxes.
#include <QDate>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

namespace praxo::manutencao::ui {

// Fixed size and keys of a period window.
void PreparaJanelaPeriodo(QWidget *janela, QComboBox *moeda, QLineEdit *inicial, QLineEdit *final);

// The period typed, or nullopt after its message (the box at fault focused).
std::optional<std::pair<QDate, QDate>> LePeriodoVencimento(QLineEdit *inicial, QLineEdit *final);

} // namespace praxo::manutencao::ui
