#include "support/Ambiente.h"

#include "cedentes/CedenteTrabalho.h"
#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "shared/Gravacao.h"
#include "shell/Esquema.h"
#include "shell/Inicializacao.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/ui/Impressao.h"
#include "shared/ui/Modal.h"
#include "shell/Acesso.h"
#include "shell/Sessao.h"
#include "shared/ui/Janelas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

namespace praxo::teste {

namespace {

// The user's settings of a test live in its folder; Qt's own place comes back at the end.
void caminhoSettings(const QString &pasta)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
}

// Every window of the program still open (a test's own windows on its stack are
// gone by now): deleted, children with their parents.
void fechaJanelas()
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("praxo::")))
            janelas << w;
    for (const QPointer<QWidget> &w : janelas)
        if (w)
            delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every registry of the program back to its start: seams, main window, MDI area,
// modal handler, printer, clock, date format, application state.
void reiniciaRegistros()
{
    setMsgBoxSeam(nullptr);
    setFileDialogSeam(nullptr);
    setShellSeam(nullptr);
    setPrintSeam(nullptr);
    DefineTratadorModal({});
    JanelaPrincipal::define(nullptr);
    DefineAreaMdi(nullptr);
    DefineFormatoDataPrograma(QString());
    setRelogio({});
    NovaTecla();
    sessao().limpa();
}

} // namespace

Ambiente::Ambiente(const QDateTime &agora)
{
    reiniciaRegistros();
    caminhoSettings(arquivo(QStringLiteral("settings")));
    qputenv("PRAXO_HOME", m_dir.path().toUtf8());
    qputenv("PRAXO_PDF_DIR", arquivo(QStringLiteral("pdf")).toUtf8());
    QDir().mkpath(arquivo(QStringLiteral("pdf")));
    setMsgBoxSeam(msg);
    setFileDialogSeam(arquivos);
    setShellSeam(shell);
    DefineTratadorModal([m = modais](QDialog &d) { return m->trata(d); });
    setFinalizacaoSimulada(true);
    setEspacoEmDiscoSimulado(-1);
    setRelogio(agora);
    NovaTecla();
    sessao().limpa();
}

Ambiente::~Ambiente()
{
    fechaJanelas();
    fechaBases();
    Inicializacao::liberaInstanciaUnica();
    reiniciaRegistros();
    setEspacoEmDiscoSimulado(-1);
    caminhoSettings(m_settingsOriginal);
}

QString Ambiente::arquivo(const QString &nome) const { return QDir(m_dir.path()).filePath(nome); }

void Ambiente::criaBases()
{
    esquema::criaArquivo(esquema::Base::Banco, arquivo(QStringLiteral("BDPRAXO.MDB")));
    esquema::criaArquivo(esquema::Base::Principal, arquivo(QStringLiteral("bdprincipal.mdb")));
    Inicializacao::GravaBancoBin(arquivo(QStringLiteral("BDPRAXO.MDB")));
}

void Ambiente::abreBases()
{
    criaBases();
    sessao().defineCaminhoBanco(arquivo(QStringLiteral("BDPRAXO.MDB")));
    db::abre(db::kPrincipal, arquivo(QStringLiteral("bdprincipal.mdb")));
    db::abre(db::kBanco, sessao().caminhoBanco());
}

void Ambiente::copiaEntregue(const QString &nome)
{
    const QString bin = qEnvironmentVariable("PRAXO_TEST_BIN");
    if (bin.isEmpty())
        qFatal("PRAXO_TEST_BIN names no program folder (run the tests through ctest)");
    QFile::remove(arquivo(nome));
    if (!QFile::copy(QDir(bin).filePath(nome), arquivo(nome)))
        qFatal("%s is not in the built program folder %s", qPrintable(nome), qPrintable(bin));
}

void Ambiente::fechaBases()
{
    db::fecha(db::kBanco);
    db::fecha(db::kPrincipal);
}

} // namespace praxo::teste
