/*
 * Runs one return file from start to end. executa checks the path, reads the file header through
 * the reader, finds the header's cedente and sends the file down one of three paths by the
 * header's kind. A pre-check answer or a rejected remittance is only answered with notices and
 * archived. A normal return is checked against the cedente's last return number, then applied
 * inside one transaction: each step from the reader is applied to titles, stored as lines and
 * logged before the commit. Notices gather in m_avisos and the result in m_feito, and feito()
 * moves both out, so a Tratamento serves one run.
 */
#include "retorno/TratamentoRetorno.h"

#include "cedentes/CedenteTrabalho.h"
#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "remessa/LiberacaoRemessa.h"
#include "retorno/GuardaLinhas.h"
#include "retorno/LeitorRetorno.h"
#include "retorno/LogRetorno.h"
#include "retorno/RepositorioRetorno.h"

#include <QDir>
#include <QFileInfo>
#include <variant>

namespace praxo::retorno {

namespace {

using DesfechoRetorno = Desfecho<TratamentoFeito>;

// A single hook for every run, held in a function-local static. It is set through
// setAposCommitRetorno and called only after a normal return's commit.
std::function<void()> &aposCommit()
{
    static std::function<void()> f;
    return f;
}

// One run: the kind of file told by its header, then its own way.
class Tratamento {
public:
    // The path is trimmed before the reader gets it; this works because m_caminho is declared
    // before m_leitor, and members are built in declaration order.
    Tratamento(const QString &caminho, const std::function<void(int)> &progresso)
        : m_caminho(caminho.trimmed()), m_progresso(progresso), m_leitor(m_caminho)
    {
    }

    DesfechoRetorno executa();

private:
    DesfechoRetorno preCritica(const CabecalhoRetorno &h);
    DesfechoRetorno remessaRejeitada(const CabecalhoRetorno &h);
    DesfechoRetorno aplica(const CabecalhoRetorno &h, const CedenteRetorno &cedente);

    // Nothing changed and the file stays: the message says why.
    DesfechoRetorno recusa(const QString &mensagem) const
    {
        return DesfechoRetorno::recusado(mensagem, SemCampo::Nenhum, Icone::Informacao);
    }
    // Moves the gathered result and notices out, so it must be the last call a run makes on this
    // object.
    DesfechoRetorno feito(TipoArquivoRetorno tipo)
    {
        m_feito.tipo = tipo;
        return DesfechoRetorno::feito(std::move(m_feito), std::move(m_avisos));
    }
    // The file is archived as `nome`, and the treatment logged whatever the
    // archive's end: the file was treated.
    void arquiva(const QString &nome)
    {
        // Both calls receive m_avisos and may add their own notices to it; the activity is logged
        // even when archiving added a failure.
        ArquivaRetorno(m_caminho, nome, m_avisos);
        AtividadeTratamento(m_caminho, m_avisos);
    }
    // The log of return `numero` (Seguranc/LogRet<número>.txt).
    static QString caminhoLog(const QString &numero)
    {
        // For example, numero "000123" gives LogRet000123.txt inside the security folder.
        return QDir(PastaSeguranca()).filePath(QStringLiteral("LogRet") + numero + QStringLiteral(".txt"));
    }
    // A run of this return stored without its log taking its name: the log gets it now.
    void concluiLogAnterior(const QString &numero);
    void progresso();

