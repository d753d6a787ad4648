/*
 * Builds the working-cedente selection window: a combo of the cedentes from
 * trabalho::ListaCedentes with Acessar and Fechar buttons. An open window is reused as an MDI
 * child. abre opens it for a menu choice and drops any pending pick. Escolhe registers a Devolucao
 * that hands the picked cedente to another window, and its Depois value tells whether the
 * working-cedente choice follows. Acessar converts the selected item, delivers any pending pick,
 * runs trabalho::EscolheCedente, closes the window and then acts on the outcome; closing cancels
 * any pending pick.
 */
#include "shell/ui/frmSelCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "shared/Erro.h"
#include "shared/MsgBox.h"
#include "shell/EscolhaCedente.h"
#include "shell/Sessao.h"
#include "shared/ui/Janelas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

frmSelCedente::frmSelCedente(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelCedente"));
    setWindowTitle(QStringLiteral("Seleção do Cedente de Trabalho"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *quadro = new QGroupBox(this);
    quadro->setObjectName(QStringLiteral("fraCedentes"));
    cmbCedentes = new QComboBox(quadro);
    cmbCedentes->setObjectName(QStringLiteral("cmbCedentes"));
    cmbCedentes->setFont(QFont(QStringLiteral("Arial"), 9));
    cmbCedentes->setToolTip(QStringLiteral("Selecione um Cedente na lista"));
    cmbCedentes->setAccessibleName(QStringLiteral("Cedente"));
    cmbCedentes->setMinimumWidth(360);
    cmdAcessar = new QPushButton(QStringLiteral("&Acessar"), quadro);
    cmdAcessar->setObjectName(QStringLiteral("cmdAcessar"));
    cmdAcessar->setDefault(true);
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), quadro);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    cmdFechar->setAutoDefault(true); // Enter on Fechar closes; elsewhere it presses Acessar

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdAcessar);
    botoes->addWidget(cmdFechar);
    auto *dentro = new QVBoxLayout(quadro);
    dentro->addWidget(cmbCedentes);
    dentro->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    // SetFixedSize gives the window its layout's size hint and stops the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });
    Protegido([this] { CarregaLista(); });
}

frmSelCedente *frmSelCedente::abre()
{
    // A choice from the menu is a menu choice, also when a picker is still open.
    frmSelCedente *janela = mostra();
    // Cancelling after mostra drops a pick that an earlier Escolhe registered on the reused
    // window.
    janela->m_devolucao.cancela();
    return janela;
}

frmSelCedente *frmSelCedente::mostra()
{
    // An open window is refreshed and activated rather than duplicated, so its list includes
    // cedentes added since it was first shown.
    if (auto *aberta = FilhaAberta<frmSelCedente>()) {
        aberta->CarregaLista();
        AtivaFilha(aberta);
        return aberta;
    }
    return Filha<frmSelCedente>();
}

frmSelCedente *frmSelCedente::Escolhe(QWidget *dono, std::function<void(const cedentes::Cedente &)> devolve,
                                      Depois depois)
{
    frmSelCedente *janela = mostra();
    // Assigning a new Devolucao replaces any earlier pending pick on the reused window.
    janela->m_devolucao = Devolucao<cedentes::Cedente>(dono, std::move(devolve));
    janela->m_depois = depois;
    return janela;
}

void frmSelCedente::CarregaLista()
{
    cmbCedentes->clear();
    cmbCedentes->addItems(trabalho::ListaCedentes());
    // With an empty list, index -1 leaves nothing selected.
    cmbCedentes->setCurrentIndex(cmbCedentes->count() ? 0 : -1);
}

void frmSelCedente::Acessar()
{
    std::optional<trabalho::ResultadoEscolha> resultado;
    const bool ok = Protegido([&] {
        // A number the working cedente cannot hold stops here: the window and a
        // pending pick stay.
        const auto cedente = trabalho::CedenteDoItem(cmbCedentes->currentText());
        if (!cedente)
            return;
        bool testaEndereco = true;
        if (m_devolucao.pedida()) {
            const Depois depois = m_depois;
            m_devolucao.entrega(*cedente);
            // With Depois::Para the work ends after the hand-over: no working-cedente choice is
            // made, resultado stays empty, and the window only closes.
            if (depois == Depois::Para)
                return;
            // When the pick continues into the working-cedente choice, the address test is
            // skipped.
            testaEndereco = false;
        }
        resultado = trabalho::EscolheCedente(*cedente, testaEndereco);
    });
    // When Protegido reports a failure, the window stays open.
    if (!ok)
        return;
    // The window closes before the outcome is acted on, so a notice or a register window opened
    // next appears after it is gone.
    fecha();
    if (resultado)
        mostraResultado(*resultado);
}

void frmSelCedente::mostraResultado(const trabalho::ResultadoEscolha &r)
{
    switch (r.escolha) {
    case trabalho::Escolha::Nenhuma:
        return;
    // A cedente without an address opens the cedente register after the notice is shown.
    case trabalho::Escolha::SemEndereco:
        MsgInfo(r.mensagem);
        Protegido([] { Filha<frmCadCedente>(); });
        return;
    case trabalho::Escolha::SemParametros:
        MsgInfo(r.mensagem);
        return;
    case trabalho::Escolha::Completa:
        // A complete choice opens the parameter register only when parameters are still pending,
        // using the cedente now held by the session.
        if (r.parametrosPendentes)
            Protegido([] { frmCadParCedente::abreForcado(sessao().cedente().seq()); });
        return;
    }
}

void frmSelCedente::fecha()
{
    // Inside an MDI area the subwindow frame is closed rather than the widget itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmSelCedente::closeEvent(QCloseEvent *evento)
{
    // Cancelling here covers every way of closing (Fechar, Acessar and the title-bar box), so no
    // pick stays pending once the window is gone.
    m_devolucao.cancela();
    evento->accept();
}

void frmSelCedente::keyPressEvent(QKeyEvent *evento)
{
    // Return and keypad Enter that reach the window itself press Acessar; every other key goes to
    // the default handling.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        cmdAcessar->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace praxo
