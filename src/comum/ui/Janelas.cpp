#include "comum/ui/Janelas.h"

#include "comum/ui/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

// The resources of a static library are registered by name, outside any namespace.
static void registraIcone() { Q_INIT_RESOURCE(Icone); }

namespace praxo::inline comum::inline ui {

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

// The child that was in front when a child was shown or brought to the front (the
// window that asked for a lookup, opened a report or another window): when the child
// closes while in front, that window comes back to the front, not the one the area
// would pick by its own order.
class VoltaAQuemAbriu final : public QObject {
public:
    explicit VoltaAQuemAbriu(QMdiSubWindow *sub) : QObject(sub), m_sub(sub), m_janela(sub->widget())
    {
        setObjectName(kNome);
        if (m_janela)
            m_janela->installEventFilter(this);
    }

    static VoltaAQuemAbriu *de(QMdiSubWindow *sub)
    {
        return static_cast<VoltaAQuemAbriu *>(sub->findChild<QObject *>(kNome, Qt::FindDirectChildrenOnly));
    }
    void abertaPor(QMdiSubWindow *quem)
    {
        if (quem != m_sub)
            m_quem = quem;
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        QMdiArea *mdi = m_sub->mdiArea();
        if (alvo == m_janela && evento->type() == QEvent::Close && m_quem && mdi && mdi->activeSubWindow() == m_sub) {
            // Once the close is done (a window may refuse it) and the area has done
            // with the closed child.
            QMetaObject::invokeMethod(
                mdi,
                [mdi, quem = m_quem, janela = m_janela] {
                    if (quem && quem->isVisible() && (!janela || !janela->isVisible()))
                        mdi->setActiveSubWindow(quem);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr QLatin1StringView kNome{"praxo_voltaAQuemAbriu"};

    QMdiSubWindow *m_sub;
    QPointer<QWidget> m_janela;
    QPointer<QMdiSubWindow> m_quem;
};

} // namespace

QIcon IconePrograma()
{
    static const bool registrado = (registraIcone(), true);
    Q_UNUSED(registrado);
    return QIcon(QStringLiteral(":/praxo/icones/PRAXOCli.svg"));
}

void DefineIconePrograma() { QApplication::setWindowIcon(IconePrograma()); }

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
    janela->move(base.x() + (base.width() - s.width()) / 2 - TwipsX(janela, 100),
                 base.y() + (base.height() - s.height()) / 2 - TwipsY(janela, 350));
}

QMdiArea *AreaMdi() { return area(); }
void DefineAreaMdi(QMdiArea *a) { area() = a; }

void MostraNovaFilha(QWidget *janela)
{
    if (JanelaPrincipal *principal = principalAtual())
        principal->novaFilha(janela);
    if (QMdiArea *mdi = AreaMdi()) {
        // The child keeps its own frame: a fixed window gets neither minimise nor
        // maximise button and cannot be resized; one without flags of its own gets
        // the area's usual frame.
        QMdiSubWindow *quemAbriu = mdi->activeSubWindow();
        const Qt::WindowFlags proprias = janela->windowFlags() & ~Qt::WindowType_Mask;
        QMdiSubWindow *sub = mdi->addSubWindow(janela, proprias ? janela->windowFlags() : Qt::WindowFlags());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        (new VoltaAQuemAbriu(sub))->abertaPor(quemAbriu);
        // A child that closes itself takes its frame with it.
        QObject::connect(janela, &QObject::destroyed, sub, &QObject::deleteLater);
        sub->adjustSize();
        const QSize s = sub->size();
        const QPoint centro = mdi->viewport()->rect().center();
        QPoint pos(centro.x() - s.width() / 2 - TwipsX(mdi, 100), centro.y() - s.height() / 2 - TwipsY(mdi, 350));
        sub->move(QPoint(qMax(0, pos.x()), qMax(0, pos.y())));
        sub->show();
        janela->show();
        mdi->setActiveSubWindow(sub);
    } else {
        janela->show();
    }
}

void AjustaAoConteudo(QWidget *janela)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
    // The frames just shown or hidden have asked their layouts to be redone: done now,
    // before the size they give is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (janela->layout()) {
        janela->layout()->invalidate();
        janela->layout()->activate();
    }
    if (!sub) {
        janela->adjustSize();
        return;
    }
    sub->resize(sub->sizeHint());
    if (QMdiArea *area = sub->mdiArea()) {
        const QRect livre = area->viewport()->rect();
        QPoint pos = sub->pos();
        if (sub->geometry().bottom() > livre.bottom())
            pos.setY(std::max(0, livre.bottom() - sub->height() + 1));
        if (sub->geometry().right() > livre.right())
            pos.setX(std::max(0, livre.right() - sub->width() + 1));
        sub->move(pos);
    }
}

namespace {

int larguraDaMascara(const QLineEdit *caixa)
{
    // The mask as it shows empty, and with the widest digit in every place of it.
    QLineEdit prova;
    prova.setFont(caixa->font());
    prova.setInputMask(caixa->inputMask());
    const QString vazia = prova.displayText();
    const QFontMetrics fm(caixa->font());
    QChar larga = u'0';
    for (QChar d : QStringLiteral("0123456789"))
        if (fm.horizontalAdvance(d) > fm.horizontalAdvance(larga))
            larga = d;
    prova.setText(QString(vazia.size(), larga));
    const int texto = std::max(fm.horizontalAdvance(vazia), fm.horizontalAdvance(prova.displayText()));
    // What the box adds around its text, as QLineEdit measures its own size: two
    // pixels each side, the text margins, then the style's frame.
    const QMargins margens = caixa->textMargins() + caixa->contentsMargins();
    QStyleOptionFrame opcao;
    opcao.initFrom(caixa);
    opcao.lineWidth = caixa->hasFrame() ? caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, caixa) : 0;
    const QSize conteudo(texto + 4 + margens.left() + margens.right(), caixa->sizeHint().height());
    return caixa->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, caixa).width();
}

// Measures its box again when the box's font or style changes.
class MedeMascara final : public QObject {
public:
    explicit MedeMascara(QLineEdit *caixa) : QObject(caixa) { setObjectName(QStringLiteral("praxo_mede_mascara")); }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
            LarguraDaMascara(static_cast<QLineEdit *>(objeto));
        return false;
    }
};

} // namespace

void LarguraDaMascara(QLineEdit *caixa)
{
    if (caixa->inputMask().isEmpty())
        return;
    if (!caixa->findChild<MedeMascara *>(QString(), Qt::FindDirectChildrenOnly))
        caixa->installEventFilter(new MedeMascara(caixa));
    caixa->setMinimumWidth(larguraDaMascara(caixa));
}

void AtivaFilha(QWidget *janela)
{
    if (QMdiArea *mdi = AreaMdi()) {
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (sub->widget() == janela) {
                if (auto *volta = VoltaAQuemAbriu::de(sub))
                    volta->abertaPor(mdi->activeSubWindow());
                sub->showNormal();
                mdi->setActiveSubWindow(sub);
                return;
            }
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace praxo::inline comum::inline ui
