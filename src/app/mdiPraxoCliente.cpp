/*
 * Is the program's main MDI window. Its menus are built from the kMenus table, and conectaMenus
 * binds each leaf entry to a handler. A rule kept per entry enables an entry only when the rule
 * allows and, for a leaf, a handler is bound. The session's working cedente drives the menus
 * through segueCedenteTrabalho, which also closes windows opened for an earlier cedente, and a
 * session reset closes the program's windows. A six-panel status bar shows the cedente, messages,
 * key labels, date and time, and both closing the window and mnuSair pass through Sair.
 */
#include "app/mdiPraxoCliente.h"

#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmAltCentralizador.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ListasPrincipal.h"
#include "comum/ui/Modal.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "consorcio/ui/frmConsorcios.h"
#include "copia/ui/frmCopiaSeg.h"
#include "copia/ui/frmDescCopia.h"
#include "dados/Base.h"
#include "impressao/ui/frmImpBloq.h"
#include "manutencao/ui/frmExcluTitulo.h"
#include "manutencao/ui/frmExcluir.h"
#include "manutencao/ui/frmFluxoCaixa.h"
#include "manutencao/ui/frmPosCarteira.h"
#include "manutencao/ui/frmResumoCartFluxoCaixa.h"
#include "manutencao/ui/frmconstitulo.h"
#include "manutencao/ui/frmmovimanual.h"
#include "modelos/ui/frmBloquetos.h"
#include "remessa/ui/frmEspRemessa.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "remessa/ui/frmLiberaRemessa.h"
#include "retorno/ui/frmEspRetorno.h"
#include "retorno/ui/frmExcluRemRet.h"
#include "retorno/ui/frmExtrato.h"
#include "retorno/ui/frmTrataRetorno.h"
#include "sacados/ui/frmCadAvalista.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmExcluSacados.h"
#include "sistema/Sessao.h"
#include "sistema/ui/DialogosMenu.h"
#include "sistema/ui/frmAtividades.h"
#include "sistema/ui/frmMensagens.h"
#include "sistema/ui/frmSobre.h"
#include "sistema/ui/frmUsuario.h"
#include "solicitacoes/ui/frmBcoSacados.h"
#include "solicitacoes/ui/frmSolicitacoes.h"
#include "titulos/ui/frmCadTitulos.h"
#include "titulos/ui/frmseriada.h"
#include "troca/ui/frmConvCobTALVO.h"
#include "troca/ui/frmImportacaoTexto.h"
#include "troca/ui/frmUtilExpSacados.h"
#include "troca/ui/frmUtilExpTitulos.h"
#include "troca/ui/frmUtilIMPTitulos.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace praxo::app {

