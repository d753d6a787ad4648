#include "retorno/TratamentoRetorno.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Cp1252.h"
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "remessa/LiberacaoRemessa.h"
#include "retorno/RegistrosRetorno.h"
#include "retorno/RepositorioRetorno.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstring>

namespace praxo::retorno {

using registro::Falha;
using registro::LeitorArquivo;
using registro::Registro;

namespace {

const QString kPastaSeguranca = QStringLiteral("Seguranc");
const QString kTracos(118, u'-');

// A refusal of the file: nothing it carried is kept.
struct Recusa {
    QString mensagem;
};

[[noreturn]] void recusa(const QString &mensagem) { throw Recusa{mensagem}; }
[[noreturn]] void recusa(const Falha &f)
{
    recusa(QStringLiteral("O arquivo não foi tratado e nada foi atualizado.\r") + f.texto());
}

// A title's due date as the grid shows it ("  /  /    " when it has none),
// built by hand: the run writes one per title.
QString dataTitulo(const QDate &d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return QStringLiteral("  /  /    ");
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    char16_t t[10];
    t[0] = char16_t(u'0' + dia / 10);
    t[1] = char16_t(u'0' + dia % 10);
    t[2] = t[5] = u'/';
    t[3] = char16_t(u'0' + m / 10);
    t[4] = char16_t(u'0' + m % 10);
    for (int i = 9; i >= 6; --i, y /= 10)
        t[i] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

QString semZerosAEsquerda(const QString &digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() - 1 && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

// The values a segment T carries.
struct DadosT {
    QString movimento;
    bool antigo = false;              // the earlier nosso-número layout
    QString nossoNumero;              // as titles keep it: 15 digits, or 18 and their check digit ("" when none)
    QString nossoNumeroBruto;         // as the payer-bank inclusion stores it
    QString nossoGrade;               // as the grid and the payer-bank log show it
    QString nossoLog;                 // as the log of a title not found shows it
    std::optional<int> carteiraBusca; // after the exchange 1 <-> 2; none: ignored in the search
    std::optional<int> emissor;
    int carteiraTitulo = 2; // carteira of a title included from the payer bank
    QString seuNumero;      // trimmed
    Centavos valor;
    Centavos tarifa;
    QString vencimentoBruto; // DDMMYYYY as read
    QString canal, forma, flot;
    qint64 bancoSacados = 0;
    bool fisica = true;
    QString inscricao; // digits without leading zeros
    QString nome;      // as read, 40 columns
};

// What a segment T hands to its segment U.
// The title is updated and both lines stored when the pair is complete (at its
// U, or when the next record shows that the T has none).
struct Par {
    bool ativo = false;  // a T waits for its U
    qint64 id = 0;       // lretoOrdem of the T line
    qint64 rowid = 0;    // the title the pair updates (0: none)
    bool guarda = false; // the title was already paid: nothing changes
    bool liquidacao = false;
    bool semVencimento = false; // the title has no due date
    bool naoEncontrado = false;
    std::optional<AtualizacaoT> atualizacao; // what the T sets
    QString linha;                           // the T line
    DadosT t;
};

// The name under which a run's complete log waits for the commit: the log
// takes it over once the run is stored. Found at a later treatment of the same
// return (the program stopped between the two), it is the log of that stored
// run and takes the log's name then.
QString logPendente(const QString &log) { return log + QStringLiteral(".pendente"); }

// Gives the pending log of a stored run the log's name; false when it could not.
bool concluiLog(const QString &log)
{
    const QString pendente = logPendente(log);
    if (QFileInfo::exists(log) && !QFile::remove(log))
        return false;
    return QFile::rename(pendente, log);
}

// The run's log: its lines go to a temporary file beside it; before the commit
// the log as it will be (an earlier log's lines, then the run's) is written in
// full under the pending name, and after the commit it takes the log's name.
class LogRetorno {
public:
    explicit LogRetorno(const QString &caminho) : m_caminho(caminho), m_temporario(caminho + QStringLiteral(".XXXXXX"))
    {
    }
    ~LogRetorno()
    {
        if (!m_preparado.isEmpty())
            QFile::remove(m_preparado); // the run was not stored: its log goes with it
    }

    // While the run is open (abre, linha, prepara) a log that cannot be
    // written refuses the file: nothing of it is kept.
    void abre(const QString &abertura)
    {
        if (!m_temporario.open())
            recusaGravacao(m_temporario);
        linha(abertura);
    }

    void linha(const QString &texto)
    {
        if (!GravaBytes(m_temporario, comum::codifica(texto) + "\r\n"))
            recusaGravacao(m_temporario);
    }

    // Writes the whole log under its pending name: an earlier log keeps its
    // lines, the run's follow. Before the commit: a failure here leaves the
    // run unstored.
    void prepara()
    {
        const QString pendente = logPendente(m_caminho);
        QFile saida(pendente);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            recusaGravacao(saida);
        m_preparado = pendente;
        const auto copia = [&](QIODevice &origem) {
            while (!origem.atEnd())
                if (!GravaBytes(saida, origem.read(1 << 16)))
                    recusaGravacao(saida);
        };
        QFile anterior(m_caminho);
        if (anterior.exists()) {
            if (!anterior.open(QIODevice::ReadOnly))
                recusaGravacao(anterior);
            copia(anterior);
        }
        if (!m_temporario.flush() || !m_temporario.seek(0))
            recusaGravacao(m_temporario);
        copia(m_temporario);
        if (!saida.flush())
            recusaGravacao(saida);
    }

    // Right after the commit: the pending log is the stored run's, whatever happens now.
    void guardado() { m_preparado.clear(); }

    // After the commit: the pending log takes the log's name.
    void conclui()
    {
        if (!concluiLog(m_caminho))
            throw Erro(comum::PermissaoNegada,
                       QStringLiteral("%1: não foi possível dar-lhe o nome do log; o log completo está em %2")
                           .arg(m_caminho, logPendente(m_caminho)));
    }

private:
    [[noreturn]] void recusaGravacao(const QFileDevice &d) const
    {
        recusa(FalhaDeGravacao(m_caminho, MotivoFalhaGravacao(d)) +
               QStringLiteral(" O arquivo não foi tratado e nada foi atualizado."));
    }

    QString m_caminho;
    QTemporaryFile m_temporario;
    QString m_preparado; // the pending log written by prepara(), until the run is stored
};

std::function<void()> &aposCommit()
{
    static std::function<void()> f;
    return f;
}

class Execucao {
public:
    Execucao(const QString &caminho, const std::function<void(int)> &progresso)
        : m_caminho(caminho.trimmed()), m_progresso(progresso), m_leitor(m_caminho, FormatoRetorno().politica())
    {
    }

    ResultadoRetorno executa();

private:
    // ---- kinds of file
    void preCritica(const Registro &h, const CedenteRetorno &cedente);
    void remessaRejeitada(const Registro &h);
    void aplica(const Registro &h, const CedenteRetorno &cedente);

    // ---- lines of a normal return
    void linha();
    void loteHeader();
    void segmentoT();
    void segmentoU();
    void fechaPar();
    void inclusaoBancoSacados(const Registro &u);
    DadosT dadosT(const Registro &r, const layouts::DetalheT &l) const;
    LinhaGuardada guardada(qint64 ordem, const QString &linha) const;
    void linhaGrade(Centavos valor, const QString &codigo, const QString &nosso, const QString &vencimento,
                    const QString &seuNumero);
    void naoEncontrado(const DadosT &t, const QString &ocorrencia, const QString &pago);

    // ---- files
    bool arquiva(const QString &nome);
    void atividadeTratamento();
    // The log of this return (Seguranc/LogRet<número>.txt).
    QString caminhoLog() const;
    // A run of this return stored without its log taking its name: the log gets it now.
    void concluiLogAnterior();
    void progresso();
    Registro registro(const registro::Layout &layout) const;

    QString m_caminho;
    const std::function<void(int)> &m_progresso;
    LeitorArquivo m_leitor;
    ResultadoRetorno m_r;
    int m_pct = -1;

    // the run
    QDateTime m_momento;
    QString m_dataRet; // of the run, ISO
    QString m_hora;    // of the run, "HH:MM:SS"
    QString m_numero;  // the return number, six digits
    qint64 m_cedenteArquivo = 0;
    QString m_dtMov; // the file date, ISO
    std::unique_ptr<RepositorioRetorno> m_repo;
    titulos::RepositorioTitulos m_titulos;
    std::unique_ptr<LogRetorno> m_log;
    std::optional<CedenteRetorno> m_lote; // the open lot's cedente
    bool m_fimArquivo = false;
    qint64 m_ordem = 0;
    Par m_par;
};

Registro Execucao::registro(const registro::Layout &layout) const
{
    Registro r(layout, m_leitor.linha(), m_leitor.numero());
    if (auto f = r.confere())
        recusa(*f);
    return r;
}

void Execucao::progresso()
{
    if (!m_progresso || m_leitor.tamanho() <= 0)
        return;
    const int pct = int(m_leitor.lidos() * 100 / m_leitor.tamanho());
    if (pct != m_pct) {
        m_pct = pct;
        m_progresso(pct);
    }
}

bool Execucao::arquiva(const QString &nome)
{
    const QString pasta = CaminhoPrograma(kPastaSeguranca);
    QDir().mkpath(pasta);
    const QString destino = NomeLivre(pasta, nome);
    QFile origem(m_caminho);
    if (!origem.copy(destino)) {
        m_r.mensagens << QStringLiteral("Não foi possível copiar o arquivo %1 para %2 (%3); ele continua na sua pasta.")
                             .arg(m_caminho, destino, MotivoFalhaCopia(origem, pasta));
        return false;
    }
    if (!QFile::remove(m_caminho))
        m_r.mensagens
            << QStringLiteral("O arquivo foi copiado para %1, mas não pôde ser apagado de sua pasta.").arg(destino);
    return true;
}

ResultadoRetorno Execucao::executa()
{
    if (m_caminho.isEmpty()) {
        m_r.mensagens << QStringLiteral("O Nome do arquivo deve ser selecionado!");
        return std::move(m_r);
    }
    if (!QFileInfo(m_caminho).isFile()) {
        m_r.mensagens << QStringLiteral("Arquivo não encontrado!");
        return std::move(m_r);
    }
    try {
        if (!m_leitor.abre())
            recusa(m_leitor.falha());
        const LeitorArquivo::Lido lido = m_leitor.proxima();
        if (lido == LeitorArquivo::Lido::Falha)
            recusa(m_leitor.falha());
        if (lido == LeitorArquivo::Lido::Fim)
            recusa(QStringLiteral("O arquivo está vazio: nada foi atualizado."));
        progresso();

        // The file header: the bank, the kind of file, the cedente.
        const QString primeira = m_leitor.linha();
        if (primeira.size() == registro::kTamanho && primeira.left(3) != QLatin1String("907"))
            recusa(QStringLiteral("O arquivo não é um retorno deste banco (código %1 na linha 1): nada foi atualizado.")
                       .arg(primeira.left(3)));
        if (primeira.size() == registro::kTamanho && m_leitor.tipoRegistro() != u'0')
            recusa(Falha{1, QString(), QStringLiteral("o arquivo não começa pelo header de arquivo.")});
        const Registro h = registro(HeaderArquivo());
        const auto cedente = CedentePorCodigo(h.valor(HeaderArquivo().Cedente), h.valor(HeaderArquivo().Agencia));
        if (!cedente) {
            m_r.mensagens << QStringLiteral("Não foi encontrado cadastro para o\rcedente: %1!")
                                 .arg(h.valor(HeaderArquivo().Cedente));
            return std::move(m_r);
        }
        if (!cedente->temParametros) {
            m_r.mensagens << QStringLiteral("Não foram encontrados parâmetros do cedente %1!").arg(cedente->nome);
            return std::move(m_r);
        }
        if (h.valor(HeaderArquivo().RetPre) == kRetPre)
            preCritica(h, *cedente);
        else if (h.valor(HeaderArquivo().TipoArquivo) == QLatin1String("5"))
            remessaRejeitada(h);
        else
            aplica(h, *cedente);
    } catch (const Recusa &f) {
        m_r = ResultadoRetorno{};
        m_r.mensagens << f.mensagem;
    } catch (const Erro &e) {
        m_r = ResultadoRetorno{};
        m_r.erro = TextoTrataErro(e.numero(), e.descricao());
    }
    return std::move(m_r);
}

// ---- pre-check answers and rejected remittances ----------------------------------------------

void Execucao::preCritica(const Registro &h, const CedenteRetorno &)
{
    const QString tipo = h.valor(HeaderArquivo().TipoArquivo);
    const QString data = DataComBarras(h.valor(HeaderArquivo().DataArquivo));
    const QString horaBruta = h.valor(HeaderArquivo().HoraArquivo);
    const QString hora = horaBruta.left(2) + u':' + horaBruta.mid(2, 2) + u':' + horaBruta.mid(4, 2);
    const QString linhaIgual = u' ' + QString(46, u'=');
    if (tipo == QLatin1String("3")) {
        m_r.mensagens << QStringList{QStringLiteral("   REMESSA PROCESSADA"),
                                     linhaIgual,
                                     QString(),
                                     QStringLiteral("   REMESSA Nº : ") + h.valor(HeaderArquivo().NumeroRetorno),
                                     QString(),
                                     QStringLiteral("   DATA       : ") + data,
                                     QString(),
                                     QStringLiteral("   HORA       : ") + hora}
                             .join(QStringLiteral("\r\n"));
        m_r.mensagens << QStringLiteral("Arquivo tratado com sucesso.");
    } else {
        const QString numero = QString::number(h.numero(HeaderArquivo().NumeroRetorno));
        QString erro = QStringLiteral("CODIGO DE ERRO NAO ENCONTRADO.");
        // The lot header is passed over; the third line carries the first rejection.
        for (int i = 0; i < 2; ++i) {
            const LeitorArquivo::Lido lido = m_leitor.proxima();
            if (lido == LeitorArquivo::Lido::Falha)
                recusa(m_leitor.falha());
            if (lido == LeitorArquivo::Lido::Fim)
                break;
            if (i == 1 && m_leitor.segmento().toUpper() == u'W') {
                const Registro w(SegmentoW(), m_leitor.linha(), m_leitor.numero());
                const QString codigo = w.valor(SegmentoW().Rejeicao);
                erro = codigo;
                if (const auto descricao = DescricaoRejeicao(codigo))
                    erro = codigo + QStringLiteral(" - ") + *descricao;
            }
        }
        m_r.mensagens << QStringList{tipo == QLatin1String("4") ? QStringLiteral("   REMESSA PROCESSADA PARCIAL")
                                                                : QStringLiteral("   REMESSA REJEITADA"),
                                     linhaIgual,
                                     QString(47, u' '),
                                     QStringLiteral("   REMESSA Nº : ") + numero,
                                     QString(),
                                     QStringLiteral("   DATA       : ") + data,
                                     QString(),
                                     QStringLiteral("   HORA       : ") + hora,
                                     QString(),
                                     QStringLiteral("   ERROS      : ") + erro,
                                     QString(),
                                     QStringLiteral("   PODE HAVER OUTROS ERROS NO ARQUIVO")}
                             .join(QStringLiteral("\r\n"));
        if (tipo == QLatin1String("5") && !erro.startsWith(QLatin1String("88"))) {
            remessa::LiberacaoRemessas liberacao;
            if (liberacao.libera(numero)) {
                const QString aviso = liberacao.confirma(); // activity "80" once the release is committed
                m_r.mensagens << QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada e está liberada para reenvio.")
                                     .arg(numero);
                if (!aviso.isEmpty())
                    m_r.mensagens << aviso;
            } else {
                m_r.mensagens << QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada mas não foi liberada devido "
                                                "ao motivo abaixo:\r\n\r\nExistem títulos pagos/liquidados ou já foram "
                                                "tratados no retorno.")
                                     .arg(numero);
            }
        } else {
            m_r.mensagens << QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada inteira/parcial mas não foi "
                                            "liberada devido ao motivo abaixo:\r\n\r\n%2")
                                 .arg(numero, erro);
        }
    }
    m_r.desfecho = Desfecho::PreCritica;
    arquiva(QStringLiteral("PROT") + Hoje().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".PRO"));
}

void Execucao::remessaRejeitada(const Registro &h)
{
    const QString numero = h.valor(HeaderArquivo().NumeroRetorno);
    m_r.desfecho = Desfecho::RemessaRejeitada;
    m_r.mensagens << QStringLiteral("Remessa número %1 rejeitada.\r\nFavor utilizar a opção Liberação de Remessas "
                                    "em Utilitários.")
                         .arg(numero);
    if (arquiva(QStringLiteral("retREJ-") + numero + QStringLiteral(".ret")))
        atividadeTratamento();
}

// ---- a normal return ---------------------------------------------------------------------------

void Execucao::aplica(const Registro &h, const CedenteRetorno &cedente)
{
    m_numero = h.valor(HeaderArquivo().NumeroRetorno);
    const qint64 numero = h.numero(HeaderArquivo().NumeroRetorno);
    const qint64 ultimo = cedente.ultimoRetorno;
    if (numero > ultimo + 1) {
        m_r.desfecho = Desfecho::RetornoPendente;
        m_r.mensagens << QStringLiteral("Atenção! tratando o retorno nº : %1.\rUltimo  retorno  atualizado nº : %2.\r"
                                        "Há retorno pendente!")
                             .arg(numero, 6, 10, QLatin1Char('0'))
                             .arg(ultimo, 6, 10, QLatin1Char('0'));
        return;
    }
    if (numero < ultimo + 1) {
        m_r.desfecho = Desfecho::JaAtualizado;
        m_r.mensagens << QStringLiteral("Atenção! tratando o retorno nº : %1.\rUltimo retorno  atualizado  nº : %2.\r"
                                        "Retorno já atualizado!")
                             .arg(numero, 6, 10, QLatin1Char('0'))
                             .arg(ultimo, 6, 10, QLatin1Char('0'));
        concluiLogAnterior();
        if (arquiva(QStringLiteral("ret") + m_numero + QStringLiteral(".ret")))
            atividadeTratamento();
        return;
    }

    m_momento = Agora();
    m_hora = m_momento.time().toString(QStringLiteral("HH:mm:ss"));
    m_cedenteArquivo = cedente.seq;
    m_dataRet = m_momento.date().toString(Qt::ISODate);
    m_dtMov = h.data(HeaderArquivo().DataArquivo).toString(Qt::ISODate);
    QDir().mkpath(CaminhoPrograma(kPastaSeguranca));
    m_r.log = caminhoLog();
    const QString quando = m_momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    {
        dados::Transacao transacao(dados::base());
        m_repo = std::make_unique<RepositorioRetorno>();
        m_repo->apagaLinhas(m_numero, cedente.seq);
        if (!cedentes::TrocaUltimoRetorno(cedente.seq, ultimo, numero))
            recusa(
                QStringLiteral("O último retorno do cedente foi alterado durante o tratamento: nada foi atualizado."));
        m_ordem = m_repo->ultimaOrdem();
        m_log = std::make_unique<LogRetorno>(m_r.log);
        m_log->abre(QFileInfo::exists(m_r.log) ? QStringLiteral("Tratando Novamente em ") + quando
                                               : quando + QStringLiteral(" - ") + QFileInfo(m_caminho).fileName());

        for (;;) {
            const LeitorArquivo::Lido lido = m_leitor.proxima();
            if (lido == LeitorArquivo::Lido::Falha)
                recusa(m_leitor.falha());
            if (lido == LeitorArquivo::Lido::Fim)
                break;
            progresso();
            linha();
        }
        if (!m_fimArquivo)
            recusa(QStringLiteral("O arquivo termina na linha %1 sem o trailer de arquivo: está incompleto e nada "
                                  "foi atualizado.")
                       .arg(m_leitor.numero()));
        m_log->linha(QStringLiteral("Total de Registros Inválidos/Rejeitados ") + QString::number(m_r.invalidos));
        m_log->prepara();
        transacao.commit();
        m_log->guardado();
    }
    if (aposCommit())
        aposCommit()();
    // Applied: what follows cannot undo it, so a failure is told and the rest goes on.
    m_r.desfecho = Desfecho::Tratado;
    const QString verifique = QStringLiteral("Verifique o arquivo ") + QDir::toNativeSeparators(m_r.log) +
                              QStringLiteral(" para maiores informações.");
    if (m_r.invalidos == 0)
        m_r.mensagens << QStringLiteral("Arquivo tratado com sucesso.\r") + verifique;
    else
        m_r.mensagens
            << QStringLiteral("Arquivo tratado com %1 registro(s) inválido(s)/rejeitado(s).\r").arg(m_r.invalidos) +
                   verifique;
    try {
        m_log->conclui();
    } catch (const Erro &e) {
        m_r.mensagens << QStringLiteral("O arquivo de log não pôde ser gravado: ") + e.descricao();
        m_r.log.clear();
    }
    m_log.reset();
    if (arquiva(QStringLiteral("ret") + m_numero + QStringLiteral(".ret")))
        atividadeTratamento();
}

QString Execucao::caminhoLog() const
{
    return QDir(CaminhoPrograma(kPastaSeguranca))
        .filePath(QStringLiteral("LogRet") + m_numero + QStringLiteral(".txt"));
}

void Execucao::concluiLogAnterior()
{
    const QString log = caminhoLog();
    if (!QFileInfo::exists(logPendente(log)))
        return;
    if (!concluiLog(log)) {
        m_r.mensagens << QStringLiteral("O log do tratamento anterior deste retorno está em %1.")
                             .arg(QDir::toNativeSeparators(logPendente(log)));
        return;
    }
    m_r.log = log;
    m_r.mensagens << QStringLiteral("O log do tratamento anterior deste retorno foi concluído.\rVerifique o arquivo ") +
                         QDir::toNativeSeparators(log) + QStringLiteral(" para maiores informações.");
}

void Execucao::atividadeTratamento()
{
    try {
        dados::GravaAtividade(QStringLiteral("81"), m_caminho);
    } catch (const Erro &e) {
        m_r.mensagens << QStringLiteral("O registro de atividades não pôde ser gravado: ") + e.descricao();
    }
}

void Execucao::linha()
{
    const QString &l = m_leitor.linha();
    if (m_fimArquivo)
        recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("registro após o trailer de arquivo.")});
    if (l.size() != registro::kTamanho)
        recusa(Falha{m_leitor.numero(), QString(),
                     QStringLiteral("registro com %1 caracteres em vez de %2.").arg(l.size()).arg(registro::kTamanho)});
    switch (m_leitor.tipoRegistro().unicode()) {
    case u'0': recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("segundo header de arquivo.")});
    case u'1':
        fechaPar();
        loteHeader();
        break;
    case u'3':
        if (!m_lote)
            recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("detalhe fora de um lote.")});
        if (m_leitor.segmento() == u'T')
            segmentoT();
        else if (m_leitor.segmento() == u'U')
            segmentoU();
        break; // other segments are passed over
    case u'5':
        fechaPar();
        registro(TrailerLote());
        m_lote.reset();
        break;
    case u'9':
        fechaPar();
        registro(TrailerArquivo());
        m_fimArquivo = true;
        break;
    default: break; // records the return does not read
    }
}

