/*
 * Generates one remittance file and records what it sent, inside a single database transaction.
 * GeraRemessa runs an Execucao, which spends the number that PreparaRemessa chose and finishes
 * earlier runs left pending. It then writes the header and one lot per cedente for the titles, the
 * payer-bank movements and the requests, in that order, marking each item and storing its lines as
 * it is written. Only when something was written are the marks, lines and numbering concluded, the
 * file closed and the transaction committed, and the file is then given its final name. The other
 * functions prepare the context, check the options and word the result.
 */
#include "remessa/GeracaoRemessa.h"

#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Base.h"
#include "dados/TabelasCodigo.h"
#include "modelos/ModelosBoleto.h"
#include "modelos/RepositorioModelos.h"
#include "remessa/ArquivoRemessa.h"
#include "remessa/MontagemRemessa.h"
#include "remessa/PastaRemessa.h"
#include "remessa/RegistrosRemessa.h"
#include "remessa/RegistrosYModelo.h"
#include "remessa/RepositorioRemessa.h"
#include "titulos/NossoNumero.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace praxo::remessa {

using registro::Montador;

namespace {

// The state of one run. Its jobs: gather what to send (the repository's pages
// and rows), build the records (MontagemRemessa.h), write them (the file,
// ArquivoRemessa.h), mark what was sent and store its lines (the repository),
// tell what stays pending (the notices) and put the file in its place
// (PastaRemessa.h). Every step gives false once the run is refused; the
// refusal is m_recusa.
class Execucao {
public:
    // m_arquivo is declared after m_pendente, so the pending path already exists when the file
    // object is built. The file is written at that path and published under ctx.arquivo only after
    // the commit.
    Execucao(const ContextoRemessa &ctx, const OpcoesRemessa &op, const std::function<void(int, const QString &)> &p)
        : m_ctx(ctx), m_opcoes(op), m_progresso(p), m_pendente(CaminhoPendente(ctx.seqCedente, ctx.arquivo)),
          m_arquivo(m_pendente, ctx.arquivo)
    {
    }

    Desfecho<RemessaGerada> executa();

private:
    // Returns false so that a step can end with "return recusa(...)". executa reports the message
    // it keeps.
    bool recusa(const QString &mensagem)
    {
        m_recusa = mensagem;
        return false;
    }
    // The file refused the last step; `item` names what the record carries.
    bool recusaArquivo(const QString &item = QString()) { return recusa(m_arquivo.recusa(item)); }
    // The next detail record of the open lot, or nullopt when the lot is full.
    std::optional<Montador> detalhe(const registro::Detalhe &layout, const QString &movimento);
    // The || reaches recusaArquivo only when writing fails, so the call gives true, or false with
    // the refusal recorded.
    bool grava(const Montador &m, const QString &item) { return m_arquivo.grava(m) || recusaArquivo(item); }
    bool grava(const Montador &m, const titulos::Titulo &t)
    {
        return m_arquivo.grava(m) || recusaArquivo(QStringLiteral("título %1").arg(t.seuNumero.trimmed()));
    }
    bool abreLote(const CedenteLote &c, int servico);
    void guardaLinha(SeqCedente seqCedente, const QString &linha, const QString &seuNumero)
    {
        m_repo.guardaLinha(seqCedente, m_ctx.numero, ++m_ordem, linha, m_ctx.momento, seuNumero);
    }
    const CedenteLote *cedente(SeqCedente seq);

    // ---- parts of the file ---------------------------------------------------------
    bool titulos();
    bool titulo(const TituloRemessa &t);
    std::optional<QString> nossoNumero15(const titulos::Titulo &t);
    bool registrosY(const TituloRemessa &t);
    bool registroComposto(const TituloRemessa &t, const QString &codigoY, modelos::RegistroComposto composto);
    bool bancoSacados();
    bool solicitacoes();
    bool solicitacao(const SolicitacaoRemessa &s);

    // These are references: the context, the options and the progress callback must outlive the
    // run, as they do for the duration of the GeraRemessa call.
    const ContextoRemessa &m_ctx;
    const OpcoesRemessa &m_opcoes;
    const std::function<void(int, const QString &)> &m_progresso;
    QString m_pendente; // the file until the data it reports is committed
    ArquivoRemessa m_arquivo;
    RepositorioRemessa m_repo;
    modelos::RepositorioModelos m_modelos; // the model tables of the special boletos
    titulos::NumeradorNossoNumero m_numerador;
    QDateTime m_agora;

