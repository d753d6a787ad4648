#pragma once
// The activation of a window as the clerk sees it: a child window of the main
// window becoming the active child (also when it is first shown, and when the
// clerk comes back to it from another child), or a window of its own becoming
// the active window. The main window getting the focus back from a message box
// or from another program does not count.
//
//     AoAtivar(this, [this] { Protegido([this] { CarregaLista(); }); });
#include <functional>

class QWidget;

namespace praxo::inline comum::inline ui {

// Runs `f` each time `janela` is activated; the hook lives as long as the window.
void AoAtivar(QWidget *janela, std::function<void()> f);

} // namespace praxo::inline comum::inline ui
