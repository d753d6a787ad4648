/*
 * Counts the rows written inside one open transaction and commits that transaction once it holds
 * linhasPorLote rows or has been open msPorLote milliseconds. abre opens the next transaction and
 * restarts the clock. confirmadas accumulates each committed batch.
 */
#include "troca/LoteGravacao.h"

namespace praxo::troca {

LoteGravacao::LoteGravacao(const QSqlDatabase &db, int linhasPorLote, int msPorLote)
    : m_db(db), m_linhasPorLote(linhasPorLote), m_msPorLote(msPorLote)
{
}

LoteGravacao::~LoteGravacao() = default;

void LoteGravacao::abre()
{
    if (m_transacao)
        return;
    m_transacao = std::make_unique<dados::Transacao>(m_db);
    m_relogio.start();
}

bool LoteGravacao::escrita()
{
    ++m_pendentes;
    if (m_pendentes < m_linhasPorLote && m_relogio.elapsed() < m_msPorLote)
        return false;
    confirma();
    return true;
}

void LoteGravacao::confirma()
{
    if (m_transacao) {
        m_transacao->commit();
        m_transacao.reset();
    }
    // The pending rows are counted as committed even when no transaction was open.
    m_confirmadas += m_pendentes;
    m_pendentes = 0;
}

void LoteGravacao::descarta()
{
    m_transacao.reset();
    m_pendentes = 0;
}

} // namespace praxo::troca
