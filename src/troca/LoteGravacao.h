#pragma once
// The writes of a long run on the main database, committed in short batches:
// other workstations never wait long for the lock, and a run that stops keeps
// every row written before the stop, whole.
//
//     LoteGravacao lote(dados::base());
//     for (...) {
//         lote.abre();
//         GravaSacado(...);         // a row: its own scope, nested in the batch
//         if (lote.escrita()) ...   // true when this row's batch was committed
//     }
//     lote.confirma();
#include "dados/Base.h"

#include <QElapsedTimer>
#include <memory>

namespace praxo::troca {

class LoteGravacao {
public:
    explicit LoteGravacao(const QSqlDatabase &db, int linhasPorLote = 20000, int msPorLote = 250);
    ~LoteGravacao();

    // Before writing a row: opens the batch when none is open.
    void abre();
    // After a row was written: true when the batch was then committed.
    bool escrita();
    // Commits the rows written since the last commit (before a question to
    // the clerk, at the end, or after a failure to keep the rows before it).
    void confirma();
    // Drops the rows written since the last commit.
    void descarta();
    // Rows committed so far.
    qint64 confirmadas() const { return m_confirmadas; }
    // Rows written and not yet committed.
    qint64 pendentes() const { return m_pendentes; }

private:
    QSqlDatabase m_db;
    int m_linhasPorLote;
    int m_msPorLote;
    std::unique_ptr<dados::Transacao> m_transacao;
    QElapsedTimer m_relogio;
    qint64 m_confirmadas = 0;
    qint64 m_pendentes = 0;
};

} // namespace praxo::troca
