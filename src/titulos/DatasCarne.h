#pragma once
// The due dates of carnê parcels and of series titles.
#include <QDate>
#include <QString>

namespace praxo::titulos {

// Dates as the date boxes hold them.
inline const QString kDataVazia = QStringLiteral("__/__/____");
// "dd/mm/yyyy".
QString FormataData(const QDate &d);

// The due date of the parcel after `atual` ("dd/mm/yyyy") on the fixed day
// `diaFixo` ("dd", the day of the first due date), one month later:
//  - a fixed day that the month lacks (29, 30, 31) moves to the 1st of the
//    next month with `proximo` ("Próximo") and sets `rolou`; the parcel after
//    such a roll falls in the month of the 1st again;
//  - with "Anterior" it moves back: day − 1 in a month other than February;
//    in February the 29th when the year is divisible by 4, else the 28th;
//  - December goes to January of the next year and clears `rolou`.
// 31/10/2024, Próximo: 01/12/2024, 31/01/2025, 01/03/2025.
// 31/10/2024, Anterior: 30/11/2024, 31/12/2024, 31/01/2025.
// Returns the text of the new due date.
QString ProximoVencimentoDiaFixo(const QString &atual, const QString &diaFixo, bool proximo, bool &rolou);

// A series title's due date: the payer's day in month/year. A day 29, 30 or 31
// that the month lacks moves to the 1st of the next month (`proximo`) or back
// (in February the 29th when the year is divisible by 4, else the 28th; in
// another month the 30th). Any other impossible day gives an invalid date.
QDate VencimentoSerie(int dia, int mes, int ano, bool proximo);

} // namespace praxo::titulos
