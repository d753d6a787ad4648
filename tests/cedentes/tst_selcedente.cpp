// The choice of the working cedente: menu states per profile and parameters, the
// list, and the roads of the choice, which change everything or nothing.
#include "app/mdiPraxoCliente.h"
#include "cedentes/BaseCedentes.h"
#include "cedentes/CadCedente.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/ui/frmCadCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/ui/Janelas.h"
#include "remessa/ui/frmGeraRemessa.h"
#include "retorno/ui/frmExtrato.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sistema/EscolhaCedente.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmAtividades.h"
#include "solicitacoes/RepositorioBancoSacados.h"
#include "support/Ambiente.h"
#include "support/Controles.h"

#include <QtTest>
#include <QtWidgets>

using namespace praxo;
using namespace praxo::teste;

namespace {

// A choice done with the cedente's parameters: no notice of their absence.
bool completa(const Desfecho<sistema::CedenteEscolhido, sistema::CampoEscolha> &d)
{
    // Done with no notice. When the parameters are absent, the choice is still made but carries a
    // notice.
    return d.foiFeito() && d.avisos().isEmpty();
}

// The choice of the working cedente as the menu opens it.
cedentes::ui::frmSelCedente *escolhaDoMenu()
{
    return FilhaCarregada<cedentes::ui::frmSelCedente>([](cedentes::ui::frmSelCedente *j) { j->EscolhaDoMenu(); });
}

// The order of these nine names is the order of the characters in every expected menu string
// below.
const QStringList kMenus = {
    QStringLiteral("mnuGrupo"),          QStringLiteral("mnuUtilitários"), QStringLiteral("mnuGruTALVO"),
    QStringLiteral("mnuConsBcoSacados"), QStringLiteral("mnuConexao"),     QStringLiteral("mnuTransmissao"),
    QStringLiteral("mnuUser"),           QStringLiteral("mnuImpBloq"),     QStringLiteral("mnuMovManual")};

// One character per entry of kMenus, '1' when enabled. For example, "111101000" is everything but
// the payer-bank list, Transmissão and the three administrators' entries.
QString regras(const app::mdiPraxoCliente &janela)
{
    QString s;
    for (const QString &nome : kMenus)
        s += janela.menuHabilitado(nome) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Windows that close themselves are only deleted when deferred deletions are delivered. This runs
// them, so that FilhaAberta no longer finds a window that closed.
void processaFechamentos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct Instalacao {
    SeqCedente central;
    SeqCedente outro;
};

// The centralizer 000009 (administrator's own transmission program, payer bank) and
// another cedente 000001, both with parameters.
Instalacao instala()
{
    Instalacao i;
    // Inserted first with tipoAcesso false, yet listed after the centralizer.
    i.outro = insereCedente({.codigo = QStringLiteral("000001"), .nome = QStringLiteral("Outro"), .tipoAcesso = false});
    i.central =
        insereCedente({.codigo = QStringLiteral("000009"), .nome = QStringLiteral("Central"), .centralizador = true});
    // Only the centralizer gets a nosso número and the third argument. menusSeguemAsLinhasRelidas
    // turns off bcoSacados to take away the payer-bank menus.
    insereParametros(i.central, QStringLiteral("100000000000000"), true);
    insereParametros(i.outro);
    return i;
}

// The state a choice may change, to compare before and after.
struct Foto {
    SeqCedente seq;
    QString cedente;
    QString parametros;
    QString painel;
    QString menus;
    bool pendentes;
};
Foto foto(const app::mdiPraxoCliente &janela)
{
    // The session's working cedente, read at the moment of the snapshot.
    const cedentes::CedenteTrabalho &t = sistema::sessao().cedente();
    // A missing cedente or missing parameters become empty strings, so a snapshot can be taken and
    // compared when none is chosen.
    return {sistema::sessao().seqCedente(),
            t.cedente() ? t.cedente()->codigo : QString(),
            t.parametros() ? QString::number(t.parametros()->seq.valor()) : QString(),
            janela.painel(1),
            regras(janela),
            sistema::sessao().parametrosPendentes()};
}
void comparaFotos(const Foto &a, const Foto &b)
{
    // The QCOMPAREs stop only this helper; the failure is still recorded for the calling test.
    QCOMPARE(a.seq, b.seq);
    QCOMPARE(a.cedente, b.cedente);
    QCOMPARE(a.parametros, b.parametros);
    QCOMPARE(a.painel, b.painel);
    QCOMPARE(a.menus, b.menus);
    QCOMPARE(a.pendentes, b.pendentes);
}

} // namespace

class TstSelCedente : public QObject {
    Q_OBJECT
private slots:
    void estadosDosMenus_data();
    void estadosDosMenus();
    void listaComCentralizadorPrimeiro();
    void menuAbreJanela();
    void escolhaCompleta_data();
    void escolhaCompleta();
    void semEnderecoDeixaCedenteAnterior();
    void trocaDeCedenteFechaJanelasDoAnterior();
    void menusSeguemAsLinhasRelidas();
    void semParametros();
    void numeroAcimaDe255();
    void escolhaParaOCadastro();
    void escolhaParaJanelaDeExportacao();
    void fecharLimpaChamador();
    void modoForcadoRecusaSaida_data();
    void modoForcadoRecusaSaida();
};

void TstSelCedente::estadosDosMenus_data()
{
    // The first four columns are passed in this order to habilitaMenusCedente. When parametros is
    // false it is never called.
    QTest::addColumn<bool>("parametros");
    QTest::addColumn<bool>("bco");
    QTest::addColumn<bool>("central");
    QTest::addColumn<bool>("acesso");
    QTest::addColumn<bool>("adm");
    // Spaces only group the columns for reading and are removed before comparing. A '-' is not
    // checked.
    QTest::addColumn<QString>("esperado"); // kMenus order
    //                                               Grupo Util GruT CBco Cone Tran User ImpB MovM
    QTest::newRow("no parameters") << false << true << true << true << true << "000-0----";
    // Read across the rows: Conexão needs both admin and centralizer, Transmissão follows acesso,
    // the payer-bank pair follows bco, and User, ImpBloq and MovManual follow adm.
    QTest::newRow("admin, centralizer") << true << false << true << false << true << "1100 1 0 1 1 1";
    QTest::newRow("operator, centralizer") << true << false << true << false << false << "1100 0 0 0 0 0";
    QTest::newRow("admin, other cedente") << true << false << false << false << true << "1100 0 0 1 1 1";
    // The payer-bank list and Transmissão are on for a non-admin that is not the centralizer;
    // Conexão and the admin entries stay off.
    QTest::newRow("payer bank, own program") << true << true << false << true << false << "1111 0 1 0 0 0";
}

void TstSelCedente::estadosDosMenus()
{
    QFETCH(bool, parametros);
    QFETCH(bool, bco);
    QFETCH(bool, central);
    QFETCH(bool, acesso);
    QFETCH(bool, adm);
    QFETCH(QString, esperado);
    Ambiente amb;
    app::mdiPraxoCliente principal;
    principal.desabilitaMenusCedente(); // as the login leaves it
    if (parametros)
        principal.habilitaMenusCedente({bco, central, acesso, adm});
    const QString obtido = regras(principal);
    // The '-' positions still count, so both strings must have the nine places of kMenus.
    esperado.remove(QLatin1Char(' '));
    // A menu name missing from kMenus or an extra character in the row fails here, before the
    // checks by position.
    QCOMPARE(obtido.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        if (esperado[i] != QLatin1Char('-')) // "-": an entry the choice leaves alone
            QCOMPARE(obtido.mid(i, 1) + kMenus[i], esperado.mid(i, 1) + kMenus[i]);
}

void TstSelCedente::listaComCentralizadorPrimeiro()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    cedentes::ui::frmSelCedente janela;
    // The centralizer 000009 is first although it was inserted after 000001 and has the higher
    // code; the first item is selected.
    QCOMPARE(controle<QComboBox>(&janela, "cmbCedentes")->count(), 2);
    QCOMPARE(controle<QComboBox>(&janela, "cmbCedentes")->itemText(0), QStringLiteral("000009 - Central"));
    QCOMPARE(controle<QComboBox>(&janela, "cmbCedentes")->itemText(1), QStringLiteral("000001 - Outro"));
    QCOMPARE(controle<QComboBox>(&janela, "cmbCedentes")->currentIndex(), 0);
}

void TstSelCedente::menuAbreJanela()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    app::mdiPraxoCliente principal;
    principal.acao(QStringLiteral("mnuSelCedente"))->trigger();
    auto *janela = FilhaAberta<cedentes::ui::frmSelCedente>();
    QVERIFY(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Seleção do Cedente de Trabalho"));
    QCOMPARE(controle<QComboBox>(janela, "cmbCedentes")->count(), 2);
    // Chosen again while open: the same window, its list read again.
    insereCedente({.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Novo")});
    // Triggering the entry again must reuse the open window, re-read its list (now 3 items) and
    // add no second subwindow.
    principal.acao(QStringLiteral("mnuSelCedente"))->trigger();
    QCOMPARE(FilhaAberta<cedentes::ui::frmSelCedente>(), janela);
    QCOMPARE(controle<QComboBox>(janela, "cmbCedentes")->count(), 3);
    QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
}

void TstSelCedente::escolhaCompleta_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("adm");
    QTest::addColumn<bool>("acessoTrocado"); // the centralizer on Internet access, the other with its own program
    QTest::addColumn<QString>("menus");
    // Compared with "admin, centralizer on Internet access" (111110111), only Transmissão differs.
    // "admin, other" (110000111) against "other with its own program" (110001111) differs in the
    // same place.
    QTest::newRow("admin, centralizer") << 0 << true << false << "111111111";
    // An operator on the centralizer loses Conexão and the admin entries but keeps Transmissão.
    QTest::newRow("operator, centralizer") << 0 << false << false << "111101000";
    QTest::newRow("admin, other") << 1 << true << false << "110000111";
    QTest::newRow("admin, centralizer on Internet access") << 0 << true << true << "111110111";
    QTest::newRow("admin, other with its own program") << 1 << true << true << "110001111";
}

void TstSelCedente::escolhaCompleta()
{
    QFETCH(int, item);
    QFETCH(bool, adm);
    QFETCH(bool, acessoTrocado);
    QFETCH(QString, menus);
    Ambiente amb;
    amb.abreBases();
    const Instalacao inst = instala();
    if (acessoTrocado)
        for (const cedentes::Cedente &c : cedentes::Cedentes())
            Base().noCedente(c.seq).alteraCedente([](cedentes::Cedente &x) { x.tipoAcesso = !x.tipoAcesso; });
    app::mdiPraxoCliente principal;
    // Leaves the menus as the login does, so every entry checked below was switched on by the
    // choice.
    principal.desabilitaMenusCedente();
    // Logs the same user in again with the row's admin flag.
    sistema::sessao().entra(sistema::sessao().usuario(), adm);
    auto *janela = escolhaDoMenu();
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentIndex(item);
    // The item's text, "000009 - Central" or "000001 - Outro", is later expected in the status
    // bar, and its first six characters as the cedente's code.
    const QString texto = controle<QComboBox>(janela, "cmbCedentes")->currentText();
    // Return on the list is expected to make the choice and close the window.
    QTest::keyClick(controle<QComboBox>(janela, "cmbCedentes"), Qt::Key_Return);
    processaFechamentos();
    QVERIFY(!FilhaAberta<cedentes::ui::frmSelCedente>());
    QVERIFY(amb.msg->mostradas.isEmpty());
    const SeqCedente seq = item == 0 ? inst.central : inst.outro;
    QCOMPARE(sistema::sessao().seqCedente(), seq);
    QCOMPARE(sistema::sessao().cedente().cedente()->codigo, texto.left(6));
    // The parameters loaded are those stored under the chosen cedente's sequence.
    QCOMPARE(sistema::sessao().cedente().parametros()->seq, seq);
    QCOMPARE(principal.painel(1), texto);
    QCOMPARE(regras(principal), menus);
    QVERIFY(!sistema::sessao().parametrosPendentes());
    // Parameters that were found open no parameter window and leave nothing pending.
    QVERIFY(!FilhaAberta<cedentes::ui::frmCadParCedente>());
}

void TstSelCedente::semEnderecoDeixaCedenteAnterior()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    const SeqCedente novo =
        insereCedente({.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Novo"), .endereco = QString()});
    insereParametros(novo);
    app::mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    // A previous working cedente is chosen first, so the refused choice can be shown to keep it.
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    const Foto antes = foto(principal);

    auto *janela = escolhaDoMenu();
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000005 - Novo"));
    janela->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<cedentes::ui::frmSelCedente>());
    // The refusal names the missing address. The snapshot below shows that the working cedente,
    // menus and status bar did not move.
    QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("O Endereço do Cedente deve ser preenchido!")});
    comparaFotos(foto(principal), antes);
    // After the refusal the register window is expected to be open.
    QVERIFY(FilhaAberta<cedentes::ui::frmCadCedente>() != nullptr);
}

