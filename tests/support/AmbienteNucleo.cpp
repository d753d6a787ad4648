/*
 * Sets up and tears down the fixture of a core test. The constructor clears the core registries
 * first, then points Qt's user settings and PRAXO_HOME and PRAXO_PDF_DIR into the temporary
 * folder, scripts the shell seam and fixes the clock. The destructor closes the databases,
 * releases the program's single-instance hold, then clears the registries and restores the
 * settings path. Every file path comes from arquivo, so everything a test writes stays inside
 * m_dir and goes away with it.
 */
#include "support/AmbienteNucleo.h"

#include "comum/Gravacao.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "esquema/Esquema.h"
#include "sistema/Acesso.h"
#include "sistema/Inicializacao.h"
#include "sistema/Sessao.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace praxo::teste {

namespace {

// The user's settings of a test live in its folder; Qt's own place comes back at the end.
void caminhoSettings(const QString &pasta)
{
    // Both formats are redirected, so a QSettings of either kind that the program opens reads and
    // writes inside the test folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
}

// Every registry of the core back to its start: seams, clock, date format,
// session, the activity log's notice of a wait.
void reiniciaRegistros()
{
    setShellSeam(nullptr);
    dados::DefineAvisoDeEsperaAtividade({});
    sistema::DefineFormatoDataPrograma(QString());
    setRelogio({});
    sistema::sessao().limpa();
}

} // namespace

AmbienteNucleo::AmbienteNucleo(const QDateTime &agora)
{
    // Cleared before anything is set, so nothing a previous test left in a registry carries into
    // this one.
    reiniciaRegistros();
    caminhoSettings(arquivo(QStringLiteral("settings")));
    qputenv("PRAXO_HOME", m_dir.path().toUtf8());
    qputenv("PRAXO_PDF_DIR", arquivo(QStringLiteral("pdf")).toUtf8());
    // PRAXO_PDF_DIR names this folder, so it has to exist before any code writes there.
    QDir().mkpath(arquivo(QStringLiteral("pdf")));
    setShellSeam(shell);
    setFinalizacaoSimulada(true);
    setEspacoEmDiscoSimulado(-1);
    setNomeacaoSimulada(false, RenomeacaoSimulada::Real);
    setRelogio(agora);
}

AmbienteNucleo::~AmbienteNucleo()
{
    // The connections close first, while the session that named the bank's path is still set.
    fechaBases();
    sistema::Inicializacao::liberaInstanciaUnica();
    reiniciaRegistros();
    // The disk-space and naming simulations go back to the values the constructor gave, so the
    // next test starts from them.
    setEspacoEmDiscoSimulado(-1);
    setNomeacaoSimulada(false, RenomeacaoSimulada::Real);
    caminhoSettings(m_settingsOriginal);
}

QString AmbienteNucleo::arquivo(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

void AmbienteNucleo::criaBases()
{
    esquema::criaArquivo(esquema::Base::Banco, arquivo(QStringLiteral("BDPRAXO.MDB")));
    esquema::criaArquivo(esquema::Base::Principal, arquivo(QStringLiteral("bdprincipal.mdb")));
    sistema::Inicializacao::GravaBancoBin(arquivo(QStringLiteral("BDPRAXO.MDB")));
}

void AmbienteNucleo::abreBases()
{
    criaBases();
    sistema::sessao().defineCaminhoBanco(arquivo(QStringLiteral("BDPRAXO.MDB")));
    dados::abre(dados::kPrincipal, arquivo(QStringLiteral("bdprincipal.mdb")));
    // Opened from the session's path, the one just set, as the program itself finds it.
    dados::abre(dados::kBase, sistema::sessao().caminhoBanco());
}

void AmbienteNucleo::copiaEntregue(const QString &nome)
{
    const QString bin = qEnvironmentVariable("PRAXO_TEST_BIN");
    if (bin.isEmpty())
        qFatal("PRAXO_TEST_BIN names no program folder (run the tests through ctest)");
    // QFile::copy refuses to overwrite, so a copy left by an earlier call is removed first.
    QFile::remove(arquivo(nome));
    if (!QFile::copy(QDir(bin).filePath(nome), arquivo(nome)))
        qFatal("%s is not in the built program folder %s", qPrintable(nome), qPrintable(bin));
}

void AmbienteNucleo::instalaQuillet()
{
    const QString origem = qEnvironmentVariable("PRAXO_TEST_PLUGINS");
    if (origem.isEmpty())
        qFatal("PRAXO_TEST_PLUGINS names no plugin folder (run the tests through ctest)");
    QDir().mkpath(arquivo(QStringLiteral("plugins")));
    const QDir plugins(origem);
    for (const QString &f : plugins.entryList(QDir::Files))
        QFile::copy(plugins.filePath(f), arquivo(QStringLiteral("plugins/") + f));
}

void AmbienteNucleo::fechaBases()
{
    dados::fecha(dados::kBase);
    dados::fecha(dados::kPrincipal);
}

} // namespace praxo::teste
