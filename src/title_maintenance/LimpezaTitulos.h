#pragma once
// The purge of old titles: every title of the cedente that the bank paid or
// wrote off (state "06" or "09") on or before a limit date leaves the main
// database, with its special-model and consortium rows.
//
//     auto l = manutencao::LeLimite(texto, Hoje());        // refused: show l.aviso, l.mensagem
//     const qint64 n = manutencao::ContaLimpeza(seq, l.data);
//     if (n == 0) show kMsgNadaALimpar;
//     else if (ask PerguntaLimpeza(texto, n)) show ExecutaLimpeza(seq, l.data, n).mensagem;
//
// The purge deletes exactly the titles counted, in one transaction: when other
// workstations changed them between the count and the answer, nothing is
// deleted and the clerk is told the new count.
#include <QDate>
#include <QString>

namespace praxo::manutencao {

inline const QString kMsgLimiteInvalido = QStringLiteral("Data limite para exclusão inválida!");
inline const QString kMsgLimiteFuturo =
    QStringLiteral("A data limite para exclusão não pode ser posterior à data de hoje!");
inline const QString kMsgNadaALimpar = QStringLiteral("Não foram encontrados títulos até a data informada.");

// The limit date as typed ("dd/mm/yyyy"): valid when `data` is. Refused:
// `mensagem`, after the notice of the date check (`aviso`, "" for none).
struct LimiteLimpeza {
    QDate data;
    QString mensagem;
    QString aviso;
    bool ok() const { return data.isValid(); }
};
LimiteLimpeza LeLimite(const QString &texto, const QDate &hoje);

// The titles the purge would delete.
qint64 ContaLimpeza(qint64 seqCedente, const QDate &limite);
// The question before the purge: how many and up to when.
QString PerguntaLimpeza(const QString &dataDigitada, qint64 quantidade);

struct ResultadoLimpeza {
    bool feita = false;   // the titles counted were deleted
    qint64 excluidos = 0;
    qint64 encontrados = 0; // when not done: the count found now
    QString mensagem;     // what the clerk is told
};
// Deletes the titles counted (`contados`), or nothing when their number
// changed meanwhile. Throws Erro (nothing deleted) when the database fails.
ResultadoLimpeza ExecutaLimpeza(qint64 seqCedente, const QDate &limite, qint64 contados);

} // namespace praxo::manutencao
