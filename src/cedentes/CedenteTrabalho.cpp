#include "cedentes/CedenteTrabalho.h"

#include "comum/Erro.h"
#include "dados/Base.h"

namespace praxo::cedentes {

CedenteTrabalho::CedenteTrabalho()
{
    connect(&cedentes::avisoGravacao(), &cedentes::AvisoGravacao::gravou, this, &CedenteTrabalho::aposGravacao);
}

void CedenteTrabalho::VerificaNumero(long long seq)
{
    if (seq < 0 || seq > 255)
        throw Erro(comum::Overflow, QStringLiteral("Overflow"));
}

void CedenteTrabalho::defineSeq(long long seq)
{
    VerificaNumero(seq);
    m_seq = static_cast<int>(seq);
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

bool CedenteTrabalho::carrega(qint64 seq)
{
    const auto c = cedentes::LeCedente(seq);
    if (!c)
        return false;
    define(*c, cedentes::LeParametros(seq));
    return true;
}

void CedenteTrabalho::limpa()
{
    m_seq = 0;
    m_cedente.reset();
    m_parametros.reset();
    m_recargaPendente = false;
    m_falhaRecarga.reset();
    emit escolhido();
}

void CedenteTrabalho::aposGravacao(qint64 seq)
{
    if (!m_cedente || (seq != 0 && seq != m_cedente->seq) || m_recargaPendente)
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
    const qint64 seq = m_cedente->seq;
    try {
        auto cedente = cedentes::LeCedente(seq);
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
    if (m_falhaRecarga && !dados::BaseOcupada(m_falhaRecarga->numero())) {
        m_cedente.reset();
        m_parametros.reset();
    }
    emit recarregado();
}

} // namespace praxo::cedentes
