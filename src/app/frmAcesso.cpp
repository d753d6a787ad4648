/*
 * Drives the login window: its load runs the start-up and shows the version, and its buttons log
 * in, import a cedente file, open the help or leave. The login and the import both pass
 * preparaEntrada and then the shared user check usuarioAceito. A login that passes builds or
 * reuses the main window, starts the session and closes this form. ImportaArquivoCedente runs the
 * import through Conduz and unloads its progress window before any question is asked.
 */
#include "app/frmAcesso.h"

#include "app/Arranque.h"
#include "app/mdiPraxoCliente.h"
#include "cedentes/ImportacaoCedentes.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/Acesso.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "ui_frmAcesso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace praxo::app {

// The title grows by six points and turns bold, so an 8-point font becomes 14-point. The window is
// fixed at its size hint but never below 380×200: a hint of 350×240 gives 380×240.
frmAcesso::frmAcesso(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmAcesso>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont f = m_ui->lblTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_ui->lblTitulo->setFont(f);
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));

    // Enter on a focused button presses it (autoDefault in the form).
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, &frmAcesso::acessar);
    connect(m_ui->cmdImpCedente, &QPushButton::clicked, this, &frmAcesso::importar);
    connect(m_ui->cmdAjuda, &QPushButton::clicked, this, &frmAcesso::ajuda);
    connect(m_ui->cmdSair, &QPushButton::clicked, this, &frmAcesso::sair);

    // Enter moves on (user -> password -> Acessar, without pressing it); every
    // key then passes the free-text check.
    const auto vaiPara = [](QWidget *proximo) {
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
    // Runs on every press of either button, so the date format is checked again each time. The
    // folders are made only after the check passes, and a failed check ends the program with code
    // 0.
    if (!Conduz([](const Respostas &) { return sistema::ConfereFormatoData(); })) {
        EncerraPrograma(0);
        return false;
    }
    sistema::CriaPastasTrabalho();
    return true;
}
} // namespace

void frmAcesso::acessar()
{
    Protegido([this] {
        if (!preparaEntrada())
            return;
        // A maintenance login asks for the payment-place message. A non-blank answer is saved and
        // ends the program; a blank one falls through to the ordinary user check with the same
        // text.
        if (sistema::EhManutencao(m_ui->txtUsuario->text(), m_ui->txtSenha->text())) {
            const QString resposta = InputBox(QStringLiteral("Informe mensagem do local de pagamento"));
            if (!resposta.trimmed().isEmpty()) {
                sistema::GravaLocalPagamento(resposta);
                MsgInfo(QStringLiteral("O sistema deve ser finalizado."));
                EncerraPrograma(0);
                return;
            }
        }

        // repaint() draws the waiting label at once, before the user check holds up the event
        // loop.
        m_ui->lblMensagem->show();
        m_ui->lblMensagem->repaint();
        const auto usuario = usuarioAceito();
        if (!usuario)
            return;
        m_ui->lblMensagem->show();

        // A registered main window is reused, otherwise one is built. Its constructor connects to
        // the session's cedente signals, so it exists before IniciaSessao runs, and the cedente
        // menus start disabled.
        mdiPraxoCliente *principal = mdiPraxoCliente::instancia();
        if (!principal)
            principal = new mdiPraxoCliente;
        principal->desabilitaMenusCedente();
        principal->setWindowTitle(kTituloAplicacao + QStringLiteral(" - Versão") + VersaoTexto());
        principal->showMaximized();
        sistema::IniciaSessao(*usuario);
        // Read after IniciaSessao, because the administrator flag comes from the session just
        // started.
        if (!sistema::sessao().administrador())
            principal->habilitaMenu(QStringLiteral("mnuUser"), false);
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
        // The import needs a user who passes the check, but it starts no session with that user.
        if (!usuarioAceito())
            return;
        m_ui->lblMensagem->show();

        DialogoArquivo dialogo;
        dialogo.titulo = QStringLiteral("Importar Cedente");
        dialogo.filtro = cedentes::FormatoArquivoCedente().filtro();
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
    };
    // Called by the import with its stage and percentage. The first call opens the progress window
    // and later calls find it already open: (Conferencia, 40) shows "Conferindo cedentes... 40%".
    // Events are processed without user input, so the window repaints while clicks and keys wait.
    auto progresso = [](cedentes::EtapaImportacao etapa, int percentual) {
        FrmAnima *janela = FilhaAberta<FrmAnima>();
        if (!janela) {
            janela = Unica<FrmAnima>(FrmAnima::Animacao::Nenhuma);
            janela->show();
        }
        janela->defineTexto(QStringLiteral("%1 cedentes... %2%")
                                .arg(etapa == cedentes::EtapaImportacao::Conferencia ? QStringLiteral("Conferindo")
                                                                                     : QStringLiteral("Gravando"))
                                .arg(percentual));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The centralizer question is asked with the progress window gone; the
    // import runs again with the answer. A refused file is said not imported.
    Conduz(
        [&](const Respostas &respostas) {
            // fecha lives for one run of the import, so the progress window is unloaded when that
            // run returns or throws, before Conduz asks anything.
            const Fecha fecha;
            return cedentes::ImportaArquivoCedentes(arquivo, Hoje(), respostas, progresso);
        },
        [](const cedentes::RegistroRecusado &r) {
            if (r.conteudo)
                MsgExclamacao(QStringLiteral("Importação não efetuada."));
        });
}

void frmAcesso::ajuda()
{
    if (const QString falha = sistema::AbreAjuda(); !falha.isEmpty())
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
std::optional<sistema::Usuario> frmAcesso::usuarioAceito()
{
    // On a refusal, the box shows the refusal's own icon and text, and focus goes to the field it
    // names. An invalid login also hides the waiting label that both callers showed.
    const sistema::LoginConferido r = sistema::ConfereUsuario(m_ui->txtUsuario->text(), m_ui->txtSenha->text());
    if (r.recusa) {
        msgBoxSeam().mostra(r.recusa->icone, r.recusa->mensagem, kTituloAplicacao);
        if (QWidget *w = caixa(r.recusa->campo))
            w->setFocus();
        if (r.recusa->regra == sistema::kRegraLoginInvalido) {
            m_ui->lblMensagem->hide();
            m_ui->lblMensagem->repaint();
        }
    }
    return r.usuario;
}

QWidget *frmAcesso::caixa(sistema::CampoLogin c) const
{
    switch (c) {
    // Only the user box is mapped. Nenhum, or any other value, gives null and the focus stays
    // where it is.
    case sistema::CampoLogin::Nenhum: return nullptr;
    case sistema::CampoLogin::Usuario: return m_ui->txtUsuario;
    }
    return nullptr;
}

bool frmAcesso::carrega()
{
    if (!IniciaPrograma())
        return false;
    m_ui->lblCodVersao->setText(VersaoTexto());
    return true;
}

} // namespace praxo::app
