/*
 * Lists the database's cedentes in a combo box and either hands the selected one to a waiting
 * caller or makes it the working cedente. The constructor fills the list under Protegido. Escolhe
 * and EscolhaDoMenu reload the list and then set or cancel m_devolucao. Acessar reads m_devolucao
 * to choose between handing the pick over and calling sistema::EscolheCedente. closeEvent cancels
 * a pending pick, and the outcome of a menu choice is run through Conduz only after the window is
 * closed.
 */
#include "cedentes/ui/frmSelCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/EscolhaCedente.h"
#include "sistema/Sessao.h"
#include "ui_frmSelCedente.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace praxo::cedentes::ui {

frmSelCedente::frmSelCedente(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmSelCedente>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Enter on Fechar closes; elsewhere it presses Acessar.

    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });
    // A failure while reading the list is handled by Protegido rather than escaping the
    // constructor.
    Protegido([this] { CarregaLista(); });
}

frmSelCedente::~frmSelCedente() = default;

void frmSelCedente::EscolhaDoMenu()
{
    CarregaLista();
    // Cancelling after the reload turns a pick left pending by an open picker into a menu choice,
    // so the next Acessar changes the working cedente.
    m_devolucao.cancela();
}

frmSelCedente *frmSelCedente::Escolhe(QWidget *dono, std::function<void(const cedentes::Cedente &)> devolve)
{
    return FilhaCarregada<frmSelCedente>([&](frmSelCedente *janela) {
        janela->CarregaLista();
        // Assigned after the list is loaded, replacing whatever Devolucao this window held before.
        janela->m_devolucao = Devolucao<cedentes::Cedente>(dono, std::move(devolve));
    });
}

void frmSelCedente::CarregaLista()
{
    m_ui->cmbCedentes->clear();
    m_ui->cmbCedentes->addItems(sistema::ListaCedentes());
    // An empty list gets index -1, so no item is selected; otherwise the first item (the
    // centralizer) is preselected.
    m_ui->cmbCedentes->setCurrentIndex(m_ui->cmbCedentes->count() ? 0 : -1);
}

void frmSelCedente::Acessar()
{
    // Set only by a menu choice. It stays empty when the pick was handed to a caller or
    // CedenteDoItem gave nothing, and then nothing follows the close.
    std::optional<Desfecho<sistema::CedenteEscolhido, sistema::CampoEscolha>> escolha;
    const bool ok = Protegido([&] {
        // A number the working cedente cannot hold stops here: the window and a
        // pending pick stay.
        const auto cedente = sistema::CedenteDoItem(m_ui->cmbCedentes->currentText());
        if (!cedente)
            return;
        // A pick goes to the window that asked; the working cedente stays.
        if (m_devolucao.pedida()) {
            // The pick is handed over before the window closes, and the working cedente is left
            // untouched.
            m_devolucao.entrega(*cedente);
            return;
        }
        escolha.emplace(sistema::EscolheCedente(*cedente));
    });
    // When Protegido reports failure (an error was shown), the window stays open and nothing
    // further happens.
    if (!ok)
        return;
    // Closing first means the outcome's messages and any window opened below appear without this
    // one.
    fecha();
    if (!escolha)
        return;
    // The window is closed: its outcome is shown without it. A cedente without
    // address opens its register.
    const auto feito = Conduz([&](const Respostas &) { return *escolha; },
                              [](sistema::CampoEscolha c) {
                                  // Conduz passes the field the outcome points to. Only Endereco
                                  // leads anywhere, opening the cedente register under its own
                                  // Protegido.
                                  if (c == sistema::CampoEscolha::Endereco)
                                      Protegido([] { Filha<frmCadCedente>(); });
                              });
    // Only a completed choice whose outcome flags pending parameters opens the parameters window,
    // in forced mode, on the cedente that has just become the working one.
    if (feito && feito->parametrosPendentes)
        Protegido([] {
            FilhaCarregada<frmCadParCedente>(
                [](frmCadParCedente *j) { j->CarregaForcado(sistema::sessao().cedente().seq()); });
        });
}

void frmSelCedente::fecha()
{
    // Inside an MDI area, the frame is closed so it goes together with the widget; shown on its
    // own, the widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmSelCedente::closeEvent(QCloseEvent *evento)
{
    // Any close ends a pending pick, so the window that asked receives nothing afterwards.
    m_devolucao.cancela();
    evento->accept();
}

void frmSelCedente::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // click() goes through the button's clicked signal, so Enter does exactly what pressing
        // Acessar does.
        m_ui->cmdAcessar->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace praxo::cedentes::ui
