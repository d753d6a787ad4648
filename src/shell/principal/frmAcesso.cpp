/*
 * Drives the access window built from the designer form, whose buttons lead to login, cedente
 * import, help and exit. Login and import each run inside Protegido. Both first check the date
 * format and the working folders, then show the start-up message and ask usuarioAceito, which
 * shows any refusal and returns the accepted user. Login then opens or reuses the main MDI window,
 * starts the session and closes this window. Import asks for a .ret file and hands it to
 * ImportaArquivoCedente, which repeats the import while the import keeps asking questions.
 */
#include "shell/principal/frmAcesso.h"

#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/ui/CaixasErro.h"
#include "shared/ui/FileDialog.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/ui/Janelas.h"
#include "shared/ui/MsgBox.h"
#include "shared/Sistema.h"
#include "cedentes/clsCedente.h"
#include "shell/Acesso.h"
#include "shell/RegrasMenu.h"
#include "shell/Sessao.h"
#include "shell/ui/FrmAnima.h"
#include "shell/principal/Arranque.h"
#include "shell/principal/mdiPraxoCliente.h"
#include "ui_frmAcesso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace praxo {

frmAcesso::frmAcesso(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmAcesso>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont f = m_ui->lblTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_ui->lblTitulo->setFont(f);
    // The size is fixed after the title font grows, so the larger title is counted in the size
    // hint.
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));

    // Enter on a focused button presses it (autoDefault in the form).
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, &frmAcesso::acessar);
    connect(m_ui->cmdImpCedente, &QPushButton::clicked, this, &frmAcesso::importar);
    connect(m_ui->cmdAjuda, &QPushButton::clicked, this, &frmAcesso::ajuda);
    connect(m_ui->cmdSair, &QPushButton::clicked, this, &frmAcesso::sair);

    // Enter moves on (user -> password -> Acessar, without pressing it); every
    // key then passes the free-text check.
    const auto vaiPara = [](QWidget *proximo) {
        // The returned callable ignores the widget it is given and only moves focus to the
        // captured target.
        return [proximo](QWidget *) { proximo->setFocus(Qt::TabFocusReason); };
    };
    UsaCaracterValido(m_ui->txtUsuario, vaiPara(m_ui->txtSenha));
    UsaCaracterValido(m_ui->txtSenha, vaiPara(m_ui->cmdAcessar));
}

namespace {
// The date format and the working folders, before either button goes on.
// False when the program ends instead.
bool preparaEntrada()
{
    // A wrong date format ends the program with code 0; the false return also makes the caller
    // stop.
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
        // A maintenance login asks for the payment-place text; a blank answer falls through to the
        // ordinary login with the same fields.
        if (EhManutencao(m_ui->txtUsuario->text(), m_ui->txtSenha->text())) {
            const QString resposta = InputBox(QStringLiteral("Informe mensagem do local de pagamento"));
            if (!resposta.trimmed().isEmpty()) {
                GravaLocalPagamento(resposta);
                MsgInfo(QStringLiteral("O sistema deve ser finalizado."));
                EncerraPrograma(0);
                return;
            }
        }

        m_ui->lblMensagem->show();
        // repaint draws the message at once, before the user check runs on this thread.
        m_ui->lblMensagem->repaint();
        const auto usuario = usuarioAceito();
        if (!usuario)
            return;
        m_ui->lblMensagem->show();

        // An existing main window is reused; its cedente menus are disabled each time, before any
        // working cedente is chosen.
        mdiPraxoCliente *principal = mdiPraxoCliente::instancia();
        if (!principal)
            principal = new mdiPraxoCliente;
        principal->desabilitaMenusCedente();
        principal->setWindowTitle(kTituloAplicacao + QStringLiteral(" - Versão") + VersaoTexto());
        principal->showMaximized();
        // The session starts before the administrator test reads it, so a user without that
        // profile loses mnuUser.
        IniciaSessao(*usuario);
        if (!sessao().administrador())
            principal->habilitaMenu(QStringLiteral("mnuUser"), false);
        // This window closes only on this successful path; every refusal leaves it open.
        close();
    });
}

