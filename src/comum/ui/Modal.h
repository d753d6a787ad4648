#pragma once
// The one way a window shows a modal dialog of its own (the alert, the About
// box): ExecutaModal(dialogo) runs it and returns its result. Tests install a
// handler that looks at the dialog and answers it instead of running a nested
// event loop:
//     DefineTratadorModal([](QDialog &d) { ...; return int(QDialog::Accepted); });
#include <functional>

class QDialog;

namespace praxo::inline comum::inline ui {

int ExecutaModal(QDialog &dialogo);

using TratadorModal = std::function<int(QDialog &dialogo)>;
// Installs the handler (an empty one gives the real exec() back).
void DefineTratadorModal(TratadorModal tratador);

} // namespace praxo::inline comum::inline ui
