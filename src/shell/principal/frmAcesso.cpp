#include "shell/principal/frmAcesso.h"

#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/FileDialog.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/MsgBox.h"
#include "shared/Sistema.h"
#include "cedentes/clsCedente.h"
#include "shell/Acesso.h"
#include "shell/Sessao.h"
#include "shell/ui/FrmAnima.h"
#include "shell/principal/Arranque.h"
#include "shell/principal/mdiPraxoCliente.h"

#include <QCoreApplication>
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
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);

    auto *lblUsuario = new QLabel(QStringLiteral("Usuário:"), this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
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
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));

    for (QPushButton *b : {cmdImpCedente, cmdAjuda, cmdAcessar, cmdSair})
        b->setAutoDefault(true); // Enter on a focused button presses it
    connect(cmdAcessar, &QPushButton::clicked, this, &frmAcesso::acessar);
    connect(cmdImpCedente, &QPushButton::clicked, this, &frmAcesso::importar);
    connect(cmdAjuda, &QPushButton::clicked, this, &frmAcesso::ajuda);
    connect(cmdSair, &QPushButton::clicked, this, &frmAcesso::sair);

    // Enter moves on (user -> password -> Acessar, without pressing it); every
    // key then passes the free-text check.
    const auto vaiPara = [](QWidget *proximo) {
        return [proximo](QWidget *) { proximo->setFocus(Qt::TabFocusReason); };
    };
    UsaCaracterValido(txtUsuario, vaiPara(txtSenha));
    UsaCaracterValido(txtSenha, vaiPara(cmdAcessar));
}

namespace {
// The user lookup shared by the login and the import button: the user, or
// nothing (after its message) when the user may not go on.
std::optional<usuarios::Usuario> usuarioAceito(frmAcesso &janela)
{
    const ResultadoLogin r = ConfereUsuario(janela.txtUsuario->text(), janela.txtSenha->text());
    switch (r.situacao) {
    case ResultadoLogin::Situacao::Invalido:
        MsgInfo(r.mensagem);
        janela.txtUsuario->setFocus();
        janela.lblMensagem->hide();
        janela.lblMensagem->repaint();
        break;
    case ResultadoLogin::Situacao::Bloqueado:
        MsgInfo(r.mensagem);
        janela.txtUsuario->setFocus();
        break;
    case ResultadoLogin::Situacao::Aceito:
        break;
    }
    return r.usuario;
}

// The date format and the working folders, before either button goes on.
// False when the program ends instead.
bool preparaEntrada()
{
    if (!VerificaFormatoData()) {
        MsgCritico(kMsgFormatoData);
        EncerraPrograma(0);
        return false;
    }
    CriaPastasTrabalho();
    return true;
}
} // namespace

void frmAcesso::acessar()
{
    Protegido([this] {
        if (!preparaEntrada())
            return;
        if (EhManutencao(txtUsuario->text(), txtSenha->text())) {
            const QString resposta = InputBox(QStringLiteral("Informe mensagem do local de pagamento"));
            if (!resposta.trimmed().isEmpty()) {
                GravaLocalPagamento(resposta);
                MsgInfo(QStringLiteral("O sistema deve ser finalizado."));
                EncerraPrograma(0);
                return;
            }
        }

        lblMensagem->show();
        lblMensagem->repaint();
        const auto usuario = usuarioAceito(*this);
        if (!usuario)
            return;
        lblMensagem->show();

        mdiPraxoCliente *principal = mdiPraxoCliente::instancia();
        if (!principal)
            principal = new mdiPraxoCliente;
        principal->desabilitaMenusCedente();
        principal->setWindowTitle(kTituloAplicacao + QStringLiteral(" - Versão") + VersaoTexto());
        principal->showMaximized();
        IniciaSessao(*usuario);
        if (!sessao().administrador())
            principal->habilitaMenu(QStringLiteral("mnuUser"), false);
        close();
    });
}

void frmAcesso::importar()
{
    Protegido([this] {
        if (!preparaEntrada())
            return;
        lblMensagem->show();
        lblMensagem->repaint();
        if (!usuarioAceito(*this))
            return;
        lblMensagem->show();

        DialogoArquivo dialogo;
        dialogo.titulo = QStringLiteral("Importar Cedente");
        dialogo.filtro = QStringLiteral("Arquivo Cedente(*.ret)|*.ret");
        dialogo.extensaoPadrao = QStringLiteral("ret");
        dialogo.arquivoDeveExistir = true;
        const QString arquivo = EscolheArquivo(dialogo);
        if (arquivo.trimmed().isEmpty())
            return;
        ImportaArquivoCedente(arquivo);
    });
}

void ImportaArquivoCedente(const QString &arquivo)
{
    // The progress window comes up only when the import tells its progress,
    // that is on a long file, and goes away however the import ends.
    struct Fecha {
        ~Fecha() { FrmAnima::descarrega(); }
    } fecha;
    auto progresso = [](clsCedente::Etapa etapa, int percentual) {
        FrmAnima *janela = FrmAnima::aberta();
        if (!janela) {
            janela = FrmAnima::janela(FrmAnima::Animacao::Nenhuma);
            janela->show();
        }
        janela->Label1->setText(QStringLiteral("%1 cedentes... %2%")
                                    .arg(etapa == clsCedente::Etapa::Conferencia ? QStringLiteral("Conferindo")
                                                                                 : QStringLiteral("Gravando"))
                                    .arg(percentual));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    clsCedente cedente;
    const ResultadoImportacao r = cedente.Importa(
        arquivo, [](const QString &pergunta) { return MsgSimNaoAviso(pergunta); }, progresso);
    FrmAnima::descarrega();

    using Situacao = ResultadoImportacao::Situacao;
    switch (r.situacao) {
    case Situacao::NaoEncontrado:
    case Situacao::Desatualizado:
        MsgExclamacao(r.mensagem);
        break;
    case Situacao::Recusado:
        for (const QString &aviso : r.avisos)
            MsgInfo(aviso);
        MsgExclamacao(r.mensagem);
        MsgExclamacao(QStringLiteral("Importação não efetuada."));
        break;
    case Situacao::Desistiu:
        break;
    case Situacao::Importado:
        MsgSemIcone(r.mensagem);
        for (const QString &alerta : r.alertas)
            MsgExclamacao(alerta);
        break;
    }
}

void frmAcesso::ajuda()
{
    shellSeam().abreDocumento(CaminhoPrograma(QStringLiteral("COBPRAXO_HELP.htm")));
}

void frmAcesso::sair()
{
    if (MsgSimNao(QStringLiteral("Deseja realmente sair do sistema?")))
        EncerraPrograma(0);
}

bool frmAcesso::carrega()
{
    if (!IniciaPrograma())
        return false;
    lblCodVersao->setText(VersaoTexto());
    return true;
}

} // namespace praxo
