#include "impressao/ReservaImpressao.h"

#include "cedentes/RepositorioCedentes.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "titulos/NossoNumero.h"

#include <optional>

namespace praxo::impressao {

TituloReservado ReservaNossoNumero(const TituloImpressao &t, bool reimpressao, titulos::RepositorioTitulos &repositorio,
                                   QString *ultimoVisto)
{
    TituloReservado r{t, t.titulo, {}, false};
    if (reimpressao || t.titulo.temNossoNumero()) {
        NossoNumeroDaImpressao(t.titulo, reimpressao); // refuses a reprint without a number
        return r;
    }
    const QString numero = titulos::ProximoNossoNumero(t.titulo.seqCedente, &r.contadorAntes, ultimoVisto);
    if (!repositorio.trocaNossoNumero(t.titulo, numero))
        throw Erro(0, QStringLiteral("o título foi alterado ou excluído por outra estação depois de selecionado; "
                                     "selecione-o de novo."));
    r.impressao.titulo.nossoNumero = numero;
    r.sorteado = true;
    return r;
}

QString MarcaReservadoImpresso(const TituloReservado &t, const QString &nossoNumero,
                               titulos::RepositorioTitulos &repositorio)
{
    const titulos::Titulo &titulo = t.impressao.titulo;
    if (repositorio.marcaImpresso(titulo, nossoNumero))
        return {};
    if (!repositorio.existe(titulo.seqCedente, titulo.seuNumero))
        return QStringLiteral("o boleto foi impresso, mas o título não foi encontrado para ser marcado como impresso.");
    return QStringLiteral("o boleto foi impresso, mas o título foi alterado por outra estação durante a impressão "
                          "e não foi marcado como impresso.");
}

QString DevolveReservas(SeqCedente seqCedente, const QList<TituloReservado> &titulos,
                        titulos::RepositorioTitulos &repositorio)
{
    const QString falha = SemFalha([&] {
        dados::Transacao transacao(dados::base());
        // Each title only where it still holds the number reserved for it: a
        // title changed meanwhile keeps what the other workstation gave it.
        for (const TituloReservado &t : titulos)
            if (t.sorteado)
                repositorio.trocaNossoNumero(t.impressao.titulo, t.selecionado.nossoNumero);
        // The cedente's sequence steps back, the last number first, each step
        // only while that number is still the last one drawn: a number drawn
        // later elsewhere keeps every number before it out of use.
        for (auto t = titulos.crbegin(); t != titulos.crend(); ++t)
            if (t->sorteado &&
                !cedentes::TrocaUltimoNossoNumero(seqCedente, t->impressao.titulo.nossoNumero, t->contadorAntes))
                break;
        transacao.commit();
    });
    return falha.isEmpty() ? QString()
                           : QStringLiteral(" Os nossos números reservados ficaram com os títulos: %1").arg(falha);
}

QString TextoFalhas(const QList<FalhaBoleto> &falhas)
{
    constexpr int kMaximo = 20;
    QString texto =
        falhas.size() == 1
            ? QStringLiteral("1 boleto não foi impresso; seu título não foi alterado:")
            : QStringLiteral("%1 boletos não foram impressos; seus títulos não foram alterados:").arg(falhas.size());
    for (int i = 0; i < falhas.size() && i < kMaximo; ++i)
        texto += QStringLiteral("\r%1 - %2").arg(falhas.at(i).numDoc, falhas.at(i).motivo);
    if (falhas.size() > kMaximo)
        texto += QStringLiteral("\r... e mais %1.").arg(falhas.size() - kMaximo);
    return texto;
}

namespace {

QString seuNumero(const TituloImpressao &t) { return t.titulo.seuNumero.trimmed(); }

// The steps of one run: the page gathered, reserved, printed, written back.
class Tiragem {
public:
    Tiragem(SeqCedente seqCedente, const QList<TituloImpressao> &titulos, const RoteiroImpressao &roteiro,
            const ProgressoLaser &progresso)
        : m_seqCedente(seqCedente), m_titulos(titulos), m_roteiro(roteiro), m_progresso(progresso),
          m_atividades(roteiro.codigoAtividade)
    {
    }

