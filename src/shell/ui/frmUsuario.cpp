/*
 * Drives the Designer-built user-maintenance window: a list of user ids, an edit area for id,
 * password, type and access condition, and an own-password tab. Selecting a list entry fills the
 * edit area. Adicionar and Alterar enter edit mode and store 1 or 2 in botao; Confirmar sends the
 * fields to cadusuario::Confirma, then reloads the list. Every cadusuario outcome goes through
 * mostra, which shows its message, clears or focuses boxes and returns whether it went through.
 * Most handlers run inside Protegido.
 */
#include "shell/ui/frmUsuario.h"

#include "ui_frmUsuario.h"

#include "shared/AppState.h"
#include "shared/Erro.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/MsgBox.h"
#include "shell/CadUsuario.h"
#include "shell/ui/Janelas.h"

#include <QCloseEvent>

namespace praxo {

frmUsuario::frmUsuario(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmUsuario>())
{
    ui->setupUi(this);

    for (QLineEdit *campo : {ui->txtIDUsuario, ui->txtCDAcesso, ui->txtSenhaAtual, ui->txtNovaSenha, ui->txtReNovaSenha})
        UsaCaracterValido(campo);

    // An entry is chosen by the mouse or by the arrow keys alike.
    connect(ui->lstUsuarios, &QListWidget::itemSelectionChanged, this, [this] { Protegido([this] { escolhe(); }); });
    connect(ui->cmdAdicionar, &QPushButton::clicked, this, [this] { Protegido([this] { incluir(); }); });
    connect(ui->cmdAlterar, &QPushButton::clicked, this, [this] { Protegido([this] { alterar(); }); });
    connect(ui->cmdConfirmar, &QPushButton::clicked, this, [this] { Protegido([this] { confirmar(); }); });
    connect(ui->cmdCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(ui->cmdExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { excluir(); }); });
    connect(ui->cmdAlteraSenha, &QPushButton::clicked, this, [this] { Protegido([this] { alteraSenha(); }); });
    connect(ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdFechar2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->optBloqueado, &QRadioButton::toggled, this, &frmUsuario::bloqueado);

    // The starting state matches modoEdicao(false): the edit frames are disabled and the
    // confirm/cancel frame is hidden.
    ui->frasubcomandos->hide();
    ui->fraInformacoes->setEnabled(false);
    ui->fraTpUsuario->setEnabled(false);
    ui->FraCondAcesso->setEnabled(false);
    // lblNome holds the logged-in user, which excluir and alteraSenha read back as the acting
    // user.
    ui->lblNome->setText(app().gUsuario);
    ui->tabManut->setCurrentIndex(0);
    Protegido([this] { CarregaUsuarios(); });
}

frmUsuario::~frmUsuario() = default;

void frmUsuario::CarregaUsuarios()
{
    ui->txtIDUsuario->clear();
    ui->txtCDAcesso->clear();
    ui->lstUsuarios->clear();
    for (const usuarios::Usuario &u : usuarios::Usuarios())
        ui->lstUsuarios->addItem(u.id);
    // Clearing the current row and the selection leaves no entry chosen, so escolhe returns early
    // until the user picks one.
    ui->lstUsuarios->setCurrentRow(-1);
    ui->lstUsuarios->clearSelection();
}

void frmUsuario::escolhe()
{
    const QList<QListWidgetItem *> escolhidos = ui->lstUsuarios->selectedItems();
    // The selection also becomes empty when the list is cleared or deselected; nothing is filled
    // then.
    if (escolhidos.isEmpty())
        return;
    QListWidgetItem *item = escolhidos.first();
    ui->txtIDUsuario->setText(item->text());
    // NomeSelUser keeps the chosen id for alterar and for the self-block check in bloqueado.
    NomeSelUser = item->text();
    // The password is never read back: the box stays empty.
    ui->txtCDAcesso->clear();
    // A user that LeUsuario cannot find leaves the radio buttons as they were.
    if (const auto usuario = usuarios::LeUsuario(item->text())) {
        (usuario->administrador ? ui->OptAdmin : ui->optOperador)->setChecked(true);
        (usuario->bloqueado ? ui->optBloqueado : ui->optLiberado)->setChecked(true);
    }
}

void frmUsuario::modoEdicao(bool editando)
{
    // The list is locked while editing, so a new selection cannot overwrite the fields being
    // edited.
    ui->lstUsuarios->setEnabled(!editando);
    ui->fraInformacoes->setEnabled(editando);
    ui->fraTpUsuario->setEnabled(editando);
    ui->FraCondAcesso->setEnabled(editando);
    ui->fracomandos->setVisible(!editando);
    ui->frasubcomandos->setVisible(editando);
}

void frmUsuario::incluir()
{
    modoEdicao(true);
    ui->txtIDUsuario->setEnabled(true);
    ui->txtCDAcesso->setEnabled(true);
    ui->OptAdmin->setChecked(true);
    ui->optLiberado->setChecked(true);
    ui->txtIDUsuario->clear();
    ui->txtCDAcesso->clear();
    ui->txtIDUsuario->setFocus();
    // botao 1 marks an inclusion for confirmar; NomeIniUser is cleared because a new user has no
    // previous id.
    botao = 1;
    NomeIniUser.clear();
    NomeSelUser.clear();
}