namespace {

// The menu tree, in order. pai "" = the menu bar; texto "-" = separator.
struct ItemMenu {
    // Names the parent entry. montaMenus looks the parent up in m_menus, so a parent submenu must
    // come earlier in kMenus than its children.
    const char *pai;
    const char *nome;
    const char *texto;
    bool submenu;
};

// clang-format off
const ItemMenu kMenus[] = {
    {"",               "mnuCadastro",            "&Cadastros",                        true},
    {"mnuCadastro",    "mnuCedentes",            "&Cedentes",                         false},
    {"mnuCadastro",    "mnuSelCedente",          "&Selecionar Cedente",               false},
    {"mnuCadastro",    "mnusep1",                "-",                                 false},
    {"mnuCadastro",    "mnuSacados",             "S&acados",                          false},
    {"mnuCadastro",    "mnuGrupo",               "&Grupo de Sacados",                 false},
    {"mnuCadastro",    "mnuAval",                "R&esponsáveis",                     false},
    {"mnuCadastro",    "mnuGruTALVO",            "&Banco de Sacados",                 false},
    {"mnuCadastro",    "mnuSolicita",            "S&olicitações",                     false},
    {"mnuCadastro",    "mnuSep2",                "-",                                 false},
    {"mnuCadastro",    "mnuTitulos",             "&Títulos",                          true},
    {"mnuTitulos",     "mnuTituloscarnes",       "&Títulos/Carnês",                   false},
    {"mnuTitulos",     "mnuSerie",               "&Série",                            false},
    {"mnuTitulos",     "mnuSepTitu",             "-",                                 false},
    {"mnuTitulos",     "mnuEspeciais",           "&Especiais",                        true},
    {"mnuEspeciais",   "mnuModelos",             "Modelos Gerais",                    false},
    {"mnuEspeciais",   "mnuConsorcio",           "Consórcios",                        false},
    {"mnuCadastro",    "mnusep3",                "-",                                 false},
    {"mnuCadastro",    "mnuUser",                "&Usuários",                         false},
    {"mnuCadastro",    "linha",                  "-",                                 false},
    {"mnuCadastro",    "mnuMensagens",           "&Mensagens",                        false},
    {"mnuCadastro",    "MNUsEPx",                "-",                                 false},
    {"mnuCadastro",    "mnuSair",                "Sai&r",                             false},

    {"",               "mnuConsulta",            "Consultas/&Relatórios",             true},
    {"mnuConsulta",    "mnuConsFluxo",           "&Fluxo de Caixa",                   false},
    {"mnuConsulta",    "mnuConsResCart",         "&Resumo Carteira",                  false},
    {"mnuConsulta",    "mnusep4",                "-",                                 false},
    {"mnuConsulta",    "mnuConsEspRem",          "&Espelho da remessa",               false},
    {"mnuConsulta",    "mnuConsEspRet",          "E&spelho do Retorno",               false},
    {"mnuConsulta",    "mnusep5",                "-",                                 false},
    {"mnuConsulta",    "mnuConsTitulos",         "&Títulos",                          false},
    {"mnuConsulta",    "emuestrato",             "Extrato",                           false},
    {"mnuConsulta",    "mnuConsSacados",         "Sa&cados",                          false},
    {"mnuConsulta",    "mnuConsAval",            "Resp&onsáveis",                     false},
    {"mnuConsulta",    "mnuConsBcoSacados",      "&Mov. Banco de Sacados",            false},
    {"mnuConsulta",    "mnuConsCedentes",        "Cede&ntes",                         false},
    {"mnuConsulta",    "mnuConsUsuar",           "&Usuários",                         false},
    {"mnuConsulta",    "mnusep6",                "-",                                 false},
    {"mnuConsulta",    "mnuConsRegAtiv",         "Re&gistro de Atividades",           false},
    {"mnuConsulta",    "mnuImpBloq",             "&Impressão de Bloquetos",           false},

    {"",               "mnuConexao",             "Cone&xão",                          true},
    {"mnuConexao",     "mnuRemessa",             "&Remessa",                          false},
    {"mnuConexao",     "mnuRetorno",             "Retor&no",                          false},
    {"mnuConexao",     "mnuTransmissao",         "&Transmissão VAN",                  false},

    {"",               "mnuUtilitários",         "&Utilitários",                      true},
    {"mnuUtilitários", "mnuImporta",             "&Importar Dados",                   true},
    {"mnuImporta",     "mnuCobTALVO",            "&CobTALVO",                         false},
    {"mnuImporta",     "mnuArqTexto",            "&Arquivo Texto",                    true},
    {"mnuArqTexto",    "mnuSacado",              "&Sacado",                           false},
    {"mnuArqTexto",    "MnuTitulo",              "&Título",                           false},
    {"mnuImporta",     "mnuPRAXO",               "Cobrança Tal&vo",                   false},
    {"mnuUtilitários", "mnuExportar",            "&Exportar Dados",                   true},
    {"mnuExportar",    "mnuUtilExpTitulos",      "Sacados/&Títulos (mdb)",            false},
    {"mnuExportar",    "mnuUtilExpSacados",      "&Sacados (txt)",                    false},
    {"mnuUtilitários", "mnuse10",                "-",                                 false},
    {"mnuUtilitários", "mnuMovManual",           "&Movimentação Manual",              false},
    {"mnuUtilitários", "mnusep12",               "-",                                 false},
    {"mnuUtilitários", "mnuLiberaRemessa",       "Li&beração de Remessas",            false},
    {"mnuUtilitários", "mnuExcluRemRet",         "Exclusão de Remessa e Retor&no",    false},
    {"mnuUtilitários", "mnuExcluSacados",        "E&xclusão Múltipla de Sacados",     false},
    {"mnuUtilitários", "mnuExcluTitulo",         "Exclusão de &Títulos",              false},
    {"mnuUtilitários", "mnuSepCentra",           "-",                                 false},
    {"mnuUtilitários", "mnuAlteraCentralizador", "&Alteração de Centralizador",       false},
    {"mnuUtilitários", "mnuSeptu",               "-",                                 false},
    {"mnuUtilitários", "mnuCopiaSeg",            "&Cópia de Segurança",               false},
    {"mnuUtilitários", "mnuRestaurar",           "&Restaurar Cópia de Segurança",     false},
    {"mnuUtilitários", "mnuLimpeza",             "&Limpeza de Títulos",               false},
    {"mnuUtilitários", "mnusep11",               "-",                                 false},
    {"mnuUtilitários", "mnuPrinter",             "Configuração de Im&pressora",       false},
    {"mnuUtilitários", "mnuSepUtil1",            "-",                                 false},
    {"mnuUtilitários", "mnuJanela",              "&Organizar Janela em Cascata",      false},

    {"",               "mnuAjuda",               "&Ajuda",                            true},
    {"mnuAjuda",       "mnuAjudasISTEMA",        "&Ajuda",                            false},
    {"mnuAjuda",       "mnuSobre",               "&Sobre o Sistema",                  false},
};
// clang-format on

// Disabled at login and again when the chosen cedente has no parameters.
const char *const kMenusCedente[] = {"mnuGruTALVO", "mnuGrupo",    "mnuSacados", "mnuSolicita",   "mnuTitulos",
                                     "mnuAval",     "mnuConsulta", "mnuConexao", "mnuUtilitários"};

// Read as UTF-8 because names and texts hold accented letters, as in "mnuUtilitários" and
// "R&esponsáveis".
QString nomeDe(const char *s) { return QString::fromUtf8(s); }

} // namespace

