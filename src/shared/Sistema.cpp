/*
 * Puts the clock, the program folder, the end of the program and the system shell behind
 * replaceable points. A fixed clock value, a simulated-end flag and a shell seam, each a
 * function-local static, switch the real behaviour off for tests.
 */
#include "shared/Sistema.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <memory>

namespace praxo {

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
    // An invalid fixed value, the default, means the real clock.
    return fixo.isValid() ? fixo : QDateTime::currentDateTime();
}

QDate Hoje() { return Agora().date(); }

void setRelogio(const QDateTime &fixo) { relogioFixo() = fixo; }

QString PastaPrograma()
{
    const QString home = qEnvironmentVariable("PRAXO_HOME");
    QString pasta = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    // Trailing slashes or backslashes are removed but a lone "/" is kept: "C:/Praxo//" gives
    // "C:/Praxo".
    while (pasta.size() > 1 && (pasta.endsWith('/') || pasta.endsWith('\\')))
        pasta.chop(1);
    return pasta;
}

QString CaminhoPrograma(const QString &nome) { return QDir(PastaPrograma()).filePath(nome); }

QString ArquivoNaPastaPrograma(const QString &nome)
{
    const QDir pasta(PastaPrograma());
    // Hidden and system files count too; the first name matching without regard to case wins.
    for (const QString &e : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(e);
    return {};
}

void FinalizaPrograma(int codigo)
{
    if (finalizacaoSimulada())
        throw ProgramaFinalizado{codigo};
    // std::_Exit skips atexit handlers and static destructors.
    std::_Exit(codigo);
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
        // In simulated mode the request is only counted and the event loop is left alone.
        ++encerramentos();
        return;
    }
    QCoreApplication::exit(codigo);
}

int EncerramentosPedidos() { return encerramentos(); }

void setFinalizacaoSimulada(bool simulada) { finalizacaoSimulada() = simulada; }

void setShellSeam(std::shared_ptr<ShellSeam> seam)
{
    // A null seam restores the Qt shell.
    shellAtual() = seam ? std::move(seam) : std::make_shared<QtShell>();
}
ShellSeam &shellSeam() { return *shellAtual(); }

// The three parts come from the PRAXO_VERSION_* macros.
int VersaoMaior() { return PRAXO_VERSION_MAJOR; }
int VersaoMenor() { return PRAXO_VERSION_MINOR; }
int VersaoRevisao() { return PRAXO_VERSION_PATCH; }
QString VersaoTexto()
{
    return QStringLiteral("%1.%2.%3").arg(VersaoMaior()).arg(VersaoMenor()).arg(VersaoRevisao());
}

} // namespace praxo
