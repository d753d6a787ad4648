/*
 * Builds the access window in code: a bold title, user and password fields, four buttons and a
 * version line, stacked in one vertical layout at a fixed size. The fields, labels and buttons
 * kept in public members carry object names. carrega runs the start-up first and only then fills
 * the version label, so the label stays empty until carrega is called.
 */
#include "shell/frmAcesso.h"

#include "shared/Sistema.h"
#include "shell/Inicializacao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

frmAcesso::frmAcesso(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAcesso"));
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto *titulo = new QLabel(QStringLiteral("Cobrança TALVO"), this);
    QFont f = titulo->font();
    // The title is six points above the label's default size, so a 9-point default gives a
    // 15-point bold title.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);

    auto *lblUsuario = new QLabel(QStringLiteral("Usuário:"), this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    // The user field accepts at most 10 characters and the password at most 8; the password is
    // hidden by the Password echo mode.
    txtUsuario->setMaxLength(10);
    txtUsuario->setToolTip(QStringLiteral("Digite o usuário de acesso"));
    auto *lblsenha = new QLabel(QStringLiteral("Senha:"), this);
    lblsenha->setObjectName(QStringLiteral("lblsenha"));
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(8);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setToolTip(QStringLiteral("Digite a senha de acesso"));
    lblUsuario->setBuddy(txtUsuario);
    lblsenha->setBuddy(txtSenha);

    cmdImpCedente = new QPushButton(QStringLiteral("&Importar"), this);
    cmdImpCedente->setObjectName(QStringLiteral("cmdImpCedente"));
    cmdAjuda = new QPushButton(QStringLiteral("A&juda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAcessar = new QPushButton(QStringLiteral("&Acessar"), this);
    cmdAcessar->setObjectName(QStringLiteral("cmdAcessar"));
    for (QPushButton *b : {cmdImpCedente, cmdAjuda, cmdAcessar})
        b->setToolTip(QStringLiteral("Acessar o Sistema"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setToolTip(QStringLiteral("Sair do Sistema"));

    auto *lblVersao = new QLabel(QStringLiteral("Versão:"), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblCodVersao = new QLabel(this);
    lblCodVersao->setObjectName(QStringLiteral("lblCodVersao"));
    lblMensagem = new QLabel(QStringLiteral("Iniciando o aplicativo... Por favor, aguarde."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    // The start-up message is created hidden, and nothing in this file shows it.
    lblMensagem->setVisible(false);

    auto *campos = new QGridLayout;
    campos->addWidget(lblUsuario, 0, 0);
    campos->addWidget(txtUsuario, 0, 1);
    campos->addWidget(lblsenha, 1, 0);
    campos->addWidget(txtSenha, 1, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {cmdImpCedente, cmdAjuda, cmdAcessar, cmdSair})
        botoes->addWidget(b);
    auto *versao = new QHBoxLayout;
    versao->addWidget(lblVersao);
    versao->addWidget(lblCodVersao);
    versao->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo, 0, Qt::AlignHCenter);
    layout->addLayout(campos);
    layout->addWidget(lblMensagem);
    layout->addLayout(botoes);
    layout->addLayout(versao);
    // The fixed size is the layout's size hint, grown to at least 380 by 200 pixels, and the
    // window cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));
}

void frmAcesso::carrega()
{
    // The start-up result is not looked at here; the version text is set only after executa
    // returns.
    Inicializacao().executa();
    lblCodVersao->setText(VersaoTexto());
}

} // namespace praxo
