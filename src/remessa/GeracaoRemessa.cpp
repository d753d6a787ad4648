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
#include "remessa/RegistrosRemessa.h"
#include "remessa/RegistrosYModelo.h"
#include "remessa/RepositorioRemessa.h"
#include "titulos/NossoNumero.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace praxo::remessa {

using registro::ArquivoSaida;
using registro::Montador;

namespace {

// A failure that stops the run; the message names the item.
struct Recusa {
    QString mensagem;
};

[[noreturn]] void recusa(const QString &mensagem) { throw Recusa{mensagem}; }

// A run with no detail record to write.
struct NadaAEnviar {};

// The folder of the files written and not yet committed: no transmission reads it.
QString pastaPendente(const QString &pastaRemessa) { return QDir(pastaRemessa).filePath(QStringLiteral("Pendente")); }

// Where a run writes its file until its data is committed: "<sequence>_<name>".
QString caminhoPendente(const ContextoRemessa &ctx)
{
    const QFileInfo final(ctx.arquivo);
    return QDir(pastaPendente(final.absolutePath()))
        .filePath(QString::number(ctx.seqCedente) + u'_' + final.fileName());
}

// Moves a file into Seguranc under its own name, or with "_2", "_3" … before
// its extension when that name is taken there. False when it could not move.
bool arquivaEmSeguranca(const QFileInfo &f)
{
    const QDir seguranca(CaminhoPrograma(QStringLiteral("Seguranc")));
    QDir().mkpath(seguranca.path());
    const QString base = f.completeBaseName();
    const QString extensao = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    QString destino = seguranca.filePath(f.fileName());
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = seguranca.filePath(base + u'_' + QString::number(n) + extensao);
    if (QFile::rename(f.absoluteFilePath(), destino))
        return true;
    if (!QFile::copy(f.absoluteFilePath(), destino))
        return false;
    if (!QFile::remove(f.absoluteFilePath())) {
        QFile::remove(destino);
        return false;
    }
    return true;
}

// A committed run's file into its place: every file of the Remessa folder goes
// to Seguranc first, then the file leaves Pendente for its name. What could not
// move is told in `avisos`; false when the new file stayed in Pendente.
bool publica(const QString &pendente, const QString &final, QStringList &avisos)
{
    const QFileInfo novo(final);
    for (const QFileInfo &f : novo.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!arquivaEmSeguranca(f))
            avisos << QStringLiteral("O arquivo %1 não pôde ser movido para a pasta Seguranc.").arg(f.fileName());
    if (QFileInfo::exists(final) || !QFile::rename(pendente, final)) {
        avisos << QStringLiteral("A remessa foi gravada, mas o arquivo %1 ainda não pôde tomar o seu lugar na pasta "
                                 "Remessa; isso será feito na próxima abertura da geração de remessa.")
                      .arg(novo.fileName());
        return false;
    }
    return true;
}

// The files that earlier runs of the cedente left in Pendente. One whose number
// is at most `ultimoConfirmado` belongs to a committed run and takes its place;
// with `descarta` (the caller holds the number, so no other run is under way)
// one past it was never committed and is deleted, as is the half-written
// temporary file of a run that stopped.
void concluiPendentes(qint64 seqCedente, qint64 ultimoConfirmado, bool descarta, const QString &pastaRemessa,
                      QStringList &avisos)
{
    static const QRegularExpression nomeRemessa(QStringLiteral("^E\\d{2}(\\d+)\\.REM$"));
    const QString prefixo = QString::number(seqCedente) + u'_';
    const QDir pendentes(pastaPendente(pastaRemessa));
    for (const QFileInfo &f : pendentes.entryInfoList({prefixo + u'*'}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString nome = f.fileName().mid(prefixo.size());
        const QRegularExpressionMatch m = nomeRemessa.match(nome);
        if (m.hasMatch() && m.captured(1).toLongLong() <= ultimoConfirmado) {
            if (publica(f.absoluteFilePath(), QDir(pastaRemessa).filePath(nome), avisos))
                avisos << QStringLiteral("A remessa %1, gravada por uma geração que foi interrompida, foi concluída "
                                         "na pasta Remessa.")
                              .arg(nome);
        } else if (descarta) {
            QFile::remove(f.absoluteFilePath());
        }
    }
}

QString dataComPontos(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// The number its leading digits form ("12ab" → 12, "ab" → 0), as digits.
QString digitosIniciais(const QString &t)
{
    const QString s = t.trimmed();
    int i = 0;
    while (i < s.size() && s.at(i).isDigit())
        ++i;
    QString d = s.left(i);
    while (d.size() > 1 && d.startsWith(u'0'))
        d.remove(0, 1);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// The state of one run: the file, the counters and the statements it reuses.
class Execucao {
public:
    Execucao(const ContextoRemessa &ctx, const OpcoesRemessa &op, const std::function<void(int, const QString &)> &p)
        : m_ctx(ctx), m_opcoes(op), m_progresso(p), m_pendente(caminhoPendente(ctx)), m_saida(m_pendente)
    {
    }

    ResultadoRemessa executa();

private:
    // ---- records ---------------------------------------------------------------
    // Writes a record; `item` names what it carries, for the message of a refusal.
    void grava(const Montador &m, const QString &item);
    void grava(const Montador &m, const titulos::Titulo &t);
    // The file could not be created, written or renamed (a full disk): the run stops and nothing is kept.
    [[noreturn]] void recusaGravacao() const;
    Montador detalhe(const layouts::Detalhe &layout, const QString &movimento);
    void abreLote(const CedenteLote &cedente, int servico);
    void fechaLote();
    void guardaLinha(qint64 seqCedente, const QString &linha, const QString &seuNumero);

    // ---- parts of the file ---------------------------------------------------------
    void titulos();
    void titulo(const TituloRemessa &t);
    void segmentoP(const titulos::Titulo &t, const QString &nossoNumero17);
    void segmentoQ(const TituloRemessa &t);
    void segmentoR(const TituloRemessa &t);
    void segmentoS(const titulos::Titulo &t);
    void registrosY(const TituloRemessa &t);
    bool registroYTabela(const TituloRemessa &t, const RegistroYModelo &y, const QString &codigoY);
    void registroComposto(const TituloRemessa &t, const QString &codigoY, modelos::RegistroComposto composto);
    void bancoSacados();
    void solicitacoes();
    void solicitacao(const SolicitacaoRemessa &s);

    QString nossoNumero15(const titulos::Titulo &t);
    // The payer's CPF/CNPJ, name and address, as the title's segment Q and the
    // payer-bank record carry them.
    Montador &poeSacado(Montador &m, const layouts::SacadoQ &l, const SacadoRemessa &s) const;
    const CedenteLote &cedente(qint64 seq);

    const ContextoRemessa &m_ctx;
    const OpcoesRemessa &m_opcoes;
    const std::function<void(int, const QString &)> &m_progresso;
    QString m_pendente; // the file until the data it reports is committed
    ArquivoSaida m_saida;
    RepositorioRemessa m_repo;
    modelos::RepositorioModelos m_modelos; // the model tables of the special boletos
    titulos::NumeradorNossoNumero m_numerador;
    QDateTime m_agora;

    int m_lote = 0;      // number of the open lot (0: none)
    int m_sequencia = 0; // sequence of the last detail of the open lot
    qint64 m_titulosLote = 0;
    Centavos m_valorLote;
    qint64 m_titulos = 0;
    qint64 m_bancoSacados = 0;
    qint64 m_solicitacoes = 0;
    qint64 m_ordem = 0; // lremeNOrdem of the last stored line
    QStringList m_avisos;
    QHash<qint64, CedenteLote> m_cedentes;
    const CedenteLote *m_cedenteLote = nullptr;
};

Montador &Execucao::poeSacado(Montador &m, const layouts::SacadoQ &l, const SacadoRemessa &s) const
{
    const QString cpf = s.cpfcnpj.trimmed();
    return m.poe(l.CPFCNPJ, cpf.isEmpty() ? QStringLiteral("0") : cpf)
        .poe(l.Nome, s.nome)
        .poe(l.Endereco, s.endereco)
        .poe(l.Bairro, s.bairro)
        .poe(l.CEP, s.cep.trimmed().isEmpty() ? QStringLiteral("0") : s.cep.trimmed())
        .poe(l.Cidade, s.cidade)
        .poe(l.UF, s.uf);
}

void Execucao::grava(const Montador &m, const titulos::Titulo &t)
{
    if (m.falha() || !m_saida.grava(m))
        grava(m, QStringLiteral("título %1").arg(t.seuNumero.trimmed()));
}

void Execucao::recusaGravacao() const
{
    recusa(FalhaDeGravacao(m_ctx.arquivo, m_saida.falha() ? m_saida.falha()->motivo : QString()) +
           QStringLiteral(" Nada foi alterado: a remessa não foi gerada."));
}

void Execucao::grava(const Montador &m, const QString &item)
{
    if (!m_saida.grava(m)) {
        if (m_saida.falhaDeGravacao())
            recusaGravacao();
        const registro::Falha f = m_saida.falha().value_or(registro::Falha{});
        QString motivo = f.campo.isEmpty() ? f.motivo : QStringLiteral("%1: %2").arg(f.campo, f.motivo);
        recusa(QStringLiteral("Não foi possível gravar o registro %1 (%2): %3").arg(m.layout().nome(), item, motivo));
    }
}

Montador Execucao::detalhe(const layouts::Detalhe &layout, const QString &movimento)
{
    if (++m_sequencia > 99999)
        recusa(QStringLiteral("O lote %1 da remessa passaria de 99.999 registros de detalhe, o máximo do arquivo "
                              "do banco.")
                   .arg(m_lote));
    Montador m(layout);
    m.poe(layout.Lote, m_lote).poe(layout.Sequencia, m_sequencia).poe(layout.Movimento, movimento);
    return m;
}

const CedenteLote &Execucao::cedente(qint64 seq)
{
    auto it = m_cedentes.find(seq);
    if (it == m_cedentes.end()) {
        auto c = m_repo.cedente(seq);
        if (!c)
            recusa(QStringLiteral("O cedente %1 não foi encontrado.").arg(seq));
        it = m_cedentes.insert(seq, *c);
    }
    return *it;
}

void Execucao::abreLote(const CedenteLote &c, int servico)
{
    fechaLote();
    if (++m_lote > 9999)
        recusa(QStringLiteral("A remessa passaria de 9.999 lotes, o máximo do arquivo do banco."));
    m_sequencia = 0;
    m_cedenteLote = &c;
    if (!c.temParametros)
        recusa(QStringLiteral("O cedente %1 não tem parâmetros cadastrados.").arg(c.codigo));
    const auto &l = HeaderLote();
    Montador m(l);
    m.poe(l.Lote, m_lote)
        .poe(l.Servico, servico)
        .poe(l.TipoInscricao, c.cpfcnpj.size() == 11 ? QStringLiteral("1") : QStringLiteral("2"))
        .poe(l.CPFCNPJ, c.cpfcnpj)
        .poe(l.Convenio, c.codigo)
        .poe(l.Agencia, c.agencia)
        .poe(l.Cedente, c.codigo)
        .poe(l.Logotipo, c.logotipo.trimmed().isEmpty() ? QStringLiteral("0") : c.logotipo.trimmed())
        .poe(l.NomeCedente, c.nome.left(30))
        .poe(l.NumeroRemessa, m_ctx.numero)
        .poe(l.DataGravacao, m_agora.date())
        .poe(l.DataCredito, m_agora.date());
    grava(m, QStringLiteral("cedente %1").arg(c.codigo));
}

void Execucao::fechaLote()
{
    if (m_lote == 0 || !m_cedenteLote)
        return;
    const auto &l = TrailerLote();
    Montador m(l);
    m.poe(l.Lote, m_lote)
        .poe(l.Registros, static_cast<qint64>(m_sequencia) + 2)
        .poe(l.Titulos, m_titulosLote)
        .poe(l.Valor, m_valorLote);
    grava(m, QStringLiteral("lote %1").arg(m_lote));
    m_titulosLote = 0;
    m_valorLote = Centavos();
    m_cedenteLote = nullptr;
}

void Execucao::guardaLinha(qint64 seqCedente, const QString &linha, const QString &seuNumero)
{
    m_repo.guardaLinha(seqCedente, m_ctx.numero, ++m_ordem, linha, m_ctx.momento, seuNumero);
}

// ---- titles ---------------------------------------------------------------------

QString Execucao::nossoNumero15(const titulos::Titulo &t)
{
    const QString guardado = t.nossoNumero.trimmed();
    if (!guardado.isEmpty() && !SoAlgarismos(guardado))
        recusa(QStringLiteral("O título %1 tem um nosso número inválido (%2).").arg(t.seuNumero.trimmed(), guardado));
    if (guardado.size() > 15)
        recusa(QStringLiteral("O nosso número %1 do título %2 não cabe no registro da remessa.")
                   .arg(guardado, t.seuNumero.trimmed()));
    if (!guardado.isEmpty() && guardado.toLongLong() != 0)
        return guardado.rightJustified(15, u'0');

    const CedenteLote &c = cedente(t.seqCedente);
    if (c.ultimoNossoNumero.trimmed().size() == 19)
        recusa(
            QStringLiteral("O cedente %1 ainda usa o nosso número de 19 posições; o título %2 não pode ser remetido.")
                .arg(c.codigo, t.seuNumero.trimmed()));
    if (c.emissaoPropria || t.tpCart.value_or(0) == 1)
        return m_numerador.proximo(t.seqCedente);
    return QString(15, u'0');
}

void Execucao::titulos()
{
    // A page at a time, in the order of the file: the titles of a page are
    // sent and marked before the next page is read after the last one.
    constexpr int kPagina = 500;
    const qint64 total = m_repo.contaTitulos(m_opcoes.vencimentoInicial, m_opcoes.vencimentoFinal);
    qint64 feitos = 0;
    int percentual = -1;
    qint64 anterior = -1;
    int carteiraAnterior = -1;
    ChaveTitulo depois;
    for (;;) {
        const QList<TituloRemessa> pagina =
            m_repo.paginaTitulos(depois, m_opcoes.vencimentoInicial, m_opcoes.vencimentoFinal, kPagina);
        for (const TituloRemessa &tr : pagina) {
            const titulos::Titulo &t = tr.titulo;
            ++feitos;
            const int pct = int(feitos * 100 / qMax<qint64>(total, feitos));
            if (m_progresso && pct != percentual) // the window repaints only when the bar moves
                m_progresso(percentual = pct, QStringLiteral("Gerando remessa para títulos..."));
            const int carteira = t.tpCart.value_or(0);
            if (t.seqCedente != anterior || carteira != carteiraAnterior) {
                abreLote(cedente(t.seqCedente), carteira == 1 ? 2 : 1);
                anterior = t.seqCedente;
                carteiraAnterior = carteira;
            }
            titulo(tr);
        }
        if (pagina.size() < kPagina)
            break;
        const titulos::Titulo &ultimo = pagina.constLast().titulo;
        depois = {ultimo.seqCedente, ultimo.tpCart.value_or(0), ultimo.seuNumero};
    }
    fechaLote();
}

void Execucao::titulo(const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    const int carteira = t.tpCart.value_or(0);
    const QString nosso = nossoNumero15(t);
    const int digitoCarteira = carteira == 1 ? 2 : 1;
    const int emissor = t.impressao == 0 ? (carteira == 3 ? 3 : 1) : t.impressao;
    if (emissor < 0 || emissor > 9)
        recusa(QStringLiteral("O título %1 tem um dígito de emissão inválido.").arg(t.seuNumero.trimmed()));
    const QString nosso17 = nosso == QString(15, u'0')
                                ? QString(17, u'0')
                                : QString::number(digitoCarteira) + QString::number(emissor) + nosso;
    segmentoP(t, nosso17);
    segmentoQ(tr);
    if (t.tpFEnt.value_or(0) == 3 || !t.valorMulta.zero() || !t.valorDesc[1].zero() || !t.valorDesc[2].zero() ||
        !t.fichaComp[0].trimmed().isEmpty() || !t.fichaComp[1].trimmed().isEmpty())
        segmentoR(tr);
    for (const QString &msg : t.mensRec) {
        if (!msg.trimmed().isEmpty()) {
            segmentoS(t);
            break;
        }
    }
    if (!t.boletoUnico && carteira == 1) {
        const QString seu = t.seuNumero.trimmed();
        const QString parcela = seu.right(3);
        if (parcela.size() != 3 || !SoAlgarismos(parcela))
            recusa(QStringLiteral("O título %1 não traz o número da parcela no fim do seu número.").arg(seu));
        const auto &l = YParcela();
        Montador m = detalhe(l, QStringLiteral("01"));
        m.poe(l.CodigoY, "30").poe(l.SubRegistro, "1").poe(l.Parcela, parcela).poe(l.TotalParcelas, t.totParcelas);
        grava(m, QStringLiteral("título %1").arg(seu));
    }
    m_repo.marcaTitulo(t, emissor, nosso, m_ctx.numero);
    registrosY(tr);
    ++m_titulos;
}

void Execucao::segmentoP(const titulos::Titulo &t, const QString &nosso17)
{
    const CedenteLote &c = *m_cedenteLote;
    const auto &l = SegmentoP();
    Montador m = detalhe(l, t.codRem);
    const int carteira = t.tpCart.value_or(0);
    const bool carteira2 = carteira == 0 || carteira == 2;
    const int entrega = t.tpFEnt.value_or(0);
    QString vencimento;
    switch (t.opcVcto.value_or(0)) {
    case 2: vencimento = QStringLiteral("88888888"); break;
    case 3: vencimento = QStringLiteral("99999999"); break;
    default: vencimento = t.dtVcto.isValid() ? t.dtVcto.toString(QStringLiteral("ddMMyyyy")) : QString(8, u'0');
    }
    const bool temDesconto = !t.valorDesc[0].zero() && t.dtDesc[0].isValid();
    const QString emissao = t.codRem == QLatin1String("31") ? QStringLiteral("4")
                            : entrega == 0                  ? QStringLiteral("2")
                                                            : QStringLiteral("1");
    m.poe(l.Agencia, c.agencia)
        .poe(l.Cedente, c.codigo)
        .poe(l.NossoNumero, nosso17)
        .poe(l.Carteira, carteira2 ? 1 : carteira)
        .poe(l.Cadastramento, carteira2 ? 1 : 2)
        .poe(l.Emissao, emissao)
        .poe(l.Distribuicao, entrega)
        .poe(l.SeuNumero, t.seuNumero.left(11))
        .poe(l.Vencimento, vencimento)
        .poe(l.Valor, t.valorDoc)
        .poe(l.Especie, t.especie)
        .poe(l.Aceite, t.aceite ? "A" : "N")
        .poe(l.DataDocumento, t.dtDoc)
        .poe(l.CodigoJuros, t.valorJuros.zero() ? 3 : 1)
        .poe(l.Juros, t.valorJuros)
        .poe(l.CodigoDesconto, temDesconto ? 1 : 0)
        .poe(l.DataDesconto, temDesconto ? t.dtDesc[0] : QDate())
        .poe(l.Desconto, temDesconto ? t.valorDesc[0] : Centavos())
        .poe(l.Abatimento, t.valorAbat)
        .poe(l.UsoEmpresa, t.seuNumero)
        .poe(l.CodigoProtesto, t.protesto ? 1 : 3)
        .poe(l.PrazoProtesto, t.protesto ? t.pzProtDev : 0)
        .poe(l.CodigoBaixa, t.protesto ? 2 : 1)
        .poe(l.PrazoBaixa, t.protesto ? 0 : t.pzProtDev);
    grava(m, t);
    ++m_titulosLote;
    m_valorLote += t.valorDoc;
    guardaLinha(t.seqCedente, m.linha(), t.seuNumero);
}

void Execucao::segmentoQ(const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    if (!tr.sacado)
        recusa(QStringLiteral("O sacado %1 do título %2 não foi encontrado.")
                   .arg(t.codSacado.trimmed(), t.seuNumero.trimmed()));
    const SacadoRemessa &s = *tr.sacado;
    const QString aval = QString(t.cpfCnpjAval).remove(u' ');
    const bool semAvalista = aval.isEmpty() || (SoAlgarismos(aval) && aval.toLongLong() == 0);
    const auto &l = SegmentoQ();
    Montador m = detalhe(l, t.codRem);
    m.poe(l.TipoInscricao, s.cpfcnpj == QLatin1String("00000000000") ? 0 : (s.pessoaFisica ? 1 : 2));
    poeSacado(m, l, s)
        .poe(l.TipoAvalista, semAvalista ? 0 : (t.tpAval ? 1 : 2))
        .poe(l.CPFCNPJAvalista, semAvalista ? QStringLiteral("0") : aval)
        .poe(l.NomeAvalista, t.cpfCnpjAval.trimmed().isEmpty() ? QString() : t.nomeAval);
    grava(m, t);
    guardaLinha(t.seqCedente, m.linha(), t.seuNumero);
}

void Execucao::segmentoR(const TituloRemessa &tr)
{
    const titulos::Titulo &t = tr.titulo;
    const auto &l = SegmentoR();
    Montador m = detalhe(l, t.codRem);
    const auto grupo = [&m](const registro::Campo &codigo, const registro::Campo &data, const registro::Campo &valor,
                            Centavos quanto, const QDate &dia) {
        const bool aplica = !quanto.zero() && dia.isValid();
        m.poe(codigo, aplica ? 1 : 0).poe(data, aplica ? dia : QDate()).poe(valor, aplica ? quanto : Centavos());
    };
    grupo(l.CodigoDesconto2, l.DataDesconto2, l.Desconto2, t.valorDesc[1], t.dtDesc[1]);
    grupo(l.CodigoDesconto3, l.DataDesconto3, l.Desconto3, t.valorDesc[2], t.dtDesc[2]);
    grupo(l.CodigoMulta, l.DataMulta, l.Multa, t.valorMulta, t.dtMulta);
    m.poe(l.FicCompensacao1, t.fichaComp[0]).poe(l.FicCompensacao2, t.fichaComp[1]);
    if (t.tpFEnt.value_or(0) == 3 && tr.sacado)
        m.poe(l.Email, tr.sacado->email);
    grava(m, t);
}

void Execucao::segmentoS(const titulos::Titulo &t)
{
    const auto &l = SegmentoS();
    Montador m = detalhe(l, t.codRem);
    const registro::Campo *const campos[] = {&l.Mensagem1, &l.Mensagem2, &l.Mensagem3, &l.Mensagem4};
    for (int i = 0; i < 4; ++i)
        m.poe(*campos[i], t.mensRec[i]);
    grava(m, t);
}

// ---- Y records of the title's model ----------------------------------------------------

bool Execucao::registroYTabela(const TituloRemessa &tr, const RegistroYModelo &y, const QString &codigoY)
{
    const titulos::Titulo &t = tr.titulo;
    const auto linha = m_modelos.valores(*y.declaracao->tabela, y.colunas, t.seqCedente, t.seuNumero);
    if (!linha)
        return false;
    if (!y.falha.isEmpty())
        recusa(y.falha);
    const layouts::RegistroY &l = *y.layout;
    Montador m = detalhe(l, QStringLiteral("01"));
    m.poe(l.CodigoY, y.declaracao->codigoDaLinha ? dados::texto(linha->at(0)) : codigoY)
        .poe(l.SubRegistro, y.declaracao->subRegistro);
    using modelos::Conversao;
    for (const CampoYModelo &c : y.campos) {
        const registro::Campo &campo = *c.campo;
        const auto valor = [&] { return linha->at(c.coluna); };
        switch (c.conversao) {
        case Conversao::Texto: m.poe(campo, dados::texto(valor())); break;
        case Conversao::TextoAparado: m.poe(campo, dados::texto(valor()).trimmed()); break;
        case Conversao::Numero: m.poe(campo, digitosIniciais(dados::texto(valor()))); break;
        case Conversao::NumeroCortado10: m.poe(campo, dados::texto(valor()).trimmed().left(10)); break;
        case Conversao::Centavos: m.poe(campo, dados::centavos(valor())); break;
        // Hundredths of a percent.
        case Conversao::Percentual: m.poe(campo, dados::percentual(valor()).centesimos()); break;
        case Conversao::Data: m.poe(campo, dados::data(valor())); break;
        case Conversao::NomeSacado: m.poe(campo, tr.sacado ? tr.sacado->nome : QString()); break;
        case Conversao::CodigoSacado: m.poe(campo, t.codSacado); break;
        case Conversao::CPFCNPJSacado: {
            const QString cpf = tr.sacado ? QString(tr.sacado->cpfcnpj).remove(u' ') : QString();
            m.poe(campo, cpf.rightJustified(14, u'0').right(14));
            break;
        }
        }
    }
    grava(m, t);
    return true;
}

void Execucao::registrosY(const TituloRemessa &tr)
{
    const modelos::Modelo *modelo = modelos::ModeloDoCodigo(tr.titulo.modelo);
    if (!modelo)
        return;
    for (const RegistroYModelo &y : RegistrosYDoModelo(*modelo))
        registroYTabela(tr, y, modelo->codigo);
    for (const modelos::RegistroComposto composto : modelo->compostos)
        registroComposto(tr, modelo->codigo, composto);
}

void Execucao::registroComposto(const TituloRemessa &tr, const QString &codigoY, modelos::RegistroComposto composto)
{
    const titulos::Titulo &t = tr.titulo;
    switch (composto) {
    case modelos::RegistroComposto::Produtos: {
        const QList<modelos::ProdutoModelo> produtos = m_modelos.produtos(t.seqCedente, t.seuNumero);
        for (qsizetype i = 0; i < produtos.size(); i += 2) {
            const auto &l = YProdutos();
            Montador m = detalhe(l, QStringLiteral("01"));
            m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "2");
            for (int lado = 0; lado < 2 && i + lado < produtos.size(); ++lado) {
                const modelos::ProdutoModelo &p = produtos[i + lado];
                const auto &campos = l.produto[lado];
                m.poe(campos.Quantidade, p.quantidade)
                    .poe(campos.Descricao, p.descricao)
                    .poe(campos.Unitario, p.unitario)
                    .poe(campos.Total, p.total);
            }
            grava(m, t);
        }
        break;
    }
    case modelos::RegistroComposto::Carencias: {
        const QStringList carencias = m_modelos.carencias(t.seqCedente, t.seuNumero);
        if (carencias.size() > 4)
            recusa(QStringLiteral("O título %1 tem mais de quatro carências.").arg(t.seuNumero.trimmed()));
        if (!carencias.isEmpty()) {
            const auto &l = YCarencia();
            Montador m = detalhe(l, QStringLiteral("01"));
            m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "2");
            for (qsizetype i = 0; i < carencias.size(); ++i)
                m.poe(*l.carencia[i], carencias[i]);
            grava(m, t);
        }
        break;
    }
    case modelos::RegistroComposto::Beneficiarios: {
        const QList<modelos::Beneficiario> beneficiarios = m_modelos.beneficiarios(t.seqCedente, t.seuNumero);
        if (beneficiarios.size() > 4)
            recusa(QStringLiteral("O título %1 tem mais de quatro beneficiários.").arg(t.seuNumero.trimmed()));
        if (!beneficiarios.isEmpty()) {
            const auto &l = YBeneficiario();
            Montador m = detalhe(l, QStringLiteral("01"));
            m.poe(l.CodigoY, codigoY).poe(l.SubRegistro, "3");
            for (qsizetype i = 0; i < beneficiarios.size(); ++i)
                m.poe(l.beneficiario[i].Nome, beneficiarios[i].nome)
                    .poe(l.beneficiario[i].Percentual, beneficiarios[i].percentual);
            grava(m, t);
        }
        break;
    }
    case modelos::RegistroComposto::Generico: {
        const CedenteLote &c = *m_cedenteLote;
        const auto &l = YModeloGenerico();
        Montador m = detalhe(l, QStringLiteral("01"));
        const QString fone = tr.sacado ? digitosIniciais(tr.sacado->fone) : QStringLiteral("0");
        m.poe(l.CodigoY, codigoY)
            .poe(l.SubRegistro, "1")
            .poe(l.DDD, digitosIniciais(c.ddd))
            .poe(l.Fone, digitosIniciais(c.fone))
            .poe(l.FoneSacado, fone)
            .poe(l.SeuNumero, t.seuNumero.left(15))
            .poe(l.Especie, (t.especie + dados::DescricaoEspecie(t.especie).left(8)).left(10));
        grava(m, t);
        break;
    }
    }
}

// ---- payer bank -------------------------------------------------------------------------

void Execucao::bancoSacados()
{
    const QList<BancoSacadosRemessa> bancos = m_repo.bancosEmManutencao();
    QList<MembroRemessa> membros = m_repo.membrosPendentes();
    qsizetype i = 0;
    while (i < bancos.size()) {
        const qint64 seq = bancos[i].seqCedente;
        if (m_progresso)
            m_progresso(int((i + 1) * 100 / bancos.size()), QStringLiteral("Gerando remessa para banco de sacados..."));
        abreLote(cedente(seq), 2);
        for (; i < bancos.size() && bancos[i].seqCedente == seq; ++i) {
            const BancoSacadosRemessa &b = bancos[i];
            if (!b.remetido) {
                const auto &l = InclusaoBanco();
                Montador m = detalhe(l, QStringLiteral("36"));
                m.poe(l.BancoSacados, b.codigo).poe(l.DescricaoBanco, b.descricao);
                grava(m, QStringLiteral("banco de sacados %1").arg(b.codigo));
                ++m_bancoSacados;
            }
            m_repo.marcaBanco(b);
        }
        for (const MembroRemessa &mb : membros) {
            if (mb.seqCedente != seq)
                continue;
            const QString item =
                QStringLiteral("sacado %1 do banco de sacados %2").arg(mb.codSacado.trimmed()).arg(mb.banco);
            if (!mb.sacado) {
                m_avisos << QStringLiteral("O sacado %1 do banco de sacados %2 não foi encontrado no cadastro; "
                                           "a movimentação continua pendente.")
                                .arg(mb.codSacado.trimmed())
                                .arg(mb.banco);
                continue;
            }
            if (!mb.descricaoBanco)
                recusa(QStringLiteral("O banco de sacados %1 do %2 não foi encontrado.").arg(mb.banco).arg(item));
            const SacadoRemessa &s = *mb.sacado;
            const auto &l = MembroBanco();
            Montador m = detalhe(l, mb.movimento);
            m.poe(l.TipoInscricao, s.pessoaFisica ? 1 : 2);
            poeSacado(m, l, s)
                .poe(l.BancoSacados, mb.banco)
                .poe(l.DescricaoBanco, *mb.descricaoBanco)
                .poe(l.CodigoSacado, mb.codSacado)
                .poe(l.Valor, mb.valor);
            grava(m, item);
            guardaLinha(seq, m.linha(), QString());
            m_repo.marcaMembro(mb);
            ++m_bancoSacados;
        }
    }
    fechaLote();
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
}

// ---- requests -----------------------------------------------------------------------------

void Execucao::solicitacao(const SolicitacaoRemessa &s)
{
    const CedenteLote &c = *m_cedenteLote;
    const QString item = QStringLiteral("solicitação %1").arg(s.codigo);
    const int tipo = s.tipo;
    const auto &retorno = Y08Retorno();
    const auto &preImpresso = Y08PreImpresso();
    const auto &extrato = Y08Extrato();
    const auto &banco = Y08BancoSacados();
    const layouts::SolicitacaoY08 *layout = &retorno;
    if (tipo == 3 || tipo == 11)
        layout = &preImpresso;
    else if (tipo == 5 || tipo == 9)
        layout = &extrato;
    else if (tipo == 6 || tipo == 7)
        layout = &banco;
    const layouts::SolicitacaoY08 &l = *layout;
    Montador m = detalhe(l, QStringLiteral("40"));
    if (tipo != 2 && tipo != 3 && tipo != 11 && tipo != 5 && tipo != 9 && tipo != 6 && tipo != 7)
        recusa(QStringLiteral("A %1 é de um tipo desconhecido (%2).").arg(item).arg(tipo));
    m.poe(l.Tipo, tipo).poe(l.Indicador, tipo == 6 || tipo == 7 ? "3" : "2").poe(l.Cedente, c.codigo);
    if (tipo == 6 || tipo == 7)
        m.poe(banco.BancoSacados, s.bancoSacados);
    if (tipo == 3 || tipo == 11) {
        if (s.quantidade > 9999)
            recusa(QStringLiteral("A %1 pede %2 bloquetos; o registro aceita até 9999.").arg(item).arg(s.quantidade));
        m.poe(l.Quantidade, s.quantidade);
    }
    switch (tipo) {
    case 2: {
        const QString num = s.nossoNumero.left(6).trimmed();
        const bool temNumero = SoAlgarismos(num) && num.toLongLong() > 0;
        m.poe(retorno.NumeroRetorno, temNumero ? num : QStringLiteral("0"))
            .poe(retorno.DataMovimento, temNumero ? QStringLiteral("00.00.0000") : dataComPontos(s.dataInicial));
        break;
    }
    case 3:
    case 11: {
        const QString nosso = s.nossoNumero.trimmed();
        // Without a first number the modality is the working cedente's (the centralizer's).
        const bool registrado = nosso.isEmpty() ? !cedente(m_ctx.seqCedente).semRegistro : nosso.startsWith(u'1');
        m.poe(preImpresso.Modalidade, tipo == 3 ? 1 : 2)
            .poe(preImpresso.NossoNumero, nosso.isEmpty() ? QStringLiteral("0") : nosso)
            .poe(preImpresso.Registrado, registrado ? "S" : "N");
        break;
    }
    case 5:
    case 9:
        m.poe(extrato.DataPedido, dataComPontos(m_agora.date()))
            .poe(extrato.DataInicial, dataComPontos(s.dataInicial))
            .poe(extrato.DataFinal, dataComPontos(s.dataFinal));
        break;
    case 6:
    case 7: {
        const auto b = m_repo.solicitacaoBanco(s.nossoNumero);
        if (!b)
            recusa(QStringLiteral("A %1 não tem os dados do banco de sacados.").arg(item));
        m.poe(banco.CodBanco, b->codBanco)
            .poe(banco.Registrado, b->registro ? "S" : "N")
            .poe(banco.Valor, b->valor)
            .poe(banco.Vencimento, dataComPontos(b->vencimento))
            .poe(banco.DiaVencimento, b->vencimento.isValid() ? b->vencimento.day() : 0)
            .poe(banco.Ajuste, b->ajuste)
            .poe(banco.DiaEmissao, b->diaEmissao)
            .poe(banco.Especie, b->especie)
            .poe(banco.Aceite, b->aceite ? "A" : "N")
            .poe(banco.Entrega, b->entrega)
            .poe(banco.Endosso, b->endosso ? "S" : "N")
            .poe(banco.Instrucao, b->devolver ? "N" : "S")
            .poe(banco.Prazo, b->prazo)
            .poe(banco.CodigoJuros, b->juros.zero() ? 3 : 1)
            .poe(banco.ValJuros, b->juros);
        const struct {
            const registro::Campo *percentual, *valor, *prazo;
        } desconto[] = {{&banco.PercDesc1, &banco.ValDesc1, &banco.PrazoDesc1},
                        {&banco.PercDesc2, &banco.ValDesc2, &banco.PrazoDesc2},
                        {&banco.PercDesc3, &banco.ValDesc3, &banco.PrazoDesc3}};
        for (int i = 0; i < 3; ++i) {
            m.poe(*desconto[i].percentual, b->percDesconto[i])
                .poe(*desconto[i].valor, b->valDesconto[i])
                .poe(*desconto[i].prazo, b->prazoDesconto[i]);
        }
        m.poe(banco.PercMulta, b->percMulta).poe(banco.ValMulta, b->valMulta).poe(banco.PrazoMulta, b->prazoMulta);
        break;
    }
    }
    grava(m, item);
    guardaLinha(s.seqCedente, m.linha(), QString());
    m_repo.marcaSolicitacao(s, m_lote);
    ++m_solicitacoes;
}

void Execucao::solicitacoes()
{
    const QList<SolicitacaoRemessa> lista = m_repo.solicitacoesPendentes();
    qint64 anterior = -1;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (m_progresso)
            m_progresso(int((i + 1) * 100 / lista.size()),
                        QStringLiteral("Gerando remessa para solicitações ao banco..."));
        if (lista[i].seqCedente != anterior) {
            abreLote(cedente(lista[i].seqCedente), 2);
            anterior = lista[i].seqCedente;
        }
        solicitacao(lista[i]);
    }
    fechaLote();
}

// ---- the run ------------------------------------------------------------------------------

ResultadoRemessa Execucao::executa()
{
    ResultadoRemessa r;
    m_agora = Agora();
    try {
        dados::Transacao transacao(dados::base());
        if (!m_repo.gastaNumero(m_ctx.seqCedente, m_ctx.numero))
            recusa(QStringLiteral("O número da remessa foi alterado enquanto a janela estava aberta. "
                                  "Feche a janela e abra-a novamente."));
        m_ordem = m_repo.ultimaOrdem();
        // The number is this run's: no other run is under way, and what earlier
        // ones left behind can be finished or dropped.
        concluiPendentes(m_ctx.seqCedente, m_ctx.numero - 1, true, QFileInfo(m_ctx.arquivo).absolutePath(), m_avisos);
        QDir().mkpath(QFileInfo(m_pendente).absolutePath());
        if (!m_saida.abre())
            recusaGravacao();

        const CedenteLote &trabalho = cedente(m_ctx.seqCedente);
        const auto &lh = HeaderArquivo();
        Montador h(lh);
        h.poe(lh.TipoInscricao, trabalho.pessoaFisica ? "1" : "2")
            .poe(lh.CPFCNPJ, trabalho.cpfcnpj)
            .poe(lh.Agencia, trabalho.agencia)
            .poe(lh.Cedente, trabalho.codigo)
            .poe(lh.NomeCedente, trabalho.nome.left(30))
            .poe(lh.DataGeracao, m_agora.date())
            .poe(lh.HoraGeracao, m_agora.time().toString(QStringLiteral("HHmmss")))
            .poe(lh.NumeroRemessa, m_ctx.numero)
            .poe(lh.Ambiente, trabalho.producao ? "REMESSA-PRODUCAO" : "REMESSA-TESTE")
            .poe(lh.VersaoPrograma,
                 QString::number(VersaoMaior()) + QString::number(VersaoMenor()) + QString::number(VersaoRevisao()));
        grava(h, QStringLiteral("cedente %1").arg(trabalho.codigo));

        if (m_opcoes.titulos)
            titulos();
        if (m_opcoes.bancoSacados)
            bancoSacados();
        if (m_opcoes.solicitacoes)
            solicitacoes();
        if (m_titulos + m_bancoSacados + m_solicitacoes == 0)
            throw NadaAEnviar{};

        const auto &lt = TrailerArquivo();
        Montador t(lt);
        t.poe(lt.Lotes, m_lote).poe(lt.Registros, m_saida.registros() + 1);
        grava(t, QStringLiteral("trailer"));
        r.registros = m_saida.registros();
        m_repo.concluiMarcas();
        m_repo.concluiLinhas();
        m_numerador.conclui();
        if (!m_saida.conclui())
            recusaGravacao();
        try {
            transacao.commit();
        } catch (...) {
            QFile::remove(m_pendente);
            throw;
        }
    } catch (const NadaAEnviar &) {
        r.vazia = true;
        r.erro = QStringLiteral("Não há registros a enviar nesta remessa: nenhum número de remessa foi usado e nenhum "
                                "arquivo foi gravado.");
        r.avisos = m_avisos;
        return r;
    } catch (const Recusa &f) {
        r.erro = f.mensagem;
        return r;
    } catch (const Erro &e) {
        r.erro = TextoTrataErro(e.numero(), e.descricao());
        return r;
    }

    // Committed: the older files of the Remessa folder go to Seguranc, and the
    // new file takes its name.
    r.arquivo = publica(m_pendente, m_ctx.arquivo, m_avisos) ? m_ctx.arquivo : m_pendente;

    r.ok = true;
    r.titulos = m_titulos;
    r.bancoSacados = m_bancoSacados;
    r.solicitacoes = m_solicitacoes;
    r.avisos = m_avisos;
    return r;
}

} // namespace