// The order matters. The status-bar panels must exist before any cedente signal reaches
// segueCedenteTrabalho, which writes panel 1, and montaMenus must fill m_acoes before
// conectaMenus, because liga throws on an unknown name.
mdiPraxoCliente::mdiPraxoCliente(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiPraxoCliente"));
    setWindowTitle(kTituloAplicacao);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaMdi"));
    setCentralWidget(m_area);
    DefineAreaMdi(m_area);
    JanelaPrincipal::define(this);

    montaMenus();
    montaBarraStatus();
    conectaMenus();
    // Two slots listen to recarregado, and Qt calls them in the order they were connected: the
    // menus follow the reloaded rows before any failure message appears.
    connect(&sistema::sessao().cedente(), &cedentes::CedenteTrabalho::escolhido, this,
            &mdiPraxoCliente::segueCedenteTrabalho);
    // A save that changes the working cedente's rows (its parameters, the change of
    // centralizer) reaches the menus at once.
    connect(&sistema::sessao().cedente(), &cedentes::CedenteTrabalho::recarregado, this,
            &mdiPraxoCliente::segueCedenteTrabalho);
    // Rows that could not be read again: the clerk is told why, and whether the
    // working cedente stays (another workstation's lock) or is gone.
    connect(&sistema::sessao().cedente(), &cedentes::CedenteTrabalho::recarregado, this, [] {
        // Without a reload failure the lambda does nothing.
        const auto &falha = sistema::sessao().cedente().falhaRecarga();
        if (!falha)
            return;
        // A base held by another workstation keeps the working cedente and gets the not-reread
        // message with the failure's text. Any other failure goes to TrataErro.
        if (BaseEmUso(*falha))
            MsgExclamacao(cedentes::kMsgCedenteNaoRelido + QStringLiteral("\r\n") + falha->descricao());
        else
            TrataErro(*falha);
    });
    // A reset of the session (a restore) closes the windows holding data of the base as it was.
    connect(&sistema::sessao(), &sistema::Sessao::reiniciada, this, &mdiPraxoCliente::fechaJanelasDaSessao);
}

// Only cedente-register windows for payers get wired. A request for the payer's portfolio opens or
// reuses the position window and loads it with the payer's data; the data is captured by reference
// only for that synchronous call.
void mdiPraxoCliente::novaFilha(QWidget *janela)
{
    if (auto *sacado = qobject_cast<sacados::ui::frmCadSacado *>(janela))
        connect(sacado, &sacados::ui::frmCadSacado::carteiraPedida, this, [](const sacados::DadosSacado &d) {
            FilhaCarregada<manutencao::ui::frmPosCarteira>(
                [&](manutencao::ui::frmPosCarteira *posicao) { return posicao->CarregaPosCarteira(d); });
        });
}

