/*
 * Builds the message-registration window: a line editor with an add button, the list of lines for
 * the current message type, a clear button, a type selector and a save button. m_tipo records
 * which type the list shows, and m_alterada records whether the list changed since the last load
 * or save. Choosing another type first saves pending edits of the previous type, then loads the
 * new type's lines. Closing the window, including through Gravar, saves the list, and a failed
 * save keeps the window open. Mostra reuses a visible instance instead of opening a second.
 */
#include "shell/ui/frmMensagens.h"

#include "shared/Erro.h"
#include "shared/MsgBox.h"
#include "shared/ui/Twips.h"
#include "shell/MensagensBoleto.h"
#include "shared/ui/Janelas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace praxo {

frmMensagens::frmMensagens(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmMensagens"));
    setWindowTitle(QStringLiteral("Cadastramento de Mensagens"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    txtMensagem = new QLineEdit(this);
    txtMensagem->setObjectName(QStringLiteral("txtMensagem"));
    // The editor accepts at most one stored line's length, mensagens::kTamanhoLinha characters.
    txtMensagem->setMaxLength(mensagens::kTamanhoLinha);
    txtMensagem->setAccessibleName(QStringLiteral("Linha da mensagem"));
    cmdIncluir = new QPushButton(QStringLiteral("..."), this);
    cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
    cmdIncluir->setAutoDefault(false);
    lstMensagensCad = new QListWidget(this);
    lstMensagensCad->setObjectName(QStringLiteral("lstMensagensCad"));
    lstMensagensCad->setFont(QFont(QStringLiteral("Courier New"), 9));
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->setEditable(false);
    cmbTipo->setAccessibleName(QStringLiteral("Tipo de mensagem"));
    cmbTipo->addItems(mensagens::EntradasTipo());
    cmdGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    cmdGravar->setObjectName(QStringLiteral("cmdGravar"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(txtMensagem, 0, 0, 1, 3);
    layout->addWidget(cmdIncluir, 0, 3);
    layout->addWidget(lstMensagensCad, 1, 0, 1, 4);
    layout->addWidget(cmdLimpar, 2, 0);
    layout->addWidget(cmbTipo, 2, 1, 1, 2);
    layout->addWidget(cmdGravar, 2, 3);
    layout->setColumnStretch(1, 1);
    setFixedSize(TamanhoTwips(this, 8505, 4605));

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMensagens::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMensagens::cmdLimpar_Click);
    connect(cmdGravar, &QPushButton::clicked, this, &frmMensagens::cmdGravar_Click);
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &frmMensagens::cmbTipo_Click);

    // Load: the first type.
    cmbTipo->setCurrentIndex(0);
    // The combo already sits on its first item after addItems, so setCurrentIndex(0) emits nothing
    // and the first load is called directly.
    cmbTipo_Click();
}

frmMensagens *frmMensagens::Mostra()
{
    // A visible window is raised and returned instead of creating another; hidden instances are
    // passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *aberta = qobject_cast<frmMensagens *>(w); aberta && aberta->isVisible()) {
            aberta->raise();
            aberta->activateWindow();
            return aberta;
        }
    auto *janela = new frmMensagens(WidgetPrincipal());
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen *tela = janela->screen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    janela->show();
    return janela;
}

QStringList frmMensagens::linhas() const
{
    QStringList r;
    for (int i = 0; i < lstMensagensCad->count(); ++i)
        r << lstMensagensCad->item(i)->text();
    return r;
}

void frmMensagens::mostraLinhas(const QStringList &linhas)
{
    lstMensagensCad->clear();
    lstMensagensCad->addItems(linhas);
    // No row is left current after a load, so a later inclusion appends unless the user picks a
    // row.
    lstMensagensCad->setCurrentRow(-1);
}

bool frmMensagens::grava()
{
    // m_alterada is cleared only when Protegido reports that the save went through.
    const bool ok = Protegido([&] { mensagens::Grava(m_tipo, linhas()); });
    if (ok)
        m_alterada = false;
    return ok;
}

void frmMensagens::cmbTipo_Click()
{
    const QString novo = mensagens::TipoDaEntrada(cmbTipo->currentText());
    // Choosing the type already shown does nothing and does not reload the list.
    if (novo == m_tipo)
        return;
    // The lines edited for the previous type are kept before another type is shown.
    if (m_alterada && !grava()) {
        // Signals are blocked while the combo is put back on the previous type, so restoring it
        // does not re-enter this handler; the list keeps its unsaved lines.
        const QSignalBlocker bloqueio(cmbTipo);
        for (int i = 0; i < cmbTipo->count(); ++i)
            if (mensagens::TipoDaEntrada(cmbTipo->itemText(i)) == m_tipo)
                cmbTipo->setCurrentIndex(i);
        return;
    }
    Protegido([&] {
        // m_tipo and m_alterada change only after Carrega returns, so a failed load leaves them
        // describing the previous type.
        const QStringList lidas = mensagens::Carrega(novo);
        m_tipo = novo;
        m_alterada = false;
        mostraLinhas(lidas);
    });
}

void frmMensagens::cmdIncluir_Click()
{
    QStringList lista = linhas();
    // A selected row is replaced, otherwise the line is appended. currentRow alone is not trusted
    // because a row can be current without being selected.
    const int selecionada = lstMensagensCad->selectedItems().isEmpty() ? -1 : lstMensagensCad->currentRow();
    // Inclui edits the copied list in place or returns a refusal text; on a refusal the widget
    // list stays unchanged.
    if (const auto recusa = mensagens::Inclui(lista, selecionada, txtMensagem->text(), m_tipo)) {
        MsgInfo(*recusa);
        txtMensagem->setFocus();
        return;
    }
    // Only the affected row is copied back from the edited list: the replaced row, or the copy's
    // last entry when appending.
    if (selecionada >= 0)
        lstMensagensCad->item(selecionada)->setText(lista.at(selecionada));
    else
        lstMensagensCad->addItem(lista.last());
    txtMensagem->clear();
    m_alterada = true;
}

void frmMensagens::cmdLimpar_Click()
{
    lstMensagensCad->clear();
    m_alterada = true;
}

void frmMensagens::cmdGravar_Click() { close(); }

void frmMensagens::closeEvent(QCloseEvent *evento)
{
    // Closing saves the lines of the type chosen; a failed save keeps the window open.
    if (m_tipo.isEmpty() || grava())
        evento->accept();
    else
        evento->ignore();
}

} // namespace praxo