void frmUsuario::alterar()
{
    // Without a selected entry an empty id is passed, so PodeAlterar judges an empty choice even
    // if NomeSelUser still holds an old name.
    const QString escolhido = ui->lstUsuarios->selectedItems().isEmpty() ? QString() : NomeSelUser;
    if (!mostra(cadusuario::PodeAlterar(escolhido, app().gUsuario)))
        return;
    modoEdicao(true);
    // The password changes only on the own-password tab.
    ui->txtCDAcesso->setEnabled(false);
    botao = 2;
    // The id from before editing is kept, so Confirma receives both the original and the possibly
    // renamed id.
    NomeIniUser = ui->txtIDUsuario->text();
}

void frmUsuario::confirmar()
{
    cadusuario::Edicao e;
    // Any botao value other than 1 counts as a change.
    e.inclusao = botao == 1;
    e.id = ui->txtIDUsuario->text();
    e.senha = ui->txtCDAcesso->text();
    e.administrador = ui->OptAdmin->isChecked();
    e.bloqueado = ui->optBloqueado->isChecked();
    e.idInicial = NomeIniUser;
    // A refusal leaves edit mode on, with mostra moving the focus to the box it names.
    if (!mostra(cadusuario::Confirma(e)))
        return;
    ui->optOperador->setChecked(true);
    ui->optLiberado->setChecked(true);
    modoEdicao(false);
    NomeSelUser.clear();
    CarregaUsuarios();
}

// Shows an outcome's message and moves the focus; true when it went through.
bool frmUsuario::mostra(const cadusuario::Resultado &r)
{
    if (!r.mensagem.isEmpty()) {
        // Only Icone::Exclamacao selects the exclamation box; any other icon is shown as
        // information.
        if (r.icone == Icone::Exclamacao)
            MsgExclamacao(r.mensagem);
        else
            MsgInfo(r.mensagem);
    }
    if (r.limpaNovas) {
        ui->txtNovaSenha->clear();
        ui->txtReNovaSenha->clear();
    }
    QLineEdit *foco = nullptr;
    switch (r.foco) {
    case cadusuario::Campo::Nenhum: break;
    case cadusuario::Campo::Id: foco = ui->txtIDUsuario; break;
    case cadusuario::Campo::Senha: foco = ui->txtCDAcesso; break;
    case cadusuario::Campo::SenhaAtual: foco = ui->txtSenhaAtual; break;
    case cadusuario::Campo::NovaSenha: foco = ui->txtNovaSenha; break;
    case cadusuario::Campo::Confirmacao: foco = ui->txtReNovaSenha; break;
    }
    if (foco)
        foco->setFocus();
    // The message and focus are applied even when r.ok is true, so a success can also carry a
    // notice.
    return r.ok;
}

void frmUsuario::cancelar()
{
    ui->txtIDUsuario->clear();
    ui->txtCDAcesso->clear();
    modoEdicao(false);
    ui->lstUsuarios->setCurrentRow(-1);
    ui->lstUsuarios->clearSelection();
    NomeSelUser.clear();
    ui->OptAdmin->setChecked(true);
    ui->optLiberado->setChecked(true);
}

void frmUsuario::bloqueado(bool marcado)
{
    // The tick is undone only when Bloqueado is ticked while the selected entry is the logged-in
    // user; unticking it, or ticking it for another user, passes.
    if (!marcado || NomeSelUser != app().gUsuario)
        return;
    ui->optLiberado->setChecked(true);
    MsgInfo(QStringLiteral("Usuário não pode se autobloquear."));
}

void frmUsuario::excluir()
{
    const QString id = ui->txtIDUsuario->text();
    // PreparaExclusao checks the id against the acting user in lblNome. When deletion may go on,
    // its message is the confirmation question.
    const cadusuario::Resultado pergunta = cadusuario::PreparaExclusao(id, ui->lblNome->text());
    if (!pergunta.ok) {
        mostra(pergunta);
        return;
    }
    // Answering no leaves the list and the selection untouched.
    if (!MsgSimNao(pergunta.mensagem))
        return;
    // The list is reloaded whatever Exclui reports.
    mostra(cadusuario::Exclui(id));
    NomeSelUser.clear();
    CarregaUsuarios();
}

void frmUsuario::alteraSenha()
{
    const cadusuario::Resultado r = cadusuario::TrocaPropriaSenha(ui->lblNome->text(), ui->txtSenhaAtual->text(),
                                                                   ui->txtNovaSenha->text(), ui->txtReNovaSenha->text());
    // The three password boxes are cleared only on success; on failure mostra may still clear the
    // two new-password boxes through limpaNovas.
    if (r.ok) {
        ui->txtSenhaAtual->clear();
        ui->txtNovaSenha->clear();
        ui->txtReNovaSenha->clear();
    }
    mostra(r);
}

void frmUsuario::closeEvent(QCloseEvent *evento)
{
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, QString());
    QWidget::closeEvent(evento);
}

} // namespace praxo