void mdiPraxoCliente::fechaJanelasDaSessao()
{
    // Deleted once control is back in the event loop: the window that asked for
    // the reset may be running its handler. A modal dialog on the screen (and
    // what lies under it) stays: its own loop is running.
    const QWidget *modal = QApplication::activeModalWidget();
    // Example: a modal dialog whose parent is subwindow S is open. S is an ancestor of the dialog,
    // so both stay, and every other window is hidden and deleted later.
    const auto fecha = [modal](QWidget *w) {
        if (modal && (w == modal || w->isAncestorOf(modal)))
            return;
        w->hide();
        w->deleteLater();
    };
    for (QMdiSubWindow *s : m_area->subWindowList())
        fecha(s);
    // Qt gives the namespaced class name for Q_OBJECT classes, so only the program's own "praxo::"
    // windows match. Qt dialogs, this window and hidden windows are left alone.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && !w->isHidden() &&
            QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("praxo::")))
            fecha(w);
}

// The registrations are cleared only while they still point at this window, so a main window
// registered later keeps its own.
mdiPraxoCliente::~mdiPraxoCliente()
{
    if (AreaMdi() == m_area)
        DefineAreaMdi(nullptr);
    if (JanelaPrincipal::atual() == this)
        JanelaPrincipal::define(nullptr);
}

// Null when no main widget is registered or the registered one is not of this class.
mdiPraxoCliente *mdiPraxoCliente::instancia() { return dynamic_cast<mdiPraxoCliente *>(JanelaPrincipal::atual()); }

// ---- menus -----------------------------------------------------------------------------------

void mdiPraxoCliente::montaMenus()
{
    // Each entry starts with its rule set to true. A leaf still comes out disabled here, because
    // its handler arrives later through liga: "mnuCedentes" is disabled now and enabled by liga.
    for (const ItemMenu &item : kMenus) {
        const QString nome = nomeDe(item.nome);
        const QString texto = nomeDe(item.texto);
        const QString pai = nomeDe(item.pai);
        QAction *acao = nullptr;
        if (item.submenu) {
            QMenu *sub = pai.isEmpty() ? menuBar()->addMenu(texto) : m_menus.value(pai)->addMenu(texto);
            sub->setObjectName(nome);
            m_menus.insert(nome, sub);
            acao = sub->menuAction();
        } else if (texto == QLatin1String("-")) {
            acao = m_menus.value(pai)->addSeparator();
        } else {
            acao = m_menus.value(pai)->addAction(texto);
            // The handler is looked up when the entry is triggered, not when it is built, so a
            // later liga replaces it; an entry without a handler does nothing.
            connect(acao, &QAction::triggered, this, [this, nome] {
                const auto handler = m_handlers.value(nome);
                if (handler)
                    Protegido(handler);
            });
        }
        // Submenu actions and separators are also recorded by name, so habilitaMenu("mnuConsulta",
        // false) disables a whole menu.
        acao->setObjectName(nome);
        m_acoes.insert(nome, acao);
        m_regra.insert(nome, true);
        aplicaEstado(nome);
    }
    habilitaMenu(QStringLiteral("mnuAval"), false);
}

QAction *mdiPraxoCliente::acao(const QString &nome) const { return m_acoes.value(nome); }

QMenu *mdiPraxoCliente::menu(const QString &nome) const { return m_menus.value(nome); }

// Enabled = rule && (not a leaf || handler bound). A submenu or separator follows its rule alone.
// A leaf such as "mnuImpBloq" with its rule true but no handler stays disabled.
void mdiPraxoCliente::aplicaEstado(const QString &nome)
{
    QAction *a = m_acoes.value(nome);
    if (!a)
        return;
    const bool folha = !m_menus.contains(nome) && !a->isSeparator();
    a->setEnabled(m_regra.value(nome) && (!folha || m_handlers.contains(nome)));
}

// Names that are absent, or that name a submenu, throw Erro 5. The rule already stored for the
// entry is kept, so an entry disabled earlier stays disabled when its handler is bound.
void mdiPraxoCliente::liga(const QString &nome, std::function<void()> handler)
{
    if (!m_acoes.contains(nome) || m_menus.contains(nome))
        throw Erro(5, QStringLiteral("Não há entrada de menu chamada %1.").arg(nome));
    m_handlers.insert(nome, std::move(handler));
    aplicaEstado(nome);
}

