#pragma once
// The readings of the numbers of an imported line (its amounts: LeValorEmCentavos
// of comum/Dinheiro.h).
#include "comum/Dinheiro.h"

#include <QString>
#include <optional>

namespace praxo::troca {

// The plain reading: an optional sign and the digits from the left, blanks
// skipped, up to the first other character; no leading digit reads 0
// ("  12 3x" -> 123, "-0045" -> -45, "ABC" -> 0).
qint64 LeituraSimples(QStringView texto);

} // namespace praxo::troca
