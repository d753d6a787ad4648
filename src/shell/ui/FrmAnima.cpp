/*
 * A small fixed-size tool window, parented to the main window widget and deleted on close. It
 * shows a busy animation or an indeterminate bar above a red status label. janela reuses an open
 * instance or creates one and loads the animation chosen by Animacao; descarrega hides and deletes
 * whichever instance is open. permiteCancelar makes the window application-modal with a Cancelar
 * button. The width grows to fit the label on show and on each layout request, and the window
 * keeps its centre.
 */
#include "shell/ui/FrmAnima.h"

#include "shared/ui/CaixasErro.h"
#include "shared/Sistema.h"
#include "shared/ui/Janelas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

FrmAnima::FrmAnima() : QWidget(WidgetPrincipal(), Qt::Tool | Qt::MSWindowsFixedSizeDialogHint
                                                                  | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmAnima"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gerando"));

    Animation1 = new QLabel(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation1->setAlignment(Qt::AlignCenter);
    Animation1->setMinimumSize(129, 83);
    barraOcupado = new QProgressBar(this);
    barraOcupado->setObjectName(QStringLiteral("barraOcupado"));
    // A 0 to 0 range turns the bar into a busy indicator with no value; it is shown only when a
    // clip exists but cannot be played.
    barraOcupado->setRange(0, 0);
    barraOcupado->setTextVisible(false);
    barraOcupado->hide();
    Label1 = new QLabel(QStringLiteral("Aguarde... Gerando títulos"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    Label1->setFont(f);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(p);

    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->hide();
    // Cancelling only sets m_cancelado, disables the button and changes the label; nothing in this
    // file stops work because of it.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        cmdCancelar->setEnabled(false);
        Label1->setText(QStringLiteral("Cancelando..."));
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(Animation1, 1);
    l->addWidget(barraOcupado);
    l->addWidget(Label1);
    l->addWidget(cmdCancelar, 0, Qt::AlignHCenter);
    setFixedSize(133, 106); // 1995 x 1590 twips
}

void FrmAnima::permiteCancelar()
{
    setWindowModality(Qt::ApplicationModal);
    cmdCancelar->show();
    // The new height is the base 106 plus the button's hint plus 4 pixels; the width is kept.
    setFixedSize(width(), 106 + cmdCancelar->sizeHint().height() + 4);
}

void FrmAnima::ajustaLargura()
{
    const QMargins margens = layout()->contentsMargins();
    // The needed width is the label's hint plus the margins, so a 150-pixel label with 2-pixel
    // margins needs 154.
    const int largura = Label1->sizeHint().width() + margens.left() + margens.right();
    if (largura <= width())
        return;
    const int antes = width();
    setFixedSize(largura, height());
    // Half the growth comes off x, so a window growing from 133 to 153 moves 10 pixels left and
    // keeps its centre.
    move(x() - (largura - antes) / 2, y()); // centred where the load step put it
}

bool FrmAnima::event(QEvent *evento)
{
    // A new text in Label1 asks the window for a new layout.
    if (evento->type() == QEvent::LayoutRequest)
        ajustaLargura();
    return QWidget::event(evento);
}

void FrmAnima::showEvent(QShowEvent *evento)
{
    ajustaLargura();
    QWidget::showEvent(evento);
}

FrmAnima *FrmAnima::janela(Animacao tipo)
{
    // An open window is returned as it is, without reloading; a new one is centred and loaded
    // before it is returned.
    if (FrmAnima *aberta = FilhaAberta<FrmAnima>())
        return aberta;
    FrmAnima *nova = Unica<FrmAnima>();
    nova->carrega(tipo);
    return nova;
}

FrmAnima *FrmAnima::aberta() { return FilhaAberta<FrmAnima>(); }

void FrmAnima::descarrega()
{
    if (FrmAnima *j = aberta()) {
        j->hide();
        // The window is deleted at once rather than closed, so WA_DeleteOnClose plays no part
        // here.
        delete j;
    }
}

void FrmAnima::carrega(Animacao tipo)
{
    CentraNaJanelaPrincipal(this);
    switch (tipo) {
    case Animacao::Impressao:
        Label1->setText(QStringLiteral("Imprimindo"));
        Label1->repaint();
        // Events are processed only when the clip opened, so the new label and the animation get
        // drawn.
        if (abreClip(CaminhoPrograma(QStringLiteral("printer.dll"))))
            QCoreApplication::processEvents();
        break;
    case Animacao::GeracaoTitulos:
        // A clip that cannot be opened stops the load here: the label keeps its design text.
        if (!abreClip(CaminhoPrograma(QStringLiteral("bloq.dll"))))
            break;
        Label1->setText(QStringLiteral("Gerando Títulos"));
        Label1->repaint();
        break;
    case Animacao::Nenhuma:
        break;
    }
}

bool FrmAnima::abreClip(const QString &arquivo)
{
    // A missing file is reported and returns false, and the caller keeps its current text.
    if (!QFileInfo(arquivo).isFile()) {
        // The window still shows, without animation.
        TrataErro(erros::ArquivoNaoEncontrado, QString());
        return false;
    }
    m_filme = new QMovie(arquivo, QByteArray(), this);
    if (m_filme->isValid()) {
        Animation1->setMovie(m_filme);
        m_filme->start();
    } else {
        delete m_filme;
        m_filme = nullptr;
        Animation1->hide();
        barraOcupado->show();
    }
    // m_animando is set in the bar fallback too, so an existing but unplayable file still counts
    // as opened.
    m_animando = true;
    return true;
}

} // namespace praxo
