/*
 * Runs the user register as a two-mode window. In browse mode the list picks a user, and escolhe
 * copies its id and profile into the boxes. Adicionar or Alterar switch to edit mode through
 * modoEdicao, with botao and NomeIniUser recording which edit began. Confirmar or Cancelar return
 * to browse mode. The rule checks are sistema functions run through Conduz, and a refusal's Campo
 * is mapped by caixa and foca to the box that gets the focus. Closing empties status-bar panel 2.
 */
#include "sistema/ui/frmUsuario.h"

#include "ui_frmUsuario.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/ItemAlfabetico.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/RepositorioUsuarios.h"
#include "sistema/Sessao.h"

#include <QCloseEvent>

namespace praxo::sistema::ui {

frmUsuario::frmUsuario(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmUsuario>())
{
    m_ui->setupUi(this);

    // All five text boxes get the same character filter.
    for (QLineEdit *campo :
         {m_ui->txtIDUsuario, m_ui->txtCDAcesso, m_ui->txtSenhaAtual, m_ui->txtNovaSenha, m_ui->txtReNovaSenha})
        UsaCaracterValido(campo);

    // An entry is chosen by the mouse or by the arrow keys alike.
    connect(m_ui->lstUsuarios, &QListWidget::itemSelectionChanged, this, [this] { Protegido([this] { escolhe(); }); });
    connect(m_ui->cmdAdicionar, &QPushButton::clicked, this, [this] { Protegido([this] { incluir(); }); });
    connect(m_ui->cmdAlterar, &QPushButton::clicked, this, [this] { Protegido([this] { alterar(); }); });
    connect(m_ui->cmdConfirmar, &QPushButton::clicked, this, [this] { Protegido([this] { confirmar(); }); });
    connect(m_ui->cmdCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { excluir(); }); });
    connect(m_ui->cmdAlteraSenha, &QPushButton::clicked, this, [this] { Protegido([this] { alteraSenha(); }); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdFechar2, &QPushButton::clicked, this, &QWidget::close);
    // Checking Bloqueado is vetted at once by bloqueado, before any confirmation.
    connect(m_ui->optBloqueado, &QRadioButton::toggled, this, &frmUsuario::bloqueado);

    // Starts in browse mode: the edit buttons are hidden and the detail frames disabled.
    m_ui->frasubcomandos->hide();
    m_ui->fraInformacoes->setEnabled(false);
    m_ui->fraTpUsuario->setEnabled(false);
    m_ui->FraCondAcesso->setEnabled(false);
    // Shows the logged-in user's name; excluir and alteraSenha read it back from this label.
    m_ui->lblNome->setText(sessao().usuario());
    m_ui->tabManut->setCurrentIndex(0);
    Protegido([this] { CarregaUsuarios(); });
}

frmUsuario::~frmUsuario() = default;

void frmUsuario::CarregaUsuarios()
{
    m_ui->txtIDUsuario->clear();
    m_ui->txtCDAcesso->clear();
    m_ui->lstUsuarios->clear();
    for (const sistema::Usuario &u : sistema::Usuarios())
        m_ui->lstUsuarios->addItem(new ItemAlfabetico(u.id));
    // After a reload no row is current or selected, so escolhe does nothing until the user picks
    // one.
    m_ui->lstUsuarios->setCurrentRow(-1);
    m_ui->lstUsuarios->clearSelection();
}

void frmUsuario::escolhe()
{
    const QList<QListWidgetItem *> escolhidos = m_ui->lstUsuarios->selectedItems();
    // A cleared selection (after a reload or cancel) also fires this handler; the boxes are then
    // left as they are.
    if (escolhidos.isEmpty())
        return;
    QListWidgetItem *item = escolhidos.first();
    m_ui->txtIDUsuario->setText(item->text());
    NomeSelUser = item->text();
    // The password is never read back: the box stays empty.
    m_ui->txtCDAcesso->clear();
    // If the user is not found, the radio buttons keep their previous state.
    if (const auto usuario = sistema::LeUsuario(item->text())) {
        (usuario->administrador ? m_ui->OptAdmin : m_ui->optOperador)->setChecked(true);
        (usuario->bloqueado ? m_ui->optBloqueado : m_ui->optLiberado)->setChecked(true);
    }
}

void frmUsuario::modoEdicao(bool editando)
{
    m_ui->lstUsuarios->setEnabled(!editando);
    m_ui->fraInformacoes->setEnabled(editando);
    m_ui->fraTpUsuario->setEnabled(editando);
    m_ui->FraCondAcesso->setEnabled(editando);
    m_ui->fracomandos->setVisible(!editando);
    m_ui->frasubcomandos->setVisible(editando);
}

void frmUsuario::incluir()
{
    modoEdicao(true);
    m_ui->txtIDUsuario->setEnabled(true);
    m_ui->txtCDAcesso->setEnabled(true);
    m_ui->OptAdmin->setChecked(true);
    m_ui->optLiberado->setChecked(true);
    m_ui->txtIDUsuario->clear();
    m_ui->txtCDAcesso->clear();
    m_ui->txtIDUsuario->setFocus();
    // botao 1 makes confirmar send an inclusion; NomeIniUser is emptied because there is no
    // starting id.
    botao = 1;
    NomeIniUser.clear();
    NomeSelUser.clear();
}

