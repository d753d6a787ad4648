#pragma once
// The real message boxes, input boxes and file dialogs behind the seams of
// shared/MsgBox.h and shared/FileDialog.h. Installed once at start-up.

namespace praxo {

void InstalaDialogosPadrao();

} // namespace praxo