    Desfecho<BoletosImpressos> executa()
    {
        while (m_proximo < m_titulos.size() && !m_cancelado && m_erroPagina.isEmpty()) {
            PaginaReservada pagina;
            const bool reservou = reserva(pagina);
            if (m_cancelado || (!reservou && m_roteiro.paraNaFalha)) {
                // The page being gathered is not printed: what it reserved goes back.
                if (!pagina.titulos.isEmpty())
                    m_erroPagina = DevolveReservas(m_seqCedente, pagina.titulos, m_repositorio).trimmed();
                break;
            }
            if (!pagina.titulos.isEmpty())
                imprime(std::move(pagina));
        }
        if (m_aMarcar) {
            QList<FalhaBoleto> naoMarcados;
            const QString falha = SemFalha([&] {
                dados::Transacao transacao(dados::base());
                naoMarcados = marca(*m_aMarcar);
                transacao.commit();
            });
            marcada(*m_aMarcar, naoMarcados, falha);
            m_aMarcar.reset();
        }
        // However the run ended, the rows of every page it started.
        m_atividades.grava();
        return desfecho();
    }

private:
    // The titles of a page, each with its number reserved. A title that cannot
    // make a boleto stays off the page (its savepoint gives its number back) and
    // the next takes its slot. The page printed before is written back in the
    // first of these transactions. No transaction is open while the progress is
    // asked. False when a reservation could not be stored (its titles listed).
    bool reserva(PaginaReservada &pagina)
    {
        while (pagina.titulos.size() < m_roteiro.porPagina && m_proximo < m_titulos.size()) {
            QList<const TituloImpressao *> escolhidos;
            while (pagina.titulos.size() + escolhidos.size() < m_roteiro.porPagina && m_proximo < m_titulos.size()) {
                if (m_progresso && !m_progresso(int(m_proximo) + 1, int(m_titulos.size()))) {
                    m_cancelado = true;
                    return true;
                }
                escolhidos << &m_titulos.at(m_proximo++);
            }
            const qsizetype antes = pagina.titulos.size();
            QList<FalhaBoleto> deixados;
            QList<FalhaBoleto> naoMarcados;
            std::optional<PaginaReservada> aMarcar = std::exchange(m_aMarcar, std::nullopt);
            const QString falha = SemFalha([&] {
                dados::Transacao transacao(dados::base());
                if (aMarcar)
                    naoMarcados = marca(*aMarcar);
                for (const TituloImpressao *t : escolhidos) {
                    const QString motivo = SemFalha([&] {
                        dados::Transacao titulo(dados::base());
                        TituloReservado reservado =
                            ReservaNossoNumero(*t, m_roteiro.reimpressao, m_repositorio, &m_ultimoVisto);
                        CamposBoleto c = m_roteiro.campos(reservado.impressao);
                        titulo.commit();
                        pagina.titulos << std::move(reservado);
                        pagina.campos << std::move(c);
                    });
                    if (!motivo.isEmpty())
                        deixados.append({seuNumero(*t), motivo});
                }
                transacao.commit();
            });
            if (aMarcar)
                marcada(*aMarcar, naoMarcados, falha);
            if (!falha.isEmpty()) {
                // Nothing of this transaction was kept: its titles are listed with why.
                pagina.titulos.resize(antes);
                pagina.campos.resize(antes);
                deixados.clear();
                for (const TituloImpressao *t : escolhidos)
                    deixados.append({seuNumero(*t), falha});
            }
            m_falhas += deixados;
            m_atividades.anota(QString(), int(deixados.size()));
            if (!falha.isEmpty())
                return false;
        }
        return true;
    }

    // The page, with no transaction open: the other workstations keep writing.
    // Its activity rows are noted, and written with those of the next pages.
    void imprime(PaginaReservada pagina)
    {
        QString erro;
        bool impressa = false;
        const QString falhaImpressao = SemFalha([&] { impressa = m_roteiro.imprime(pagina, &erro); });
        m_atividades.anota(QString(), int(pagina.titulos.size()));
        m_atividades.gravaSeDevido();
        if (!impressa) {
            const QString motivo = falhaImpressao.isEmpty() ? erro : falhaImpressao;
            const QString devolvidas = DevolveReservas(m_seqCedente, pagina.titulos, m_repositorio);
            if (m_roteiro.paraNaFalha) {
                QStringList nomes;
                for (const TituloReservado &t : pagina.titulos)
                    nomes << seuNumero(t.impressao);
                m_erroPagina = QStringLiteral("A página dos títulos %1 não foi impressa: %2")
                                   .arg(nomes.join(QStringLiteral(", ")), motivo) +
                               devolvidas;
                return;
            }
            for (const TituloReservado &t : pagina.titulos)
                m_falhas.append({seuNumero(t.impressao), motivo + devolvidas});
            return;
        }
        ++m_paginas;
        if (m_roteiro.reimpressao)
            m_impressos += int(pagina.titulos.size());
        else
            m_aMarcar = std::move(pagina);
    }