void Execucao::loteHeader()
{
    const Registro b = registro(HeaderLote());
    m_lote = CedentePorCodigo(b.valor(HeaderLote().Cedente));
    if (!m_lote)
        recusa(QStringLiteral("Não foi encontrado cadastro para o\rcedente: %1!\rNada foi atualizado.")
                   .arg(b.valor(HeaderLote().Cedente)));
    if (!m_lote->temParametros)
        recusa(
            QStringLiteral("Não foram encontrados parâmetros do cedente %1!\rNada foi atualizado.").arg(m_lote->nome));
}

DadosT Execucao::dadosT(const Registro &r, const layouts::DetalheT &l) const
{
    DadosT t;
    t.movimento = r.valor(l.Movimento);
    t.antigo = &l == &SegmentoTAntigo();
    if (t.antigo) {
        const QString n18 = r.valor(SegmentoTAntigo().NossoNumero);
        const QString dv = QString::number(CalculaModulo11(n18).value_or(0));
        t.nossoNumeroBruto = n18 + dv;
        t.nossoNumero = SoZeros(n18) ? QString() : t.nossoNumeroBruto;
        t.nossoGrade = n18 + u'-' + dv;
        t.nossoLog = t.nossoNumeroBruto;
        t.emissor = 0;
    } else {
        const auto &atual = SegmentoT();
        const QString n15 = r.valor(atual.NossoNumero);
        const QString carteira = r.valor(atual.Carteira);
        const QString emissor = r.valor(atual.Emissor);
        const bool vazio = n15.trimmed().isEmpty() || SoZeros(n15);
        t.nossoNumeroBruto = n15;
        t.nossoNumero = vazio ? QString() : n15;
        t.nossoGrade = vazio ? QString() : carteira + emissor + u'/' + n15;
        t.nossoLog = r.linha().mid(39, 17);
        if (emissor.trimmed().size() == 1)
            t.emissor = emissor.toInt();
        if (carteira == QLatin1String("1"))
            t.carteiraBusca = 2;
        else if (carteira == QLatin1String("2"))
            t.carteiraBusca = 1;
        if (t.carteiraBusca)
            t.carteiraTitulo = *t.carteiraBusca;
        else if (carteira.trimmed().size() == 1)
            t.carteiraTitulo = carteira.toInt();
    }
    t.seuNumero = r.valor(l.SeuNumero).trimmed();
    t.valor = r.centavos(l.Valor);
    t.tarifa = r.centavos(l.Tarifa);
    t.vencimentoBruto = r.valor(l.Vencimento);
    t.canal = r.valor(l.Canal);
    t.forma = r.valor(l.Forma);
    t.flot = r.valor(l.Float);
    t.bancoSacados = r.numero(l.BancoSacados);
    t.fisica = r.valor(l.TipoInscricao) == QLatin1String("1");
    t.inscricao = QString::number(r.numero(l.Inscricao));
    t.nome = r.valor(l.NomeSacado);
    return t;
}