// Stores the rule before applying it, so a handler bound later still sees this choice. An unknown
// name throws Erro 5.
void mdiPraxoCliente::habilitaMenu(const QString &nome, bool habilitado)
{
    if (!m_acoes.contains(nome))
        throw Erro(5, QStringLiteral("Não há menu chamado %1.").arg(nome));
    m_regra.insert(nome, habilitado);
    aplicaEstado(nome);
}

// Returns the stored rule, not the action's real state. A leaf with its rule true but no handler
// reports true, and an unknown name reports false.
bool mdiPraxoCliente::menuHabilitado(const QString &nome) const { return m_regra.value(nome); }

// Sets the rule of every entry in kMenusCedente to false. Entries outside that list, such as
// mnuCedentes and mnuSelCedente, are left untouched.
void mdiPraxoCliente::desabilitaMenusCedente()
{
    for (const char *nome : kMenusCedente)
        habilitaMenu(nomeDe(nome), false);
}

// The order matters: mnuConexao first follows the centralizer flag and is then forced off for
// non-administrators. With centralizador true and administrador false it ends disabled.
void mdiPraxoCliente::habilitaMenusCedente(const EstadoCedente &e)
{
    for (const char *nome : {"mnuGrupo", "mnuSacados", "mnuSolicita", "mnuTitulos", "mnuAval", "mnuConsulta"})
        habilitaMenu(nomeDe(nome), true);
    habilitaMenu(QStringLiteral("mnuConsBcoSacados"), e.bancoSacados);
    habilitaMenu(QStringLiteral("mnuGruTALVO"), e.bancoSacados);
    habilitaMenu(QStringLiteral("mnuConexao"), e.centralizador);
    habilitaMenu(QStringLiteral("mnuUtilitários"), true);
    habilitaMenu(QStringLiteral("mnuTransmissao"), e.tipoAcesso);
    for (const char *nome : {"mnuUser", "mnuImpBloq", "mnuMovManual"})
        habilitaMenu(nomeDe(nome), e.administrador);
    if (!e.administrador)
        habilitaMenu(QStringLiteral("mnuConexao"), false);
}

// The key is (cedente seq, centralizer role). Going from (7, true) to (7, false) closes the
// cedente windows just as a change to another seq does. While the stored key is nenhum(), nothing
// is closed.
void mdiPraxoCliente::segueCedenteTrabalho()
{
    const cedentes::CedenteTrabalho &t = sistema::sessao().cedente();
    const auto &cedente = t.cedente();
    // Another cedente, or the same one that has just lost or won the centralizer's
    // role: the windows opened before work on what no longer holds.
    const std::pair<SeqCedente, bool> janelas{t.seq(), cedente && cedente->centralizador};
    if (janelas != m_janelasDe) {
        if (!m_janelasDe.first.nenhum())
            fechaJanelasDoCedente();
        m_janelasDe = janelas;
    }
    // With no working cedente, every cedente menu goes off and panel 1 is cleared.
    if (!cedente) {
        desabilitaMenusCedente();
        definePainel(1, QString());
        return;
    }
    // A cedente without parameters gets the same disabled menus as no cedente, but panel 1 still
    // shows the cedente.
    if (const auto &p = t.parametros())
        habilitaMenusCedente(
            {p->bcoSacados, cedente->centralizador, cedente->tipoAcesso, sistema::sessao().administrador()});
    else
        desabilitaMenusCedente();
    definePainel(1, cedente->item());
}

// The windows that do not work on the working cedente: the cedente register and
// its parameters, the choice itself, users, messages, the activity log, the
// change of centralizer and a report already drawn.
const QMetaObject *const kJanelasGerais[] = {
    &cedentes::ui::frmCadCedente::staticMetaObject,       &cedentes::ui::frmCadParCedente::staticMetaObject,
    &cedentes::ui::frmSelCedente::staticMetaObject,       &sistema::ui::frmUsuario::staticMetaObject,
    &sistema::ui::frmMensagens::staticMetaObject,         &sistema::ui::frmAtividades::staticMetaObject,
    &cedentes::ui::frmAltCentralizador::staticMetaObject, &comum::ui::frmVisualizaRelatorio::staticMetaObject};

