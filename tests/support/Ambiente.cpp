#include "support/Ambiente.h"

#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"

#include <QApplication>
#include <QPointer>

namespace praxo::teste {

namespace {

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

// Every registry of the window layer back to its start: message boxes, file
// dialogs, main window, MDI area, modal handler, printer, key filter and its notice.
void reiniciaRegistros()
{
    setMsgBoxSeam(nullptr);
    setFileDialogSeam(nullptr);
    setPrintSeam(nullptr);
    DefineTratadorModal({});
    JanelaPrincipal::define(nullptr);
    DefineAreaMdi(nullptr);
    NovaTecla();
    EscondeAvisoDeTecla();
}

} // namespace

Ambiente::Ambiente(const QDateTime &agora) : AmbienteNucleo(agora)
{
    reiniciaRegistros();
    setMsgBoxSeam(msg);
    setFileDialogSeam(arquivos);
    DefineTratadorModal([m = modais](QDialog &d) { return m->trata(d); });
}

// The windows go before the databases close (the core's destructor, after this one).
Ambiente::~Ambiente()
{
    fechaJanelas();
    reiniciaRegistros();
}

} // namespace praxo::teste
