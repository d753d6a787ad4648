#pragma once
// Typing as the clerk types: each key goes to the widget that has the focus at
// that moment, the keys follow one another whatever the program shows meanwhile,
// and a message box takes the keyboard as the real one does.
//
//     Escriturario e(*amb.msg);
//     campo->setFocus();
//     e.digita(QStringLiteral("5.000,00"));
//     QCOMPARE(campo->text(), QStringLiteral("5.000,00"));
//     QCOMPARE(AvisoDeTecla(), QString()); // no refusal shown
#include "comum/ui/FiltroTeclas.h"
#include "support/Dubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

namespace praxo::teste {

// The notice of a refused key while it shows under its box ("" when none shows).
inline QString AvisoDeTecla()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("avisoTecla") && w->isVisible())
            if (auto *rotulo = qobject_cast<QLabel *>(w))
                return rotulo->text();
    return {};
}

// A key that types no character (Tab, an arrow) or Space, pressed and released in
// the widget that has the focus at that moment. Shift+Tab as the desktop sends it:
// TeclaNoFoco(Qt::Key_Backtab, Qt::ShiftModifier). `repetida`: one of the presses
// the desktop repeats while the key is held down, marked as a repetition.
inline void TeclaNoFoco(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier, bool repetida = false)
{
    QWidget *foco = QApplication::focusWidget();
    QVERIFY2(foco, "no widget has the focus");
    if (!repetida) {
        QTest::keyClick(foco, tecla, modificadores);
        return;
    }
    const QString texto = tecla == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent aperta(QEvent::KeyPress, tecla, modificadores, texto, true);
    QApplication::sendEvent(foco, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto, true);
    QApplication::sendEvent(foco, &solta);
}

class Escriturario {
public:
    // While it lives, every message box of `msg` also opens a real box that becomes
    // the active window with the focus, as a message box does: the keys typed while
    // it shows reach it, not the window behind; a blank typed on its button closes
    // it and the window that was active gets the keyboard back.
    explicit Escriturario(MsgBoxRoteiro &msg) : m_msg(msg)
    {
        m_msg.aoMostrar = [this] { abreCaixa(); };
    }
    // The clerk leaves the keyboard: no window stays active, so the fixture's windows
    // are deleted as windows without the focus (the program closes them first).
    ~Escriturario()
    {
        m_msg.aoMostrar = nullptr;
        for (const QPointer<QMessageBox> &c : std::as_const(m_caixas))
            delete c.data();
        QApplication::setActiveWindow(nullptr);
    }
    Escriturario(const Escriturario &) = delete;
    Escriturario &operator=(const Escriturario &) = delete;

    // Types `texto` key by key, each key into the focused widget; "\r" is Enter.
    void digita(const QString &texto)
    {
        for (QChar c : texto) {
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco, "no widget has the focus");
            if (c == u'\r')
                QTest::keyClick(foco, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, foco, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }

private:
    void abreCaixa()
    {
        QPointer<QWidget> anterior = QApplication::activeWindow();
        auto *caixa = new QMessageBox(QMessageBox::Information, QStringLiteral("Cobrança TALVO"), m_msg.ultimo());
        QObject::connect(caixa, &QDialog::finished, [anterior] {
            if (anterior)
                QApplication::setActiveWindow(anterior);
        });
        caixa->show();
        QApplication::setActiveWindow(caixa);
        if (QAbstractButton *ok = caixa->button(QMessageBox::Ok))
            ok->setFocus();
        m_caixas << caixa;
    }

    MsgBoxRoteiro &m_msg;
    QList<QPointer<QMessageBox>> m_caixas;
};

} // namespace praxo::teste
