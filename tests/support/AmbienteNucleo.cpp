#include "support/AmbienteNucleo.h"

#include "shared/Banco.h"
#include "shared/Gravacao.h"
#include "shell/Acesso.h"
#include "shell/Esquema.h"
#include "shell/Inicializacao.h"
#include "shell/Sessao.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace praxo::teste {

namespace {

// The user's settings of a test live in its folder; Qt's own place comes back at the end.
void caminhoSettings(const QString &pasta)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
}

// Every registry of the core back to its start: seams, clock, date format, session.
void reiniciaRegistros()
{
    setShellSeam(nullptr);
    DefineFormatoDataPrograma(QString());
    setRelogio({});
    sessao().limpa();
}

} // namespace

AmbienteNucleo::AmbienteNucleo(const QDateTime &agora)
{
    reiniciaRegistros();
    caminhoSettings(arquivo(QStringLiteral("settings")));
    qputenv("PRAXO_HOME", m_dir.path().toUtf8());
    qputenv("PRAXO_PDF_DIR", arquivo(QStringLiteral("pdf")).toUtf8());
    QDir().mkpath(arquivo(QStringLiteral("pdf")));
    setShellSeam(shell);
    setFinalizacaoSimulada(true);
    setEspacoEmDiscoSimulado(-1);
    setRelogio(agora);
}

AmbienteNucleo::~AmbienteNucleo()
{
    fechaBases();
    Inicializacao::liberaInstanciaUnica();
    reiniciaRegistros();
    setEspacoEmDiscoSimulado(-1);
    caminhoSettings(m_settingsOriginal);
}

QString AmbienteNucleo::arquivo(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

void AmbienteNucleo::criaBases()
{
    esquema::criaArquivo(esquema::Base::Banco, arquivo(QStringLiteral("BDPRAXO.MDB")));
    esquema::criaArquivo(esquema::Base::Principal, arquivo(QStringLiteral("bdprincipal.mdb")));
    Inicializacao::GravaBancoBin(arquivo(QStringLiteral("BDPRAXO.MDB")));
}

void AmbienteNucleo::abreBases()
{
    criaBases();
    sessao().defineCaminhoBanco(arquivo(QStringLiteral("BDPRAXO.MDB")));
    db::abre(db::kPrincipal, arquivo(QStringLiteral("bdprincipal.mdb")));
    db::abre(db::kBanco, sessao().caminhoBanco());
}

void AmbienteNucleo::copiaEntregue(const QString &nome)
{
    const QString bin = qEnvironmentVariable("PRAXO_TEST_BIN");
    if (bin.isEmpty())
        qFatal("PRAXO_TEST_BIN names no program folder (run the tests through ctest)");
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
    db::fecha(db::kBanco);
    db::fecha(db::kPrincipal);
}

} // namespace praxo::teste