    qint64 m_titulos = 0;
    qint64 m_bancoSacados = 0;
    qint64 m_solicitacoes = 0;
    qint64 m_ordem = 0; // lremeNOrdem of the last stored line
    QStringList m_avisos;
    QString m_recusa;
    QHash<SeqCedente, CedenteLote> m_cedentes;
    // Set by abreLote and read by the record builders that need the open lot's cedente, such as
    // MontaSegmentoP and MontaSolicitacao.
    const CedenteLote *m_cedenteLote = nullptr; // the cedente of the open lot
};

std::optional<Montador> Execucao::detalhe(const registro::Detalhe &layout, const QString &movimento)
{
    // The file's refusal, for example a full lot, becomes the run's refusal, so callers only test
    // for nullopt.
    auto m = m_arquivo.detalhe(layout, movimento);
    if (!m)
        recusaArquivo();
    return m;
}

const CedenteLote *Execucao::cedente(SeqCedente seq)
{
    // Each cedente is read from the repository once per run. A cedente that is not found refuses
    // the run and gives nullptr.
    auto it = m_cedentes.find(seq);
    if (it == m_cedentes.end()) {
        auto c = m_repo.cedente(seq);
        if (!c) {
            recusa(QStringLiteral("O cedente %1 não foi encontrado.").arg(seq.valor()));
            return nullptr;
        }
        it = m_cedentes.insert(seq, *c);
    }
    return &*it;
}

bool Execucao::abreLote(const CedenteLote &c, int servico)
{
    // The previous lot is closed before any check, so a refusal below never leaves two lots open.
    if (!m_arquivo.fechaLote())
        return recusaArquivo();
    // Set before the parameter check, so the pointer names this cedente even when the lot is
    // refused.
    m_cedenteLote = &c;
    if (!c.temParametros)
        return recusa(QStringLiteral("O cedente %1 não tem parâmetros cadastrados.").arg(c.codigo));
    return m_arquivo.abreLote({c.cpfcnpj, c.agencia, c.codigo, c.logotipo, c.nome}, servico) || recusaArquivo();
}

// ---- titles ---------------------------------------------------------------------

std::optional<QString> Execucao::nossoNumero15(const titulos::Titulo &t)
{
    // The stored number must be digits only and at most 15 long. A non-zero number is padded, so
    // "4711" becomes "000000000004711". An empty or all-zero number gets one of the cases below.
    const QString guardado = t.nossoNumero.trimmed();
    if (!guardado.isEmpty() && !SoAlgarismos(guardado)) {
        recusa(QStringLiteral("O título %1 tem um nosso número inválido (%2).").arg(t.seuNumero.trimmed(), guardado));
        return std::nullopt;
    }
    if (guardado.size() > 15) {
        recusa(QStringLiteral("O nosso número %1 do título %2 não cabe no registro da remessa.")
                   .arg(guardado, t.seuNumero.trimmed()));
        return std::nullopt;
    }
    if (!guardado.isEmpty() && guardado.toLongLong() != 0)
        return guardado.rightJustified(15, u'0');

    const CedenteLote *c = cedente(t.seqCedente);
    if (!c)
        return std::nullopt;
    // A cedente still numbering with 19 positions cannot have a new number composed here, so the
    // title is refused.
    if (c->ultimoNossoNumero.trimmed().size() == 19) {
        recusa(
            QStringLiteral("O cedente %1 ainda usa o nosso número de 19 posições; o título %2 não pode ser remetido.")
                .arg(c->codigo, t.seuNumero.trimmed()));
        return std::nullopt;
    }
    // Own emission, or carteira 1, takes the next number from the numerator, which is committed by
    // conclui in executa. Otherwise the field goes out as 15 zeros.
    if (c->emissaoPropria || t.tpCart.value_or(0) == 1)
        return m_numerador.proximo(t.seqCedente);
    return QString(15, u'0');
}

bool Execucao::titulos()
{
    // A page at a time, in the order of the file: the titles of a page are
    // sent and marked before the next page is read after the last one.
    constexpr int kPagina = 500;
    // Counted once, before any page is read, only for the progress bar.
    const qint64 total = m_repo.contaTitulos(m_opcoes.vencimentoInicial, m_opcoes.vencimentoFinal);
    qint64 feitos = 0;
    int percentual = -1;
    std::optional<SeqCedente> anterior;
    int carteiraAnterior = -1;
    ChaveTitulo depois;
    for (;;) {
        const QList<TituloRemessa> pagina =
            m_repo.paginaTitulos(depois, m_opcoes.vencimentoInicial, m_opcoes.vencimentoFinal, kPagina);
        for (const TituloRemessa &tr : pagina) {
            const titulos::Titulo &t = tr.titulo;
            ++feitos;
            // For example, the 250th title of 1000 gives 25. If more titles arrive than were
            // counted, the denominator grows with feitos, so the value never passes 100.
            const int pct = int(feitos * 100 / qMax<qint64>(total, feitos));
            if (m_progresso && pct != percentual) // the window repaints only when the bar moves
                m_progresso(percentual = pct, QStringLiteral("Gerando remessa para títulos..."));
            const int carteira = t.tpCart.value_or(0);
            // A new lot opens whenever the cedente or the carteira changes, so titles of one pair
            // must arrive together, as the page key order gives them. Carteira 1 uses service 2,
            // and any other carteira uses service 1.
            if (t.seqCedente != anterior || carteira != carteiraAnterior) {
                const CedenteLote *c = cedente(t.seqCedente);
                if (!c || !abreLote(*c, carteira == 1 ? 2 : 1))
                    return false;
                anterior = t.seqCedente;
                carteiraAnterior = carteira;
            }
            if (!titulo(tr))
                return false;
        }
        // A short page is the last one. A full page makes the loop read on after the key of its
        // last title (cedente, carteira, seu número), which may return an empty page.
        if (pagina.size() < kPagina)
            break;
        const titulos::Titulo &ultimo = pagina.constLast().titulo;
        depois = {ultimo.seqCedente, ultimo.tpCart.value_or(0), ultimo.seuNumero};
    }
    // Closes the lot of the last pair of cedente and carteira.
    return m_arquivo.fechaLote() || recusaArquivo();
}

bool Execucao::titulo(const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    const int carteira = t.tpCart.value_or(0);
    const auto nosso = nossoNumero15(t);
    if (!nosso)
        return false;
    // An emission digit of 0 means the default: 3 for carteira 3 and 1 otherwise. Any other stored
    // digit is used as it is, within 0 to 9.
    const int emissor = t.impressao == 0 ? (carteira == 3 ? 3 : 1) : t.impressao;
    if (emissor < 0 || emissor > 9)
        return recusa(QStringLiteral("O título %1 tem um dígito de emissão inválido.").arg(t.seuNumero.trimmed()));

    // The records follow in this order: P, Q, R and S when required, the instalment Y record, then
    // the model's Y records. Only the P and Q lines are stored for the mirror.
    auto p = detalhe(SegmentoP(), t.codRem);
    if (!p)
        return false;
    MontaSegmentoP(*p, *m_cedenteLote, t, NossoNumero17(t, *nosso, emissor));
    if (!grava(*p, t))
        return false;
    m_arquivo.somaTitulo(t.valorDoc);
    // The P line is added to the total and stored before the sacado is checked, so a missing
    // sacado refuses the run after P was written.
    guardaLinha(t.seqCedente, p->linha(), t.seuNumero);

    if (!tr.sacado)
        return recusa(QStringLiteral("O sacado %1 do título %2 não foi encontrado.")
                          .arg(t.codSacado.trimmed(), t.seuNumero.trimmed()));
    auto q = detalhe(SegmentoQ(), t.codRem);
    if (!q)
        return false;
    MontaSegmentoQ(*q, t, *tr.sacado);
    if (!grava(*q, t))
        return false;
    guardaLinha(t.seqCedente, q->linha(), t.seuNumero);

    if (PedeSegmentoR(t)) {
        auto r = detalhe(SegmentoR(), t.codRem);
        if (!r)
            return false;
        MontaSegmentoR(*r, tr);
        if (!grava(*r, t))
            return false;
    }
    if (PedeSegmentoS(t)) {
        auto s = detalhe(SegmentoS(), t.codRem);
        if (!s)
            return false;
        MontaSegmentoS(*s, t);
        if (!grava(*s, t))
            return false;
    }
    // Titles of carteira 1 that are not single boletos need the instalment in the last three
    // characters of the seu número. For example, "ABC001" gives "001", while "AB1" followed by a
    // letter is refused.
    if (!t.boletoUnico && carteira == 1) {
        const QString seu = t.seuNumero.trimmed();
        const QString parcela = seu.right(3);
        if (parcela.size() != 3 || !SoAlgarismos(parcela))
            return recusa(QStringLiteral("O título %1 não traz o número da parcela no fim do seu número.").arg(seu));
        auto y = detalhe(YParcela(), QStringLiteral("01"));
        if (!y)
            return false;
        MontaParcela(*y, parcela, t);
        if (!grava(*y, QStringLiteral("título %1").arg(seu)))
            return false;
    }
    // The title is marked after its own records and before its model's Y records, which can still
    // refuse the run.
    m_repo.marcaTitulo(t, emissor, *nosso, m_ctx.numero);
    if (!registrosY(tr))
        return false;
    ++m_titulos;
    return true;
}

// ---- Y records of the title's model ----------------------------------------------------

bool Execucao::registrosY(const TituloRemessa &tr)
{
    // A code with no model means that no Y records follow.
    const modelos::Modelo *modelo = modelos::ModeloDoCodigo(tr.titulo.modelo);
    if (!modelo)
        return true;
    const titulos::Titulo &t = tr.titulo;
    for (const RegistroYModelo &y : RegistrosYDoModelo(*modelo)) {
        const auto linha = m_modelos.valores(*y.declaracao->tabela, y.colunas, t.seqCedente, t.seuNumero);
        // A model record with no row for this title is skipped. Its falha refuses the run only
        // when a row exists.
        if (!linha)
            continue;
        if (!y.falha.isEmpty())
            return recusa(y.falha);
        auto m = detalhe(*y.layout, QStringLiteral("01"));
        if (!m)
            return false;
        MontaRegistroY(*m, y, *linha, tr, modelo->codigo);
        if (!grava(*m, t))
            return false;
    }
    // Each composite record of the model is added in the model's order.
    for (const modelos::RegistroComposto composto : modelo->compostos)
        if (!registroComposto(tr, modelo->codigo, composto))
            return false;
    return true;
}

bool Execucao::registroComposto(const TituloRemessa &tr, const QString &codigoY, modelos::RegistroComposto composto)
{
    const titulos::Titulo &t = tr.titulo;
    switch (composto) {
    case modelos::RegistroComposto::Produtos: {
        const QList<QVariantList> produtos =
            m_modelos.valoresDasLinhas(modelos::ColunasProdutos(), ColunasProdutoY(), t.seqCedente, t.seuNumero);
        // Each record carries two products. For example, five products give records for i = 0, 2
        // and 4, so three records, and an empty list writes none.
        for (qsizetype i = 0; i < produtos.size(); i += 2) {
            auto m = detalhe(YProdutos(), QStringLiteral("01"));
            if (!m)
                return false;
            MontaProdutos(*m, codigoY, produtos, i);
            if (!grava(*m, t))
                return false;
        }
        return true;
    }
    case modelos::RegistroComposto::Carencias: {
        const QStringList carencias = m_modelos.carencias(t.seqCedente, t.seuNumero);
        // More than four deferrals are refused. Up to four fit in one record, and none writes no
        // record.
        if (carencias.size() > 4)
            return recusa(QStringLiteral("O título %1 tem mais de quatro carências.").arg(t.seuNumero.trimmed()));
        if (carencias.isEmpty())
            return true;
        auto m = detalhe(YCarencia(), QStringLiteral("01"));
        if (!m)
            return false;
        MontaCarencias(*m, codigoY, carencias);
        return grava(*m, t);
    }
    case modelos::RegistroComposto::Beneficiarios: {
        const QList<QVariantList> beneficiarios = m_modelos.valoresDasLinhas(
            modelos::ColunasBeneficiarios(), ColunasBeneficiarioY(), t.seqCedente, t.seuNumero);
        // The same rule applies as for deferrals: up to four beneficiaries in one record, and none
        // writes nothing.
        if (beneficiarios.size() > 4)
            return recusa(QStringLiteral("O título %1 tem mais de quatro beneficiários.").arg(t.seuNumero.trimmed()));
        if (beneficiarios.isEmpty())
            return true;
        auto m = detalhe(YBeneficiario(), QStringLiteral("01"));
        if (!m)
            return false;
        MontaBeneficiarios(*m, codigoY, beneficiarios);
        return grava(*m, t);
    }
    // The generic composite always writes exactly one record.
    case modelos::RegistroComposto::Generico: {
        auto m = detalhe(YModeloGenerico(), QStringLiteral("01"));
        if (!m)
            return false;
        MontaGenerico(*m, codigoY, *m_cedenteLote, tr);
        return grava(*m, t);
    }
    }
    return true;
}

// ---- payer bank -------------------------------------------------------------------------

bool Execucao::bancoSacados()
{
    const QList<BancoSacadosRemessa> bancos = m_repo.bancosEmManutencao();
    QList<MembroRemessa> membros = m_repo.membrosPendentes();
    qsizetype i = 0;
    while (i < bancos.size()) {
        const SeqCedente seq = bancos[i].seqCedente;
        // Progress follows the bank index, so the 2nd of 4 banks shows 50.
        if (m_progresso)
            m_progresso(int((i + 1) * 100 / bancos.size()), QStringLiteral("Gerando remessa para banco de sacados..."));
        const CedenteLote *c = cedente(seq);
        if (!c || !abreLote(*c, 2))
            return false;
        // Consumes the consecutive banks of one cedente under a single lot. A cedente whose banks
        // are not adjacent in the list gets another lot.
        for (; i < bancos.size() && bancos[i].seqCedente == seq; ++i) {
            const BancoSacadosRemessa &b = bancos[i];
            // Every bank in the list is marked, but only banks not yet remitted get an inclusion
            // record. Those inclusion lines are not stored.
            if (!b.remetido) {
                auto m = detalhe(InclusaoBanco(), QStringLiteral("36"));
                if (!m)
                    return false;
                MontaInclusaoBanco(*m, b);
                if (!grava(*m, QStringLiteral("banco de sacados %1").arg(b.codigo)))
                    return false;
                ++m_bancoSacados;
            }
            m_repo.marcaBanco(b);
        }
        // Each group scans the whole member list for its own cedente.
        for (const MembroRemessa &mb : membros) {
            if (mb.seqCedente != seq)
                continue;
            const QString item =
                QStringLiteral("sacado %1 do banco de sacados %2").arg(mb.codSacado.trimmed()).arg(mb.banco);
            // A member without a sacado is neither written nor marked, so it is offered again by a
            // later run.
            if (!mb.sacado) {
                m_avisos << QStringLiteral("O sacado %1 do banco de sacados %2 não foi encontrado no cadastro; "
                                           "a movimentação continua pendente.")
                                .arg(mb.codSacado.trimmed())
                                .arg(mb.banco);
                continue;
            }
            if (!mb.descricaoBanco)
                return recusa(
                    QStringLiteral("O banco de sacados %1 do %2 não foi encontrado.").arg(mb.banco).arg(item));
            auto m = detalhe(MembroBanco(), mb.movimento);
            if (!m)
                return false;
            MontaMembro(*m, mb, *mb.sacado, *mb.descricaoBanco);
            if (!grava(*m, item))
                return false;
            guardaLinha(seq, m->linha(), QString());
            m_repo.marcaMembro(mb);
            ++m_bancoSacados;
        }
    }
    // After the last group the open lot is closed. Members of cedentes with no bank in the list
    // were never written, and each of them gets a warning below.
    if (!m_arquivo.fechaLote())
        return recusaArquivo();
    for (const MembroRemessa &mb : membros) {
        bool temBanco = false;
        for (const BancoSacadosRemessa &b : bancos)
            temBanco = temBanco || b.seqCedente == mb.seqCedente;
        if (!temBanco)
            m_avisos << QStringLiteral("O sacado %1 do banco de sacados %2 continua pendente: o cedente não tem banco "
                                       "de sacados em manutenção.")
                            .arg(mb.codSacado.trimmed())
                            .arg(mb.banco);
    }
    return true;
}

// ---- requests -----------------------------------------------------------------------------

bool Execucao::solicitacao(const SolicitacaoRemessa &s)
{
    const QString item = QStringLiteral("solicitação %1").arg(s.codigo);
    const int tipo = s.tipo;
    const layouts::SolicitacaoY08 *layout = LayoutSolicitacao(tipo);
    if (!layout)
        return recusa(QStringLiteral("A %1 é de um tipo desconhecido (%2).").arg(item).arg(tipo));
    // Types 3 and 11 carry the quantity in a record field that holds at most 9999.
    if ((tipo == 3 || tipo == 11) && s.quantidade > 9999)
        return recusa(
            QStringLiteral("A %1 pede %2 bloquetos; o registro aceita até 9999.").arg(item).arg(s.quantidade));
    std::optional<SolicitacaoBanco> banco;
    if (tipo == 6 || tipo == 7) {
        banco = m_repo.solicitacaoBanco(s.nossoNumero);
        if (!banco)
            return recusa(QStringLiteral("A %1 não tem os dados do banco de sacados.").arg(item));
    }
    // Without a first number the modality is the working cedente's (the centralizer's).
    bool registrado = false;
    // For types 3 and 11 without a first number, registrado follows the working cedente of the
    // context, not the cedente of the lot. In every other case it stays false.
    if ((tipo == 3 || tipo == 11) && s.nossoNumero.trimmed().isEmpty()) {
        const CedenteLote *trabalho = cedente(m_ctx.seqCedente);
        if (!trabalho)
            return false;
        registrado = !trabalho->semRegistro;
    }
    // Each request goes out as movement 40, under the code of the cedente of the open lot.
    auto m = detalhe(*layout, QStringLiteral("40"));
    if (!m)
        return false;
    MontaSolicitacao(*m, s, m_cedenteLote->codigo, registrado, m_agora.date(), banco);
    if (!grava(*m, item))
        return false;
    guardaLinha(s.seqCedente, m->linha(), QString());
    // Marked with the open lot, which the repository records with the request.
    m_repo.marcaSolicitacao(s, m_arquivo.loteAberto());
    ++m_solicitacoes;
    return true;
}

bool Execucao::solicitacoes()
{
    const QList<SolicitacaoRemessa> lista = m_repo.solicitacoesPendentes();
    std::optional<SeqCedente> anterior;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (m_progresso)
            m_progresso(int((i + 1) * 100 / lista.size()),
                        QStringLiteral("Gerando remessa para solicitações ao banco..."));
        // A new lot opens whenever the cedente changes between consecutive requests.
        if (lista[i].seqCedente != anterior) {
            const CedenteLote *c = cedente(lista[i].seqCedente);
            if (!c || !abreLote(*c, 2))
                return false;
            anterior = lista[i].seqCedente;
        }
        if (!solicitacao(lista[i]))
            return false;
    }
    return m_arquivo.fechaLote() || recusaArquivo();
}

