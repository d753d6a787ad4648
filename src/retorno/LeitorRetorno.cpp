/*
 * Reads the bank's return file line by line through a LeitorArquivo, splits each line by the
 * layout its record type selects and turns it into typed steps. abre() must come first: it reads
 * the file header. Then proximo() is called repeatedly; m_lote, m_fimArquivo and m_fim track
 * whether a lot is open, whether the file trailer was read and whether the file has ended. Every
 * refusal goes through recusa(), which keeps the message in m_recusa and returns false. Callers
 * therefore tell a refusal from a plain end by whether m_recusa is empty. rejeicao() replaces
 * proximo() for a pre-check answer.
 */
#include "retorno/LeitorRetorno.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "retorno/RegistrosRetorno.h"

namespace praxo::retorno {

using registro::Falha;
using registro::LeitorArquivo;
using registro::Registro;

LeitorRetorno::LeitorRetorno(const QString &caminho) : m_leitor(caminho, FormatoRetorno().politica()) {}

// Returns false so that a bool method can refuse and stop in one statement. A later refusal
// overwrites the earlier message.
bool LeitorRetorno::recusa(const QString &mensagem)
{
    m_recusa = mensagem;
    return false;
}

bool LeitorRetorno::recusa(const Falha &f)
{
    // The fixed sentence and the fault's text are joined by a carriage return, as the clerk's
    // message shows them.
    return recusa(QStringLiteral("O arquivo não foi tratado e nada foi atualizado.\r") + f.texto());
}

std::optional<Registro> LeitorRetorno::registro(const registro::Layout &layout)
{
    // The line number goes with the line, so that a fault found by confere() names the line.
    Registro r(layout, m_leitor.linha(), m_leitor.numero());
    if (auto f = r.confere()) {
        recusa(*f);
        return std::nullopt;
    }
    return r;
}

std::optional<CabecalhoRetorno> LeitorRetorno::abre()
{
    if (!m_leitor.abre()) {
        recusa(m_leitor.falha());
        return std::nullopt;
    }
    const LeitorArquivo::Lido lido = m_leitor.proxima();
    if (lido == LeitorArquivo::Lido::Falha) {
        recusa(m_leitor.falha());
        return std::nullopt;
    }
    if (lido == LeitorArquivo::Lido::Fim) {
        recusa(QStringLiteral("O arquivo está vazio: nada foi atualizado."));
        return std::nullopt;
    }

    // The bank, then the kind of record, then the header's fields.
    const QString &primeira = m_leitor.linha();
    // The bank code and the record type are checked only on a line of full record length; a line
    // of another length goes straight to registro(HeaderArquivo()) and its check.
    if (primeira.size() == registro::kTamanho && primeira.left(3) != QLatin1String("907")) {
        recusa(QStringLiteral("O arquivo não é um retorno deste banco (código %1 na linha 1): nada foi atualizado.")
                   .arg(primeira.left(3)));
        return std::nullopt;
    }
    if (primeira.size() == registro::kTamanho && m_leitor.tipoRegistro() != u'0') {
        recusa(Falha{1, QString(), QStringLiteral("o arquivo não começa pelo header de arquivo.")});
        return std::nullopt;
    }
    const auto h = registro(HeaderArquivo());
    if (!h)
        return std::nullopt;
    const auto &l = HeaderArquivo();
    CabecalhoRetorno c;
    c.agencia = h->valor(l.Agencia);
    c.cedente = h->valor(l.Cedente);
    c.tipoArquivo = h->valor(l.TipoArquivo);
    c.dataBruta = h->valor(l.DataArquivo);
    c.data = h->data(l.DataArquivo);
    c.hora = h->valor(l.HoraArquivo);
    c.numero = h->valor(l.NumeroRetorno);
    c.valorNumero = h->numero(l.NumeroRetorno);
    c.preCritica = h->valor(l.RetPre) == kRetPre;
    return c;
}

bool LeitorRetorno::linha()
{
    // After the end of the file, proxima() is not called again, so repeated calls keep returning
    // false without setting a refusal.
    if (m_fim)
        return false;
    const LeitorArquivo::Lido lido = m_leitor.proxima();
    if (lido == LeitorArquivo::Lido::Falha)
        return recusa(m_leitor.falha());
    if (lido == LeitorArquivo::Lido::Fim) {
        m_fim = true;
        return false;
    }
    const QString &l = m_leitor.linha();
    // This check comes before the length check, so any line after the trailer is refused, even a
    // short one.
    if (m_fimArquivo)
        return recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("registro após o trailer de arquivo.")});
    if (l.size() != registro::kTamanho)
        return recusa(
            Falha{m_leitor.numero(), QString(),
                  QStringLiteral("registro com %1 caracteres em vez de %2.").arg(l.size()).arg(registro::kTamanho)});
    return true;
}