// Windows opened on one working cedente close when another is chosen (they hold its
// defaults, payers and selections); the register, the choice itself and the
// windows of no cedente stay, and choosing the same cedente again closes nothing.
void TstSelCedente::trocaDeCedenteFechaJanelasDoAnterior()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    app::mdiPraxoCliente principal;
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    // Four windows on the working cedente. The register and frmAtividades are the two expected to
    // survive a change.
    Filha<cedentes::ui::frmCadCedente>();
    Filha<sistema::ui::frmAtividades>();
    Filha<sacados::ui::frmCadGrupo>();
    Filha<retorno::ui::frmExtrato>();

    auto *janela = escolhaDoMenu();
    // The same cedente chosen again closes none of them.
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000009 - Central"));
    janela->Acessar();
    processaFechamentos();
    QVERIFY(FilhaAberta<sacados::ui::frmCadGrupo>());
    QVERIFY(FilhaAberta<retorno::ui::frmExtrato>());

    janela = escolhaDoMenu();
    // Choosing another cedente closes the group and statement windows and keeps the other two.
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    processaFechamentos();
    QCOMPARE(sistema::sessao().cedente().cedente()->codigo, QStringLiteral("000001"));
    QVERIFY(!FilhaAberta<sacados::ui::frmCadGrupo>());
    QVERIFY(!FilhaAberta<retorno::ui::frmExtrato>());
    QVERIFY(FilhaAberta<cedentes::ui::frmCadCedente>());
    QVERIFY(FilhaAberta<sistema::ui::frmAtividades>());
    QVERIFY(amb.msg->mostradas.isEmpty());
}