// ---- the run ------------------------------------------------------------------------------

Desfecho<RemessaGerada> Execucao::executa()
{
    // Every refusal of the run ends with the critical icon and the last message given to recusa.
    const auto recusada = [this] { return Desfecho<RemessaGerada>::recusado(m_recusa, {}, Icone::Critico); };
    RemessaGerada r;
    m_agora = Agora();
    {
        // Everything up to the commit runs inside this transaction. A return before the commit
        // leaves it uncommitted.
        dados::Transacao transacao(dados::base());
        // The number is spent first. If the stored last number no longer matches, another run used
        // it, and nothing is written.
        if (!m_repo.gastaNumero(m_ctx.seqCedente, m_ctx.numero)) {
            recusa(QStringLiteral("O número da remessa foi alterado enquanto a janela estava aberta. "
                                  "Feche a janela e abra-a novamente."));
            return recusada();
        }
        // Stored lines continue the ordering from the last line already in the table.
        m_ordem = m_repo.ultimaOrdem();
        // The number is this run's: no other run is under way, and what earlier
        // ones left behind can be finished or dropped.
        ConcluiPendentes(m_ctx.seqCedente, m_ctx.numero - 1, true, QFileInfo(m_ctx.arquivo).absolutePath(), m_avisos);
        QDir().mkpath(QFileInfo(m_pendente).absolutePath());

        const CedenteLote *trabalho = cedente(m_ctx.seqCedente);
        if (!trabalho)
            return recusada();
        // The version fields are concatenated digit by digit, so 2, 1 and 5 give "215".
        const CabecalhoRemessa cabecalho{trabalho->pessoaFisica,
                                         trabalho->cpfcnpj,
                                         trabalho->agencia,
                                         trabalho->codigo,
                                         trabalho->nome,
                                         m_agora.date(),
                                         m_agora.time(),
                                         m_ctx.numero,
                                         trabalho->producao,
                                         QString::number(VersaoMaior()) + QString::number(VersaoMenor()) +
                                             QString::number(VersaoRevisao())};
        if (!m_arquivo.abre(cabecalho)) {
            recusaArquivo();
            return recusada();
        }
        // The parts run in this fixed order, and the first refusal stops the later ones.
        if ((m_opcoes.titulos && !titulos()) || (m_opcoes.bancoSacados && !bancoSacados()) ||
            (m_opcoes.solicitacoes && !solicitacoes()))
            return recusada();
        // With nothing written, the run ends here, before any marks are concluded, the file is
        // finished or the transaction is committed. The warnings gathered so far travel with the
        // refusal.
        if (m_titulos + m_bancoSacados + m_solicitacoes == 0) {
            QList<Aviso> avisos;
            for (const QString &a : std::as_const(m_avisos))
                avisos << Aviso::exclamacao(a);
            return Desfecho<RemessaGerada>::recusado(
                Recusa<SemCampo>{0,
                                 QStringLiteral("Não há registros a enviar nesta remessa: nenhum número de remessa foi "
                                                "usado e nenhum arquivo foi gravado."),
                                 SemCampo::Nenhum, Icone::Informacao, QString()},
                avisos);
        }
        // The marks, lines and numbering are concluded only after every part has been written.
        m_repo.concluiMarcas();
        m_repo.concluiLinhas();
        m_numerador.conclui();
        if (!m_arquivo.conclui()) {
            recusaArquivo();
            return recusada();
        }
        r.registros = m_arquivo.registros();
        // If the commit throws, the pending file is removed, so no file survives without its data.
        // The exception goes on to GeraRemessa.
        try {
            transacao.commit();
        } catch (...) {
            QFile::remove(m_pendente);
            throw;
        }
    }

    // Committed: the older files of the Remessa folder go to Seguranc, and the
    // new file takes its name.
    r.arquivo = PublicaRemessa(m_pendente, m_ctx.arquivo, m_avisos) ? m_ctx.arquivo : m_pendente;
    r.titulos = m_titulos;
    r.bancoSacados = m_bancoSacados;
    r.solicitacoes = m_solicitacoes;
    // The warnings include those of the earlier pending runs and of publishing the file.
    QList<Aviso> avisos;
    for (const QString &a : std::as_const(m_avisos))
        avisos << Aviso::exclamacao(a);
    return Desfecho<RemessaGerada>::feito(r, avisos);
}

} // namespace