LinhaGuardada Execucao::guardada(qint64 ordem, const QString &linha) const
{
    return {m_lote->seq, m_numero, ordem, m_par.id, linha, m_dataRet, m_hora, m_dtMov, m_cedenteArquivo};
}

void Execucao::linhaGrade(Centavos valor, const QString &codigo, const QString &nosso, const QString &vencimento,
                          const QString &seuNumero)
{
    m_r.linhas.push_back({seuNumero.trimmed(), nosso, valor, vencimento, codigo});
}

void Execucao::naoEncontrado(const DadosT &t, const QString &ocorrencia, const QString &pago)
{
    m_log->linha(QStringLiteral("Nosso número:    ") + t.nossoLog);
    m_log->linha(QStringLiteral("Data Vencimento: ") + DataComBarras(t.vencimentoBruto) +
                 QStringLiteral("    Data Ocorrência: ") + ocorrencia);
    m_log->linha(QStringLiteral("Valor Título:    ") + FormataValor(t.valor, EstiloValor::SemMilhares) +
                 QStringLiteral("    Valor Pago:      ") + pago);
    m_log->linha(QStringLiteral("Título não encontrado na Base de Dados"));
    m_log->linha(kTracos);
    ++m_r.invalidos;
}

void Execucao::fechaPar()
{
    // A segment T without its U: its own update, its line; a title not found is
    // logged without the U's values.
    if (!m_par.ativo)
        return;
    if (m_par.naoEncontrado)
        naoEncontrado(m_par.t, QStringLiteral("  /  /    "), QStringLiteral("0,00"));
    if (m_par.rowid != 0)
        m_repo->atualiza(m_par.rowid, m_par.atualizacao, std::nullopt);
    m_repo->guardaLinhas(guardada(m_par.id, m_par.linha));
    m_par = Par{};
}