// A save that changes the working cedente's rows reaches the menus at once: the
// centralizer that hands its role to another cedente loses Conexão (and its open
// remittance window, numbered from its parameters, closes), the cedente whose
// parameters now use a payer bank gets the payer-bank menus, and a working cedente
// deleted from the register leaves the menus of a cedente disabled.
void TstSelCedente::menusSeguemAsLinhasRelidas()
{
    Ambiente amb;
    amb.abreBases();
    const Instalacao inst = instala();
    app::mdiPraxoCliente principal;
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    QVERIFY(principal.menuHabilitado(QStringLiteral("mnuConexao")));
    Filha<remessa::ui::frmGeraRemessa>();
    Filha<cedentes::ui::frmCadCedente>();

    // Hands the centralizer role to the other cedente. The working cedente stays 000009 but loses
    // Conexão at once, without a new choice.
    QVERIFY(cedentes::AlteraCentralizador(inst.outro));
    processaFechamentos();
    QVERIFY(!principal.menuHabilitado(QStringLiteral("mnuConexao")));
    QVERIFY(!FilhaAberta<remessa::ui::frmGeraRemessa>());
    QVERIFY(FilhaAberta<cedentes::ui::frmCadCedente>());
    QCOMPARE(sistema::sessao().seqCedente(), inst.central);

    // Giving the role back restores Conexão without a new choice.
    QVERIFY(cedentes::AlteraCentralizador(inst.central));
    QVERIFY(principal.menuHabilitado(QStringLiteral("mnuConexao")));
    // bcoSacados off for every cedente with parameters, which removes mnuGruTALVO from the working
    // cedente's menus.
    for (const cedentes::Cedente &c : cedentes::Cedentes())
        if (cedentes::ExistemParametros(c.seq))
            Base().noCedente(c.seq).alteraParametros([](cedentes::ParametrosCedente &p) { p.bcoSacados = false; });
    QVERIFY(!principal.menuHabilitado(QStringLiteral("mnuGruTALVO")));

    // The working cedente deleted from the register: nothing works on it any more.
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000001 - Outro"))));
    QVERIFY(principal.menuHabilitado(QStringLiteral("mnuTitulos")));
    // A scripted yes to the exclusion question with this exact text.
    Respostas sim;
    sim.responde(Pergunta<cedentes::CampoCedente>{QStringLiteral("Confirma a exclusão do cedente 000001?"), {}, {}},
                 true);
    // Deletes the working cedente 000001; DependentesDoCedente supplies what depends on it.
    QVERIFY(cedentes::ExcluiCedente(QStringLiteral("000001"), sim, solicitacoes::DependentesDoCedente).foiFeito());
    QVERIFY(!principal.menuHabilitado(QStringLiteral("mnuTitulos")));
    QVERIFY(!principal.menuHabilitado(QStringLiteral("mnuConsulta")));
    // The status bar's cedente panel is cleared with the menus.
    QVERIFY(principal.painel(1).isEmpty());
    QVERIFY(amb.msg->mostradas.isEmpty());
}

