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

// The first reading: the file as a whole, and its lines.
std::variant<qint64, QString> PreLeitura(const Importacao &imp)
{
    auto leitor = imp.formato->leitor(imp.caminho);
    if (!leitor->abre())
        return QStringLiteral("Não foi possível abrir o arquivo %1: %2")
            .arg(QFileInfo(imp.caminho).fileName(), leitor->falha().motivo);
    while (leitor->proxima() == LeitorArquivo::Lido::Linha) {
        const Registro r(*imp.layout, leitor->linha(), leitor->numero());
        if (auto f = r.confere())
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

DesfechoTexto Importa(const Importacao &imp, const ProgressoTexto &progresso)
{
    const auto pre = PreLeitura(imp);
    if (const QString *recusa = std::get_if<QString>(&pre))
        return DesfechoTexto::recusado(*recusa + QStringLiteral("\nO arquivo foi recusado; nada foi importado."));
    const qint64 total = std::get<qint64>(pre);

    auto leitor = imp.formato->leitor(imp.caminho);
    if (!leitor->abre())
        return DesfechoTexto::recusado(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                           .arg(QFileInfo(imp.caminho).fileName(), leitor->falha().motivo));

    ImportacaoTextoFeita r;
    bool cancelada = false;
    // The run stopped at a row that could not be written: which, why and what
    // was kept ("" when not).
    QString falha;
    // A commit every couple of thousand rows, or sooner: a lock on the base
    // never outlasts a moment.
    troca::LoteGravacao lote(dados::base(), 2000, 300);
    QStringList log;       // of the rows committed
    QStringList pendentes; // of the rows not yet committed
    qint64 incluidosPendentes = 0;
    // The rows written since the last commit are committed: their log lines are kept.
    auto confirmadas = [&] {
        log += pendentes;
        pendentes.clear();
        r.incluidos += incluidosPendentes;
        incluidosPendentes = 0;
    };
    // They are lost (the commit failed): nothing of them is told.
    auto perdidas = [&] {
        lote.descarta();
        pendentes.clear();
        incluidosPendentes = 0;
    };

    qint64 feitas = 0;
    while (true) {
        if (progresso && !progresso(feitas, total)) {
            cancelada = true;
            break;
        }
        const LeitorArquivo::Lido lido = leitor->proxima();
        if (lido != LeitorArquivo::Lido::Linha) {
            // The first reading accepted the file: it changed meanwhile.
            if (lido == LeitorArquivo::Lido::Falha)
                falha = imp.formato->descreve(leitor->falha());
            break;
        }
        ++feitas;
        const Registro registro(*imp.layout, leitor->linha(), leitor->numero());
        // The first reading accepted every line: one refused now was changed
        // since, and nothing of it is written.
        if (auto f = registro.confere()) {
            falha = imp.formato->descreve(*f) + QStringLiteral(" O arquivo foi alterado durante a importação.");
            break;
        }
        QStringList linhasLog;
        try {
            lote.abre();
            const Destino d = imp.trata({registro, leitor->numero(), EmBranco(leitor->linha())}, linhasLog);
            pendentes += linhasLog;
            if (d == Destino::Gravada)
                ++incluidosPendentes;
            else
                ++r.rejeitados;
            if (lote.escrita())
                confirmadas();
        } catch (const Erro &e) {
            falha = QStringLiteral("Linha %1: %2").arg(leitor->numero()).arg(e.descricao());
            break;
        }
    }
    r.linhas = falha.isEmpty() && !cancelada ? total : feitas;
    // What was written before a stop or a failed row stays.
    try {
        lote.confirma();
        confirmadas();
    } catch (const Erro &e) {
        perdidas();
        if (falha.isEmpty())
            falha = e.descricao();
    }
    if (!falha.isEmpty())
        falha += QStringLiteral("\n%1 %2 foram gravados antes dela; as linhas seguintes não foram importadas.")
                     .arg(r.incluidos)
                     .arg(imp.itens);
    QList<Aviso> avisos;
    r.completa = falha.isEmpty() && !cancelada;
    if (!falha.isEmpty())
        avisos << Aviso::critico(falha);
    else if (cancelada)
        avisos << Aviso::informacao(QStringLiteral("Conversão interrompida: %1 %2 foram gravados antes da interrupção.")
                                        .arg(r.incluidos)
                                        .arg(imp.itens));
    else
        avisos << Aviso{imp.resumo(r), Icone::Informacao, kAvisoResumoTexto};
    const QString erroLog = GravaLog(imp.caminhoLog, log);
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
    return DesfechoTexto::feito(r, avisos);
}

} // namespace praxo::troca
