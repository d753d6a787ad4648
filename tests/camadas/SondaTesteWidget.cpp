// A core test that reaches for a widget: its build must fail, as the core
// part of the test support offers no widget header.
#include "support/AmbienteNucleo.h"

#include <QPushButton>
#include <QTest>

class TstSondaWidget : public QObject {
    Q_OBJECT
private slots:
    void botao() { QPushButton b; }
};

QTEST_GUILESS_MAIN(TstSondaWidget)
#include "SondaTesteWidget.moc"