void Execucao::segmentoT()
{
    fechaPar();
    const layouts::DetalheT &l = LayoutSegmentoT(m_leitor.linha());
    const Registro r = registro(l);
    const DadosT t = dadosT(r, l);
    const qint64 seq = m_lote->seq;

    // The title: by its nosso número within the lot's cedente, else by its seu número.
    std::optional<TituloRetorno> titulo;
    bool ambiguo = false;
    if (!t.nossoNumero.isEmpty()) {
        const QList<TituloRetorno> lista = m_repo->titulosPorNossoNumero(
            seq, t.nossoNumero, t.carteiraBusca ? t.emissor : std::nullopt, t.emissor ? t.carteiraBusca : std::nullopt);
        if (lista.size() == 1) {
            titulo = lista.first();
        } else if (lista.size() > 1) {
            for (const TituloRetorno &candidato : lista)
                if (candidato.seuNumero.trimmed() == t.seuNumero)
                    titulo = candidato;
            ambiguo = !titulo;
        }
    }
    // Found by its nosso número, the title already holds the file's one.
    const bool temONossoNumero = titulo.has_value();
    if (!titulo && !ambiguo && !t.seuNumero.isEmpty())
        titulo = m_repo->tituloPorSeuNumero(seq, t.seuNumero);

    m_par.ativo = true;
    m_par.t = t;
    if (titulo) {
        if (titulo->codRet.trimmed() == QLatin1String("06")) {
            m_par.guarda = true; // a paid title keeps its state
        } else if (t.movimento == QLatin1String("28")) {
            m_par.rowid = titulo->rowid; // a tariff debit: only the U's amounts
        } else {
            AtualizacaoT a;
            a.valor = t.valor;
            a.codigo = t.movimento;
            if (!temONossoNumero)
                a.nossoNumero = t.nossoNumero;
            a.emissor = t.emissor;
            a.liquidacao = t.movimento == QLatin1String("06");
            m_par.atualizacao = a;
            m_par.rowid = titulo->rowid;
            m_par.liquidacao = a.liquidacao;
            m_par.semVencimento = titulo->semVencimento;
        }
    } else if (ambiguo) {
        m_log->linha(QStringLiteral("Nosso número:    ") + t.nossoLog);
        m_log->linha(QStringLiteral("Nosso número de mais de um título da Base de Dados: nenhum foi atualizado"));
        m_log->linha(kTracos);
        ++m_r.invalidos;
    } else if (t.bancoSacados == 0) {
        m_par.naoEncontrado = true;
    }

    m_par.id = ++m_ordem;
    m_par.linha = m_leitor.linha();
    if (titulo && (m_par.guarda || t.movimento == QLatin1String("28")))
        linhaGrade(titulo->valor, titulo->codRet.trimmed(), t.nossoGrade, dataTitulo(titulo->vencimento),
                   titulo->seuNumero);
    else if (titulo)
        linhaGrade(t.valor, t.movimento, t.nossoGrade, dataTitulo(titulo->vencimento), titulo->seuNumero);
    else
        linhaGrade(t.movimento == QLatin1String("28") ? t.tarifa : t.valor, t.movimento, t.nossoGrade,
                   DataComBarras(t.vencimentoBruto), t.seuNumero);
}

