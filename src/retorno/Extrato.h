#pragma once
// The statement of credits and debits of a period for the working cedente:
// the credits of the titles the bank paid or wrote off and the tariffs it
// debited, as the stored return lines tell (the lines of the return files
// dated within the period), and the titles marked paid or written off by hand.
//
//     const auto r = Conduz([&](const Respostas &) { return retorno::ExtratoDoPeriodo(seq, de, ate, painel, Hoje()); },
//                           foca);
//     if (r) MostraRelatorio(std::move(*r));
//
// The movements go through the work table tabTmpExtrato (emptied and filled
// in one transaction), which the report reads back by effective date.
#include "comum/Desfecho.h"
#include "comum/Erro.h"
#include "comum/Intervalo.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::retorno {

inline const QString kTituloExtrato = QStringLiteral("CobTALVO");

// The first failed check of the period typed in the two boxes as shown
// ("dd/mm/yyyy", "_" for what was not typed), both dates required and passing
// the date check against `hoje`: its message ("CobTALVO" is the title of its
// box), the notice of the date check shown before it ("" for none) and the box
// to focus (never Nenhum).
std::optional<Recusa<CampoPeriodo>> ValidaPeriodo(const QString &inicial, const QString &final, const QDate &hoje);

// Fills tabTmpExtrato with the movements of the period; false when the period
// has neither stored return lines nor manual movements (nothing is written).
// A channel or form name that could not be read is left empty; the errors met
// go to `errosNomes` (the window shows each in the help-desk error box).
bool MontaExtrato(SeqCedente seqCedente, const QDate &inicial, const QDate &final, QList<Erro> *errosNomes = nullptr);

// The report of what tabTmpExtrato holds: a line per movement by effective
// date, a block of totals per date and the general totals. nullopt when it is
// empty. `periodo` is the sub-title "De :… Até …"; `cedente` the status-bar text.
std::optional<Relatorio> ExibeExtrato(const QString &periodo, const QString &cedente);

// Both, for the period typed in its two boxes (already checked).
std::optional<Relatorio> Extrato(SeqCedente seqCedente, const QString &inicial, const QString &final,
                                 const QString &cedente, QList<Erro> *errosNomes = nullptr);

// The statement as the window asks for it, one run: the period typed in its
// two boxes checked (ValidaPeriodo, refused under its title), then the
// report; a name that could not be read is a notice as the help-desk error
// box shows it; a period without movements is refused ("Não existem dados
// para a consulta.").
Desfecho<Relatorio, CampoPeriodo> ExtratoDoPeriodo(SeqCedente seqCedente, const QString &inicial, const QString &final,
                                                   const QString &cedente, const QDate &hoje);

// The effective date of a movement without one.
inline const QDate kSemData(1111, 11, 11);

} // namespace praxo::retorno