// A cedente without parameters becomes the working cedente with its menus off:
// nothing works on the previous one any more.
void TstSelCedente::semParametros()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    const SeqCedente novo = insereCedente({.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Novo")});
    app::mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    QCOMPARE(regras(principal), QStringLiteral("111111111"));

    // The state has changed by the time the message shows.
    Foto naMensagem{};
    // Takes a snapshot when the message is shown, to prove the change happened before it.
    amb.msg->aoMostrar = [&] { naMensagem = foto(principal); };
    auto *janela = escolhaDoMenu();
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000005 - Novo"));
    janela->Acessar();
    // Unhooked before anything else can show a message and overwrite the snapshot.
    amb.msg->aoMostrar = nullptr;
    processaFechamentos();
    QVERIFY(!FilhaAberta<cedentes::ui::frmSelCedente>());
    QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não existe parâmetros cadastrados para o cedente!")});
    // Nine menus off; the payer-bank list, transmission and administrators' entries stay as they were.
    comparaFotos(naMensagem, Foto{novo, QStringLiteral("000005"), QString(), QStringLiteral("000005 - Novo"),
                                  QStringLiteral("000101111"), false});
    comparaFotos(foto(principal), naMensagem);
}

void TstSelCedente::numeroAcimaDe255()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    // Sequence 300, above 255.
    insereCedente({.codigo = QStringLiteral("000300"), .nome = QStringLiteral("Grande"), .seq = SeqCedente(300)});
    insereParametros(SeqCedente(300));
    app::mdiPraxoCliente principal;
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    const Foto antes = foto(principal);
    QWidget exportacao;
    QStringList recebidos;
    // A pick for a caller: the chosen cedente goes to the callback, not to the session.
    auto *janela =
        cedentes::ui::frmSelCedente::Escolhe(&exportacao, [&](const cedentes::Cedente &c) { recebidos << c.codigo; });
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000300 - Grande"));
    janela->Acessar();
    processaFechamentos();
    // The overflow refusal keeps the picker open, shows one critical message ending in
    // "Código:6-Overflow" and changes nothing in the session.
    QCOMPARE(FilhaAberta<cedentes::ui::frmSelCedente>(), janela);
    QCOMPARE(amb.msg->mostradas.size(), 1);
    QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
    QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:6-Overflow")));
    comparaFotos(foto(principal), antes);
    // The pick still waits.
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    // Only the later pick of 000001 reaches the callback; the refused one never did.
    QCOMPARE(recebidos, QStringList{QStringLiteral("000001")});
}

