#pragma once
// The purge of old titles: every title of the cedente that the bank paid or
// wrote off (state "06" or "09") on or before a limit date leaves the main
// database, with its special-model and consortium rows.
//
//     if (auto r = manutencao::ValidaLimite(texto, Hoje())) { show r->aviso, r->mensagem; focus; return }
//     const QDate limite = LeData(texto);
//     const qint64 n = manutencao::ContaLimpeza(seq, limite);
//     if (n == 0) show kMsgNadaALimpar;
//     else if (ask PerguntaLimpeza(texto, n)) show ExecutaLimpeza(seq, limite, n).mensagem;
//
// The purge deletes exactly the titles counted, in one transaction: when other
// workstations changed them between the count and the answer, nothing is
// deleted and the clerk is told the new count.
#include "comum/Recusa.h"

#include <QDate>
#include <QString>
#include <optional>

namespace praxo::manutencao {

inline const QString kMsgLimiteInvalido = QStringLiteral("Data limite para exclusão inválida!");
inline const QString kMsgNadaALimpar = QStringLiteral("Não foram encontrados títulos até a data informada.");

// The purge window's one box.
enum class CampoLimpeza { DataLimite };
// The limit date as typed ("dd/mm/yyyy"): a date that passes the date check
// against `hoje`; one after today is a limit like any other. Refused: the
// message, after the notice of the date check (`aviso`, "" for none). A limit
// that passes is read with LeData.
std::optional<Recusa<CampoLimpeza>> ValidaLimite(const QString &texto, const QDate &hoje);

// The titles the purge would delete.
qint64 ContaLimpeza(qint64 seqCedente, const QDate &limite);
// The question before the purge: how many and up to when.
QString PerguntaLimpeza(const QString &dataDigitada, qint64 quantidade);

struct ResultadoLimpeza {
    bool feita = false; // the titles counted were deleted
    qint64 excluidos = 0;
    qint64 encontrados = 0; // when not done: the count found now
    QString mensagem;       // what the clerk is told
};
// Deletes the titles counted (`contados`), or nothing when their number
// changed meanwhile. Throws Erro (nothing deleted) when the database fails.
ResultadoLimpeza ExecutaLimpeza(qint64 seqCedente, const QDate &limite, qint64 contados);

} // namespace praxo::manutencao
