/*
 * Builds the modal alert: the constructor fills the icon, the text and the optional tick box, and
 * OK records the answer before accepting. showEvent then fixes the size and centres the window on
 * its screen.
 */
#include "comum/ui/frmAlerta.h"

#include "comum/ui/MsgBox.h"
#include "ui_frmAlerta.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace praxo::inline comum::inline ui {

frmAlerta::frmAlerta(const QString &mensagem, Escolha escolha, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmAlerta>())
{
    m_ui->setupUi(this);
    setWindowTitle(kTituloAplicacao);
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    m_ui->lblMensagem->setText(mensagem);
    m_ui->chkMensagem->setVisible(escolha == Escolha::Oferece);
    connect(m_ui->cmdOk, &QPushButton::clicked, this, [this] {
        // isVisibleTo keeps a tick in a box hidden by Escolha::Sem from counting. The title-bar
        // close skips this lambda, leaving m_naoExibir false.
        m_naoExibir = m_ui->chkMensagem->isVisibleTo(this) && m_ui->chkMensagem->isChecked();
        accept();
    });
}

frmAlerta::~frmAlerta() = default;

QString frmAlerta::mensagem() const { return m_ui->lblMensagem->text(); }

void frmAlerta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The size is fixed after the base show, so sizeHint reflects the laid-out text. A long
    // message grows the window past 329 x 146, never below it.
    setFixedSize(sizeHint().expandedTo(QSize(329, 146))); // 4935 x 2190 twips
    if (QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    unsetCursor();
}

} // namespace praxo::inline comum::inline ui
