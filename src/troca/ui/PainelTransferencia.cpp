/*
 * Runs the progress panel of a transfer window and a few helpers that wire its fields. inicia()
 * disables the window's other widgets, shows the animation and installs an application-wide event
 * filter that drops input and close requests not aimed at Cancelar or the active modal dialog;
 * encerra() undoes these steps. progresso() returns the callback the transfer calls as it goes: it
 * moves the bar about every 50 ms and returns false once Cancelar was clicked. The remaining
 * functions prepare the window, the payer choice and the file boxes.
 */
#include "troca/ui/PainelTransferencia.h"

#include "comum/Sistema.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace praxo::troca::ui {

PainelTransferencia::PainelTransferencia(QWidget *janela, QWidget *fraAnima, QLabel *animacao, QProgressBar *barra,
                                         QPushButton *cancelar, QLabel *status)
    : m_janela(janela), m_fraAnima(fraAnima), m_animacao(animacao), m_barra(barra), m_cancelar(cancelar),
      m_status(status)
{
    m_fraAnima->hide();
    m_cancelar->setEnabled(false);
    // The callback from progresso() returns the negation of this flag, so the run learns of the
    // click at its next call.
    QObject::connect(m_cancelar, &QPushButton::clicked, m_janela, [this] { m_cancelado = true; });
}