void Execucao::segmentoU()
{
    if (!m_par.ativo)
        recusa(Falha{m_leitor.numero(), QString(), QStringLiteral("segmento U sem o segmento T que o precede.")});
    const auto &lu = SegmentoU();
    const Registro u = registro(lu);

    if (u.numero(lu.CodigoSacado) > 0 && m_par.rowid == 0 && !m_par.guarda) {
        inclusaoBancoSacados(u);
    } else {
        if (m_par.naoEncontrado)
            naoEncontrado(m_par.t, DataComBarras(u.valor(lu.DataOcorrencia)),
                          FormataValor(u.centavos(lu.ValorPago), EstiloValor::SemMilhares));
        const QDate ocorrencia = u.data(lu.DataOcorrencia);
        std::optional<AtualizacaoU> atualizacao;
        if (m_par.rowid != 0 && ocorrencia.isValid()) {
            AtualizacaoU &a = atualizacao.emplace();
            a.pago = u.centavos(lu.ValorPago);
            a.desconto = u.centavos(lu.Desconto);
            a.acrescimos = u.centavos(lu.Acrescimos);
            a.abatimento = u.centavos(lu.Abatimento);
            a.creditado = u.centavos(lu.ValorCreditado);
            a.iof = u.centavos(lu.IOF);
            a.ocorrencia = ocorrencia;
            a.liquidacao = m_par.liquidacao;
            a.tarifa = m_par.t.tarifa;
            a.canal = m_par.t.canal;
            a.forma = m_par.t.forma;
            a.flot = m_par.t.flot;
            a.credito = u.data(lu.DataCredito);
            a.debitoTarifa = u.data(lu.DataTarifa);
            a.semVencimento = m_par.semVencimento;
        }
        if (m_par.rowid != 0)
            m_repo->atualiza(m_par.rowid, m_par.atualizacao, atualizacao);
    }
    const LinhaGuardada linhaU = guardada(++m_ordem, m_leitor.linha());
    m_repo->guardaLinhas(guardada(m_par.id, m_par.linha), &linhaU);
    m_par = Par{}; // nothing of this pair reaches the next one
}