void frmAcesso::importar()
{
    Protegido([this] {
        if (!preparaEntrada())
            return;
        m_ui->lblMensagem->show();
        m_ui->lblMensagem->repaint();
        // Import needs an accepted user but starts no session, opens no main window and keeps this
        // window open.
        if (!usuarioAceito())
            return;
        m_ui->lblMensagem->show();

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
        // The destructor unloads the progress window on every way out of the function, including a
        // thrown exception.
        ~Fecha() { FrmAnima::descarrega(); }
    } fecha;
    auto progresso = [](clsCedente::Etapa etapa, int percentual) {
        FrmAnima *janela = FilhaAberta<FrmAnima>();
        if (!janela) {
            // The window is created on the first progress call only, with no animation, so an
            // import that reports no progress never shows it.
            janela = Unica<FrmAnima>(FrmAnima::Animacao::Nenhuma);
            janela->show();
        }
        janela->defineTexto(QStringLiteral("%1 cedentes... %2%")
                                    .arg(etapa == clsCedente::Etapa::Conferencia ? QStringLiteral("Conferindo")
                                                                                 : QStringLiteral("Gravando"))
                                    .arg(percentual));
        // Events are processed so the window repaints, while user input stays excluded during the
        // import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    // The centralizer question is asked with the progress window gone; the
    // import runs again with the answer.
    clsCedente cedente;
    Respostas respostas;
    ResultadoImportacao r = cedente.Importa(arquivo, Hoje(), respostas, progresso);
    FrmAnima::descarrega();
    // Each pass records one answer in the same respostas and reruns the whole import; the loop
    // ends when a result carries no question.
    while (r.pergunta) {
        respostas.responde(*r.pergunta, MsgSimNaoAviso(r.pergunta->texto));
        r = cedente.Importa(arquivo, Hoje(), respostas, progresso);
        FrmAnima::descarrega();
    }

    using Situacao = ResultadoImportacao::Situacao;
    // Pergunta and Desistiu show nothing. A refusal shows its notices, then its message, then the
    // import-not-done note. A success shows its message, then each alert.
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
    case Situacao::Pergunta:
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
    if (const QString falha = AbreAjuda(); !falha.isEmpty())
        MsgExclamacao(falha);
}

frmAcesso::~frmAcesso() = default;

void frmAcesso::sair()
{
    if (MsgSimNao(QStringLiteral("Deseja realmente sair do sistema?")))
        EncerraPrograma(0);
}

// The user lookup shared by the login and the import button: the user, or
// nothing (after its message) when the user may not go on.
std::optional<usuarios::Usuario> frmAcesso::usuarioAceito()
{
    const LoginConferido r = ConfereUsuario(m_ui->txtUsuario->text(), m_ui->txtSenha->text());
    if (r.recusa) {
        // The refusal brings its own icon and text; focus goes to the field it names.
        msgBoxSeam().mostra(r.recusa->icone, r.recusa->mensagem, kTituloAplicacao);
        if (QWidget *w = caixa(r.recusa->campo))
            w->setFocus();
        // The start-up message is hidden again only for the invalid-login rule.
        if (r.recusa->regra == kRegraLoginInvalido) {
            m_ui->lblMensagem->hide();
            m_ui->lblMensagem->repaint();
        }
    }
    return r.usuario;
}

QWidget *frmAcesso::caixa(CampoLogin c) const
{
    switch (c) {
    case CampoLogin::Nenhum: return nullptr;
    case CampoLogin::Usuario: return m_ui->txtUsuario;
    }
    // A value outside the listed cases also gives no widget.
    return nullptr;
}

bool frmAcesso::carrega()
{
    // A failed start-up leaves the version label empty and tells the caller so with false.
    if (!IniciaPrograma())
        return false;
    m_ui->lblCodVersao->setText(VersaoTexto());
    return true;
}

} // namespace praxo
