#pragma once
// Check digits and the checks of documents, dates and e-mail addresses.
// None of these touches the database.
#include <QDate>
#include <QString>
#include <optional>

namespace praxo::inline comum {

// Modulo-11 check digit: weights 2..9 from the right (back to 2 after 9),
// (sum * 10) mod 11, 10 becomes 0. A character that is not a digit counts as 0.
// Empty text: no digit (std::nullopt). Callers with another rule for 0 apply
// it themselves.
std::optional<int> CalculaModulo11(const QString &texto);

// Modulo-10 check digit: weights 2, 1, 2, 1 ... from the rightmost digit,
// products above 9 replaced by the sum of their digits, (sum * 9) mod 10.
// Empty text: no digit (std::nullopt).
std::optional<int> CalculaModulo10(const QString &texto);

// 14 digits whose two check digits match. Fourteen zeros pass: whether an
// all-zero field means "no number" is the caller's decision.
bool ValidaCNPJ(const QString &texto);
// 11 digits, not all equal, whose two check digits match.
bool ValidaCPF(const QString &texto);

// A date as typed (dd/mm/yyyy) or a date value. Not a date: false, *aviso "".
// On or before the day 240 months before `hoje` (the caller's today, from the
// clock seam): false, and *aviso receives "A data deve ser superior a
// dd/mm/yyyy!" for the window to show.
bool ValidaData(const QString &texto, const QDate &hoje, QString *aviso);
bool ValidaData(const QDate &data, const QDate &hoje, QString *aviso);

// An e-mail address of the cedente file. The first rule that fails gives
// false and its message in *aviso ("" when valid).
bool ValidaEmail(const QString &email, QString *aviso);

} // namespace praxo::inline comum