void Execucao::inclusaoBancoSacados(const Registro &u)
{
    const DadosT &t = m_par.t;
    const qint64 seq = m_lote->seq;
    const QString codigoBanco = u.valor(SegmentoU().CodigoSacado).trimmed();
    QString nome = t.nome;
    while (nome.endsWith(u' '))
        nome.chop(1);
    const QString cpfCnpj = t.inscricao.rightJustified(t.fisica ? 11 : 14, u'0');
    const QString mostrado = FormataInscricao(t.inscricao, t.fisica);
    const auto entradaInclusao = [&](const QString &codigo) {
        m_log->linha(QStringLiteral("Foi incluído o sacado :") + t.nome + QStringLiteral(" CPF/CNPJ: ") + mostrado +
                     QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log->linha(kTracos);
    };

    // The payer: the bank's code, or the payer already registered with that CPF/CNPJ
    // and name (a copy of it without its address would be the one the clerk then
    // picks for the next title, and the remittance would go without the address),
    // or a payer of the same CPF/CNPJ renamed, or a new one.
    QString codigo;
    if (const auto s = m_repo->sacado(seq, codigoBanco)) {
        const QString digitos = s->cpfCnpj.trimmed();
        if (s->fisica == t.fisica && SoAlgarismos(digitos) && semZerosAEsquerda(digitos) == t.inscricao) {
            codigo = s->codigo.trimmed();
        } else {
            codigo = m_repo->proximoCodigoBcoSac(seq);
            m_repo->incluiSacado(seq, {codigo, t.fisica, cpfCnpj, nome});
            entradaInclusao(codigo);
        }
    } else if (const auto mesmo = m_repo->sacadoMesmoNome(seq, cpfCnpj, t.fisica, nome)) {
        codigo = mesmo->codigo.trimmed();
    } else if (const auto outro = m_repo->sacadoOutroNome(seq, cpfCnpj, t.fisica, nome)) {
        codigo = outro->codigo.trimmed();
        m_repo->renomeiaSacado(seq, codigo, nome);
        m_log->linha(QStringLiteral("Foi atualizado o sacado      :") + outro->nome + QStringLiteral(" CPF/CNPJ: ") +
                     mostrado + QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log->linha(QStringLiteral("Com as seguintes informações :") + t.nome + QStringLiteral(" CPF/CNPJ: ") +
                     mostrado + QStringLiteral(" no banco de dados com o código: ") + codigo);
        m_log->linha(kTracos);
    } else {
        codigo = codigoBanco;
        m_repo->incluiSacado(seq, {codigo, t.fisica, cpfCnpj, nome});
        entradaInclusao(codigo);
    }

    // The title, unless the cedente holds its nosso número or seu número already.
    const QString identificacao =
        QStringLiteral("Nosso Número : ") + t.nossoGrade + QStringLiteral(" Número do Documento : ") + t.seuNumero;
    if (m_titulos.existe(seq, t.seuNumero) || m_titulos.existeNossoNumero(seq, t.nossoNumeroBruto)) {
        m_log->linha(
            QStringLiteral("Não foi possível incluir o título abaixo, pois já se encontra cadastrado no sistema."));
        m_log->linha(identificacao);
        m_log->linha(kTracos);
        ++m_r.invalidos;
        return;
    }
    // An open, printed title in state "02", with the defaults of a title the bank issues.
    titulos::Titulo novo;
    novo.seqCedente = seq;
    novo.seuNumero = t.seuNumero;
    // The bank's codes of a due date that is no date keep their meaning.
    if (t.vencimentoBruto == QLatin1String("99999999")) {
        novo.opcVcto = titulos::kContraApresentacao;
    } else if (t.vencimentoBruto == QLatin1String("11111111") || t.vencimentoBruto == QLatin1String("88888888")) {
        novo.opcVcto = titulos::kAVista;
    } else {
        novo.opcVcto = titulos::kVencimento;
        novo.dtVcto = registro::DataDDMMAAAA(t.vencimentoBruto).value_or(m_momento.date());
    }
    novo.nossoNumero = t.nossoNumeroBruto;
    novo.codSacado = codigo;
    novo.valorDoc = t.valor;
    novo.especie = QStringLiteral("02");
    novo.dtProc = novo.dtDoc = m_momento.date();
    novo.tpCart = t.carteiraTitulo;
    novo.moeda = QStringLiteral("09");
    novo.dtDesc[0] = novo.dtMulta = novo.dtVcto;
    novo.pzProtDev = 99;
    novo.cpfCnpjAval = QStringLiteral(" ");
    novo.boletoUnico = true;
    novo.codRem = titulos::kCodRemEntrada;
    novo.codRet = titulos::kCodRetEntradaConfirmada;
    novo.flagRem = false;
    novo.flagRet = true;
    novo.flagImp = true;
    novo.numRem = QStringLiteral("000000");
    novo.impressao = t.emissor.value_or(0);
    novo.modelo = QStringLiteral("02");
    novo.tpFEnt = titulos::kEntregaCorreio;
    m_titulos.insere(novo, titulos::Colunas::Todas);
    m_log->linha(QStringLiteral("O título abaixo foi incluído com sucesso!"));
    m_log->linha(identificacao);
    m_log->linha(kTracos);
    linhaGrade(t.valor, QStringLiteral("38"), t.nossoGrade, DataComBarras(t.vencimentoBruto), t.seuNumero);
}

} // namespace

// ---- the rows of the result grid ---------------------------------------------------------------

namespace {

constexpr size_t kLinhasPorBloco = 4096;

// The digits of `s` as a number (at most 18 of them); false when it holds anything else.
bool soDigitos(QStringView s, quint64 &valor)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    valor = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
        valor = valor * 10 + quint64(c.unicode() - u'0');
    }
    return true;
}

