#pragma once
#include <QString>

namespace praxo::app {
// Locale, names and fonts of the program; call once after QApplication exists.
void PreparaAplicacao();
// Shows the login window after the start-up and runs the event loop.
int ExecutaPrograma();
} // namespace praxo::app