// Classes are compared exactly, so a subclass of a listed window counts as not general and closes.
// A subwindow with no widget also closes.
void mdiPraxoCliente::fechaJanelasDoCedente()
{
    // Every other window holds what it read of the previous cedente (defaults,
    // payers, a selection of titles, a remittance number) and would act on the new
    // one with it: it closes, and opens again on the new cedente from the menu.
    // The windows are told by their class, not by a name a form may change.
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        const QWidget *janela = sub->widget();
        const bool geral = janela && std::any_of(std::begin(kJanelasGerais), std::end(kJanelasGerais),
                                                 [&](const QMetaObject *m) { return janela->metaObject() == m; });
        if (!geral)
            sub->close();
    }
}

// The one place where each menu entry meets the handler that opens its window.
// Entries reserved to administrators check the profile first:
//     liga("mnuImpBloq", [] { if (PermitidoAoPerfil("mnuImpBloq")) Filha<frmImpBloq>(); });
// Entries guarded by the access code of the day ask for it first (mnuLiberaRemessa).
// An entry left out here stays disabled.
void mdiPraxoCliente::conectaMenus()
{
    // Cadastros
    liga(QStringLiteral("mnuUser"), [] {
        // Each profile check is passed the entry's own name, so an entry's permission is bound to
        // the name it has in kMenus.
        if (sistema::ui::PermitidoAoPerfil(QStringLiteral("mnuUser")))
            Filha<sistema::ui::frmUsuario>();
    });
    liga(QStringLiteral("mnuCedentes"), [] { Filha<cedentes::ui::frmCadCedente>(); });
    liga(QStringLiteral("mnuSelCedente"), [] {
        // The selection window is opened or reused and then loaded for a choice made from the
        // menu.
        FilhaCarregada<cedentes::ui::frmSelCedente>([](cedentes::ui::frmSelCedente *j) { j->EscolhaDoMenu(); });
    });
    liga(QStringLiteral("mnuSacados"), [] { Filha<sacados::ui::frmCadSacado>(); });
    liga(QStringLiteral("mnuGrupo"), [] { Filha<sacados::ui::frmCadGrupo>(); });
    liga(QStringLiteral("mnuAval"), [] { Filha<sacados::ui::frmCadAvalista>(); });
    // Messages use a single instance parented to the main widget and then activated, instead of
    // Filha.
    liga(QStringLiteral("mnuMensagens"), [] { AtivaFilha(Unica<sistema::ui::frmMensagens>(WidgetPrincipal())); });
    liga(QStringLiteral("mnuGruTALVO"), [] { Filha<solicitacoes::ui::frmBcoSacados>(); });
    liga(QStringLiteral("mnuSolicita"), [] { Filha<solicitacoes::ui::frmSolicitacoes>(); });
    liga(QStringLiteral("mnuTituloscarnes"), [] { Filha<titulos::ui::frmCadTitulos>(); });
    liga(QStringLiteral("mnuModelos"), [] { Filha<modelos::ui::frmBloquetos>(); });
    liga(QStringLiteral("mnuSerie"), [] { Filha<titulos::ui::frmseriada>(); });
    liga(QStringLiteral("mnuConsorcio"), [] { Filha<consorcio::ui::frmConsorcios>(); });
    liga(QStringLiteral("mnuSair"), [this] { Sair(); });

    // Consultas/Relatórios
    liga(QStringLiteral("mnuConsBcoSacados"), [] { comum::ui::mnuConsBcoSacados_Click(); });
    liga(QStringLiteral("mnuConsCedentes"), [] { comum::ui::mnuConsCedentes_Click(); });
    liga(QStringLiteral("mnuConsUsuar"), [] { comum::ui::mnuConsUsuar_Click(); });
    liga(QStringLiteral("mnuConsRegAtiv"), [] { Filha<sistema::ui::frmAtividades>(); });
    liga(QStringLiteral("mnuConsSacados"), [] { Filha<sacados::ui::frmConsSacado>(); });
    liga(QStringLiteral("mnuConsAval"), [] { Filha<sacados::ui::frmConsSacAval>(); });
    liga(QStringLiteral("mnuConsEspRem"), [] { Filha<remessa::ui::frmEspRemessa>(); });
    liga(QStringLiteral("mnuConsEspRet"), [] { Filha<retorno::ui::frmEspRetorno>(); });
    liga(QStringLiteral("emuestrato"), [] { Filha<retorno::ui::frmExtrato>(); });
    liga(QStringLiteral("mnuConsFluxo"), [] { Filha<manutencao::ui::frmFluxoCaixa>(); });
    liga(QStringLiteral("mnuConsResCart"), [] { Filha<manutencao::ui::frmResumoCartFluxoCaixa>(); });
    liga(QStringLiteral("mnuConsTitulos"), [] { Filha<manutencao::ui::frmconstitulo>(); });
    liga(QStringLiteral("mnuImpBloq"), [] {
        if (sistema::ui::PermitidoAoPerfil(QStringLiteral("mnuImpBloq")))
            Filha<impressao::ui::frmImpBloq>();
    });

    // Conexão
    liga(QStringLiteral("mnuTransmissao"), [this] { transmissao(); });
    // Generating a remittance needs the profile's permission; reading a return needs none.
    liga(QStringLiteral("mnuRemessa"), [] {
        if (sistema::ui::PermitidoAoPerfil(QStringLiteral("mnuRemessa")))
            Filha<remessa::ui::frmGeraRemessa>();
    });
    liga(QStringLiteral("mnuRetorno"), [] { Filha<retorno::ui::frmTrataRetorno>(); });

    // Utilitários
    liga(QStringLiteral("mnuPrinter"), [this] { configuraImpressora(); });
    // The access code is asked for each time the entry is chosen, and a refused code opens
    // nothing.
    liga(QStringLiteral("mnuAlteraCentralizador"), [] {
        if (sistema::ui::PedeCodigoAcesso(sistema::kPromptAlteraCentralizador))
            AtivaFilha(Unica<cedentes::ui::frmAltCentralizador>());
    });
    liga(QStringLiteral("mnuMovManual"), [] {
        if (sistema::ui::PermitidoAoPerfil(QStringLiteral("mnuMovManual")))
            Filha<manutencao::ui::frmmovimanual>();
    });
    liga(QStringLiteral("mnuExcluSacados"), [] { Filha<sacados::ui::frmExcluSacados>(); });
    liga(QStringLiteral("mnuExcluRemRet"), [] { Filha<retorno::ui::frmExcluRemRet>(); });
    liga(QStringLiteral("mnuExcluTitulo"), [] { Filha<manutencao::ui::frmExcluTitulo>(); });
    liga(QStringLiteral("mnuLiberaRemessa"), [] {
        if (sistema::ui::PedeCodigoAcesso(sistema::kPromptLiberaRemessa))
            Filha<remessa::ui::frmLiberaRemessa>();
    });
    liga(QStringLiteral("mnuCobTALVO"), [] { Filha<troca::ui::frmConvCobTALVO>(); });
    liga(QStringLiteral("mnuPRAXO"), [] { Filha<troca::ui::frmUtilIMPTitulos>(); });
    liga(QStringLiteral("mnuUtilExpTitulos"), [] { Filha<troca::ui::frmUtilExpTitulos>(); });
    liga(QStringLiteral("mnuUtilExpSacados"), [] { Filha<troca::ui::frmUtilExpSacados>(); });
    liga(QStringLiteral("mnuSacado"), [] { Filha<troca::ui::frmArqTexto>(); });
    liga(QStringLiteral("MnuTitulo"), [] { Filha<troca::ui::frmImpTitulos>(); });
    liga(QStringLiteral("mnuCopiaSeg"), [this] { abreCopiaSeguranca(); });
    liga(QStringLiteral("mnuRestaurar"), [] {
        if (sistema::ui::PedeCodigoAcesso(sistema::kPromptRestauracao))
            Filha<copia::ui::frmDescCopia>();
    });
    // The purge needs its clip.
    liga(QStringLiteral("mnuLimpeza"), [] {
        if (sistema::ui::ClipLimpezaExiste())
            Filha<manutencao::ui::frmExcluir>();
    });
    // Arranges only this window's MDI subwindows.
    liga(QStringLiteral("mnuJanela"), [this] { m_area->cascadeSubWindows(); });

    // Ajuda
    liga(QStringLiteral("mnuAjudasISTEMA"), [this] { ajuda(); });
    liga(QStringLiteral("mnuSobre"), [this] {
        // The About dialog lives on the stack and is destroyed when the modal run returns.
        sistema::ui::frmSobre sobre(this);
        ExecutaModal(sobre);
    });
}

