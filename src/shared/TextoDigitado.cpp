/*
 * Finds the first control character of a typed text and turns it into a refusal message that names
 * both the field and the character.
 */
#include "shared/TextoDigitado.h"

namespace praxo {

std::optional<QChar> CaractereDeControle(QStringView texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return c;
    return std::nullopt;
}

std::optional<QString> RecusaControle(const QString &campo, QStringView texto)
{
    const auto c = CaractereDeControle(texto);
    if (!c)
        return std::nullopt;
    QString nome;
    // Tab, line feed and carriage return get a name of their own; any other control character is
    // shown by its code.
    switch (c->unicode()) {
    case 0x09: nome = QStringLiteral("tabulação"); break;
    case 0x0A:
    case 0x0D: nome = QStringLiteral("quebra de linha"); break;
    default: nome = QStringLiteral("código %1").arg(c->unicode()); break;
    }
    return QStringLiteral("O campo %1 contém um caractere de controle (%2), que não pode ser gravado. "
                          "Apague-o e grave novamente.")
        .arg(campo, nome);
}

} // namespace praxo