    QString m_caminho;
    const std::function<void(int)> &m_progresso;
    LeitorRetorno m_leitor;
    TratamentoFeito m_feito;
    QList<Aviso> m_avisos;
    // Starts at -1 so that the first report, even one of 0, is always sent.
    int m_pct = -1;
};

void Tratamento::progresso()
{
    // With no callback, or a size of zero or less, nothing is sent; this also keeps the division
    // below from dividing by zero.
    if (!m_progresso || m_leitor.tamanho() <= 0)
        return;
    // A whole percentage of tamanho() read: 512 of 2048 gives 25. Later reads that still give 25
    // send nothing.
    const int pct = int(m_leitor.lidos() * 100 / m_leitor.tamanho());
    if (pct != m_pct) {
        m_pct = pct;
        m_progresso(pct);
    }
}

DesfechoRetorno Tratamento::executa()
{
    if (m_caminho.isEmpty())
        return recusa(QStringLiteral("O Nome do arquivo deve ser selecionado!"));
    if (!QFileInfo(m_caminho).isFile())
        return recusa(QStringLiteral("Arquivo não encontrado!"));
    try {
        // The file header: the bank, the kind of file, the cedente.
        const auto h = m_leitor.abre();
        // A header the reader cannot take leaves its reason in recusa(); nothing is archived, so
        // the file stays where it is.
        if (!h)
            return recusa(m_leitor.recusa());
        progresso();
        // The file header names the cedente by code and agency; each lot header later names its
        // own cedente by code alone.
        const auto cedente = CedentePorCodigo(h->cedente, h->agencia);
        if (!cedente)
            return recusa(QStringLiteral("Não foi encontrado cadastro para o\rcedente: %1!").arg(h->cedente));
        if (!cedente->temParametros)
            return recusa(QStringLiteral("Não foram encontrados parâmetros do cedente %1!").arg(cedente->nome));
        // The pre-check flag is tested before kind "5", so a pre-check answer of kind "5" goes to
        // preCritica and not to remessaRejeitada.
        if (h->preCritica)
            return preCritica(*h);
        if (h->tipoArquivo == QLatin1String("5"))
            return remessaRejeitada(*h);
        return aplica(*h, *cedente);
    } catch (const Erro &e) {
        return DesfechoRetorno::falhou(e);
    }
}

// ---- pre-check answers and rejected remittances ----------------------------------------------

DesfechoRetorno Tratamento::preCritica(const CabecalhoRetorno &h)
{
    const QString &tipo = h.tipoArquivo;
    const QString data = DataComBarras(h.dataBruta);
    const QString &horaBruta = h.hora;
    // The raw time is HHMMSS: "143005" becomes "14:30:05".
    const QString hora = horaBruta.left(2) + u':' + horaBruta.mid(2, 2) + u':' + horaBruta.mid(4, 2);
    const QString linhaIgual = u' ' + QString(46, u'=');
    // Kind "3" is a remittance processed whole; any other kind reaching here is a partial ("4") or
    // full rejection.
    if (tipo == QLatin1String("3")) {
        m_avisos << Aviso::informacao(QStringList{QStringLiteral("   REMESSA PROCESSADA"), linhaIgual, QString(),
                                                  QStringLiteral("   REMESSA Nº : ") + h.numero, QString(),
                                                  QStringLiteral("   DATA       : ") + data, QString(),
                                                  QStringLiteral("   HORA       : ") + hora}
                                          .join(QStringLiteral("\r\n")));
        m_avisos << Aviso::informacao(QStringLiteral("Arquivo tratado com sucesso."));
    } else {
        // QString::number writes no padding, so the remittance number appears here as a plain
        // integer.
        const QString numero = QString::number(h.valorNumero);
        QString erro = QStringLiteral("CODIGO DE ERRO NAO ENCONTRADO.");
        std::optional<QString> codigo;
        // Failing to read the rejection refuses the run before anything is archived. Success with
        // no code keeps the default error text.
        if (!m_leitor.rejeicao(codigo))
            return recusa(m_leitor.recusa());
        if (codigo) {
            erro = *codigo;
            // A known code is joined to its description as "<code> - <description>"; an unknown
            // code appears alone.
            if (const auto descricao = DescricaoRejeicao(*codigo))
                erro = *codigo + QStringLiteral(" - ") + *descricao;
        }
        m_avisos << Aviso::informacao(
            QStringList{tipo == QLatin1String("4") ? QStringLiteral("   REMESSA PROCESSADA PARCIAL")
                                                   : QStringLiteral("   REMESSA REJEITADA"),
                        linhaIgual, QString(47, u' '), QStringLiteral("   REMESSA Nº : ") + numero, QString(),
                        QStringLiteral("   DATA       : ") + data, QString(), QStringLiteral("   HORA       : ") + hora,
                        QString(), QStringLiteral("   ERROS      : ") + erro, QString(),
                        QStringLiteral("   PODE HAVER OUTROS ERROS NO ARQUIVO")}
                .join(QStringLiteral("\r\n")));
        // A release is tried only for a full rejection ("5") whose error text does not start with
        // "88". The default text does not start with it, so it also leads to a try.
        if (tipo == QLatin1String("5") && !erro.startsWith(QLatin1String("88"))) {
            remessa::LiberacaoRemessas liberacao;
            if (liberacao.libera(numero)) {
                // The release's own notices are appended after the release message, so the clerk
                // reads that message first.
                const QList<Aviso> avisos = liberacao.confirma(); // activity "80" once the release is committed
                m_avisos << Aviso::informacao(
                    QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada e está liberada para reenvio.")
                        .arg(numero));
                m_avisos << avisos;
            } else {
                m_avisos << Aviso::informacao(
                    QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada mas não foi liberada devido "
                                   "ao motivo abaixo:\r\n\r\nExistem títulos pagos/liquidados ou já foram "
                                   "tratados no retorno.")
                        .arg(numero));
            }
        } else {
            m_avisos << Aviso::informacao(QStringLiteral("Atenção ! A Remessa nº %1 foi rejeitada inteira/parcial mas "
                                                         "não foi liberada devido ao motivo abaixo:\r\n\r\n%2")
                                              .arg(numero, erro));
        }
    }
    // Archived as PROT<ddMMyyyy>.PRO with today's date. Unlike arquiva(), this path logs no
    // treatment activity.
    ArquivaRetorno(m_caminho,
                   QStringLiteral("PROT") + Hoje().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".PRO"),
                   m_avisos);
    return feito(TipoArquivoRetorno::PreCritica);
}