Desfecho<ContextoRemessa> PreparaRemessa(SeqCedente seqCedente)
{
    RepositorioRemessa repo;
    // Without a last remittance number the cedente has no parameters, and nothing can be prepared.
    const auto ultimo = repo.ultimaRemessa(seqCedente);
    if (!ultimo)
        return Desfecho<ContextoRemessa>::recusado(QStringLiteral("Não existem parâmetros para o cedente cadastrado!"),
                                                   SemCampo::Nenhum, Icone::Informacao);
    ContextoRemessa c;
    c.seqCedente = seqCedente;
    c.numero = *ultimo + 1;
    c.momento = Agora();
    // The file name is "E", the day in two digits, the number in five digits and ".REM". For
    // example, number 42 on the 7th gives "E0700042.REM" in the program's Remessa folder.
    c.arquivo = QDir(CaminhoPrograma(QStringLiteral("Remessa")))
                    .filePath(QStringLiteral("E") + c.momento.toString(QStringLiteral("dd")) +
                              QString::number(c.numero).rightJustified(5, u'0') + QStringLiteral(".REM"));
    QList<Aviso> avisos;
    // Runs left pending by earlier sessions are finished now, and their messages become warnings
    // of the prepared context.
    for (const QString &aviso : ConcluiRemessasPendentes(seqCedente))
        avisos << Aviso::exclamacao(aviso);
    return Desfecho<ContextoRemessa>::feito(c, avisos);
}

