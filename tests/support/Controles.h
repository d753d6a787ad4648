#pragma once
// A control of a window, by its object name; the test stops when the window
// has none of that name and type.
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

} // namespace praxo::teste
