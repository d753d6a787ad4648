/*
 * Sets the Brazilian Portuguese locale and the organization, application and display names, then
 * opens the login window centred on its screen and runs the Qt event loop until the program ends.
 */
#include "shell/Aplicacao.h"

#include "shell/frmAcesso.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

namespace praxo {

void PreparaAplicacao()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication::setOrganizationName(QStringLiteral("Cobrança TALVO"));
    QCoreApplication::setApplicationName(QStringLiteral("Cobrança TALVO"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cobrança TALVO"));
}

int ExecutaPrograma()
{
    // The window deletes itself when closed, so nothing else owns or frees it.
    auto *acesso = new frmAcesso;
    acesso->setAttribute(Qt::WA_DeleteOnClose);
    acesso->carrega();
    acesso->show();
    // Centring uses the screen's available geometry; a window with no screen keeps its place.
    if (QScreen *tela = acesso->screen())
        acesso->move(tela->availableGeometry().center() - acesso->rect().center());
    return QApplication::exec();
}

} // namespace praxo
