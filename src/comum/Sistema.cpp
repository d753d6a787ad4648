#include "comum/Sistema.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>

namespace praxo::inline comum {

namespace {
QDateTime &relogioFixo()
{
    static QDateTime fixo;
    return fixo;
}
bool &finalizacaoSimulada()
{
    static bool simulada = false;
    return simulada;
}

class QtShell final : public ShellSeam {
public:
    bool abreDocumento(const QString &caminho) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    }
    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, bool) override
    {
        return QProcess::startDetached(programa, argumentos);
    }
};
std::shared_ptr<ShellSeam> &shellAtual()
{
    static std::shared_ptr<ShellSeam> seam = std::make_shared<QtShell>();
    return seam;
}
} // namespace

QDateTime Agora()
{
    const QDateTime &fixo = relogioFixo();
    return fixo.isValid() ? fixo : QDateTime::currentDateTime();
}

QDate Hoje() { return Agora().date(); }

void setRelogio(const QDateTime &fixo) { relogioFixo() = fixo; }

namespace {

QString semBarraFinal(QString pasta)
{
    while (pasta.size() > 1 && (pasta.endsWith('/') || pasta.endsWith('\\')))
        pasta.chop(1);
    return pasta;
}

QString &pastaExecutavelFixa()
{
    static QString pasta;
    return pasta;
}

// The shared data folder of an installed program, relative to its executable's
// folder (given by the build: ../share/PRAXOCli).
QString pastaDadosInstalados(const QString &executavel)
{
    return QDir::cleanPath(QDir(executavel).filePath(QStringLiteral(PRAXO_DADOS_INSTALADOS)));
}

// Whether a file can be made in `pasta`: tried, not judged from the mode bits,
// so that a read-only mount or an ACL counts as well.
bool podeGravarEm(const QString &pasta)
{
    QTemporaryFile prova(QDir(pasta).filePath(QStringLiteral(".praxo-gravacao-XXXXXX")));
    return prova.open();
}

// The folder of the clerk's files when PRAXO_HOME is not set, chosen once for
// each executable's folder (the choice tries a write).
struct PastaEscolhida {
    QString executavel;
    QString pasta;
};
PastaEscolhida &pastaEscolhida()
{
    static PastaEscolhida escolhida;
    return escolhida;
}

} // namespace

QString PastaExecutavel()
{
    const QString &fixa = pastaExecutavelFixa();
    return semBarraFinal(fixa.isEmpty() ? QCoreApplication::applicationDirPath() : fixa);
}

QString PastaDadosUsuario()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("PRAXOCli"));
}

QString PastaInstalacao()
{
    const QString executavel = PastaExecutavel();
    const QString instalada = pastaDadosInstalados(executavel);
    if (!QFileInfo::exists(QDir(executavel).filePath(QStringLiteral("BASE.MDB"))) &&
        QFileInfo::exists(QDir(instalada).filePath(QStringLiteral("BASE.MDB"))))
        return instalada;
    return executavel;
}

QString PastaPrograma()
{
    const QString home = qEnvironmentVariable("PRAXO_HOME");
    if (!home.isEmpty())
        return semBarraFinal(home);
    const QString executavel = PastaExecutavel();
    PastaEscolhida &escolhida = pastaEscolhida();
    if (escolhida.executavel != executavel || escolhida.pasta.isEmpty()) {
        // The program as the build leaves it keeps the clerk's files beside
        // itself; an installed one, or one whose folder takes no file, in the
        // clerk's own folder.
        if (PastaInstalacao() == executavel && podeGravarEm(executavel)) {
            escolhida.pasta = executavel;
        } else {
            escolhida.pasta = semBarraFinal(PastaDadosUsuario());
            QDir().mkpath(escolhida.pasta);
        }
        escolhida.executavel = executavel;
    }
    return escolhida.pasta;
}

QString ArquivoEntregue(const QString &nome)
{
    const QString proprio = CaminhoPrograma(nome);
    if (QFileInfo::exists(proprio))
        return proprio;
    const QString instalado = QDir(PastaInstalacao()).filePath(nome);
    return QFileInfo::exists(instalado) ? instalado : proprio;
}

void setPastaExecutavel(const QString &pasta)
{
    pastaExecutavelFixa() = pasta;
    pastaEscolhida() = {};
}

QString CaminhoPrograma(const QString &nome) { return QDir(PastaPrograma()).filePath(nome); }

QString ArquivoNaPastaPrograma(const QString &nome)
{
    const QDir pasta(PastaPrograma());
    for (const QString &e : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(e);
    return {};
}

namespace {
int &encerramentos()
{
    static int pedidos = 0;
    return pedidos;
}
} // namespace

void EncerraPrograma(int codigo)
{
    if (finalizacaoSimulada()) {
        ++encerramentos();
        return;
    }
    QCoreApplication::exit(codigo);
}

int EncerramentosPedidos() { return encerramentos(); }

void setFinalizacaoSimulada(bool simulada) { finalizacaoSimulada() = simulada; }

void setShellSeam(std::shared_ptr<ShellSeam> seam)
{
    shellAtual() = seam ? std::move(seam) : std::make_shared<QtShell>();
}
ShellSeam &shellSeam() { return *shellAtual(); }

int VersaoMaior() { return PRAXO_VERSION_MAJOR; }
int VersaoMenor() { return PRAXO_VERSION_MINOR; }
int VersaoRevisao() { return PRAXO_VERSION_PATCH; }
QString VersaoTexto() { return QStringLiteral("%1.%2.%3").arg(VersaoMaior()).arg(VersaoMenor()).arg(VersaoRevisao()); }

} // namespace praxo::inline comum