void TstSelCedente::escolhaParaOCadastro()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    app::mdiPraxoCliente principal;
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    const Foto antes = foto(principal);
    auto *cadastro = Filha<cedentes::ui::frmCadCedente>();
    // The register opens the picker for itself.
    cadastro->PesquisaCedente();
    auto *janela = FilhaAberta<cedentes::ui::frmSelCedente>();
    QVERIFY(janela);
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    processaFechamentos();
    // The pick fills the register's code and enables its parameters button, while the working
    // cedente stays 000009.
    QCOMPARE(cadastro->findChild<QLineEdit *>(QStringLiteral("txtCodCedente"))->text(), QStringLiteral("000001"));
    QVERIFY(cadastro->findChild<QPushButton *>(QStringLiteral("cmdParametros"))->isEnabled());
    comparaFotos(foto(principal), antes);
    QVERIFY(amb.msg->mostradas.isEmpty());
}

void TstSelCedente::escolhaParaJanelaDeExportacao()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    const SeqCedente semEnd = insereCedente(
        {.codigo = QStringLiteral("000005"), .nome = QStringLiteral("Sem endereço"), .endereco = QString()});
    insereParametros(semEnd);
    app::mdiPraxoCliente principal;
    QStringList recebidos;
    QWidget exportacao;
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    QVERIFY(completa(sistema::EscolheCedente(QStringLiteral("000009 - Central"))));
    const Foto antes = foto(principal);
    auto *janela =
        cedentes::ui::frmSelCedente::Escolhe(&exportacao, [&](const cedentes::Cedente &c) { recebidos << c.codigo; });
    // A cedente without an address, chosen by a caller.
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000005 - Sem endereço"));
    janela->Acessar();
    processaFechamentos();
    QVERIFY(!FilhaAberta<cedentes::ui::frmSelCedente>());
    QCOMPARE(recebidos, QStringList{QStringLiteral("000005")});
    // The pick goes to the window that asked, without the address test; the
    // working cedente, the menus and the status bar stay as they were.
    comparaFotos(foto(principal), antes);
    QCOMPARE(principal.painel(1), QStringLiteral("000009 - Central"));
    QVERIFY(amb.msg->mostradas.isEmpty());
}

