#include "troca/ImportacaoTexto.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "troca/LoteGravacao.h"

#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <variant>

namespace praxo::troca {

namespace {

using registro::Falha;
using registro::LeitorArquivo;
using registro::Registro;

bool EmBranco(const QString &linha)
{
    for (QChar c : linha)
        if (c != u' ')
            return false;
    return true;
}

// The checks of a line: the layout's, then the import's own.
std::optional<Falha> ConfereLinha(const Importacao &imp, const Registro &r)
{
    if (auto f = r.confere())
        return f;
    if (imp.confere)
        return imp.confere(r);
    return std::nullopt;
}

// The first reading: the file as a whole, and its lines.
std::variant<qint64, QString> PreLeitura(const Importacao &imp)
{
    auto leitor = imp.formato->leitor(imp.caminho);
    if (!leitor->abre())
        return QStringLiteral("Não foi possível abrir o arquivo %1: %2")
            .arg(QFileInfo(imp.caminho).fileName(), leitor->falha().motivo);
    while (leitor->proxima() == LeitorArquivo::Lido::Linha) {
        const Registro r(*imp.layout, leitor->linha(), leitor->numero());
        if (auto f = ConfereLinha(imp, r))
            return imp.formato->descreve(*f);
    }
    if (leitor->situacao() == LeitorArquivo::Lido::Falha)
        return imp.formato->descreve(leitor->falha());
    return leitor->numero();
}

// The log: lines kept once the rows they tell of are committed, written under
// a temporary name that takes the log's name at the end.
QString GravaLog(const QString &caminho, const QStringList &linhas)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return FalhaDeGravacao(arquivo);
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += comum::codifica(l) + "\r\n";
    if (!GravaBytes(arquivo, bytes) || !arquivo.commit())
        return FalhaDeGravacao(arquivo);
    return QString();
}

} // namespace

LayoutDaImportacao ComInicios(const registro::Layout &base, const registro::Formato &formato, const QList<int> &inicios)
{
    LayoutDaImportacao r;
    if (inicios.isEmpty()) {
        r.layout = &base;
        return r;
    }
    registro::Falha falha;
    r.copia = registro::LayoutDeslocado::cria(base, inicios, &falha);
    if (r.copia)
        r.layout = r.copia.get();
    else
        r.recusa = formato.descreve(falha);
    return r;
}

DesfechoTexto RecusaInicios(const QString &recusa) { return DesfechoTexto::recusado(recusa); }

DesfechoTexto ImportaComInicios(const QStringList &inicios, const QString &caminho, const Respostas &respostas,
                                const std::function<DesfechoTexto(const QList<int> &)> &importa)
{
    QList<int> r;
    for (qsizetype i = 0; i < inicios.size(); ++i) {
        const QString t = inicios[i].trimmed();
        bool ok = false;
        const int n = t.toInt(&ok);
        if (t.isEmpty() || !ok || n < 1)
            return DesfechoTexto::recusado(t.isEmpty() ? QStringLiteral("Parâmetro deve ser informado.")
                                                       : QStringLiteral("Campo aceita somente NÚMEROS."),
                                           CampoTexto(int(i)), Icone::Informacao);
        r << n;
    }
    if (caminho.trimmed().isEmpty())
        return DesfechoTexto::recusado(QString());
    using V = Veredito<CampoTexto>;
    if (const V v =
            V::confirma(respostas, 0, QStringLiteral("Atencão este processo pode demorar!"), CampoTexto::Nenhum);
        !v.segue())
        return DesfechoTexto::doVeredito(v);
    return importa(r);
}

namespace {

// What the write pass did: its counts, the log lines of the rows committed,
// and why it stopped before the end.
struct Passagem {
    ImportacaoTextoFeita feita;
    QStringList log; // of the rows committed
    QString falha;   // the line (or the last commit) that failed: which and why; "" for none
    // The icon of its box: the exclamation for a failure that is a message of
    // its own (another workstation's lock past the wait, comum::IconeDaFalha).
    Icone icone = Icone::Critico;
    bool cancelada = false;
    qint64 feitas = 0; // lines handed to the import
};

// The rows written since the last commit, and what they told: counted and
// their log lines kept once committed, forgotten when the commit fails. A
// commit every couple of thousand rows, or sooner: a lock on the base never
// outlasts a moment.
class Pendentes {
public:
    explicit Pendentes(Passagem &p) : m_p(p), m_lote(dados::base(), 2000, 300) {}

    // Before a row is written.
    void abre() { m_lote.abre(); }
    // After: what became of it and its log lines.
    void conta(Destino d, const QStringList &linhasLog)
    {
        m_log += linhasLog;
        if (d == Destino::Gravada)
            ++m_incluidos;
        else
            ++m_p.feita.rejeitados;
        if (m_lote.escrita())
            confirmadas();
    }
    // The rows not yet committed are committed (what was written before a
    // stop or a failed row stays); a failed commit loses them and throws Erro.
    void fecha()
    {
        try {
            m_lote.confirma();
            confirmadas();
        } catch (const Erro &) {
            m_lote.descarta();
            m_log.clear();
            m_incluidos = 0;
            throw;
        }
    }

private:
    void confirmadas()
    {
        m_p.log += m_log;
        m_log.clear();
        m_p.feita.incluidos += m_incluidos;
        m_incluidos = 0;
    }

