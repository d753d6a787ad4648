#pragma once
// A control of a window, by its object name; the test stops when the window
// has none of that name and type. The notice that the program waits for
// another workstation, while it is on the screen, and a watch for it.
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <utility>

namespace praxo::teste {

template <typename T>
T *controle(QWidget *janela, const char *nome)
{
    T *c = janela->findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        qFatal("controle %s não encontrado", nome);
    return c;
}

// The notice that the program waits for another workstation to let a
// database go (comum/ui/AvisoDeEspera.h), while it is on the screen.
inline QLabel *janelaDeEspera()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *aviso = qobject_cast<QLabel *>(w);
            aviso && aviso->isVisible() && aviso->objectName() == QLatin1String("lblAguardandoOutraEstacao"))
            return aviso;
    return nullptr;
}

// Its text, while it is on the screen.
inline QString avisoDeEspera()
{
    const QLabel *aviso = janelaDeEspera();
    return aviso ? aviso->text() : QString();
}

// Looks at the screen from the event loop, while the test's next call runs
// (a wait lets the events run), until the notice that the program waits shows,
// for at most 1000 turns; then calls `aoVer` once with the notice (nullptr:
// never seen), where the test looks at what it needs or lets the other
// workstation go. `visto`: the notice's text as last seen, empty when not.
class VigiaAvisoDeEspera {
public:
    explicit VigiaAvisoDeEspera(std::function<void(QLabel *aviso)> aoVer = {}) : m_aoVer(std::move(aoVer)) { agenda(); }
    VigiaAvisoDeEspera(const VigiaAvisoDeEspera &) = delete;
    VigiaAvisoDeEspera &operator=(const VigiaAvisoDeEspera &) = delete;

    QString visto;

private:
    void agenda()
    {
        QMetaObject::invokeMethod(
            &m_contexto, [this] { olha(); }, Qt::QueuedConnection);
    }
    void olha()
    {
        QLabel *aviso = janelaDeEspera();
        visto = aviso ? aviso->text() : QString();
        if (!aviso && ++m_vezes < 1000) {
            agenda();
            return;
        }
        if (m_aoVer)
            m_aoVer(aviso);
    }

    QObject m_contexto;
    std::function<void(QLabel *)> m_aoVer;
    int m_vezes = 0;
};

} // namespace praxo::teste
