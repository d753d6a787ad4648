#pragma once
// For the tests that go through every window of the program: a session in which
// every menu entry is enabled, the windows open now, and a walk that opens each
// window of the main menus.
#include "app/mdiPraxoCliente.h"
#include "esquema/AtualizaBase.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Menus.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>

namespace praxo::teste {

// A working cedente that is the centralizer, with parameters, chosen by an
// administrator: every menu entry is enabled. Its number.
inline SeqCedente CedenteCompleto()
{
    if (!esquema::AtualizaBase().foiFeito())
        qFatal("schema upgrade failed");
    CedenteTeste c;
    c.centralizador = true;
    const SeqCedente seq = insereCedente(c);
    insereParametros(seq, QStringLiteral("100000000000000"), true);
    sistema::sessao().entra(QStringLiteral("ADMIN"), true);
    if (!sistema::sessao().cedente().carrega(seq))
        qFatal("no working cedente");
    return seq;
}

// The windows open now: the children of the MDI area and the windows of their
// own (menus aside).
inline QList<QWidget *> JanelasAbertas(const app::mdiPraxoCliente &principal)
{
    QList<QWidget *> janelas;
    for (QMdiSubWindow *sub : principal.areaMdi()->subWindowList())
        if (sub->widget())
            janelas << sub->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &principal && w->isVisible() && !janelas.contains(w) && !qobject_cast<QMenu *>(w))
            janelas << w;
    return janelas;
}

// Hands each window open now whose name is not in `vistas` to `examina`, once,
// and adds its name.
inline void ExaminaNovas(const app::mdiPraxoCliente &principal, QStringList &vistas,
                         const std::function<void(QWidget *)> &examina)
{
    for (QWidget *j : JanelasAbertas(principal)) {
        if (vistas.contains(j->objectName()))
            continue;
        vistas << j->objectName();
        examina(j);
    }
}

// Triggers each enabled entry of the main menus that opens a window of the
// program (not the exit, the help page, the transmission program, the printer
// set-up nor the cascade), giving the access code of the day where it is asked.
// Each window met for the first time goes once to `examina`: a modal dialog
// while it is open (it is then closed, Rejected), the others once their entry
// has run. The names of the windows met go to `vistas`.
inline void PercorreMenus(Ambiente &amb, app::mdiPraxoCliente &principal, QStringList &vistas,
                          const std::function<void(QWidget *)> &examina)
{
    const QStringList semJanela{QStringLiteral("mnuSair"), QStringLiteral("mnuAjudasISTEMA"),
                                QStringLiteral("mnuTransmissao"), QStringLiteral("mnuPrinter"),
                                QStringLiteral("mnuJanela")};
    const QString codigo = QString::number(sistema::CodigoAcessoDoDia(QDate(2026, 12, 12)));
    for (QAction *a : FolhasDoMenu(principal.menuBar())) {
        if (!a->isEnabled() || semJanela.contains(a->objectName()))
            continue;
        amb.msg->entradas.enqueue(codigo); // the access code of the day, where it is asked
        amb.modais->respostas.enqueue([&](QDialog &d) {
            if (!vistas.contains(d.objectName())) {
                vistas << d.objectName();
                examina(&d);
            }
            return int(QDialog::Rejected);
        });
        a->trigger();
        amb.msg->entradas.clear();
        amb.modais->respostas.clear();
        ExaminaNovas(principal, vistas, examina);
    }
}

} // namespace praxo::teste
