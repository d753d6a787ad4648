// The windows in daily use inside the main window: the window that asked for a
// lookup (or opened another window) comes back to the front when that one closes,
// Alt+letter presses the button of the window in front (or puts the focus in the
// field of its label) rather than opening the main menu, every window shows the
// program's icon, the questions of the program's real message boxes answer
// Enter with their default button, and the activity log's waits for another
// workstation are told on the screen.
#include "app/Aplicacao.h"
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "impressao/ui/frmImpBloq.h"
#include "sacados/BaseSacados.h"
#include "sacados/ui/frmCadGrupo.h"
#include "sacados/ui/frmCadSacado.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "support/Ambiente.h"
#include "support/Atividades.h"
#include "support/Controles.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/Grades.h"
#include "support/Inteiros.h"
#include "support/OutraEstacao.h"
#include "titulos/ui/frmCadTitulos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

QWidget *janelaDaFrente(app::mdiPraxoCliente &principal)
{
    QMdiSubWindow *sub = principal.areaMdi()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// Lets the area finish what a close started (deferred deletes and queued calls).
void assenta()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QImage imagemDoIcone(const QIcon &icone) { return icone.pixmap(QSize(16, 16)).toImage(); }

} // namespace

class TstUsoJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void initTestCase() { app::PreparaAplicacao(); }
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        cedenteDeTrabalho();
        Base().noCedente(SeqCedente(3)).grupo(QStringLiteral("G1"), QStringLiteral("PRIMEIRO"));
    }
    void cleanup() { amb.reset(); }

    // The payer window asks for a group while an older window is open: the pick goes
    // to the payer window and it is in front, not the older one.
    void aFrenteQuemPediu()
    {
        app::mdiPraxoCliente principal;
        principal.resize(1024, 768);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        auto *antiga = Filha<sacados::ui::frmCadGrupo>();
        auto *sacado = Filha<sacados::ui::frmCadSacado>();
        MostraRelatorio(Relatorio{}); // a window opened after it
        QVERIFY(FilhaAberta<sacados::ui::frmCadGrupo>() && FilhaAberta<sacados::ui::frmCadSacado>() &&
                FilhaAberta<frmVisualizaRelatorio>());
        AtivaFilha(sacado);
        QCOMPARE(janelaDaFrente(principal), sacado);
        controle<QPushButton>(sacado, "cmdPesqGrupo")->click();
        sacados::ui::frmPesqGrupo *pesquisa = FilhaAberta<sacados::ui::frmPesqGrupo>();
        QVERIFY(pesquisa);
        QCOMPARE(janelaDaFrente(principal), pesquisa);
        FazCorrente(controle<QTableView>(pesquisa, "GridGrupos"), 0, 1);
        pesquisa->Acessar();
        assenta();
        QVERIFY(!FilhaAberta<sacados::ui::frmPesqGrupo>());
        QCOMPARE(controle<QLineEdit>(sacado, "txtGrupo")->text(), QStringLiteral("G1"));
        QCOMPARE(janelaDaFrente(principal), sacado);

        // A window opened from the group window and closed: the group window again.
        AtivaFilha(antiga);
        auto *relatorio = MostraRelatorio(Relatorio{});
        QCOMPARE(janelaDaFrente(principal), relatorio);
        relatorio->close();
        assenta();
        QCOMPARE(janelaDaFrente(principal), antiga);

        // A window closed behind the one in front changes nothing.
        AtivaFilha(sacado);
        antiga->close();
        assenta();
        QCOMPARE(janelaDaFrente(principal), sacado);
    }

    // Alt+letter in a child window presses that window's button of that letter, even
    // when a main menu entry has the same one ("&Cadastros", "&Ajuda").
    void altLetraNaJanela_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::newRow("Cadastro de Sacado, &Carteira") << 0 << "cmdCarteira" << int(Qt::Key_C);
        QTest::newRow("Consulta de Sacados, &Consultar") << 1 << "cmdConsultar" << int(Qt::Key_C);
        QTest::newRow("Pesquisa de Grupo, &Acessar") << 2 << "Command1" << int(Qt::Key_A);
        QTest::newRow("Cadastro de Títulos, &C/Apres") << 3 << "optCApres" << int(Qt::Key_C);
        // Letters that an option of the window held too ("&Grupo", "À &Vista").
        QTest::newRow("Cadastro de Títulos, &Gravar") << 3 << "cmdGravar" << int(Qt::Key_G);
        QTest::newRow("Cadastro de Títulos, Mo&vimentar") << 3 << "cmdMovimentar" << int(Qt::Key_V);
        // An accented letter is the key of its letter: Alt+U, not the menu "&Utilitários".
        QTest::newRow("Impressão de Bloquetos, &Único") << 4 << "optUnico" << int(Qt::Key_U);
    }
    void altLetraNaJanela()
    {
        QFETCH(int, janela);
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        app::mdiPraxoCliente principal;
        principal.resize(1024, 768);
        principal.show();
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QWidget *filha = janela == 0   ? static_cast<QWidget *>(Filha<sacados::ui::frmCadSacado>())
                         : janela == 1 ? static_cast<QWidget *>(Filha<sacados::ui::frmConsSacado>())
                         : janela == 2 ? static_cast<QWidget *>(Filha<sacados::ui::frmPesqGrupo>())
                         : janela == 3 ? static_cast<QWidget *>(Filha<titulos::ui::frmCadTitulos>())
                                       : static_cast<QWidget *>(Filha<impressao::ui::frmImpBloq>());
        // The focus in a field of the window (a box, a list or its grid), as the clerk types there.
        QWidget *campo = nullptr;
        for (QWidget *w : filha->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractItemView *>(w) ||
                 qobject_cast<QComboBox *>(w)) &&
                w->isVisible() && w->isEnabled()) {
                campo = w;
                break;
            }
        QVERIFY(campo);
        campo->setFocus();
        QCOMPARE(QApplication::focusWidget(), campo);
        auto *b = filha->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QSignalSpy pressionado(b, &QAbstractButton::clicked);
        amb->msg->limpa();
        QTest::keyClick(campo, Qt::Key(tecla), Qt::AltModifier);
        QCOMPARE(pressionado.size(), 1);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!principal.menuBar()->activeAction());
    }

    // Alt and the letter of a label in a child window puts the focus in the
    // label's field (the labels of the program's own windows carry no letter; a
    // window made here gives them one). A field disabled or hidden does not take
    // it: the next label of that letter whose field can does; without one the
    // window leaves the key to the main menu ("&Cadastros").
    void altNoRotulo_data()
    {
        QTest::addColumn<QString>("estado"); // of the field of the first label, "&Código"
        QTest::addColumn<bool>("outroC");    // a second label comes after it with the same letter ("Outro &código")
        QTest::addColumn<QString>("foco");   // where Alt+C leaves the focus (it starts in "inicio")
        QTest::addColumn<bool>("menu");      // the main menu "&Cadastros" opens
        QTest::newRow("campo livre") << QString() << true << "codigo" << false;
        QTest::newRow("campo desabilitado, o seguinte") << "desabilitado" << true << "outro" << false;
        QTest::newRow("campo oculto, o seguinte") << "oculto" << true << "outro" << false;
        QTest::newRow("campo desabilitado, nenhum outro") << "desabilitado" << false << "fora da janela" << true;
    }
    void altNoRotulo()
    {
        QFETCH(QString, estado);
        QFETCH(bool, outroC);
        QFETCH(QString, foco);
        QFETCH(bool, menu);
        app::mdiPraxoCliente principal;
        principal.resize(1024, 768);
        principal.show();
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        auto *filha = new QWidget;
        auto *grade = new QVBoxLayout(filha);
        const auto campo = [&](const char *nome, const QString &rotulo) {
            auto *c = new QLineEdit(filha);
            c->setObjectName(QString::fromLatin1(nome));
            if (!rotulo.isEmpty()) {
                auto *r = new QLabel(rotulo, filha);
                r->setBuddy(c);
                grade->addWidget(r);
            }
            grade->addWidget(c);
            return c;
        };
        QLineEdit *inicio = campo("inicio", {});
        QLineEdit *codigo = campo("codigo", QStringLiteral("&Código"));
        campo("outro", outroC ? QStringLiteral("Outro &código") : QStringLiteral("&Nome"));
        principal.areaMdi()->addSubWindow(filha)->show();
        codigo->setEnabled(estado != QLatin1String("desabilitado"));
        codigo->setVisible(estado != QLatin1String("oculto"));
        inicio->setFocus();
        QCOMPARE(QApplication::focusWidget(), inicio);
        QTest::keyClick(inicio, Qt::Key_C, Qt::AltModifier);
        const QWidget *focado = QApplication::focusWidget();
        QVERIFY(focado);
        QCOMPARE(filha->isAncestorOf(focado) ? focado->objectName() : QStringLiteral("fora da janela"), foco);
        QAction *aberto = principal.menuBar()->activeAction();
        QCOMPARE(aberto ? aberto->text() : QString(), menu ? QStringLiteral("&Cadastros") : QString());
    }

    // The program's icon on the main window, its children and windows of their own.
    void iconeDoPrograma()
    {
        const QImage esperado = imagemDoIcone(IconePrograma());
        QVERIFY(!esperado.isNull());
        QCOMPARE(imagemDoIcone(QApplication::windowIcon()), esperado);
        app::mdiPraxoCliente principal;
        principal.show();
        QCOMPARE(imagemDoIcone(principal.windowIcon()), esperado);
        auto *sacado = Filha<sacados::ui::frmCadSacado>();
        auto *moldura = qobject_cast<QMdiSubWindow *>(sacado->parentWidget());
        QVERIFY(moldura);
        QCOMPARE(imagemDoIcone(moldura->windowIcon()), esperado);
        GuardaImagem(moldura, QStringLiteral("icone-filha"));
        QMessageBox caixa;
        QCOMPARE(imagemDoIcone(caixa.windowIcon()), esperado);
    }

    // The real boxes: a question's default button answers Enter; the icon is the one asked for.
    void perguntaComBotaoPadrao_data()
    {
        QTest::addColumn<int>("icone");
        QTest::addColumn<bool>("padraoNao");
        QTest::addColumn<int>("iconeQt");
        QTest::newRow("informação, Não") << int(Icone::Informacao) << true << int(QMessageBox::Information);
        QTest::newRow("pergunta, Sim") << int(Icone::Pergunta) << false << int(QMessageBox::Question);
        QTest::newRow("aviso, Sim") << int(Icone::Exclamacao) << false << int(QMessageBox::Warning);
    }
    void perguntaComBotaoPadrao()
    {
        QFETCH(int, icone);
        QFETCH(bool, padraoNao);
        QFETCH(int, iconeQt);
        setMsgBoxSeam(nullptr); // the program's own boxes
        QString botao;
        int iconeMostrado = -1;
        QTimer::singleShot(0, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            botao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
            iconeMostrado = int(caixa->icon());
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        const bool sim =
            MsgPergunta(QStringLiteral("Confirma?"), Icone(icone), padraoNao ? BotaoPadrao::Nao : BotaoPadrao::Sim);
        setMsgBoxSeam(amb->msg);
        QCOMPARE(botao, padraoNao ? QStringLiteral("&Não") : QStringLiteral("&Sim"));
        QCOMPARE(iconeMostrado, iconeQt);
        QCOMPARE(sim, !padraoNao);
    }

    // The program prepared as main() prepares it tells the activity log's
    // waits on the screen: the fixture clears the core's registries, so the
    // test prepares the program again over it, and installs no notice itself.
    // The clerk logs in while another workstation, a process of its own, holds
    // the users' database: while the login's activity row waits, the notice
    // names the file; once the other commits (from among the events the wait
    // lets run), the row is stored beside the other's and the notice goes. The
    // waits are counted, not slept.
    void avisoDeEsperaDesdeAPartida()
    {
        app::PreparaAplicacao();
        EsperaDeBloqueio espera{std::chrono::hours(1)};
        const QString principal = amb->arquivo(QStringLiteral("bdprincipal.mdb"));
        dados::abre(dados::kPrincipal, principal); // its waits counted
        EstacaoEmProcesso outra(principal, kLoginDaOutra);
        QVERIFY(outra.escrevendo());
        bool confirmou = false;
        VigiaAvisoDeEspera vigia([&](QLabel *) { confirmou = outra.confirma(); });
        app::frmAcesso janela;
        janela.show();
        controle<QLineEdit>(&janela, "txtUsuario")->setText(QStringLiteral("admin"));
        controle<QLineEdit>(&janela, "txtSenha")->setText(QStringLiteral("admin"));
        controle<QPushButton>(&janela, "cmdAcessar")->click();
        const std::unique_ptr<app::mdiPraxoCliente> aberta(app::mdiPraxoCliente::instancia());

        QCOMPARE(vigia.visto, QStringLiteral("Aguardando que outra estação libere o banco de dados %1...")
                                  .arg(QDir::toNativeSeparators(principal)));
        QVERIFY(confirmou);
        QCOMPARE(avisoDeEspera(), QString());
        QVERIFY2(amb->msg->mostradas.isEmpty(), qPrintable(amb->msg->ultimo()));
        QCOMPARE(linhasDeAtividade({QStringLiteral("NUATIVIDADE"), QStringLiteral("IDUSUARIO")}),
                 (QStringList{QStringLiteral("00|OUTRA"), QStringLiteral("00|ADMIN")}));
    }
};

QTEST_MAIN(TstUsoJanelas)
#include "tst_usojanelas.moc"
