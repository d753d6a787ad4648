#pragma once
// Small text helpers shared by the file readers and the windows. A digit is
// one of 0-9.
#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <QUtf8StringView>

namespace praxo::inline comum {

// Nothing but blanks, or nothing at all.
bool EmBranco(QStringView texto);
// One or more digits and nothing else ("" -> false, " 12" -> false).
bool SoAlgarismos(QStringView texto);
// At least one digit (a date box in which something was typed).
bool TemAlgarismo(QStringView texto);
// One or more zeros and nothing else.
bool SoZeros(QStringView texto);
// The digits of a text, in order: a masked box's text without its literals and
// prompt characters ("123.456.789-__" -> "123456789").
QString Algarismos(QStringView texto);
// The number that the digits of a text make, the other characters skipped
// ("000001234" -> 1234, "1.234,56" -> 123456).
qint64 NumeroDosAlgarismos(QStringView texto);

// A date box's "dd/mm/yyyy", blanks around it allowed; an invalid date for an
// empty, partial or impossible one.
QDate LeData(const QString &texto);
// A DDMMYYYY field written with slashes, whatever it holds ("01022026" ->
// "01/02/2026", blanks -> "  /  /    ").
QString DataComBarras(const QString &ddmmaaaa);

// A date as "dd/mm/yyyy"; "" for an invalid (absent) date.
QString FormataData(const QDate &data);

// The leading number of a text as the classic Val reads it: blanks are skipped,
// digits are taken up to the first other character ("12 3x4" -> 123, "" -> 0).
qulonglong ValorNumerico(const QString &texto);

// Text of a file that the program writes in UTF-8 and that older installations
// (or a hand) wrote in Windows-1252: read as UTF-8 (a byte order mark dropped)
// when the bytes are valid UTF-8, else as Windows-1252.
QString DecodificaUtf8OuCp1252(const QByteArray &bytes);

// Format of a mask of "@" placeholders and literal characters: the text fills
// the placeholders from the right, placeholders left over show a blank, and
// characters beyond the placeholders stay in front ("@@@" on "7" gives "  7",
// "@@@.@@@.@@@-@@" on "12345678901" gives "123.456.789-01").
QString FormataArroba(const QString &texto, const QString &mascara);
// The patterns of a CPF, a CNPJ and a CEP.
inline const QString kPadraoCPF = QStringLiteral("@@@.@@@.@@@-@@");
inline const QString kPadraoCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
inline const QString kPadraoCEP = QStringLiteral("@@@@@-@@@");
// A CPF (person) or a CNPJ shown with its punctuation.
QString FormataCPFCNPJ(const QString &numero, bool fisica);

// A reader's UTF-8 text without the blanks around it, as QString::trimmed
// leaves it: a view into `texto`, or into `sala` when it had to be decoded.
QAnyStringView Aparado(QUtf8StringView texto, QString &sala);

} // namespace praxo::inline comum
