#pragma once
// The real message boxes, input boxes and file dialogs behind the seams of
// comum/ui/MsgBox.h and comum/ui/FileDialog.h. Installed once at start-up.

namespace praxo::inline comum::inline ui {

void InstalaDialogosPadrao();

} // namespace praxo::inline comum::inline ui
