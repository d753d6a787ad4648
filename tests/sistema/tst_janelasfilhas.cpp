// Child windows of the main window keep the frame they ask for.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "retorno/ui/frmExtrato.h"
#include "sacados/ui/frmCadGrupo.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// A child without window flags of its own: the area's usual, sizable frame.
class JanelaLivre : public QWidget {
    Q_OBJECT
public:
    // A definite preferred size for a window with no frame flags of its own, so the area has a
    // known starting frame to compare against after the drag.
    QSize sizeHint() const override { return {200, 120}; }
};

namespace {
// Null when the widget is not directly inside a QMdiSubWindow; the test's QVERIFY(sub) turns that
// into a failure.
QMdiSubWindow *molduraDe(QWidget *janela) { return qobject_cast<QMdiSubWindow *>(janela->parentWidget()); }

// Drags the bottom-right corner of the frame 60 pixels right and down.
void arrastaCanto(QMdiSubWindow *sub)
{
    // Each event goes straight to the frame through sendEvent, synchronously, so the resize has
    // happened when arrastaCanto returns; the event's button is always LeftButton, while `botoes`
    // says which buttons are held: none on the first move and on the release.
    const auto evento = [sub](QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, p, sub->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(sub, &e);
    };
    // Two pixels in from the bottom and right edges, inside the frame's corner grip.
    const QPoint canto(sub->width() - 2, sub->height() - 2);
    evento(QEvent::MouseMove, canto, Qt::NoButton); // the pointer over the corner first
    evento(QEvent::MouseButtonPress, canto, Qt::LeftButton);
    evento(QEvent::MouseMove, canto + QPoint(30, 30), Qt::LeftButton);
    evento(QEvent::MouseMove, canto + QPoint(60, 60), Qt::LeftButton);
    // The release lands 60 pixels right and down of the press, so a sizable frame ends exactly 60
    // x 60 larger.
    evento(QEvent::MouseButtonRelease, canto + QPoint(60, 60), Qt::NoButton);
}

template <typename T>
QWidget *abre()
{
    // Hands back the window as a plain QWidget so the three branches of the conditional in
    // moldura() share one type.
    return Filha<T>();
}
} // namespace

class TstJanelasFilhas : public QObject {
    Q_OBJECT
private slots:
    // `janela` picks the window to open (0, 1 or 2); `fixa` says whether its frame must refuse to
    // be resized.
    void moldura_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<bool>("fixa");
        QTest::newRow("dialogo fixo") << 0 << true; // frmCadGrupo: a fixed dialog
        QTest::newRow("janela fixa") << 1 << true;  // frmExtrato: a window with a fixed single border
        QTest::newRow("sem moldura propria") << 2 << false;
    }
    void moldura()
    {
        QFETCH(int, janela);
        QFETCH(bool, fixa);
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.resize(1200, 900);
        principal.show();
        QWidget *w = janela == 0   ? abre<sacados::ui::frmCadGrupo>()
                     : janela == 1 ? abre<retorno::ui::frmExtrato>()
                                   : abre<JanelaLivre>();
        QMdiSubWindow *sub = molduraDe(w);
        QVERIFY(sub);
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        const Qt::WindowFlags f = sub->windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        // A fixed frame keeps only its close button and carries MSWindowsFixedSizeDialogHint; a
        // sizable one has minimize and maximize and lacks that hint.
        QCOMPARE(bool(f & Qt::WindowMinimizeButtonHint), !fixa);
        QCOMPARE(bool(f & Qt::WindowMaximizeButtonHint), !fixa);
        QCOMPARE(bool(f & Qt::MSWindowsFixedSizeDialogHint), fixa);

        const QSize antes = sub->size();
        arrastaCanto(sub);
        // The same drag must leave a fixed frame untouched and grow a sizable one by 60 x 60.
        if (fixa)
            QCOMPARE(sub->size(), antes);
        else
            QCOMPARE(sub->size(), antes + QSize(60, 60));
    }
};

QTEST_MAIN(TstJanelasFilhas)
#include "tst_janelasfilhas.moc"
