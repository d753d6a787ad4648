#pragma once
// The entries of a window's menus, for tests that go through all of them.
#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>

namespace praxo::teste {

// The entries of `menu` and of its submenus, in order; separators and the
// submenus themselves left out.
inline void FolhasDoMenu(const QMenu *menu, QList<QAction *> &acoes)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            FolhasDoMenu(a->menu(), acoes);
        else if (!a->isSeparator())
            acoes << a;
    }
}

// Every entry of a menu bar.
inline QList<QAction *> FolhasDoMenu(const QMenuBar *barra)
{
    QList<QAction *> acoes;
    for (QAction *a : barra->actions())
        if (a->menu())
            FolhasDoMenu(a->menu(), acoes);
    return acoes;
}

} // namespace praxo::teste
