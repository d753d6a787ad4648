/*
 * Turns the texts of the request boxes into cents, whole numbers up to a limit, and the characters
 * typed in a mask. A blank amount box reads as zero; any other text that is not an amount reads as
 * nothing.
 */
#include "solicitacoes/Valores.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"

namespace praxo::solicitacoes {

std::optional<Centavos> LeCentavos(const QString &texto) { return LeValorArredondado(texto); }

std::optional<Centavos> LeCentavosOuZero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Centavos();
    return LeCentavos(texto);
}

std::optional<int> LeInteiro(const QString &texto, int maximo)
{
    const QString t = texto.trimmed();
    // With at most nine digits, toInt stays within int, so an over-long entry is refused instead
    // of overflowing: 999999999 is the largest that gets through to the `maximo` test.
    if (!SoAlgarismos(t) || t.size() > 9)
        return std::nullopt;
    const int v = t.toInt();
    if (v > maximo)
        return std::nullopt;
    return v;
}

QString TextoDigitado(const QString &textoMascara)
{
    QString t;
    for (QChar c : textoMascara)
        if (c != u'_' && c != u'/')
            t += c;
    return t.trimmed();
}

bool DataVazia(const QString &textoMascara) { return TextoDigitado(textoMascara).isEmpty(); }

} // namespace praxo::solicitacoes
