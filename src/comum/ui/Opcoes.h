#pragma once
// Option buttons (radio buttons) of a window. Qt makes the buttons of one parent
// exclusive, but it looks for the one chosen among every button under that
// parent, those of a frame nested in it included. Where a frame of options holds
// a frame with options of its own (the title report's "Código do Sacado" with
// "Inicio" and "Qualquer parte do código" inside "Opções de Consulta"), a second
// click on the chosen option found the nested frame's chosen button, took it for
// another choice of the same group and unchecked the clicked one: the group was
// left with no option chosen while the window still showed its box.
//
//     AgrupaOpcoes(this); // in the constructor, after setupUi
#include <QWidget>

namespace praxo::inline comum::inline ui {

// Each set of sibling options of `janela` that holds a frame with options of its
// own becomes one exclusive group: once an option is chosen, one option of the
// set stays chosen, whatever is clicked, and the nested options keep their own
// choice.
void AgrupaOpcoes(QWidget *janela);

} // namespace praxo::inline comum::inline ui