void digitosEm(char16_t *destino, int quantos, quint64 valor)
{
    for (int i = quantos - 1; i >= 0; --i, valor /= 10)
        destino[i] = char16_t(u'0' + valor % 10);
}

} // namespace

// One row in 40 bytes: the value in cents; the nosso número as its digits (the
// form in `forma`); the due date as its day number; the seu número and the code
// as bytes. A row that takes none of these forms is kept whole, `nosso` then
// its place among the whole rows.
struct LinhasResultado::Compacta {
    enum : quint8 {
        NossoVazio = 0,
        NossoAtual = 1,  // "CE/" and 15 digits: the 15 digits, C << 50, E << 54
        NossoAntigo = 2, // 18 digits, "-" and the check digit: the 18 digits, the digit << 60
        MascaraNosso = 3,
        VencimentoVazio = 4, // "  /  /    "
        Inteira = 0x80,
    };
    qint64 valor;
    quint64 nosso;
    qint32 vencimento;
    char seu[15];
    quint8 tamanhoSeu;
    char codigo[2];
    quint8 forma;
};
LinhasResultado::LinhasResultado() = default;
LinhasResultado::~LinhasResultado() = default;
LinhasResultado::LinhasResultado(LinhasResultado &&) noexcept = default;
LinhasResultado &LinhasResultado::operator=(LinhasResultado &&) noexcept = default;

