/*
 * Reads a signed whole number the plain way. It skips the leading blanks, takes one optional sign,
 * then reads digits, skipping the blanks between them, and stops at the first other character.
 */
#include "troca/Leituras.h"

#include "comum/Texto.h"

namespace praxo::troca {

qint64 LeituraSimples(QStringView texto)
{
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < texto.size() && texto.at(i) == u' ')
            ++i;
    };
    pulaBrancos();
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+')) {
        negativo = texto.at(i) == u'-';
        ++i;
    }
    qint64 n = 0;
    int algarismos = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u' ')
            continue;
        // Only ASCII 0 to 9 count; isDigit alone would also take digits of other scripts, which
        // the subtraction below cannot turn into 0 to 9.
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        // Eighteen digits always fit in qint64; any further digits are passed over without
        // changing n.
        if (algarismos++ < 18) // beyond any field of the files
            n = n * 10 + (c.unicode() - u'0');
    }
    return negativo ? -n : n;
}

} // namespace praxo::troca
