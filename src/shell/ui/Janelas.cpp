/*
 * Keeps the current main window and MDI area in function-local statics and places child windows
 * relative to them. The area is held through a QPointer, so it reads as null once the area is
 * destroyed. The main-window pointer stays as set until define changes it. Each lookup and show
 * helper works inside the MDI area when one is set, and falls back to top-level windows otherwise.
 */
#include "shell/ui/Janelas.h"

#include "shared/ui/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace praxo {

namespace {
QPointer<QMdiArea> &area()
{
    static QPointer<QMdiArea> a;
    return a;
}

JanelaPrincipal *&principalAtual()
{
    static JanelaPrincipal *p = nullptr;
    return p;
}

} // namespace

JanelaPrincipal *JanelaPrincipal::atual() { return principalAtual(); }
void JanelaPrincipal::define(JanelaPrincipal *janela) { principalAtual() = janela; }
QWidget *WidgetPrincipal() { return principalAtual() ? principalAtual()->widget() : nullptr; }
QString PainelCedente() { return principalAtual() ? principalAtual()->painel(1) : QString(); }

void CentraNaJanelaPrincipal(QWidget *janela)
{
    QRect base;
    if (QWidget *principal = WidgetPrincipal())
        base = principal->frameGeometry();
    else if (QScreen *tela = QGuiApplication::primaryScreen())
        base = tela->availableGeometry();
    else
        return;
    const QSize s = janela->frameGeometry().size();
    // The window is centred on the base, then shifted left by 100 and up by 350 twips, converted
    // to pixels for that widget.
    janela->move(base.x() + (base.width() - s.width()) / 2 - TwipsX(janela, 100),
                 base.y() + (base.height() - s.height()) / 2 - TwipsY(janela, 350));
}

QMdiArea *AreaMdi() { return area(); }
void DefineAreaMdi(QMdiArea *a) { area() = a; }

void MostraNovaFilha(QWidget *janela)
{
    if (QMdiArea *mdi = AreaMdi()) {
        // The child keeps its own frame: a fixed window gets neither minimise nor
        // maximise button and cannot be resized; one without flags of its own gets
        // the area's usual frame.
        const Qt::WindowFlags proprias = janela->windowFlags() & ~Qt::WindowType_Mask;
        QMdiSubWindow *sub = mdi->addSubWindow(janela, proprias ? janela->windowFlags() : Qt::WindowFlags());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A child that closes itself takes its frame with it.
        QObject::connect(janela, &QObject::destroyed, sub, &QObject::deleteLater);
        sub->adjustSize();
        const QSize s = sub->size();
        const QPoint centro = mdi->viewport()->rect().center();
        QPoint pos(centro.x() - s.width() / 2 - TwipsX(mdi, 100), centro.y() - s.height() / 2 - TwipsY(mdi, 350));
        // The position is clamped at 0 so that a child larger than the viewport keeps its top-left
        // corner visible.
        sub->move(QPoint(qMax(0, pos.x()), qMax(0, pos.y())));
        sub->show();
        janela->show();
        mdi->setActiveSubWindow(sub);
    } else {
        janela->show();
    }
}

QWidget *JanelaAberta(const QString &nome)
{
    if (QMdiArea *mdi = AreaMdi()) {
        // With an MDI area only its subwindows are searched, so a top-level window with that name
        // is not found.
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == nome)
                return sub->widget();
        return nullptr;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == nome)
            return w;
    return nullptr;
}

void AtivaFilha(QWidget *janela)
{
    if (QMdiArea *mdi = AreaMdi()) {
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (sub->widget() == janela) {
                sub->showNormal();
                mdi->setActiveSubWindow(sub);
                return;
            }
    }
    // A window that is not in the area, or any window when there is no area, is shown, raised and
    // activated as a top-level window.
    janela->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace praxo
