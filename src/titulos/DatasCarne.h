#pragma once
// The due dates of carnê parcels and of series titles.
#include "titulos/RegrasTitulo.h"

#include <QDate>
#include <QString>
#include <array>

namespace praxo::titulos {

// A date box with nothing typed.
inline const QString kDataVazia = QStringLiteral("__/__/____");

// The due date of the parcel after `atual` on the fixed day `diaFixo` (the
// day of the first due date), one month later:
//  - a fixed day that the month lacks (29, 30, 31) moves to the 1st of the
//    next month with `proximo` ("Próximo") and sets `rolou`; the parcel after
//    such a roll falls in the month of the 1st again;
//  - with "Anterior" it moves back: day − 1 in a month other than February;
//    in February the 29th when the year is divisible by 4, else the 28th;
//  - December goes to January of the next year and clears `rolou`.
// 31/10/2024, Próximo: 01/12/2024, 31/01/2025, 01/03/2025.
// 31/10/2024, Anterior: 30/11/2024, 31/12/2024, 31/01/2025.
// An invalid `atual` gives an invalid date.
QDate ProximoVencimentoDiaFixo(const QDate &atual, int diaFixo, bool proximo, bool &rolou);

// How the parcels of a carnê follow each other: on a fixed day of the month
// (the day of the first due date, `proximo` as above) or every `intervalo` days.
struct SerieCarne {
    bool diaFixo = false;
    int dia = 0;
    bool proximo = false;
    qint64 intervalo = 0;
    // Days from the first due date to discounts 1 to 3 and the fine (0 for a
    // box without a date).
    std::array<qint64, 4> deslocamentos{};
};

// Days from the due date of `f` to its discount dates and its fine date.
std::array<qint64, 4> Deslocamentos(const FichaTitulo &f);

// The discounts' days before the due date from the distances (their size).
std::array<int, 3> DiasDeDesconto(const std::array<qint64, 4> &deslocamentos);

// Puts `f` on the due date `vencimento`: the discount and fine dates follow
// from the cedente's days, and each that is a date then keeps its distance
// `deslocamentos` from the due date.
void MoveParaVencimento(FichaTitulo &f, const DataDigitada &vencimento, const std::array<qint64, 4> &deslocamentos);

// Turns `f` (a parcel) into the next parcel of the series: its due date, its
// discount dates and its fine date. On the fixed day, the discounts' days
// become the distances of the first parcel; every `intervalo` days, each date
// that was a date moves by the interval. `rolou` carries the fixed day's roll
// from one parcel to the next (false before the second parcel).
void ProximaParcela(FichaTitulo &f, const SerieCarne &serie, bool &rolou);

// A series title's due date: the payer's day in month/year. A day 29, 30 or 31
// that the month lacks moves to the 1st of the next month (`proximo`) or back
// (in February the 29th when the year is divisible by 4, else the 28th; in
// another month the 30th). Any other impossible day gives an invalid date.
QDate VencimentoSerie(int dia, int mes, int ano, bool proximo);

} // namespace praxo::titulos
