/*
 * Keeps the working cedente's number and rows in step with the database: a choice (define,
 * carrega, limpa) sets them together and sends escolhido, and each write notice that reaches the
 * chosen cedente schedules one reading again for when the main database's transaction ends.
 * recarrega then reads both rows again, keeps any failure in m_falhaRecarga and sends recarregado
 * either way.
 */
#include "cedentes/CedenteTrabalho.h"

#include "comum/Erro.h"
#include "dados/Base.h"

namespace praxo::cedentes {

CedenteTrabalho::CedenteTrabalho()
{
    // Connected at construction, so every write notice reaches this object.
    connect(&cedentes::avisoGravacao(), &cedentes::AvisoGravacao::gravou, this, &CedenteTrabalho::aposGravacao);
}

void CedenteTrabalho::VerificaNumero(SeqCedente seq)
{
    // Both ends pass: 0 and 255 are accepted, 256 throws.
    if (seq.valor() < 0 || seq.valor() > 255)
        throw Erro(comum::Overflow, QStringLiteral("Overflow"));
}

void CedenteTrabalho::defineSeq(SeqCedente seq)
{
    VerificaNumero(seq);
    m_seq = seq;
}

void CedenteTrabalho::define(const cedentes::Cedente &c, const std::optional<cedentes::ParametrosCedente> &p)
{
    defineSeq(c.seq); // above 255: the overflow error, nothing changed
    m_cedente = c;
    m_parametros = p;
    m_recargaPendente = false;
    m_falhaRecarga.reset();
    emit escolhido();
}

bool CedenteTrabalho::carrega(SeqCedente seq)
{
    const auto c = cedentes::LeCedente(seq);
    if (!c)
        return false;
    define(*c, cedentes::LeParametros(seq));
    return true;
}

void CedenteTrabalho::limpa()
{
    m_seq = kSemCedente;
    m_cedente.reset();
    m_parametros.reset();
    m_recargaPendente = false;
    m_falhaRecarga.reset();
    emit escolhido();
}

void CedenteTrabalho::aposGravacao(SeqCedente seq)
{
    // A notice for another cedente, none chosen, or a reading already scheduled does nothing;
    // kSemCedente matches any cedente.
    if (!m_cedente || (!seq.nenhum() && seq != m_cedente->seq) || m_recargaPendente)
        return;
    m_recargaPendente = true;
    dados::aoFimDaTransacao(dados::base(), [this] { recarrega(); });
}

void CedenteTrabalho::recarrega()
{
    m_recargaPendente = false;
    m_falhaRecarga.reset();
    if (!m_cedente)
        return;
    const SeqCedente seq = m_cedente->seq;
    try {
        auto cedente = cedentes::LeCedente(seq);
        // A cedente deleted since leaves both rows nullopt.
        auto parametros = cedente ? cedentes::LeParametros(seq) : std::nullopt;
        m_cedente = std::move(cedente);
        m_parametros = std::move(parametros);
    } catch (const Erro &e) {
        m_falhaRecarga = e;
    } catch (const std::exception &e) {
        m_falhaRecarga = Erro(0, QString::fromLocal8Bit(e.what()));
    }
    // Another workstation's lock: the rows read before stay, and the next
    // write's notice reads them again. Any other failure keeps nothing that
    // may be stale.
    if (m_falhaRecarga && !BaseEmUso(*m_falhaRecarga)) {
        m_cedente.reset();
        m_parametros.reset();
    }
    emit recarregado();
}

} // namespace praxo::cedentes
