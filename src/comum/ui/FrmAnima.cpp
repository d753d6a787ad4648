/*
 * Builds the progress window. The constructor sets up the form, makes the label bold and red,
 * wires "Cancelar" to the cancel mark, fixes the size and loads the clip of the kind asked.
 * carrega centres the window and opens the clip file through abreClip, which shows a busy bar
 * instead when QMovie cannot read the file. ajustaLargura runs on every layout request and on
 * show, and widens the window about its centre when the label's text outgrows it.
 */
#include "comum/ui/FrmAnima.h"
#include "ui_FrmAnima.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Janelas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace praxo::inline comum::inline ui {

FrmAnima::FrmAnima(Animacao tipo)
    : QWidget(WidgetPrincipal(),
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_ui(std::make_unique<Ui::FrmAnima>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    m_ui->Label1->setFont(f);
    QPalette p = m_ui->Label1->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    m_ui->Label1->setPalette(p);

    // The button only sets the cancel mark and disables itself; the running loop stops only when
    // it reads cancelado() between its steps.
    connect(m_ui->cmdCancelar, &QPushButton::clicked, this, [this] {
        m_cancelado = true;
        m_ui->cmdCancelar->setEnabled(false);
        m_ui->Label1->setText(QStringLiteral("Cancelando..."));
    });
    // The size is fixed before carrega, so the centring there uses this size.
    setFixedSize(133, 106); // 1995 x 1590 twips
    carrega(tipo);
}

FrmAnima::~FrmAnima() = default;

void FrmAnima::defineTexto(const QString &texto) { m_ui->Label1->setText(texto); }

QString FrmAnima::texto() const { return m_ui->Label1->text(); }

void FrmAnima::redesenhaTexto() { m_ui->Label1->repaint(); }

void FrmAnima::permiteCancelar()
{
    setWindowModality(Qt::ApplicationModal);
    m_ui->cmdCancelar->show();
    // Keeps the width; the height grows by the button's height plus 4 pixels.
    setFixedSize(width(), 106 + m_ui->cmdCancelar->sizeHint().height() + 4);
}

void FrmAnima::ajustaLargura()
{
    const QMargins margens = layout()->contentsMargins();
    const int largura = m_ui->Label1->sizeHint().width() + margens.left() + margens.right();
    if (largura <= width())
        return;
    const int antes = width();
    setFixedSize(largura, height());
    // Keeps the centre: a width of 133 grown to 153 moves the window 10 pixels left.
    move(x() - (largura - antes) / 2, y()); // centred where the load step put it
}

bool FrmAnima::event(QEvent *evento)
{
    // A new text asks the window for a new layout.
    if (evento->type() == QEvent::LayoutRequest)
        ajustaLargura();
    return QWidget::event(evento);
}

void FrmAnima::showEvent(QShowEvent *evento)
{
    ajustaLargura();
    QWidget::showEvent(evento);
}

void FrmAnima::descarrega()
{
    if (FrmAnima *j = FilhaAberta<FrmAnima>()) {
        j->hide();
        delete j;
    }
}

void FrmAnima::carrega(Animacao tipo)
{
    CentraNaJanelaPrincipal(this);
    switch (tipo) {
    case Animacao::Impressao:
        m_ui->Label1->setText(QStringLiteral("Imprimindo"));
        m_ui->Label1->repaint();
        // Runs the pending events so the started clip and the new label are drawn before the
        // caller's loop begins.
        if (abreClip(ArquivoEntregue(QStringLiteral("printer.dll"))))
            QCoreApplication::processEvents();
        break;
    case Animacao::GeracaoTitulos:
        // A clip that cannot be opened stops the load here: the label keeps its design text.
        if (!abreClip(ArquivoEntregue(QStringLiteral("bloq.dll"))))
            break;
        m_ui->Label1->setText(QStringLiteral("Gerando Títulos"));
        m_ui->Label1->repaint();
        break;
    case Animacao::Nenhuma: break;
    }
}

bool FrmAnima::abreClip(const QString &arquivo)
{
    if (!QFileInfo(arquivo).isFile()) {
        // The window still shows, without animation.
        ui::TrataErro(comum::ArquivoNaoEncontrado, QString());
        return false;
    }
    // Parented to the window, so the movie is deleted with it.
    m_filme = new QMovie(arquivo, QByteArray(), this);
    if (m_filme->isValid()) {
        m_ui->Animation1->setMovie(m_filme);
        m_filme->start();
    } else {
        delete m_filme;
        m_filme = nullptr;
        m_ui->Animation1->hide();
        m_ui->barraOcupado->show();
    }
    // Set in both the clip case and the busy-bar case, so animando() is true for either.
    m_animando = true;
    return true;
}

} // namespace praxo::inline comum::inline ui