QStringList ConcluiRemessasPendentes(SeqCedente seqCedente)
{
    QStringList avisos;
    // Works up to the last remittance number itself, with the flag false. executa instead passes
    // the number before its own, with the flag true.
    if (const auto ultimo = RepositorioRemessa().ultimaRemessa(seqCedente))
        ConcluiPendentes(seqCedente, *ultimo, false, CaminhoPrograma(QStringLiteral("Remessa")), avisos);
    return avisos;
}

Intervalo ValidaIntervalo(const QString &inicial, const QString &final, const QDate &hoje, bool comparaDatas)
{
    Intervalo r;
    const Ponta<QDate> de = PontaData(inicial, hoje), ate = PontaData(final, hoje);
    // When either date is blank, the result has no dates and no refusal.
    if (de.caixa.emBranco() || ate.caixa.emBranco())
        return r;
    using C = CampoPeriodo;
    // Without comparaDatas the order message is empty, which RecusaIntervalo receives for the
    // comparison case.
    const FalasIntervalo<C> falas{
        C::Inicial, QStringLiteral("Data Inicial inválida!"),
        C::Final,   QStringLiteral("Data Final inválida!"),
        C::Inicial, comparaDatas ? QStringLiteral("Data inicial maior que a data final!") : QString()};
    r.recusa = RecusaIntervalo(de, ate, falas);
    if (!r.recusa) {
        r.inicial = de.caixa.valor;
        r.final = ate.caixa.valor;
    }
    return r;
}

