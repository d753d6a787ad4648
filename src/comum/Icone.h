#pragma once
// The program's name, the title of its message boxes, and what a box shows
// besides its text: the icon and the button Enter presses. Outcomes of the
// core name them; the window layer (comum/ui/MsgBox.h) shows the boxes.
#include <QString>

namespace praxo::inline comum {

inline const QString kTituloAplicacao = QStringLiteral("Cobrança TALVO");

enum class Icone { Nenhum, Informacao, Exclamacao, Critico, Pergunta };
// The button of a Yes/No question that Enter presses.
enum class BotaoPadrao { Sim, Nao };

} // namespace praxo::inline comum
