#pragma once
// The readings of the numbers of an imported line.
#include "shared/Dinheiro.h"

#include <QString>
#include <optional>

namespace praxo::data_exchange {

// The plain reading: an optional sign and the digits from the left, blanks
// skipped, up to the first other character; no leading digit reads 0
// ("  12 3x" -> 123, "-0045" -> -45, "ABC" -> 0).
qint64 LeituraSimples(QStringView texto);

// An amount of the file: digits whose last two are the cents, blanks around
// them and a leading minus sign allowed ("000000000012345" -> 123,45).
// nullopt when the text is anything else (blank included).
std::optional<Centavos> LeValorArquivo(QStringView texto);

} // namespace praxo::data_exchange
