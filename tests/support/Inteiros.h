#pragma once
// Whether a window shows its controls whole: each visible control lies inside the
// window and inside every frame that holds it, and a control with a text (label,
// button, option, frame title, masked box) is wide enough for that text.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QtGlobal>

namespace praxo::teste {

// The text of a caption as it is drawn: without the "&" of its mnemonic.
inline QString TextoDesenhado(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// The least width that shows the control's text whole (0 when it has none to show).
inline int LarguraDoTexto(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return 0;
        return l->minimumSizeHint().width();
    }
    if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w))
        return w->sizeHint().width();
    if (auto *b = qobject_cast<const QPushButton *>(w))
        return b->text().isEmpty() ? 0 : fm.horizontalAdvance(TextoDesenhado(b->text())) + 6;
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title().isEmpty() ? 0 : fm.horizontalAdvance(TextoDesenhado(g->title())) + 8;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        // A masked box (date, nosso número) shows its whole mask.
        if (e->inputMask().isEmpty())
            return 0;
        QStyleOptionFrame opcao;
        opcao.initFrom(e);
        opcao.rect = e->rect();
        const QRect campo = e->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, e);
        return fm.horizontalAdvance(e->displayText()) + 4 + (e->width() - campo.width());
    }
    return 0;
}

// The visible controls of `janela` that do not show whole, as "name: reason" (empty
// when every one does).
inline QStringList ControlesCortados(QWidget *janela)
{
    QStringList cortados;
    const auto nome = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) &&
            !qobject_cast<QGroupBox *>(w) && !w->inherits("QComboBox") && !w->inherits("QAbstractScrollArea"))
            continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QComboBox"))
            continue;
        // Inside each frame up to the window.
        for (QWidget *dentro = w; dentro != janela; dentro = dentro->parentWidget()) {
            QWidget *pai = dentro->parentWidget();
            const QRect r = QRect(w->mapTo(pai, QPoint(0, 0)), w->size());
            if (!pai->rect().contains(r)) {
                cortados << QStringLiteral("%1: fora de %2 (%3,%4 %5x%6 em %7x%8)")
                                .arg(nome(w), nome(pai))
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(pai->width())
                                .arg(pai->height());
                break;
            }
        }
        const int texto = LarguraDoTexto(w);
        if (texto > w->width())
            cortados << QStringLiteral("%1: %2 px para um texto de %3 px").arg(nome(w)).arg(w->width()).arg(texto);
    }
    return cortados;
}

// The faces the install script installs (scripts/instala-dependencias.sh: fonts-dejavu-core
// and fonts-liberation); a window shows whole in each, whichever the desktop gives.
inline const QStringList kFacesInstaladas{
    QStringLiteral("DejaVu Sans"),     QStringLiteral("DejaVu Serif"),           QStringLiteral("DejaVu Sans Mono"),
    QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Serif"),
    QStringLiteral("Liberation Mono")};

// While it lives, the application's font (that of every window made meanwhile)
// is `familia` at the size it had.
class ComFace {
public:
    explicit ComFace(const QString &familia) : m_antes(QApplication::font())
    {
        QFont fonte = m_antes;
        fonte.setFamily(familia);
        QApplication::setFont(fonte);
    }
    ~ComFace() { QApplication::setFont(m_antes); }
    ComFace(const ComFace &) = delete;
    ComFace &operator=(const ComFace &) = delete;
    // Whether the machine has the face (else the font system would stand another in).
    bool instalada() const { return QFontInfo(QApplication::font()).family() == QApplication::font().family(); }

private:
    QFont m_antes;
};

// Writes a picture of the window into the folder that PRAXO_TESTE_IMAGENS names
// (nothing when it is not set): a look at the window as the clerk sees it.
inline void GuardaImagem(QWidget *janela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("PRAXO_TESTE_IMAGENS");
    if (!pasta.isEmpty())
        janela->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

} // namespace praxo::teste
