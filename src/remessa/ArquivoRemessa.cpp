/*
 * Writes a bank remittance file through an ArquivoSaida, framing its records as the file header,
 * lots of detail records each closed by a lot trailer, and the file trailer. abre resets the run
 * and writes the header; abreLote closes any open lot and writes the next lot header; detalhe
 * numbers each detail within its lot; conclui closes the last lot, writes the trailer and
 * concludes the output. Each failing step leaves m_limite, m_item or m_registro set, so recusa can
 * build the message afterwards.
 */
#include "remessa/ArquivoRemessa.h"

#include "comum/Gravacao.h"
#include "remessa/RegistrosRemessa.h"

namespace praxo::remessa {

using registro::Montador;

ArquivoRemessa::ArquivoRemessa(const QString &caminho, const QString &nome) : m_nome(nome), m_saida(caminho) {}

bool ArquivoRemessa::abre(const CabecalhoRemessa &c)
{
    m_numero = c.numero;
    m_data = c.data;
    // Cleared so a failure message never names an item left over from an earlier step.
    m_item.clear();
    if (!m_saida.abre())
        return false;
    const auto &l = HeaderArquivo();
    Montador h(l);
    h.poe(l.TipoInscricao, c.pessoaFisica ? "1" : "2")
        .poe(l.CPFCNPJ, c.cpfcnpj)
        .poe(l.Agencia, c.agencia)
        .poe(l.Cedente, c.cedente)
        .poe(l.NomeCedente, c.nome.left(30))
        .poe(l.DataGeracao, c.data)
        .poe(l.HoraGeracao, c.hora.toString(QStringLiteral("HHmmss")))
        .poe(l.NumeroRemessa, c.numero)
        .poe(l.Ambiente, c.producao ? "REMESSA-PRODUCAO" : "REMESSA-TESTE")
        .poe(l.VersaoPrograma, c.versaoPrograma);
    // If the header fails to write, the message names it by its cedente.
    return grava(h, QStringLiteral("cedente %1").arg(c.cedente));
}

// Stores the message for recusa and returns false, so callers can return its result directly as
// the step's failure.
bool ArquivoRemessa::limite(const QString &texto)
{
    m_limite = texto;
    return false;
}

// On failure it keeps the item and the layout's name; recusa reports them in place of the caller's
// item.
bool ArquivoRemessa::grava(const Montador &m, const QString &item)
{
    if (m_saida.grava(m))
        return true;
    m_item = item;
    m_registro = m.layout().nome();
    return false;
}

bool ArquivoRemessa::grava(const Montador &m)
{
    // Cleared so that recusa falls back to the item its caller passes.
    m_item.clear();
    if (m_saida.grava(m))
        return true;
    m_registro = m.layout().nome();
    return false;
}

bool ArquivoRemessa::abreLote(const LoteRemessa &c, int servico)
{
    if (!fechaLote())
        return false;
    // Lots are numbered from 1; the 10,000th is refused.
    if (++m_lote > 9999)
        return limite(QStringLiteral("A remessa passaria de 9.999 lotes, o máximo do arquivo do banco."));
    // Detail sequence restarts in each lot.
    m_sequencia = 0;
    m_cedenteLote = true;
    const auto &l = HeaderLote();
    Montador m(l);
    m.poe(l.Lote, m_lote)
        .poe(l.Servico, servico)
        .poe(l.TipoInscricao, c.cpfcnpj.size() == 11 ? QStringLiteral("1") : QStringLiteral("2"))
        .poe(l.CPFCNPJ, c.cpfcnpj)
        .poe(l.Convenio, c.cedente)
        .poe(l.Agencia, c.agencia)
        .poe(l.Cedente, c.cedente)
        .poe(l.Logotipo, c.logotipo.trimmed().isEmpty() ? QStringLiteral("0") : c.logotipo.trimmed())
        .poe(l.NomeCedente, c.nome.left(30))
        .poe(l.NumeroRemessa, m_numero)
        .poe(l.DataGravacao, m_data)
        .poe(l.DataCredito, m_data);
    return grava(m, QStringLiteral("cedente %1").arg(c.cedente));
}

bool ArquivoRemessa::fechaLote()
{
    // No lot begun, or the last one already closed: there is nothing to write, so it succeeds.
    if (m_lote == 0 || !m_cedenteLote)
        return true;
    const auto &l = TrailerLote();
    Montador m(l);
    // Registros adds the lot header and this trailer to the details, e.g. 3 details give 5.
    m.poe(l.Lote, m_lote)
        .poe(l.Registros, static_cast<qint64>(m_sequencia) + 2)
        .poe(l.Titulos, m_titulosLote)
        .poe(l.Valor, m_valorLote);
    // Totals reset and the lot is marked closed before the write, so a failed trailer still leaves
    // no lot open.
    m_titulosLote = 0;
    m_valorLote = Centavos();
    m_cedenteLote = false;
    return grava(m, QStringLiteral("lote %1").arg(m_lote));
}

std::optional<Montador> ArquivoRemessa::detalhe(const registro::Detalhe &layout, const QString &movimento)
{
    // The counter advances before the check: detail 99,999 passes, and the next call is refused.
    if (++m_sequencia > 99999) {
        limite(QStringLiteral("O lote %1 da remessa passaria de 99.999 registros de detalhe, o máximo do arquivo "
                              "do banco.")
                   .arg(m_lote));
        return std::nullopt;
    }
    Montador m(layout);
    m.poe(layout.Lote, m_lote).poe(layout.Sequencia, m_sequencia).poe(layout.Movimento, movimento);
    return m;
}

bool ArquivoRemessa::conclui()
{
    if (!fechaLote())
        return false;
    const auto &l = TrailerArquivo();
    Montador t(l);
    // The output's record count plus one for this trailer.
    t.poe(l.Lotes, m_lote).poe(l.Registros, m_saida.registros() + 1);
    // The output is concluded only when the trailer was written.
    return grava(t, QStringLiteral("trailer")) && m_saida.conclui();
}

QString ArquivoRemessa::recusa(const QString &item) const
{
    // A limit message takes precedence over any write failure.
    if (!m_limite.isEmpty())
        return m_limite;
    // A disk failure, or no recorded failure at all, gives the file-level message with the file's
    // name; the reason is empty when nothing was recorded.
    if (m_saida.falhaDeGravacao() || !m_saida.falha())
        return FalhaDeGravacao(m_nome, m_saida.falha() ? m_saida.falha()->motivo : QString()) +
               QStringLiteral(" Nada foi alterado: a remessa não foi gerada.");
    const registro::Falha &f = *m_saida.falha();
    // The field is prefixed when the failure names one, e.g. "Agencia: motivo".
    const QString motivo = f.campo.isEmpty() ? f.motivo : QStringLiteral("%1: %2").arg(f.campo, f.motivo);
    return QStringLiteral("Não foi possível gravar o registro %1 (%2): %3")
        .arg(m_registro, m_item.isEmpty() ? item : m_item, motivo);
}

} // namespace praxo::remessa
