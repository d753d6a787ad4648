#pragma once
// Small text helpers shared by the file readers and the windows.
#include <QString>

namespace praxo {

// The leading number of a text as the classic Val reads it: blanks are skipped,
// digits are taken up to the first other character ("12 3x4" -> 123, "" -> 0).
qulonglong ValorNumerico(const QString &texto);

// An amount in cents with the Brazilian separators, as the mask
// "###,###,###,##0.00" shows it: 123456 -> "1.234,56", 5 -> "0,05", -150 -> "-1,50".
QString FormataCentavos(qint64 centavos);

// Text of a file that the program writes in UTF-8 and that older installations
// (or a hand) wrote in Windows-1252: read as UTF-8 (a byte order mark dropped)
// when the bytes are valid UTF-8, else as Windows-1252.
QString DecodificaUtf8OuCp1252(const QByteArray &bytes);

// Format of a mask of "@" placeholders and literal characters: the text fills
// the placeholders from the right, placeholders left over show a blank, and
// characters beyond the placeholders stay in front ("@@@" on "7" gives "  7",
// "@@@.@@@.@@@-@@" on "12345678901" gives "123.456.789-01").
QString FormataArroba(const QString &texto, const QString &mascara);

} // namespace praxo
