#pragma once
// The dialogs behind the main menu (rules in sistema/RegrasMenu.h).
#include "sistema/RegrasMenu.h"

namespace praxo::sistema::ui {

// True for an administrator. For an operator, entries reserved to administrators
// (mnuUser, mnuImpBloq, mnuRemessa, mnuMovManual) show their refusal and give false;
// any other entry gives true.
bool PermitidoAoPerfil(const QString &nomeMenu);

// Asks for the access code of the day with `prompt` (default answer one blank,
// asked again while the answer stays that blank). An empty answer gives false
// silently; anything but the code shows "Senha inválida." and gives false.
bool PedeCodigoAcesso(const QString &prompt);

// True when the purge clip is there; otherwise shows its three-line notice.
bool ClipLimpezaExiste();

} // namespace praxo::sistema::ui
