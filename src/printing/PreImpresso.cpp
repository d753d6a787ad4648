/*
 * Checks the first nosso número of a pre-printed run against the length its prefix requires and
 * its modulo-11 check digit, returning the refusal text or an empty string.
 */
#include "printing/PreImpresso.h"

#include "shared/Texto.h"
#include "shared/Validacao.h"

namespace praxo::impressao {

QString ConfereNossoNumeroPreImpresso(const QString &prefixo, const QString &digitos)
{
    if (digitos.isEmpty() || ValorNumerico(digitos) == 0)
        return QStringLiteral("O Nosso Número deve ser preenchido.");
    QString base;
    if (ValorNumerico(prefixo) != 9) {
        if (digitos.size() != 16)
            return QStringLiteral("O Nosso Número deve ter 16 dígitos (15 dígitos + DV).");
        base = prefixo.trimmed() + digitos.left(15);
    } else {
        if (digitos.size() != 18)
            return QStringLiteral("O Nosso Número deve ter 19 dígitos (18 dígitos + DV).");
        base = QStringLiteral("9") + digitos.left(17);
    }
    // The last typed character is the check digit. When CalculaModulo11 yields no digit, -1
    // matches nothing toInt() gives for one character, so the number is refused.
    if (CalculaModulo11(base).value_or(-1) != digitos.right(1).toInt())
        return QStringLiteral("Nosso Número inválido!");
    return {};
}

} // namespace praxo::impressao