void LinhasResultado::push_back(const LinhaResultado &l)
{
    static_assert(sizeof(Compacta) == 40);
    if (m_tamanho % kLinhasPorBloco == 0)
        m_blocos.push_back(std::make_unique<Compacta[]>(kLinhasPorBloco));
    Compacta &c = m_blocos.back()[m_tamanho % kLinhasPorBloco];
    ++m_tamanho;
    const auto inteira = [&] {
        c.forma = Compacta::Inteira;
        c.nosso = m_inteiras.size();
        m_inteiras.push_back(l);
    };
    c.valor = l.valor.centavos();
    c.forma = 0;

    const QByteArray seu = l.seuNumero.toUtf8();
    if (seu.size() > qsizetype(sizeof c.seu) || l.codigo.size() != 2 || l.codigo.at(0).unicode() > 0x7F ||
        l.codigo.at(1).unicode() > 0x7F)
        return inteira();
    std::memcpy(c.seu, seu.constData(), size_t(seu.size()));
    c.tamanhoSeu = quint8(seu.size());
    c.codigo[0] = char(l.codigo.at(0).unicode());
    c.codigo[1] = char(l.codigo.at(1).unicode());

    const QString &n = l.nossoNumero;
    quint64 digitos = 0, carteira = 0, emissor = 0, dv = 0;
    if (n.isEmpty()) {
        c.forma |= Compacta::NossoVazio;
        c.nosso = 0;
    } else if (n.size() == 18 && n.at(2) == u'/' && soDigitos(QStringView(n).left(1), carteira) &&
               soDigitos(QStringView(n).mid(1, 1), emissor) && soDigitos(QStringView(n).mid(3), digitos)) {
        c.forma |= Compacta::NossoAtual;
        c.nosso = digitos | carteira << 50 | emissor << 54;
    } else if (n.size() == 20 && n.at(18) == u'-' && soDigitos(QStringView(n).left(18), digitos) &&
               soDigitos(QStringView(n).mid(19), dv)) {
        c.forma |= Compacta::NossoAntigo;
        c.nosso = digitos | dv << 60;
    } else {
        return inteira();
    }

    const QString &v = l.vencimento;
    quint64 dia = 0, mes = 0, ano = 0;
    if (v == QLatin1String("  /  /    ")) {
        c.forma |= Compacta::VencimentoVazio;
        c.vencimento = 0;
    } else if (v.size() == 10 && v.at(2) == u'/' && v.at(5) == u'/' && soDigitos(QStringView(v).left(2), dia) &&
               soDigitos(QStringView(v).mid(3, 2), mes) && soDigitos(QStringView(v).mid(6), ano) && ano >= 1000 &&
               QDate(int(ano), int(mes), int(dia)).isValid()) {
        c.vencimento = qint32(QDate(int(ano), int(mes), int(dia)).toJulianDay());
    } else {
        return inteira();
    }
}

LinhaResultado LinhasResultado::operator[](size_t i) const
{
    const Compacta &c = m_blocos[i / kLinhasPorBloco][i % kLinhasPorBloco];
    if (c.forma & Compacta::Inteira)
        return m_inteiras[size_t(c.nosso)];
    LinhaResultado l;
    l.seuNumero = QString::fromUtf8(c.seu, c.tamanhoSeu);
    l.valor = Centavos(c.valor);
    l.codigo = QString::fromLatin1(c.codigo, 2);
    char16_t t[20];
    switch (c.forma & Compacta::MascaraNosso) {
    case Compacta::NossoAtual:
        t[0] = char16_t(u'0' + (c.nosso >> 50 & 0xF));
        t[1] = char16_t(u'0' + (c.nosso >> 54 & 0xF));
        t[2] = u'/';
        digitosEm(t + 3, 15, c.nosso & ((quint64(1) << 50) - 1));
        l.nossoNumero = QString(reinterpret_cast<const QChar *>(t), 18);
        break;
    case Compacta::NossoAntigo:
        digitosEm(t, 18, c.nosso & ((quint64(1) << 60) - 1));
        t[18] = u'-';
        t[19] = char16_t(u'0' + (c.nosso >> 60));
        l.nossoNumero = QString(reinterpret_cast<const QChar *>(t), 20);
        break;
    default: break;
    }
    if (c.forma & Compacta::VencimentoVazio)
        l.vencimento = QStringLiteral("  /  /    ");
    else
        l.vencimento = dataTitulo(QDate::fromJulianDay(c.vencimento));
    return l;
}

void setAposCommitRetorno(std::function<void()> f) { aposCommit() = std::move(f); }

ResultadoRetorno TrataRetorno(const QString &caminho, const std::function<void(int)> &progresso)
{
    return Execucao(caminho, progresso).executa();
}

QString NomeLivre(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    if (!QFileInfo::exists(dir.filePath(nome)))
        return dir.filePath(nome);
    const QFileInfo info(nome);
    const QString base = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidato = dir.filePath(base + u'_' + QString::number(n) + ext);
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

QString FormataInscricao(const QString &digitos, bool fisica)
{
    const QString mascara = fisica ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    const qsizetype lugares = mascara.count(u'#');
    QString frente, resto;
    if (digitos.size() > lugares) {
        frente = digitos.left(digitos.size() - lugares);
        resto = digitos.right(lugares);
    } else {
        resto = QString(lugares - digitos.size(), u' ') + digitos;
    }
    QString r = frente;
    qsizetype i = 0;
    for (QChar c : mascara)
        r += c == u'#' ? resto.at(i++) : c;
    return r;
}

} // namespace praxo::retorno
