#pragma once
// The portfolio's queries: the titles of the cash flow and of the portfolio
// summary, summed by due date in exact cents.
//
//     const auto anterior = manutencao::FluxoAnterior(seq, inicial);        // due before the period
//     for (const auto &g : manutencao::FluxoDoPeriodo(seq, inicial, final)) ...
//
// The open titles of a cedente:
//  - cash flow: printed (by the cedente or the bank), open at the bank, not in a
//    remittance that waits for its return, and neither paid, written off nor
//    protested (a title without a state code is none of these and stays out);
//  - portfolio summary: the same, whether or not a remittance waits for its return;
//  - both leave out a title without a due date, which the summary counts apart.
// The sums are read title by title and added as Centavos; the titles are found
// through the index of their due dates, ixTituVcto (esquema/Esquema.cpp).
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>

namespace praxo::manutencao {

// The titles of a due date and state code, or of a whole stretch of dates.
struct SomaTitulos {
    Centavos total;
    qint64 quantidade = 0;
    bool operator==(const SomaTitulos &) const = default;
};
struct GrupoVencimento {
    QDate vencimento;
    QString codRet; // stituCodRet, as stored
    SomaTitulos soma;
    bool operator==(const GrupoVencimento &) const = default;
};

// Cash flow: every title due before `inicial`.
SomaTitulos FluxoAnterior(SeqCedente seqCedente, const QDate &inicial);
// Cash flow: one group per due date and state code from `inicial` to `final`
// (both included), by due date, then state code.
QList<GrupoVencimento> FluxoDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final);

// Portfolio summary: one group per due date and state code of the period.
QList<GrupoVencimento> ResumoDoPeriodo(SeqCedente seqCedente, const QDate &inicial, const QDate &final);
// Portfolio summary: the printed titles without a due date (at sight or on
// presentation), open or not, neither paid, written off nor protested.
SomaTitulos ResumoSemVencimento(SeqCedente seqCedente);

} // namespace praxo::manutencao
