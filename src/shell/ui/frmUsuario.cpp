#include "shell/ui/frmUsuario.h"

#include "ui_frmUsuario.h"

#include "shared/AppState.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/MsgBox.h"
#include "shell/Usuarios.h"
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

    ui->frasubcomandos->hide();
    ui->fraInformacoes->setEnabled(false);
    ui->fraTpUsuario->setEnabled(false);
    ui->FraCondAcesso->setEnabled(false);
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
    ui->lstUsuarios->addItems(usuarios::lista());
    ui->lstUsuarios->setCurrentRow(-1);
    ui->lstUsuarios->clearSelection();
}

void frmUsuario::escolhe()
{
    const QList<QListWidgetItem *> escolhidos = ui->lstUsuarios->selectedItems();
    if (escolhidos.isEmpty())
        return;
    QListWidgetItem *item = escolhidos.first();
    ui->txtIDUsuario->setText(item->text());
    NomeSelUser = item->text();
    // The password is never read back: the box stays empty.
    ui->txtCDAcesso->clear();
    if (const auto linha = usuarios::le(item->text())) {
        (db::sim(linha->value(QStringLiteral("ICUSUADM"))) ? ui->OptAdmin : ui->optOperador)->setChecked(true);
        (db::sim(linha->value(QStringLiteral("ICUSUBLOQ"))) ? ui->optBloqueado : ui->optLiberado)->setChecked(true);
    }
}

void frmUsuario::modoEdicao(bool editando)
{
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
    botao = 1;
    NomeIniUser.clear();
    NomeSelUser.clear();
}

void frmUsuario::alterar()
{
    if (ui->lstUsuarios->selectedItems().isEmpty() || NomeSelUser.isEmpty()) {
        MsgInfo(QStringLiteral("Você deve selecionar um usuário na lista."));
        return;
    }
    if (NomeSelUser.toUpper() == app().gUsuario.toUpper()) {
        MsgInfo(QStringLiteral("Não é permitida a auto alteração de dados."));
        return;
    }
    modoEdicao(true);
    // An empty password box keeps the stored password; a typed one replaces it.
    ui->txtCDAcesso->setEnabled(true);
    ui->txtCDAcesso->clear();
    botao = 2;
    NomeIniUser = ui->txtIDUsuario->text();
}

void frmUsuario::confirmar()
{
    const QString id = ui->txtIDUsuario->text();
    const QString senha = ui->txtCDAcesso->text();
    if (id.trimmed().size() < 5) {
        MsgInfo(QStringLiteral("O nome do usuário deve ter entre 5 e 10 caracteres."));
        ui->txtIDUsuario->setFocus();
        return;
    }
    const bool mantemSenha = botao == 2 && senha.isEmpty();
    if (!mantemSenha && senha.trimmed().size() < 4) {
        MsgInfo(QStringLiteral("A senha do usuário deve ter entre 4 e 8 caracteres."));
        ui->txtCDAcesso->setFocus();
        return;
    }
    if (usuarios::existe(id) && id != NomeIniUser) {
        MsgInfo(QStringLiteral("O nome do usuário já existe."));
        ui->txtIDUsuario->setFocus();
        return;
    }
    const bool administrador = ui->OptAdmin->isChecked();
    const bool bloqueadoMarcado = ui->optBloqueado->isChecked();
    if (botao == 1) {
        usuarios::inclui(id, senha, administrador, bloqueadoMarcado);
        NomeIniUser = id;
        MsgInfo(QStringLiteral("Usuário incluído com sucesso.\r\r\rAnote: \r\r       Nome:  %1\r       Senha: %2")
                    .arg(id.toUpper(), senha.toUpper()));
        GravaAtividade(QStringLiteral("51"), QStringLiteral("Usuário %1 incluído no sistema").arg(id.toUpper()));
    } else {
        usuarios::altera(NomeIniUser, id, mantemSenha ? QString() : senha, administrador, bloqueadoMarcado);
        MsgInfo(QStringLiteral("Dados do usuário alterados com sucesso."));
        GravaAtividade(QStringLiteral("52"), QStringLiteral("Dados do usuário %1 alterados").arg(NomeSelUser.toUpper()));
    }
    ui->optOperador->setChecked(true);
    ui->optLiberado->setChecked(true);
    modoEdicao(false);
    NomeSelUser.clear();
    CarregaUsuarios();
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
    if (!marcado || NomeSelUser != app().gUsuario)
        return;
    ui->optLiberado->setChecked(true);
    MsgInfo(QStringLiteral("Usuário não pode se autobloquear."));
}

void frmUsuario::excluir()
{
    const QString id = ui->txtIDUsuario->text();
    if (id.toUpper() == ui->lblNome->text().toUpper()) {
        MsgInfo(QStringLiteral("Não é permitido a auto exclusão de usuário."));
        return;
    }
    if (id.trimmed().isEmpty())
        return;
    if (!MsgSimNao(QStringLiteral("Confirma exclusão do usuário informado?")))
        return;
    if (usuarios::exclui(id))
        GravaAtividade(QStringLiteral("53"), QStringLiteral("Usuário %1 excluído do sistema").arg(id.toUpper()));
    else
        MsgInfo(QStringLiteral("Usuário não cadastrado no sistema."));
    NomeSelUser.clear();
    CarregaUsuarios();
}

void frmUsuario::alteraSenha()
{
    const auto exige = [](QLineEdit *campo, const QString &aviso) {
        if (!campo->text().isEmpty())
            return true;
        MsgExclamacao(aviso);
        campo->setFocus();
        return false;
    };
    if (!exige(ui->txtSenhaAtual, QStringLiteral("Digite a sua senha atual."))
        || !exige(ui->txtNovaSenha, QStringLiteral("Digite a nova senha."))
        || !exige(ui->txtReNovaSenha, QStringLiteral("Redigite a nova senha.")))
        return;
    const auto limpaNovas = [this] {
        ui->txtNovaSenha->clear();
        ui->txtReNovaSenha->clear();
        ui->txtNovaSenha->setFocus();
    };
    if (ui->txtNovaSenha->text().trimmed().size() < 4) {
        MsgInfo(QStringLiteral("A nova senha deve ter entre 4 e 8 caracteres."));
        limpaNovas();
        return;
    }
    const QString usuario = ui->lblNome->text();
    if (!usuarios::autentica(usuario, ui->txtSenhaAtual->text())) {
        MsgInfo(QStringLiteral("A senha atual não confere."));
        ui->txtSenhaAtual->setFocus();
        return;
    }
    if (ui->txtNovaSenha->text() != ui->txtReNovaSenha->text()) {
        MsgInfo(QStringLiteral("A nova senha e sua confirmação são diferentes."));
        limpaNovas();
        return;
    }
    usuarios::trocaSenha(usuario, ui->txtNovaSenha->text());
    GravaAtividade(QStringLiteral("52"), QStringLiteral("Alteração de senha do usuário corrente %1").arg(usuario));
    MsgInfo(QStringLiteral("Senha alterada com sucesso."));
    ui->txtSenhaAtual->clear();
    ui->txtNovaSenha->clear();
    ui->txtReNovaSenha->clear();
    ui->txtSenhaAtual->setFocus();
}

void frmUsuario::closeEvent(QCloseEvent *evento)
{
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, QString());
    QWidget::closeEvent(evento);
}

} // namespace praxo
