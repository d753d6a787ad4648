/*
 * AoAtivar makes a hidden QObject child of the window that watches the window's events and calls
 * the callback on each activation. A top-level window is taken at its own WindowActivate. A window
 * shown inside a QMdiSubWindow frame is followed through the frame's windowStateChanged signal
 * instead, and that connection is remade whenever the window's parent changes. Because the hook is
 * the window's child, it is deleted with it.
 */
#include "comum/ui/Ativacao.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace praxo::inline comum::inline ui {

namespace {

class GanchoAtivacao final : public QObject {
public:
    GanchoAtivacao(QWidget *janela, std::function<void()> f) : QObject(janela), m_janela(janela), m_f(std::move(f))
    {
        janela->installEventFilter(this);
        // The window may already sit in a frame when the hook is made, before any ParentChange
        // arrives.
        segueMoldura();
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo == m_janela) {
            if (evento->type() == QEvent::ParentChange)
                segueMoldura();
            else if (evento->type() == QEvent::WindowActivate && m_janela->isWindow())
                m_f();
        }
        return false;
    }

private:
    // A child of the main window lives in a frame (QMdiSubWindow): its activation
    // is the frame's, which the window itself is never told of.
    void segueMoldura()
    {
        auto *moldura = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget());
        // Same frame as before: the connection already made stays, so f is not connected twice.
        if (moldura == m_moldura)
            return;
        if (m_moldura)
            disconnect(m_moldura, nullptr, this, nullptr);
        m_moldura = moldura;
        if (moldura)
            connect(moldura, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates antes, Qt::WindowStates agora) {
                        // Only the change into the active state calls f; other state changes while
                        // active, such as maximising, do not.
                        if ((agora & Qt::WindowActive) && !(antes & Qt::WindowActive))
                            m_f();
                    });
    }

    QWidget *m_janela;
    QPointer<QMdiSubWindow> m_moldura;
    std::function<void()> m_f;
};

} // namespace

void AoAtivar(QWidget *janela, std::function<void()> f) { new GanchoAtivacao(janela, std::move(f)); }

} // namespace praxo::inline comum::inline ui