// ---- status bar ---------------------------------------------------------------------------------

void mdiPraxoCliente::montaBarraStatus()
{
    // Panels 1 and 2 share the stretching space 2:3, so 100 spare pixels give them 40 and 60.
    // Panels 3 to 6 are permanent widgets kept at the right edge, each at least 60 wide.
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("stbBarraStatus"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(9);
    barra->setFont(fonte);
    const char *const dicas[6] = {"Cedente atual",           "Mensagens do sistema", "Status da tecla CapsLock",
                                  "Status da tecla NumLock", "Data atual",           "Hora atual"};
    for (int i = 0; i < 6; ++i) {
        auto *painel = new QLabel(barra);
        painel->setObjectName(QStringLiteral("painel%1").arg(i + 1));
        painel->setToolTip(QString::fromUtf8(dicas[i]));
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->setMinimumWidth(i < 2 ? 200 : 60);
        // m_paineis is indexed from 0 while definePainel and painel count from 1: panel 1, the
        // cedente, is m_paineis[0].
        m_paineis[size_t(i)] = painel;
        if (i < 2)
            barra->addWidget(painel, i == 0 ? 2 : 3);
        else
            barra->addPermanentWidget(painel);
    }
    // Fixed labels: no code here reads the state of Caps Lock or Num Lock.
    m_paineis[2]->setText(QStringLiteral("CAPS"));
    m_paineis[3]->setText(QStringLiteral("NUM"));
    // Filled at once so the date and time are not blank during the first second. The timer belongs
    // to this window and fires every 1000 ms, so a new minute appears within a second.
    atualizaRelogio();
    auto *relogio = new QTimer(this);
    connect(relogio, &QTimer::timeout, this, &mdiPraxoCliente::atualizaRelogio);
    relogio->start(1000);
}

void mdiPraxoCliente::atualizaRelogio()
{
    const QDateTime agora = Agora();
    m_paineis[4]->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_paineis[5]->setText(agora.time().toString(QStringLiteral("hh:mm")));
}

void mdiPraxoCliente::definePainel(int painel, const QString &texto)
{
    // Numbers outside 1..6 are ignored: definePainel(7, …) changes nothing, and painel(0) returns
    // an empty string.
    if (painel >= 1 && painel <= 6)
        m_paineis[size_t(painel - 1)]->setText(texto);
}

QString mdiPraxoCliente::painel(int painel) const
{
    return painel >= 1 && painel <= 6 ? m_paineis[size_t(painel - 1)]->text() : QString();
}

// ---- handlers ---------------------------------------------------------------------------------------

void mdiPraxoCliente::transmissao()
{
    // Transmits for the session's working cedente. The entry is enabled only when the cedente's
    // tipoAcesso flag is set.
    Protegido([] { sistema::IniciaTransmissao(sistema::sessao().seqCedente()); });
}

void mdiPraxoCliente::configuraImpressora()
{
    // Without a printer system (PDF output) there is nothing to set up.
    if (!PastaPdf().isEmpty())
        return;
    QPrinter impressora;
    QPrintDialog dialogo(&impressora, this);
    dialogo.setWindowTitle(QStringLiteral("Configuração de Impressora"));
    ExecutaModal(dialogo);
}

void mdiPraxoCliente::ajuda()
{
    if (const QString falha = sistema::AbreAjuda(); !falha.isEmpty())
        MsgExclamacao(falha);
}

void mdiPraxoCliente::abreCopiaSeguranca()
{
    // The backup window opens (modeless) and the program goes on: the clerk
    // leaves through the exit question again.
    Filha<copia::ui::frmCopiaSeg>();
}

void mdiPraxoCliente::Sair()
{
    // Conduz decides the exit from the session's pending parameters together with the answers it
    // collects; no result leaves the program running.
    const auto saida =
        Conduz([](const Respostas &r) { return sistema::RegraSaida(sistema::sessao().parametrosPendentes(), r); });
    if (!saida)
        return;
    // A backup requested before leaving opens the backup window and returns, and the clerk must
    // choose to leave again afterwards.
    if (saida->copiaAntes) {
        abreCopiaSeguranca();
        return;
    }
    // The database is closed before the program ends.
    dados::fecha(dados::kBase);
    EncerraPrograma(0);
}

void mdiPraxoCliente::closeEvent(QCloseEvent *evento)
{
    // The close is always ignored here; Sair decides whether the program ends, so declining the
    // exit keeps the window open.
    evento->ignore();
    Sair();
}

} // namespace praxo::app
