#pragma once
// Checks of the pre-printed run that the printing window makes before it starts.
#include <QString>

namespace praxo::impressao {

// The first nosso número of the pile of pre-printed forms, as typed: `prefixo`
// is the fixed part shown before the box ("14", "24" or " 9"), `digitos` the
// digits typed (check digit last). "" when it passes, else the refusal:
// "O Nosso Número deve ser preenchido." (nothing typed, or zeros),
// "O Nosso Número deve ter 16 dígitos (15 dígitos + DV)." (prefix 14 or 24),
// "O Nosso Número deve ter 19 dígitos (18 dígitos + DV)." (prefix 9, the old
// standard, whose 18 digits are 17 typed and the check digit), or
// "Nosso Número inválido!" when the check digit is not the modulo-11 digit of
// the prefix and the number (of "9" and the 17 digits in the old standard).
QString ConfereNossoNumeroPreImpresso(const QString &prefixo, const QString &digitos);

} // namespace praxo::impressao