void frmUsuario::alterar()
{
    // With nothing selected, the rule gets an empty id even if NomeSelUser still holds an earlier
    // pick.
    const QString escolhido = m_ui->lstUsuarios->selectedItems().isEmpty() ? QString() : NomeSelUser;
    if (const auto v = sistema::PodeAlterar(escolhido, sessao().usuario()); v.recusa) {
        mostra(*v.recusa);
        return;
    }
    modoEdicao(true);
    // The password changes only on the own-password tab.
    m_ui->txtCDAcesso->setEnabled(false);
    botao = 2;
    // Kept as the id the edit started from; confirmar passes it to the rule as idInicial.
    NomeIniUser = m_ui->txtIDUsuario->text();
}

void frmUsuario::confirmar()
{
    sistema::Edicao e;
    // Any botao other than 1 is sent as an alteration.
    e.inclusao = botao == 1;
    e.id = m_ui->txtIDUsuario->text();
    e.senha = m_ui->txtCDAcesso->text();
    e.administrador = m_ui->OptAdmin->isChecked();
    e.bloqueado = m_ui->optBloqueado->isChecked();
    e.idInicial = NomeIniUser;
    // On a refusal, the window stays in edit mode with the focus on the named box.
    if (!Conduz([&](const Respostas &) { return sistema::GravaCadastroUsuario(e); },
                [this](sistema::Campo c) { foca(c); }))
        return;
    // After a save, the radios reset to Operador and Liberado, whereas cancelar resets them to
    // Admin and Liberado.
    m_ui->optOperador->setChecked(true);
    m_ui->optLiberado->setChecked(true);
    modoEdicao(false);
    NomeSelUser.clear();
    CarregaUsuarios();
}

QLineEdit *frmUsuario::caixa(sistema::Campo c) const
{
    using sistema::Campo;
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::Id: return m_ui->txtIDUsuario;
    case Campo::Senha: return m_ui->txtCDAcesso;
    case Campo::SenhaAtual: return m_ui->txtSenhaAtual;
    case Campo::NovaSenha: return m_ui->txtNovaSenha;
    // NovasSenhas focuses the new-password box as well, but foca first empties both new boxes.
    case Campo::NovasSenhas: return m_ui->txtNovaSenha;
    case Campo::Confirmacao: return m_ui->txtReNovaSenha;
    // Lista has no box; foca reloads the list instead.
    case Campo::Lista: return nullptr;
    }
    return nullptr;
}

// The focus to the box of `c`; the new password pair is emptied first, and
// the list is read again when a user went meanwhile.
void frmUsuario::foca(sistema::Campo c)
{
    if (c == sistema::Campo::Lista) {
        NomeSelUser.clear();
        CarregaUsuarios();
    }
    if (c == sistema::Campo::NovasSenhas) {
        m_ui->txtNovaSenha->clear();
        m_ui->txtReNovaSenha->clear();
    }
    if (QLineEdit *w = caixa(c))
        w->setFocus();
}

void frmUsuario::mostra(const Recusa<sistema::Campo> &r)
{
    comum::ui::Mostra(r);
    foca(r.campo);
}

void frmUsuario::cancelar()
{
    m_ui->txtIDUsuario->clear();
    m_ui->txtCDAcesso->clear();
    modoEdicao(false);
    m_ui->lstUsuarios->setCurrentRow(-1);
    m_ui->lstUsuarios->clearSelection();
    NomeSelUser.clear();
    m_ui->OptAdmin->setChecked(true);
    m_ui->optLiberado->setChecked(true);
}

void frmUsuario::bloqueado(bool marcado)
{
    if (!marcado)
        return;
    // Checked against NomeSelUser, the list pick, not the id box. A refusal puts Liberado back
    // before showing the reason.
    if (const auto v = sistema::PodeBloquear(NomeSelUser, sessao().usuario()); v.recusa) {
        m_ui->optLiberado->setChecked(true);
        mostra(*v.recusa);
    }
}

void frmUsuario::excluir()
{
    const QString id = m_ui->txtIDUsuario->text();
    // Of the rules run here, only ExcluiCadastroUsuario receives the Respostas from Conduz.
    const QString logado = m_ui->lblNome->text();
    if (!Conduz([&](const Respostas &r) { return sistema::ExcluiCadastroUsuario(id, logado, r); },
                [this](sistema::Campo c) { foca(c); }))
        return;
    // After a deletion, no user is chosen and the list is read again.
    NomeSelUser.clear();
    CarregaUsuarios();
}

void frmUsuario::alteraSenha()
{
    const QString usuario = m_ui->lblNome->text();
    const sistema::SenhaDigitada s{m_ui->txtSenhaAtual->text(), m_ui->txtNovaSenha->text(),
                                   m_ui->txtReNovaSenha->text()};
    const auto feito = Conduz(
        [&](const Respostas &) {
            auto d = sistema::AlteraPropriaSenha(usuario, s);
            // The boxes are emptied before the notice is shown.
            if (d.foiFeito()) {
                m_ui->txtSenhaAtual->clear();
                m_ui->txtNovaSenha->clear();
                m_ui->txtReNovaSenha->clear();
            }
            return d;
        },
        [this](sistema::Campo c) { foca(c); });
    // After a completed change, the focus returns to the emptied current-password box.
    if (feito)
        foca(sistema::Campo::SenhaAtual);
}

void frmUsuario::closeEvent(QCloseEvent *evento)
{
    // Panel 2 is emptied on every close, whichever button or the close box started it.
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, QString());
    QWidget::closeEvent(evento);
}

} // namespace praxo::sistema::ui