Desfecho<OpcoesRemessa, CampoPeriodo> LeOpcoes(const EscolhaRemessa &e, const QDate &hoje, bool comparaDatas)
{
    OpcoesRemessa op;
    op.titulos = e.titulos;
    op.bancoSacados = e.bancoSacados;
    op.solicitacoes = e.solicitacoes;
    // The due dates are read and checked only when titles are chosen.
    if (op.titulos) {
        const Intervalo i = ValidaIntervalo(e.vencimentoInicial, e.vencimentoFinal, hoje, comparaDatas);
        if (i.recusa)
            return Desfecho<OpcoesRemessa, CampoPeriodo>::recusado(*i.recusa);
        op.vencimentoInicial = i.inicial;
        op.vencimentoFinal = i.final;
    }
    return Desfecho<OpcoesRemessa, CampoPeriodo>::feito(op);
}

bool TransmissaoPropria(SeqCedente seqCedente)
{
    const auto c = RepositorioRemessa().cedente(seqCedente);
    // A cedente that is not found counts as not transmitting its own files.
    return c && c->transmissaoPropria;
}

Desfecho<> ConfirmaAguardandoImpressao(SeqCedente seqCedente, bool titulos, const Respostas &respostas)
{
    // The question is asked only when titles are chosen and registered titles of this cedente
    // await printing.
    if (!titulos || !titulos::RepositorioTitulos().registradosAguardandoImpressao(seqCedente))
        return Desfecho<>::feito();
    // The answer is read from respostas at index 0. An answer that does not let the run go on
    // returns the verdict's outcome.
    const auto sim = Veredito<SemCampo>::confirma(respostas, 0,
                                                  QStringLiteral("Existem títulos da modalidade registrada aguardando "
                                                                 "impressão.\r\nDeseja gerar remessa sem os títulos?"),
                                                  SemCampo::Nenhum);
    if (!sim.segue())
        return Desfecho<>::doVeredito(sim);
    return Desfecho<>::feito();
}