std::optional<PassoRetorno> LeitorRetorno::proximo()
{
    for (;;) {
        // False from linha() means either a refusal (m_recusa set) or the end of the file.
        // Reaching the end without a trailer is refused as an incomplete file.
        if (!linha()) {
            if (!m_recusa.isEmpty())
                return std::nullopt;
            if (!m_fimArquivo) {
                recusa(QStringLiteral("O arquivo termina na linha %1 sem o trailer de arquivo: está incompleto e nada "
                                      "foi atualizado.")
                           .arg(m_leitor.numero()));
                return std::nullopt;
            }
            return FimRetorno{};
        }
        switch (m_leitor.tipoRegistro().unicode()) {
        // `return {}` yields an empty optional, the same as nullopt.
        case u'0': recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("segundo header de arquivo.")}); return {};
        case u'1': {
            const auto b = registro(HeaderLote());
            if (!b)
                return std::nullopt;
            m_lote = true;
            return LoteRetorno{b->valor(HeaderLote().Cedente)};
        }
        case u'3': {
            if (!m_lote) {
                recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("detalhe fora de um lote.")});
                return std::nullopt;
            }
            const QChar segmento = m_leitor.segmento();
            if (segmento == u'U') {
                recusa(
                    Falha{m_leitor.numero(), QString(), QStringLiteral("segmento U sem o segmento T que o precede.")});
                return std::nullopt;
            }
            // The break leaves only the switch; the loop reads on.
            if (segmento != u'T')
                break; // other segments are passed over
            auto t = segmentoT();
            if (!t)
                return std::nullopt;
            ParRetorno par{std::move(*t), std::nullopt};
            // Its U: the next detail of the lot; records the return does not
            // read stand between them.
            while (linha()) {
                const QChar tipo = m_leitor.tipoRegistro();
                if (tipo == u'3' && m_leitor.segmento() == u'U') {
                    par.u = segmentoU();
                    if (!par.u)
                        return std::nullopt;
                    return par;
                }
                if ((tipo == u'3' && m_leitor.segmento() == u'T') || tipo == u'0' || tipo == u'1' || tipo == u'5' ||
                    tipo == u'9') {
                    m_leitor.devolve(); // read again as the next step
                    return par;
                }
            }
            // A refusal inside the inner loop wins over the pair read so far.
            if (!m_recusa.isEmpty())
                return std::nullopt;
            return par; // the end of the file: told at the next step
        }
        case u'5':
            if (!registro(TrailerLote()))
                return std::nullopt;
            m_lote = false;
            return FimLoteRetorno{};
        case u'9':
            if (!registro(TrailerArquivo()))
                return std::nullopt;
            // The file trailer yields no step. The loop goes on to the end of the file, which then
            // gives FimRetorno, and linha() refuses any record after it.
            m_fimArquivo = true;
            break;
        default: break; // records the return does not read
        }
    }
}