std::optional<ContextoRemessa> PreparaRemessa(qint64 seqCedente)
{
    RepositorioRemessa repo;
    const auto ultimo = repo.ultimaRemessa(seqCedente);
    if (!ultimo)
        return std::nullopt;
    ContextoRemessa c;
    c.seqCedente = seqCedente;
    c.numero = *ultimo + 1;
    c.momento = Agora();
    c.arquivo = QDir(CaminhoPrograma(QStringLiteral("Remessa")))
                    .filePath(QStringLiteral("E") + c.momento.toString(QStringLiteral("dd")) +
                              QString::number(c.numero).rightJustified(5, u'0') + QStringLiteral(".REM"));
    c.avisos = ConcluiRemessasPendentes(seqCedente);
    return c;
}

QStringList ConcluiRemessasPendentes(qint64 seqCedente)
{
    QStringList avisos;
    if (const auto ultimo = RepositorioRemessa().ultimaRemessa(seqCedente))
        concluiPendentes(seqCedente, *ultimo, false, CaminhoPrograma(QStringLiteral("Remessa")), avisos);
    return avisos;
}

Intervalo ValidaIntervalo(const QString &inicial, const QString &final, const QDate &hoje, bool comparaDatas)
{
    Intervalo r;
    const Ponta<QDate> de = PontaData(inicial, hoje), ate = PontaData(final, hoje);
    if (de.caixa.emBranco() || ate.caixa.emBranco())
        return r;
    using C = CampoPeriodo;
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

bool TransmissaoPropria(qint64 seqCedente)
{
    const auto c = RepositorioRemessa().cedente(seqCedente);
    return c && c->transmissaoPropria;
}

bool TitulosAguardandoImpressao(qint64 seqCedente)
{
    return titulos::RepositorioTitulos().registradosAguardandoImpressao(seqCedente);
}

Pendencias VerificaPendencias(const OpcoesRemessa &opcoes, bool espelho)
{
    RepositorioRemessa repo;
    Pendencias p;
    if (opcoes.titulos) {
        p.titulos = repo.temTitulos(opcoes.vencimentoInicial, opcoes.vencimentoFinal);
        if (!p.titulos)
            p.mensagens << (espelho ? QStringLiteral("Não existem títulos para geração de remessa!")
                                    : QStringLiteral("Não existem títulos para geração da remessa!"));
    }
    if (opcoes.bancoSacados) {
        p.bancoSacados = repo.temBancoSacados();
        if (!p.bancoSacados && espelho)
            p.mensagens << QStringLiteral("Não existe atualização de banco de sacados para geração da remessa!");
    }
    if (opcoes.solicitacoes) {
        p.solicitacoes = repo.temSolicitacoes();
        if (!p.solicitacoes)
            p.mensagens << QStringLiteral("Não existe atualização de solicitações ao banco para geração da remessa!");
    }
    return p;
}

QString ResultadoRemessa::resumo() const
{
    return QStringLiteral("Foram gerados %1 registros para esta remessa.\rTítulos :%2\rBanco de Sacados: %3\r"
                          "Solicitações: %4")
        .arg(registros)
        .arg(titulos)
        .arg(bancoSacados)
        .arg(solicitacoes);
}

QString ResultadoRemessa::linhaArquivo() const
{
    return QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(arquivo);
}

ResultadoRemessa GeraRemessa(const ContextoRemessa &contexto, const OpcoesRemessa &opcoes,
                             const std::function<void(int, const QString &)> &progresso)
{
    return Execucao(contexto, opcoes, progresso).executa();
}

} // namespace praxo::remessa
