#pragma once
// The deletion of one payer from its register window. Titles refer to their
// payer, so the refusal of a payer that still has titles lives with them.
#include <QString>

namespace praxo::titulos {

enum class ResultadoExclusaoSacado { Excluido, TemTitulos, NaoEncontrado };

// Deletes payer `codigo` of cedente `seq` unless the cedente has titles for it
// (in whatever state), in one transaction of the main database.
ResultadoExclusaoSacado ExcluiSacado(int seq, const QString &codigo);

} // namespace praxo::titulos