    // A page that printed, written back inside the caller's transaction: the
    // titles that could not be marked, with why.
    QList<FalhaBoleto> marca(const PaginaReservada &pagina)
    {
        QList<FalhaBoleto> naoMarcados;
        for (qsizetype k = 0; k < pagina.titulos.size(); ++k) {
            const QString motivo =
                MarcaReservadoImpresso(pagina.titulos.at(k), pagina.campos.at(k).nossoNumero, m_repositorio);
            if (!motivo.isEmpty())
                naoMarcados.append({seuNumero(pagina.titulos.at(k).impressao), motivo});
        }
        return naoMarcados;
    }

    // What the mark of a page came to, once its transaction ended (`falha`: it kept nothing).
    void marcada(const PaginaReservada &pagina, QList<FalhaBoleto> naoMarcados, const QString &falha)
    {
        if (!falha.isEmpty()) {
            naoMarcados.clear();
            for (const TituloReservado &t : pagina.titulos)
                naoMarcados.append(
                    {seuNumero(t.impressao),
                     QStringLiteral("o boleto foi impresso, mas o título não pôde ser marcado como impresso: ") +
                         falha});
        }
        m_falhas += naoMarcados;
        m_impressos += int(pagina.titulos.size() - naoMarcados.size());
    }

    Desfecho<BoletosImpressos> desfecho() const
    {
        const bool carne = m_roteiro.porPagina > 1;
        QList<Aviso> avisos;
        if (!m_erroPagina.isEmpty())
            avisos << Aviso::exclamacao(
                QStringLiteral("Impressão interrompida: %1 boleto(s) impresso(s) em %2 página(s).\r%3\rOs títulos "
                               "dessa página e os seguintes não foram alterados.")
                    .arg(m_impressos)
                    .arg(m_paginas)
                    .arg(m_erroPagina));
        else if (m_cancelado)
            avisos << Aviso::informacao(
                carne ? QStringLiteral("Impressão interrompida: %1 boleto(s) impresso(s) em %2 página(s). Os "
                                       "títulos que faltavam não foram alterados.")
                            .arg(m_impressos)
                            .arg(m_paginas)
                      : QStringLiteral("Impressão interrompida: %1 boleto(s) impresso(s). Os títulos que faltavam "
                                       "não foram alterados.")
                            .arg(m_impressos));
        if (!m_falhas.isEmpty())
            avisos << Aviso::exclamacao(TextoFalhas(m_falhas));
        if (const QString aviso = m_atividades.aviso(kBoletosMarcados.arg(m_impressos)); !aviso.isEmpty())
            avisos << Aviso::exclamacao(aviso);
        return Desfecho<BoletosImpressos>::feito(
            {m_impressos, m_paginas, m_falhas, !m_cancelado && m_erroPagina.isEmpty()}, avisos);
    }

    const SeqCedente m_seqCedente;
    const QList<TituloImpressao> &m_titulos;
    const RoteiroImpressao &m_roteiro;
    const ProgressoLaser &m_progresso;
    titulos::RepositorioTitulos m_repositorio;
    dados::AtividadesDoLote m_atividades;
    qsizetype m_proximo = 0;
    QString m_ultimoVisto;                    // the cedente's last nosso número as this run last drew it
    std::optional<PaginaReservada> m_aMarcar; // printed, not yet written back
    int m_impressos = 0;
    int m_paginas = 0;
    QList<FalhaBoleto> m_falhas;
    bool m_cancelado = false;
    QString m_erroPagina; // the page that failed and stopped the run, its titles named
};

} // namespace

Desfecho<BoletosImpressos> ImprimeReservando(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                             const RoteiroImpressao &roteiro, const ProgressoLaser &progresso)
{
    return Tiragem(seqCedente, titulos, roteiro, progresso).executa();
}

} // namespace praxo::impressao
