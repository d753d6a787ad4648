#pragma once
// The 44-digit bar-code string of a boleto and the due-date factor it carries.
#include <QDate>
#include <QString>

namespace praxo::inline comum {

// Due-date factor, 4 digits: days since 03/07/2000, modulo 9000, plus 1000
// (03/07/2000 -> 1000, 21/02/2025 -> 9999, 22/02/2025 -> 1000 again).
// No due date (invalid QDate) or a date before 03/07/2000: "0000".
// The one factor used by the bar code and the linha digitável.
QString FatorVencimento(const QDate &vencimento);

// Builds the 44-digit bar-code string: "907", "9", the general check digit,
// the factor (4 digits), the value in cents (10 digits) and the free field.
//  - nossoNumero of 18 digits (old standard): free field "1" & cedente & nosso número.
//  - nossoNumero of 15 digits (current standard): cedente, its modulo-11 digit,
//    nosso número 1-3, carteira digit, 4-6, issuer digit, 7-15, and the
//    modulo-11 digit of those 24 digits.
// carteira and impressao are the title's ytituTpCart and ytituImpressao (the
// title being printed): carteira 1 (without registration) gives "2", any other
// "1"; impressao 0 gives "4", 1 to 9 that digit. Both are ignored in the old
// standard. The general check digit is modulo 11 of the other 43 digits, 0
// written as 1.
// Arguments of other lengths or with non-digits throw Erro: the result is
// always 44 digits.
QString MontaCodigoBarras(const QString &nossoNumero, const QString &valor, const QString &codCedente,
                          const QString &fator, int carteira, int impressao);

// The linha digitável of a 44-digit bar code, the one every boleto prints: five
// groups with two blanks between neighbours,
//     "AAAAA.AAAAA  BBBBB.BBBBBB  CCCCC.CCCCCC  D  EEEEEEEEEEEEEE"
//  1: bar code 1-4 and 20-24, then the modulo-10 digit of those nine digits;
//  2: bar code 25-34, then their modulo-10 digit;
//  3: bar code 35-44, then their modulo-10 digit;
//  4: bar code 5, the general check digit;
//  5: bar code 6-19 (due factor and value), or "000" when those are all zeros.
// `separa` goes between neighbouring groups: two blanks on every boleto but the
// carnê's, whose narrow band prints them one blank apart.
// Anything but 44 digits throws Erro.
QString LinhaDigitavel(const QString &codigoBarras, const QString &separa = QStringLiteral("  "));

} // namespace praxo::inline comum