    Passagem &m_p;
    LoteGravacao m_lote;
    QStringList m_log;
    qint64 m_incluidos = 0;
};

// The second reading: each line checked again and handed to the import, until
// the end, the clerk's stop, a line changed since the first reading or a row
// that could not be written.
void Percorre(const Importacao &imp, LeitorArquivo &leitor, qint64 total, const ProgressoTexto &progresso, Passagem &p,
              Pendentes &pendentes)
{
    while (true) {
        if (progresso && !progresso(p.feitas, total)) {
            p.cancelada = true;
            return;
        }
        const LeitorArquivo::Lido lido = leitor.proxima();
        if (lido != LeitorArquivo::Lido::Linha) {
            // The first reading accepted the file: it changed meanwhile.
            if (lido == LeitorArquivo::Lido::Falha)
                p.falha = imp.formato->descreve(leitor.falha());
            return;
        }
        ++p.feitas;
        const Registro registro(*imp.layout, leitor.linha(), leitor.numero());
        // The first reading accepted every line: one refused now was changed
        // since, and nothing of it is written.
        if (auto f = ConfereLinha(imp, registro)) {
            p.falha = imp.formato->descreve(*f) + QStringLiteral(" O arquivo foi alterado durante a importação.");
            return;
        }
        try {
            pendentes.abre();
            QStringList linhasLog;
            const Destino d = imp.trata({registro, leitor.numero(), EmBranco(leitor.linha())}, linhasLog);
            pendentes.conta(d, linhasLog);
        } catch (const Erro &e) {
            p.falha = QStringLiteral("Linha %1: %2").arg(leitor.numero()).arg(e.descricao());
            p.icone = IconeDaFalha(e);
            return;
        }
    }
}

// The write pass over the file the first reading accepted (`total` lines).
Passagem Grava(const Importacao &imp, LeitorArquivo &leitor, qint64 total, const ProgressoTexto &progresso)
{
    Passagem p;
    Pendentes pendentes(p);
    Percorre(imp, leitor, total, progresso, p, pendentes);
    p.feita.linhas = p.falha.isEmpty() && !p.cancelada ? total : p.feitas;
    try {
        pendentes.fecha();
    } catch (const Erro &e) {
        if (p.falha.isEmpty()) {
            p.falha = e.descricao();
            p.icone = IconeDaFalha(e);
        }
    }
    p.feita.completa = p.falha.isEmpty() && !p.cancelada;
    return p;
}

// The run's notices: how it ended (its summary, the clerk's stop or the row
// that failed, with what was kept), then what the log file or the activity
// log could not take.
QList<Aviso> Fecho(const Importacao &imp, const Passagem &p)
{
    const ImportacaoTextoFeita &r = p.feita;
    QList<Aviso> avisos;
    if (!p.falha.isEmpty())
        avisos << Aviso{
            p.falha + QStringLiteral("\n%1 %2 foram gravados antes dela; as linhas seguintes não foram importadas.")
                          .arg(r.incluidos)
                          .arg(imp.itens),
            p.icone, kAvisoFalhaTexto};
    else if (p.cancelada)
        avisos << Aviso::informacao(QStringLiteral("Conversão interrompida: %1 %2 foram gravados antes da interrupção.")
                                        .arg(r.incluidos)
                                        .arg(imp.itens));
    else
        avisos << Aviso{imp.resumo(r), Icone::Informacao, kAvisoResumoTexto, kTituloResumoTexto};
    const QString erroLog = GravaLog(imp.caminhoLog, p.log);
    if (!erroLog.isEmpty())
        avisos << Aviso::exclamacao(QStringLiteral("%1 %2 foram gravados, mas o arquivo de ocorrências não pôde ser "
                                                   "gravado: %3")
                                        .arg(r.incluidos)
                                        .arg(imp.itens, erroLog));
    // The activity of a run that ended, or that wrote something before it stopped.
    if (r.completa || r.incluidos > 0)
        if (const QString aviso = dados::GravaAtividadesDepois(QStringLiteral("90"), {QStringLiteral(" ")},
                                                               QStringLiteral("A conversão foi gravada."));
            !aviso.isEmpty())
            avisos << Aviso::exclamacao(aviso);
    return avisos;
}

} // namespace

DesfechoTexto Importa(const Importacao &imp, const ProgressoTexto &progresso)
{
    const auto pre = PreLeitura(imp);
    if (const QString *recusa = std::get_if<QString>(&pre))
        return DesfechoTexto::recusado(*recusa + QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
    auto leitor = imp.formato->leitor(imp.caminho);
    if (!leitor->abre())
        return DesfechoTexto::recusado(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                           .arg(QFileInfo(imp.caminho).fileName(), leitor->falha().motivo));
    const Passagem p = Grava(imp, *leitor, std::get<qint64>(pre), progresso);
    return DesfechoTexto::feito(p.feita, Fecho(imp, p));
}

} // namespace praxo::troca