std::optional<SegmentoTRetorno> LeitorRetorno::segmentoT()
{
    const layouts::DetalheT &l = LayoutSegmentoT(m_leitor.linha());
    const auto r = registro(l);
    if (!r)
        return std::nullopt;
    SegmentoTRetorno t;
    t.movimento = r->valor(l.Movimento);
    // Compares addresses, relying on SegmentoTAntigo() returning the same object on each call.
    t.antigo = &l == &SegmentoTAntigo();
    if (t.antigo) {
        const QString n18 = r->valor(SegmentoTAntigo().NossoNumero);
        // The check digit is computed over the 18 digits; when CalculaModulo11 gives none,
        // value_or makes it "0".
        const QString dv = QString::number(CalculaModulo11(n18).value_or(0));
        t.nossoNumeroBruto = n18 + dv;
        // An all-zero number counts as none for the titles, but the raw, grid and log forms still
        // keep the digits.
        t.nossoNumero = SoZeros(n18) ? QString() : t.nossoNumeroBruto;
        t.nossoGrade = n18 + u'-' + dv;
        t.nossoLog = t.nossoNumeroBruto;
        t.emissor = 0;
    } else {
        const auto &atual = SegmentoT();
        const QString n15 = r->valor(atual.NossoNumero);
        const QString carteira = r->valor(atual.Carteira);
        const QString emissor = r->valor(atual.Emissor);
        const bool vazio = n15.trimmed().isEmpty() || SoZeros(n15);
        t.nossoNumeroBruto = n15;
        t.nossoNumero = vazio ? QString() : n15;
        // Gives, for example, carteira "1", emissor "4" and 15 digits as "14/000000000000123".
        t.nossoGrade = vazio ? QString() : carteira + emissor + u'/' + n15;
        // The log form is the raw 17 characters at offset 39 (columns 40 to 56), whatever the
        // split fields hold.
        t.nossoLog = r->linha().mid(39, 17);
        if (emissor.trimmed().size() == 1)
            t.emissor = emissor.toInt();
        // Carteiras 1 and 2 are exchanged for the search; any other value leaves carteiraBusca
        // empty. carteiraTitulo then takes the exchanged value, else a one-character carteira,
        // else keeps its default of 2. For example, "1" gives 2 and 2, while "3" gives no search
        // value and 3.
        if (carteira == QLatin1String("1"))
            t.carteiraBusca = 2;
        else if (carteira == QLatin1String("2"))
            t.carteiraBusca = 1;
        if (t.carteiraBusca)
            t.carteiraTitulo = *t.carteiraBusca;
        else if (carteira.trimmed().size() == 1)
            t.carteiraTitulo = carteira.toInt();
    }
    t.seuNumero = r->valor(l.SeuNumero).trimmed();
    t.valor = r->centavos(l.Valor);
    t.tarifa = r->centavos(l.Tarifa);
    t.vencimentoBruto = r->valor(l.Vencimento);
    t.canal = r->valor(l.Canal);
    t.forma = r->valor(l.Forma);
    t.flot = r->valor(l.Float);
    t.bancoSacados = r->numero(l.BancoSacados);
    t.fisica = r->valor(l.TipoInscricao) == QLatin1String("1");
    // Going through a number drops the leading zeros: "00012345678901" becomes "12345678901".
    t.inscricao = QString::number(r->numero(l.Inscricao));
    t.nome = r->valor(l.NomeSacado);
    t.linha = m_leitor.linha();
    return t;
}

std::optional<SegmentoURetorno> LeitorRetorno::segmentoU()
{
    const auto &l = SegmentoU();
    const auto r = registro(l);
    if (!r)
        return std::nullopt;
    SegmentoURetorno u;
    u.pago = r->centavos(l.ValorPago);
    u.desconto = r->centavos(l.Desconto);
    u.acrescimos = r->centavos(l.Acrescimos);
    u.abatimento = r->centavos(l.Abatimento);
    u.creditado = r->centavos(l.ValorCreditado);
    u.iof = r->centavos(l.IOF);
    u.ocorrencia = r->data(l.DataOcorrencia);
    u.credito = r->data(l.DataCredito);
    u.debitoTarifa = r->data(l.DataTarifa);
    // A code field whose numeric value is zero leaves codigoSacado "".
    if (r->numero(l.CodigoSacado) > 0)
        u.codigoSacado = r->trecho(l.CodigoSacado).trimmed().toString();
    u.linha = m_leitor.linha();
    return u;
}

bool LeitorRetorno::rejeicao(std::optional<QString> &codigo)
{
    // Reads exactly two lines after the header. A file that ends first leaves the code unset and
    // still returns true. The W line is split without confere().
    codigo.reset();
    // The lot header is passed over; the third line carries the first rejection.
    for (int i = 0; i < 2; ++i) {
        const LeitorArquivo::Lido lido = m_leitor.proxima();
        if (lido == LeitorArquivo::Lido::Falha)
            return recusa(m_leitor.falha());
        if (lido == LeitorArquivo::Lido::Fim)
            break;
        // toUpper() lets a lower-case w count as well.
        if (i == 1 && m_leitor.segmento().toUpper() == u'W') {
            const Registro w(SegmentoW(), m_leitor.linha(), m_leitor.numero());
            codigo = w.valor(SegmentoW().Rejeicao);
        }
    }
    return true;
}

QString SegmentoURetorno::ocorrenciaBruta() const
{
    // Rebuilds the raw field from the kept line, so no extra text is stored per U.
    return Registro(SegmentoU(), linha).valor(SegmentoU().DataOcorrencia);
}

} // namespace praxo::retorno
