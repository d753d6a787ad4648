/*
 * A single label window, kept in a function-static QPointer, shows the wait for another
 * workstation, and each call builds, updates or removes it. InstalaAvisoDeEspera hands this same
 * function to the activity log as its wait callback.
 */
#include "comum/ui/AvisoDeEspera.h"

#include "comum/Icone.h"
#include "dados/Atividade.h"
#include "sistema/Inicializacao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace praxo::inline comum::inline ui {

void AvisaEsperaDeOutraEstacao(const QString &arquivo)
{
    // Being a QPointer, it reads null once deleted, and the next wait builds a new label.
    static QPointer<QLabel> aviso;
    if (arquivo.isEmpty()) {
        delete aviso;
        return;
    }
    if (!aviso) {
        aviso = new QLabel;
        aviso->setObjectName(QStringLiteral("lblAguardandoOutraEstacao"));
        aviso->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        aviso->setWindowTitle(kTituloAplicacao);
        aviso->setMargin(16);
    }
    // A screen reader hears the whole text, the file included.
    const QString texto = sistema::MsgAguardandoOutraEstacao(arquivo);
    // The text and size are set only when the text changes, not at every pause.
    if (aviso->text() != texto) {
        aviso->setText(texto);
        aviso->setAccessibleName(texto);
        aviso->adjustSize();
    }
    if (!aviso->isVisible())
        aviso->show();
    // User input stays queued, so only drawing and other events run during the wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstalaAvisoDeEspera() { dados::DefineAvisoDeEsperaAtividade(AvisaEsperaDeOutraEstacao); }

} // namespace praxo::inline comum::inline ui