// Narrows each chosen kind to the kinds that really have something pending, and collects an
// information notice for each chosen kind found empty.
Desfecho<OpcoesRemessa> VerificaPendencias(const OpcoesRemessa &opcoes, bool espelho)
{
    RepositorioRemessa repo;
    OpcoesRemessa p = opcoes;
    QList<Aviso> avisos;
    if (opcoes.titulos) {
        p.titulos = repo.temTitulos(opcoes.vencimentoInicial, opcoes.vencimentoFinal);
        if (!p.titulos)
            avisos << Aviso::informacao(espelho ? QStringLiteral("Não existem títulos para geração de remessa!")
                                                : QStringLiteral("Não existem títulos para geração da remessa!"));
    }
    if (opcoes.bancoSacados) {
        p.bancoSacados = repo.temBancoSacados();
        // The empty payer-bank notice is given only for the mirror.
        if (!p.bancoSacados && espelho)
            avisos << Aviso::informacao(
                QStringLiteral("Não existe atualização de banco de sacados para geração da remessa!"));
    }
    if (opcoes.solicitacoes) {
        p.solicitacoes = repo.temSolicitacoes();
        if (!p.solicitacoes)
            avisos << Aviso::informacao(
                QStringLiteral("Não existe atualização de solicitações ao banco para geração da remessa!"));
    }
    // When nothing is left, the refusal carries no message of its own, only the notices gathered
    // above.
    if (!p.titulos && !p.bancoSacados && !p.solicitacoes)
        return Desfecho<OpcoesRemessa>::recusado(
            Recusa<SemCampo>{0, QString(), SemCampo::Nenhum, Icone::Informacao, {}}, avisos);
    return Desfecho<OpcoesRemessa>::feito(p, avisos);
}

QString RemessaGerada::resumo() const
{
    // The lines are separated by carriage returns alone.
    return QStringLiteral("Foram gerados %1 registros para esta remessa.\rTítulos :%2\rBanco de Sacados: %3\r"
                          "Solicitações: %4")
        .arg(registros)
        .arg(titulos)
        .arg(bancoSacados)
        .arg(solicitacoes);
}

QString RemessaGerada::linhaArquivo() const
{
    return QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(arquivo);
}

Desfecho<RemessaGerada> GeraRemessa(const ContextoRemessa &contexto, const OpcoesRemessa &opcoes,
                                    const std::function<void(int, const QString &)> &progresso)
{
    // Only Erro becomes a failed outcome. Other exceptions propagate to the caller.
    try {
        return Execucao(contexto, opcoes, progresso).executa();
    } catch (const Erro &e) {
        return Desfecho<RemessaGerada>::falhou(e);
    }
}

} // namespace praxo::remessa
