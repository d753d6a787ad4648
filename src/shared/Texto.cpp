/*
 * Implements the text helpers: reading a leading number, formatting cents with Brazilian
 * separators, decoding file bytes as UTF-8 or Windows-1252, and filling "@" masks from the right.
 */
#include "shared/Texto.h"

#include "shared/Cp1252.h"

#include <QStringDecoder>

namespace praxo {

qulonglong ValorNumerico(const QString &texto)
{
    qulonglong v = 0;
    for (QChar c : texto) {
        if (c == u' ')
            continue;
        // Any other character ends the reading, a sign included: "-5" gives 0 and "4-5" gives 4.
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + static_cast<qulonglong>(c.unicode() - u'0');
    }
    return v;
}

QString FormataCentavos(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // Negating centavos + 1 first keeps the minimum qint64 from overflowing: -150 becomes -149,
    // negated to 149, plus 1 gives 150.
    const quint64 v = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString inteiro = QString::number(v / 100);
    // Dots go in from the right, one every three digits: for "1234567" a dot goes in at position 4
    // and then at 1, giving "1.234.567".
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(v % 100).rightJustified(2, u'0');
}

QString DecodificaUtf8OuCp1252(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole text to Windows-1252. The byte order mark is
    // dropped only on the UTF-8 path.
    if (utf8.hasError())
        return cp1252::decodifica(bytes);
    return texto.startsWith(QChar(0xFEFF)) ? texto.mid(1) : texto;
}

QString FormataArroba(const QString &texto, const QString &mascara)
{
    const qsizetype marcas = mascara.count(QLatin1Char('@'));
    if (marcas == 0)
        return texto;
    QString frente;
    QString resto;
    // Text longer than the marks spills out in front of the mask: "123456" on "@@-@@" gives "12"
    // followed by "34-56".
    if (texto.size() > marcas) {
        frente = texto.left(texto.size() - marcas);
        resto = texto.right(marcas);
    } else {
        resto = QString(marcas - texto.size(), QLatin1Char(' ')) + texto;
    }
    QString r = frente;
    qsizetype i = 0;
    for (const QChar ch : mascara)
        r += ch == QLatin1Char('@') ? resto.at(i++) : ch;
    return r;
}

} // namespace praxo