void TstSelCedente::fecharLimpaChamador()
{
    Ambiente amb;
    amb.abreBases();
    instala();
    app::mdiPraxoCliente principal;
    QStringList recebidos;
    QWidget exportacao;
    // Each call opens a picker whose pick should reach exportacao's callback.
    const auto pede = [&] {
        return cedentes::ui::frmSelCedente::Escolhe(
            &exportacao, [&](const cedentes::Cedente &) { recebidos << QStringLiteral("x"); });
    };
    auto *janela = pede();
    // Enter on the focused Fechar closes the window; it does not press Acessar.
    QTest::keyClick(controle<QPushButton>(janela, "cmdFechar"), Qt::Key_Return);
    processaFechamentos();
    QVERIFY(!FilhaAberta<cedentes::ui::frmSelCedente>());
    // Closing chose no working cedente.
    QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
    // The next choice from the menu is a menu choice.
    janela = escolhaDoMenu();
    // Acessar with the list untouched takes item 0, the centralizer, so the status bar shows
    // "000009 - Central" and the callback gets nothing.
    janela->Acessar();
    QVERIFY(recebidos.isEmpty());
    QCOMPARE(principal.painel(1), QStringLiteral("000009 - Central"));
    // So is a choice from the menu while a picker is still open.
    janela = pede();
    // The menu reuses the caller's open picker and turns it into a menu choice, so Acessar changes
    // the working cedente to 000001.
    QCOMPARE(escolhaDoMenu(), janela);
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000001 - Outro"));
    janela->Acessar();
    QVERIFY(recebidos.isEmpty());
    QCOMPARE(principal.painel(1), QStringLiteral("000001 - Outro"));
    // A caller closed meanwhile receives nothing; its pick is still not a menu choice.
    processaFechamentos();
    {
        // A caller destroyed when the block ends, while its picker stays open.
        QWidget fechada;
        cedentes::ui::frmSelCedente::Escolhe(&fechada,
                                             [&](const cedentes::Cedente &) { recebidos << QStringLiteral("y"); });
    }
    janela = FilhaAberta<cedentes::ui::frmSelCedente>();
    controle<QComboBox>(janela, "cmbCedentes")->setCurrentText(QStringLiteral("000009 - Central"));
    janela->Acessar();
    // The pick reaches no callback and is not taken as a menu choice: the status bar still shows
    // 000001.
    QVERIFY(recebidos.isEmpty());
    QCOMPARE(principal.painel(1), QStringLiteral("000001 - Outro"));
}

