#pragma once
// The purge of old titles: every title of the cedente that the bank paid or
// wrote off (state "06" or "09") on or before a limit date leaves the main
// database, with its special-model and consortium rows.
//
// The window runs LimpaTitulos through Conduz (comum/ui/Conduz.h): the limit
// checked, the titles counted, the question with the count, then the purge.
//
// The purge deletes exactly the titles counted, in one transaction: when other
// workstations changed them between the count and the answer, the question is
// asked again with the new count, or nothing is deleted and the clerk is told
// the new count.
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QString>
#include <optional>

namespace praxo::manutencao {

inline const QString kMsgLimiteInvalido = QStringLiteral("Data limite para exclusão inválida!");
inline const QString kMsgNadaALimpar = QStringLiteral("Não foram encontrados títulos até a data informada.");

// The purge window's one box (Nenhum: the focus stays where it is).
enum class CampoLimpeza { Nenhum, DataLimite };
// The limit date as typed ("dd/mm/yyyy"): a date that passes the date check
// against `hoje`; one after today is a limit like any other. Refused: the
// message, after the notice of the date check (`aviso`, "" for none). A limit
// that passes is read with LeData.
std::optional<Recusa<CampoLimpeza>> ValidaLimite(const QString &texto, const QDate &hoje);

// The titles the purge would delete.
qint64 ContaLimpeza(SeqCedente seqCedente, const QDate &limite);
// The question before the purge: how many and up to when.
QString PerguntaLimpeza(const QString &dataDigitada, qint64 quantidade);

// Deletes the titles counted (`contados`). Done: how many were deleted, with
// the notice that says so. Refused (nothing deleted, no box focused) when their
// number changed meanwhile, with the new count. Throws Erro (nothing deleted)
// when the database fails.
Desfecho<qint64, CampoLimpeza> ExecutaLimpeza(SeqCedente seqCedente, const QDate &limite, qint64 contados);

// The purge up to the limit typed: the limit's refusal (on its box); no title
// to purge, done with nothing deleted and the notice kMsgNadaALimpar; else the
// question PerguntaLimpeza (No: the refusal without a message), then
// ExecutaLimpeza of the titles counted.
Desfecho<qint64, CampoLimpeza> LimpaTitulos(SeqCedente seqCedente, const QString &dataDigitada, const QDate &hoje,
                                            const Respostas &respostas);

} // namespace praxo::manutencao