DesfechoRetorno Tratamento::remessaRejeitada(const CabecalhoRetorno &h)
{
    m_avisos << Aviso::informacao(QStringLiteral("Remessa número %1 rejeitada.\r\nFavor utilizar a opção Liberação de "
                                                 "Remessas em Utilitários.")
                                      .arg(h.numero));
    // Archived as retREJ-<number>.ret and logged as a treatment, although no title is touched.
    arquiva(QStringLiteral("retREJ-") + h.numero + QStringLiteral(".ret"));
    return feito(TipoArquivoRetorno::RemessaRejeitada);
}

// ---- a normal return ---------------------------------------------------------------------------

DesfechoRetorno Tratamento::aplica(const CabecalhoRetorno &h, const CedenteRetorno &cedente)
{
    // Only the next number is applied. With a last return of 41, return 43 is refused as a gap, 40
    // or 41 are archived again, and only 42 goes on.
    const qint64 numero = h.valorNumero;
    const qint64 ultimo = cedente.ultimoRetorno;
    if (numero > ultimo + 1)
        return recusa(QStringLiteral("Atenção! tratando o retorno nº : %1.\rUltimo  retorno  atualizado nº : %2.\r"
                                     "Há retorno pendente!")
                          .arg(numero, 6, 10, QLatin1Char('0'))
                          .arg(ultimo, 6, 10, QLatin1Char('0')));
    if (numero < ultimo + 1) {
        m_avisos << Aviso::informacao(
            QStringLiteral("Atenção! tratando o retorno nº : %1.\rUltimo retorno  atualizado  nº : %2.\r"
                           "Retorno já atualizado!")
                .arg(numero, 6, 10, QLatin1Char('0'))
                .arg(ultimo, 6, 10, QLatin1Char('0')));
        // A run that committed but stopped before its log took its name left that log pending;
        // re-treating the return concludes it.
        concluiLogAnterior(h.numero);
        arquiva(QStringLiteral("ret") + h.numero + QStringLiteral(".ret"));
        return feito(TipoArquivoRetorno::Retorno);
    }

    // One moment dates the stored lines, the log heading and the titles' update, so they all
    // agree.
    const QDateTime momento = Agora();
    const RetornoEmCurso emCurso{h.numero, momento.date().toString(Qt::ISODate),
                                 momento.time().toString(QStringLiteral("HH:mm:ss")), h.data.toString(Qt::ISODate),
                                 cedente.seq};
    // Creates the security folder so the log can be written in it.
    QDir().mkpath(PastaSeguranca());
    m_feito.log = caminhoLog(h.numero);
    const QString quando = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    std::optional<LogRetorno> log;
    {
        dados::Transacao transacao(dados::base());
        RepositorioRetorno repo;
        // Deletes, inside the transaction, this number's stored lines for the header's cedente, so
        // only this run's lines remain under it.
        repo.apagaLinhas(h.numero, cedente.seq);
        // Moves the last number from `ultimo` to `numero` only if it still holds `ultimo`. If
        // another run moved it first, this run refuses and its transaction is never committed.
        if (!cedentes::TrocaUltimoRetorno(cedente.seq, ultimo, numero))
            return recusa(
                QStringLiteral("O último retorno do cedente foi alterado durante o tratamento: nada foi atualizado."));
        // New lines continue the order after the greatest one already stored.
        GuardaLinhas linhas(repo, emCurso, repo.ultimaOrdem());
        log.emplace(m_feito.log);
        log->abre(QFileInfo::exists(m_feito.log) ? QStringLiteral("Tratando Novamente em ") + quando
                                                 : quando + QStringLiteral(" - ") + QFileInfo(m_caminho).fileName());
        AplicacaoTitulos titulos(repo, *log, m_feito.linhas, momento.date());

        // A pair is applied to the cedente of the lot that holds it. Each lot header replaces that
        // cedente, and any other step clears it.
        std::optional<CedenteRetorno> lote; // the open lot's cedente
        for (;;) {
            const std::optional<PassoRetorno> passo = m_leitor.proximo();
            progresso();
            if (!passo)
                return recusa(m_leitor.recusa());
            if (std::holds_alternative<FimRetorno>(*passo))
                break;
            if (const auto *par = std::get_if<ParRetorno>(&*passo)) {
                // The title update comes before storing the pair's lines.
                titulos.aplica(lote->seq, *par);
                linhas.guarda(lote->seq, *par);
            } else if (const auto *l = std::get_if<LoteRetorno>(&*passo)) {
                lote = CedentePorCodigo(l->cedente);
                if (!lote)
                    return recusa(
                        QStringLiteral("Não foi encontrado cadastro para o\rcedente: %1!\rNada foi atualizado.")
                            .arg(l->cedente));
                if (!lote->temParametros)
                    return recusa(
                        QStringLiteral("Não foram encontrados parâmetros do cedente %1!\rNada foi atualizado.")
                            .arg(lote->nome));
            } else {
                lote.reset();
            }
            // A log failure at any step refuses the whole run, so nothing is committed.
            if (!log->falha().isEmpty())
                return recusa(log->falha());
        }
        // Stores the lines still waiting for their batch; they must be in before the commit.
        linhas.conclui();
        m_feito.invalidos = titulos.invalidos();
        log->linha(QStringLiteral("Total de Registros Inválidos/Rejeitados ") + QString::number(m_feito.invalidos));
        // The log is written in full under its pending name before the commit. If that fails, the
        // commit never happens.
        if (!log->prepara())
            return recusa(log->falha());
        transacao.commit();
        m_feito.aplicado = true;
        // From here the return is committed; the log takes its final name only later, in
        // conclui().
        log->guardado();
    }
    // Runs after the commit but before the log is renamed and the file archived, so a throw here
    // leaves a committed return with a pending log.
    if (aposCommit())
        aposCommit()();
    // Applied: what follows cannot undo it, so a failure is told and the rest goes on.
    const QString verifique = QStringLiteral("Verifique o arquivo ") + QDir::toNativeSeparators(m_feito.log) +
                              QStringLiteral(" para maiores informações.");
    if (m_feito.invalidos == 0)
        m_avisos << Aviso::informacao(QStringLiteral("Arquivo tratado com sucesso.\r") + verifique);
    else
        m_avisos << Aviso::informacao(
            QStringLiteral("Arquivo tratado com %1 registro(s) inválido(s)/rejeitado(s).\r").arg(m_feito.invalidos) +
            verifique);
    // A failed rename cannot undo the applied return. It only adds a warning and clears the path,
    // so the run reports no log.
    if (const QString falha = log->conclui(); !falha.isEmpty()) {
        m_avisos << Aviso::exclamacao(QStringLiteral("O arquivo de log não pôde ser gravado: ") + falha);
        m_feito.log.clear();
    }
    log.reset();
    arquiva(QStringLiteral("ret") + h.numero + QStringLiteral(".ret"));
    return feito(TipoArquivoRetorno::Retorno);
}

