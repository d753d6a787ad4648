/*
 * Text helpers that scan QChar by QChar: digit tests and extraction, the Val-like leading number,
 * fixed date layouts, UTF-8 with Windows-1252 fallback, "@" masks and trimming of UTF-8 views. The
 * formatting routines build their result in one preallocated buffer because lists call them for
 * every row.
 */
#include "comum/Texto.h"

#include "comum/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace praxo::inline comum {

// Blanks are skipped even between digits ("1 2" gives 12), and a sign or decimal point stops the
// reading: "-5" gives 0.
qulonglong ValorNumerico(const QString &texto)
{
    qulonglong v = 0;
    for (QChar c : texto) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + static_cast<qulonglong>(c.unicode() - u'0');
    }
    return v;
}

// trimmed treats all Unicode whitespace as blank, so a text of tabs and line breaks counts as
// blank too.
bool EmBranco(QStringView texto) { return texto.trimmed().isEmpty(); }

namespace {
bool algarismo(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

bool SoAlgarismos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!algarismo(c))
            return false;
    return true;
}

bool TemAlgarismo(QStringView texto)
{
    for (QChar c : texto)
        if (algarismo(c))
            return true;
    return false;
}

bool SoZeros(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c != u'0')
            return false;
    return true;
}

QString Algarismos(QStringView texto)
{
    QString d;
    for (QChar c : texto)
        if (algarismo(c))
            d += c;
    return d;
}

// Unlike ValorNumerico, digits are taken past any other character: "1a2" gives 12.
qint64 NumeroDosAlgarismos(QStringView texto)
{
    qint64 n = 0;
    for (QChar c : texto)
        if (algarismo(c))
            n = n * 10 + (c.unicode() - u'0');
    return n;
}

QDate LeData(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QString DataComBarras(const QString &ddmmaaaa)
{
    // leftJustified pads with blanks to 8 but never truncates, so "0102" gives "01/02/    ", and
    // characters past the eighth are dropped by mid(4, 4).
    const QString t = ddmmaaaa.leftJustified(8);
    return t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 4);
}

QString FormataData(const QDate &data)
{
    if (!data.isValid())
        return QString();
    // dd/MM/yyyy composed directly: lists format a date per row.
    const int a = data.year();
    // The hand-built form covers four-digit years only; any other year goes through
    // QDate::toString.
    if (a < 1 || a > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    const int m = data.month(), d = data.day();
    // Example: 5 March 2026 gives '0','5', then '0','3', then '2','0','2','6', which makes
    // "05/03/2026".
    const QChar t[10] = {QChar(u'0' + d / 10),   QChar(u'0' + d % 10),       u'/',
                         QChar(u'0' + m / 10),   QChar(u'0' + m % 10),       u'/',
                         QChar(u'0' + a / 1000), QChar(u'0' + a / 100 % 10), QChar(u'0' + a / 10 % 10),
                         QChar(u'0' + a % 10)};
    return QString(t, 10);
}

QString DecodificaUtf8OuCp1252(const QByteArray &bytes)
{
    // A stateless decoder over the whole array means hasError covers every byte; one invalid
    // sequence sends the whole text to the Windows-1252 decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return comum::decodifica(bytes);
    return texto.startsWith(QChar(0xFEFF)) ? texto.mid(1) : texto;
}

QString FormataArroba(const QString &texto, const QString &mascara)
{
    const qsizetype marcas = mascara.count(QLatin1Char('@'));
    if (marcas == 0)
        return texto;
    // Written once into its room (a list formats a CPF/CNPJ for each of thousands of rows).
    const qsizetype frente = std::max<qsizetype>(0, texto.size() - marcas);
    // The size is exact (the characters in front plus the mask), and every slot is written below,
    // so the uninitialized buffer never leaks.
    QString r(frente + mascara.size(), Qt::Uninitialized);
    QChar *d = std::copy_n(texto.constData(), frente, r.data());
    // The text's character of the next placeholder; before the text's first, a blank.
    qsizetype i = texto.size() - marcas;
    for (const QChar ch : mascara) {
        if (ch == QLatin1Char('@')) {
            *d++ = i < 0 ? QChar(u' ') : texto.at(i);
            ++i;
        } else {
            *d++ = ch;
        }
    }
    return r;
}

QString FormataCPFCNPJ(const QString &numero, bool fisica)
{
    return FormataArroba(numero, fisica ? kPadraoCPF : kPadraoCNPJ);
}

QAnyStringView Aparado(QUtf8StringView texto, QString &sala)
{
    // Bytes are read as unsigned so that UTF-8 bytes of 0x80 and above are never taken for ASCII
    // blanks.
    const auto *t = reinterpret_cast<const unsigned char *>(texto.data());
    const auto branco = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype a = 0, b = texto.size();
    while (a < b && branco(t[a]))
        ++a;
    while (b > a && branco(t[b - 1]))
        --b;
    // A character beyond ASCII at either end may be a blank of its own (a no-break space).
    if (a < b && (t[a] >= 0x80 || t[b - 1] >= 0x80)) {
        // `sala` owns the decoded text, so the returned view stays valid only while the caller
        // keeps `sala` unchanged.
        sala = QString::fromUtf8(texto).trimmed();
        return sala;
    }
    // With ASCII at both ends the result is a view into the caller's bytes, with no allocation.
    return texto.sliced(a, b - a);
}

} // namespace praxo::inline comum