bool PainelTransferencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter stays installed between inicia() and encerra(); outside a run it passes
    // everything.
    if (!m_rodando)
        return QObject::eventFilter(objeto, evento);
    // While the run goes on (its batch of writes may be open), the clerk's
    // input reaches "Cancelar" and the run's own questions only: no window
    // closes, and no other window starts work of its own or a question in the
    // middle of the run. Events on their way to a widget pass here; the widget
    // they reach is judged.
    const auto *w = qobject_cast<QWidget *>(objeto);
    // Objects that are not widgets pass, except Shortcut events, which Qt delivers to shortcut or
    // action objects and not to a widget.
    if (!w && evento->type() != QEvent::Shortcut)
        return QObject::eventFilter(objeto, evento);
    const QWidget *pergunta = QApplication::activeModalWidget();
    // Input for Cancelar, or for any widget inside the active modal dialog (the run's own
    // questions), goes through.
    if (objeto == m_cancelar || (w && pergunta && w->window() == pergunta))
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::Close: {
        // The mask keeps only the window type. A Close sent to a plain child passes; top-level
        // windows, dialogs, MDI subwindows and the transfer window itself stay open.
        const auto tipo = w ? (w->windowFlags() & Qt::WindowType_Mask) : Qt::Widget;
        if (objeto == m_janela || tipo == Qt::Window || tipo == Qt::Dialog || qobject_cast<QMdiSubWindow *>(objeto)) {
            evento->ignore();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        evento->accept(); // taken here: no shortcut runs
        return true;
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    // Returning true drops the event before its widget sees it.
    case QEvent::TouchEnd: return true;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

void PainelTransferencia::status(const QString &texto)
{
    if (!m_status)
        return;
    m_status->setText(texto);
    // repaint() draws the text at once, without waiting for the event loop.
    m_status->repaint();
}

void PainelTransferencia::inicia()
{
    m_rodando = true;
    m_cancelado = false;
    // Only enabled widgets are disabled and recorded, so encerra() re-enables just what this run
    // turned off.
    m_travados.clear();
    for (QWidget *w : m_janela->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != m_fraAnima && w != m_barra && w != m_cancelar && w != m_status && w->isEnabled() &&
            !w->isAncestorOf(m_cancelar)) {
            w->setEnabled(false);
            m_travados << w;
        }
    // That skipped container's other push buttons are disabled one by one instead.
    for (QWidget *w : m_cancelar->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != m_cancelar && w->isEnabled() && qobject_cast<QPushButton *>(w)) {
            w->setEnabled(false);
            m_travados << w;
        }
    m_cancelar->setEnabled(true);
    m_cancelar->setFocus();
    const QString clip = ArquivoEntregue(QStringLiteral("transfer.dll"));
    // Without the delivered clip file the frame is shown with no animation.
    if (QFileInfo(clip).isFile()) {
        m_filme = new QMovie(clip, QByteArray(), m_animacao);
        m_animacao->setMovie(m_filme);
        m_filme->start();
    }
    m_fraAnima->show();
    m_relogio.start();
    QCoreApplication::instance()->installEventFilter(this);
    // Lets the panel paint before the run takes the thread.
    QCoreApplication::processEvents();
}

void PainelTransferencia::encerra()
{
    if (m_filme) {
        m_filme->stop();
        m_animacao->setMovie(nullptr);
        delete m_filme;
    }
    m_fraAnima->hide();
    m_cancelar->setEnabled(false);
    // QPointer entries become null for widgets destroyed during the run, and those are skipped.
    for (const QPointer<QWidget> &w : std::as_const(m_travados))
        if (w)
            w->setEnabled(true);
    m_travados.clear();
    QCoreApplication::instance()->removeEventFilter(this);
    m_rodando = false;
}

troca::Progresso PainelTransferencia::progresso(std::function<QString(troca::Fase)> textoDaFase)
{
    // Shared so that every copy of the returned callback sees the same last phase.
    auto fase = std::make_shared<std::optional<troca::Fase>>();
    return [this, fase, textoDaFase](troca::Fase f, qint64 posicao, qint64 total) {
        // A new phase resets the bar to 0 and shows that phase's text.
        if (*fase != f) {
            *fase = f;
            m_barra->setValue(0);
            if (textoDaFase)
                status(textoDaFase(f));
        }
        if (posicao == 1 || posicao == total || m_relogio.elapsed() >= 50) {
            // Multiplying before dividing keeps the percent exact to the unit. For example,
            // position 37 of 200 gives 3700 / 200 = 18.
            m_barra->setValue(total > 0 ? int(posicao * 100 / total) : 0);
            QCoreApplication::processEvents();
            m_relogio.restart();
        }
        return !m_cancelado;
    };
}

} // namespace praxo::troca::ui

#include "cedentes/ui/frmSelCedente.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

namespace praxo::troca::ui {

// The code box takes digits only. A payer picked in the selector fills the box and is passed to
// `escolhido`, and "all" is unchecked because a single code now applies.
void LigaEscolhaCedente(QWidget *janela, QRadioButton *optTodos, QLineEdit *txtCodCedente, QPushButton *cmdPesqCedente,
                        std::function<void(const cedentes::Cedente &)> escolhido)
{
    UsaSoNumero(txtCodCedente);
    QObject::connect(cmdPesqCedente, &QPushButton::clicked, janela, [janela, optTodos, txtCodCedente, escolhido] {
        cedentes::ui::frmSelCedente::Escolhe(janela, [txtCodCedente, escolhido](const cedentes::Cedente &c) {
            txtCodCedente->setText(c.codigo);
            if (escolhido)
                escolhido(c);
        });
        optTodos->setChecked(false);
    });
    // The one option of its frame: a click selects it again.
    QObject::connect(optTodos, &QRadioButton::clicked, optTodos, [optTodos] { optTodos->setChecked(true); });
}

} // namespace praxo::troca::ui

namespace praxo::troca::ui {

void PreparaJanelaTransferencia(QWidget *janela, QLineEdit *arquivo)
{
    // A fixed-size window with only a title and a close button.
    janela->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    if (QWidget *principal = WidgetPrincipal())
        janela->setWindowIcon(principal->windowIcon());
    if (arquivo)
        arquivo->setText(QDir::toNativeSeparators(CaminhoPrograma(QStringLiteral("Remessa/auximp.mdb"))));
}

QString TextoDaFase(troca::Fase fase)
{
    // Any phase other than Sacados is shown as the copying of titles.
    return fase == troca::Fase::Sacados ? QStringLiteral("Copiando sacados...") : QStringLiteral("Copiando títulos...");
}

void EscolheArquivoPara(QLineEdit *caixa, DialogoArquivo dialogo)
{
    dialogo.nomeInicial = CaminhoDaCaixa(caixa);
    const QString escolhido = EscolheArquivo(dialogo);
    // A cancelled dialog (an empty result) leaves the box as it was.
    if (!escolhido.isEmpty())
        caixa->setText(QDir::toNativeSeparators(escolhido));
}

// The reverse of the native form written into the boxes, with surrounding spaces removed.
QString CaminhoDaCaixa(const QLineEdit *caixa) { return QDir::fromNativeSeparators(caixa->text().trimmed()); }

} // namespace praxo::troca::ui