void Tratamento::concluiLogAnterior(const QString &numero)
{
    const QString log = caminhoLog(numero);
    // Nothing to do unless a pending log exists for this number.
    if (!QFileInfo::exists(LogRetorno::pendente(log)))
        return;
    // If concluding fails, the clerk is told where the pending file stays, and m_feito.log is left
    // unset.
    if (!LogRetorno::concluiPendente(log)) {
        m_avisos << Aviso::exclamacao(QStringLiteral("O log do tratamento anterior deste retorno está em %1.")
                                          .arg(QDir::toNativeSeparators(LogRetorno::pendente(log))));
        return;
    }
    m_feito.log = log;
    m_avisos << Aviso::informacao(
        QStringLiteral("O log do tratamento anterior deste retorno foi concluído.\rVerifique o arquivo ") +
        QDir::toNativeSeparators(log) + QStringLiteral(" para maiores informações."));
}

} // namespace

void setAposCommitRetorno(std::function<void()> f) { aposCommit() = std::move(f); }

Desfecho<AberturaRetorno> PreparaRetorno(const cedentes::CedenteTrabalho &trabalho)
{
    using D = Desfecho<AberturaRetorno>;
    if (!trabalho.cedente() || !trabalho.parametros())
        return D::recusado(QStringLiteral("Não existem parâmetros para o cedente cadastrado!"), SemCampo::Nenhum,
                           Icone::Informacao);
    // Network capture is offered only when the cedente's apliVan is not blank and its tipoAcesso
    // is on.
    return D::feito(
        {.capturaPelaRede = !trabalho.cedente()->apliVan.trimmed().isEmpty() && trabalho.cedente()->tipoAcesso});
}

Desfecho<TratamentoFeito> TrataRetorno(const QString &caminho, const std::function<void(int)> &progresso)
{
    // Each call builds its own Tratamento; apart from the hook, no state passes from one run to
    // the next.
    return Tratamento(caminho, progresso).executa();
}

} // namespace praxo::retorno
