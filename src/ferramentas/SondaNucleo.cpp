// A file built the way the core library is, to show that the core cannot call
// a widget: without PRAXO_SONDA_WIDGET it links; with it, the link fails on
// the message box, which no library of the core provides.
#include <QString>

#ifdef PRAXO_SONDA_WIDGET
#include <QtWidgets/QMessageBox>
#endif

QString SondaNucleo(const QString &texto)
{
#ifdef PRAXO_SONDA_WIDGET
    QMessageBox::information(nullptr, texto, texto);
#endif
    return texto.trimmed();
}