void TstSelCedente::modoForcadoRecusaSaida_data()
{
    QTest::addColumn<QVariant>("nossoNumero");
    // Both rows leave parameters that require a new nosso número: one a character short, the other
    // with no value stored.
    QTest::newRow("14 characters") << QVariant(QStringLiteral("10000000000000"));
    QTest::newRow("Null") << QVariant();
}

void TstSelCedente::modoForcadoRecusaSaida()
{
    QFETCH(QVariant, nossoNumero);
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    // No name is given, so the list is expected to show "000009 - Cedente Um".
    const SeqCedente seq = insereCedente({.codigo = QStringLiteral("000009"), .centralizador = true});
    insereParametros(seq, nossoNumero);
    app::mdiPraxoCliente principal;
    principal.desabilitaMenusCedente();
    sistema::sessao().entra(sistema::sessao().usuario(), true);
    auto *escolha = escolhaDoMenu();
    controle<QComboBox>(escolha, "cmbCedentes")->setCurrentText(QStringLiteral("000009 - Cedente Um"));
    escolha->Acessar();
    QVERIFY(sistema::sessao().parametrosPendentes());
    // While the number is pending, mnuGruTALVO and the payer-bank list stay off, and the rest is
    // on.
    QCOMPARE(regras(principal), QStringLiteral("110011111"));
    // The choice opens the parameter window in forced mode, with the nosso número empty and Fechar
    // disabled.
    auto *parametros = FilhaAberta<cedentes::ui::frmCadParCedente>();
    QVERIFY(parametros);
    QVERIFY(parametros->forcado());
    QVERIFY(parametros->findChild<QLineEdit *>(QStringLiteral("NossoNumero"))->text().isEmpty());
    QVERIFY(!parametros->findChild<QPushButton *>(QStringLiteral("cmdFechar"))->isEnabled());

    // Neither the program nor the window may close.
    const QString recusa = QStringLiteral("Não pode encerrar o sistema é necessário informar novo NOSSO NÚMERO !");
    // finaliza reports whether the program ended. Both Sair and closing the main window are
    // refused with the same informative text.
    QVERIFY(!finaliza([&] { principal.Sair(); }));
    QCOMPARE(amb.msg->ultimo(), recusa);
    QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
    QVERIFY(!finaliza([&] { principal.close(); }));
    QCOMPARE(amb.msg->ultimo(), recusa);
    // Closing the parameter subwindow is refused with the form's own text, and the window stays.
    QVERIFY(qobject_cast<QMdiSubWindow *>(parametros->parentWidget())->close() == false);
    QCOMPARE(amb.msg->ultimo(),
             QStringLiteral("Não pode encerrar o formulário é necessário informar novo NOSSO NÚMERO !"));
    QCOMPARE(FilhaAberta<cedentes::ui::frmCadParCedente>(), parametros);

    // A saved nosso número ends it: the program may end again.
    parametros->findChild<QLineEdit *>(QStringLiteral("NossoNumero"))->setText(QStringLiteral("100000000000001"));
    // The yes answers the save's confirmation, which is queued before Gravar asks.
    amb.msg->respostas.enqueue(true);
    QVERIFY(parametros->Gravar());
    QVERIFY(!sistema::sessao().parametrosPendentes());
    // Two answers for the exit: no to the backup, then yes to leaving. With the number saved, the
    // program may end.
    amb.msg->respostas.enqueue(false); // no backup
    amb.msg->respostas.enqueue(true);  // leave
    QVERIFY(finaliza([&] { principal.Sair(); }));
}

// These slots build widgets, so the test needs the full application object.
QTEST_MAIN(TstSelCedente)
#include "tst_selcedente.moc"
