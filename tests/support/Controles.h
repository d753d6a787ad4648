#pragma once
// A control of a window, by its object name; the test stops when the window
// has none of that name and type. The notice that the program waits for
// another workstation, while it is on the screen.
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <QtGlobal>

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

} // namespace praxo::teste
