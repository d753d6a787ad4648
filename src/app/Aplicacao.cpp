#include "app/Aplicacao.h"

#include "comum/ui/AvisoDeEspera.h"
#include "comum/ui/DialogosPadrao.h"
#include "comum/ui/FiltroTeclas.h"

#include "app/frmAcesso.h"
#include "comum/ui/Janelas.h"
#include "sistema/Acesso.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace praxo::app {

void PreparaAplicacao()
{
    InstalaDialogosPadrao();
    InstalaHabitosDoEscriturario();
    InstalaAvisoDeEspera();
    DefineIconePrograma();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The program's own date format, whatever the system's regional settings.
    sistema::DefineFormatoDataPrograma(QStringLiteral("dd/MM/yyyy"));
    QCoreApplication::setOrganizationName(QStringLiteral("Cobrança TALVO"));
    QCoreApplication::setApplicationName(QStringLiteral("Cobrança TALVO"));
    // Qt's own dialogs (files, printing, buttons) in Portuguese.
    auto *traducao = new QTranslator(qApp);
    if (traducao->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
}

// The login window comes first; a successful login shows the main window
// (maximized) and closes the login window.
int ExecutaPrograma()
{
    auto *acesso = new frmAcesso;
    acesso->setAttribute(Qt::WA_DeleteOnClose);
    if (!acesso->carrega()) {
        // The start-up ended the program before its event loop ran.
        delete acesso;
        return 0;
    }
    acesso->show();
    if (QScreen *tela = acesso->screen())
        acesso->move(tela->availableGeometry().center() - acesso->rect().center());
    return QApplication::exec();
}

} // namespace praxo::app
