/*
 * Builds the modal alert dialog: an information icon beside a word-wrapped message label, a "do
 * not show again" checkbox under it, and a centred default OK button. Pressing OK records whether
 * the checkbox was both visible and ticked, then accepts the dialog. Closing the dialog by its
 * title-bar box skips that handler, so the recorded answer stays false. Each time the dialog is
 * shown, it fixes its size to at least 329 by 146 pixels and recentres itself on its screen.
 */
#include "shell/ui/frmAlerta.h"

#include "shared/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace praxo {

frmAlerta::frmAlerta(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAlerta"));
    setModal(true);
    setWindowTitle(kTituloAplicacao);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumSize(257, 53);
    lblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkMensagem = new QCheckBox(QStringLiteral("Não exibir essa mensagem novamente."), this);
    chkMensagem->setObjectName(QStringLiteral("chkMensagem"));
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);

    auto *l = new QGridLayout(this);
    l->addWidget(Image1, 0, 0, Qt::AlignTop);
    l->addWidget(lblMensagem, 0, 1);
    l->addWidget(chkMensagem, 1, 1);
    l->addWidget(cmdOk, 2, 0, 1, 2, Qt::AlignHCenter);

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // isVisibleTo(this) makes a checkbox the caller hid count as unticked, even if its checked
        // state was set earlier.
        m_naoExibir = chkMensagem->isVisibleTo(this) && chkMensagem->isChecked();
        accept();
    });
}

void frmAlerta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // expandedTo keeps the larger value of each dimension: a hint of 300 x 180 becomes 329 x 180.
    // Doing this at show time lets a long message set by the caller grow the dialog before its
    // size is fixed.
    setFixedSize(sizeHint().expandedTo(QSize(329, 146))); // 4935 x 2190 twips
    if (QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        // Centres the dialog on the screen's full geometry. For a 1920 x 1080 screen at the origin
        // and a 329 x 146 dialog, integer division gives the position (795, 467).
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    unsetCursor();
}

} // namespace praxo
