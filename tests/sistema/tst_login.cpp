// Login window: date format, folders, maintenance mode, login, import, keys.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "comum/Senhas.h"
#include "dados/Base.h"
#include "sistema/Acesso.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Atividades.h"
#include "support/Controles.h"
#include "support/SemPoderDeRoot.h"
#include "support/Teclado.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The one refusal text the login window shows for a wrong password, an unknown user, empty fields,
// quoted input and a trailing blank alike. It is also the last box when the maintenance
// credentials are typed in lowercase or its input box gets no usable answer.
const QString kInvalido = QStringLiteral("Nome do usuário ou senha inválido!");
// The refusal text for a bad date format. Its lines are separated by a bare "\r", so a comparison
// only passes if the program uses the same separator.
const QString kFormato = QStringLiteral("A configuração regional da data está fora do padrão.\r"
                                        "Utilize o formato de data dd/mm/aaaa.\r"
                                        "Se necessário entre em contato com o Administrador do Sistema.");

// A logged-out program: both databases, two more users, the login window shown.
struct Cena {
    // The environment runs on a fixed clock. Its msg, arquivos and shell members record the boxes,
    // file dialogs and opened documents the tests inspect, and take queued answers for them.
    Ambiente amb;
    // Declared after amb, so the window is built after the environment exists and destroyed before
    // it goes away.
    app::frmAcesso janela;
    // The default clock sets the day that appears in the activity row the administrator test
    // expects.
    explicit Cena(const QDateTime &agora = QDateTime(QDate(2026, 12, 12), QTime(10, 30))) : amb(agora)
    {
        // Clears any date format a previous test left behind. The formatoDeData row "programa"
        // shows that this state is accepted.
        sistema::DefineFormatoDataPrograma(QString());
        amb.abreBases();
        // OPERA is an ordinary unlocked user. PRESO is an administrator but locked, so the
        // "bloqueado" row sees the lock message and not the admin rights.
        usuario(QStringLiteral("OPERA"), QStringLiteral("SENHA"), false, false);
        usuario(QStringLiteral("PRESO"), QStringLiteral("SENHA"), true, true);
        janela.show();
    }
    ~Cena()
    {
        // A successful login creates the main window. Deleting its instance here lets the next
        // test's checks that instancia() is null hold; deleting a null pointer does nothing.
        delete app::mdiPraxoCliente::instancia();
        // Reset again, because formatoDeData sets its own format after the constructor has already
        // run.
        sistema::DefineFormatoDataPrograma(QString());
    }
    static void usuario(const QString &id, const QString &senha, bool adm, bool bloq)
    {
        // COACESSO receives HashSenha of the password, not the plain text; the two flags are
        // stored as 1 or 0.
        dados::exec(dados::principal(),
                    "INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES (?,?,?,?)",
                    {id, HashSenha(senha), adm ? 1 : 0, bloq ? 1 : 0});
    }
    // Returns what finaliza reports for the click. The tests read true as the program ending
    // (maintenance mode, a bad format) and false for both a normal login and a refusal.
    bool entra(const QString &usuario, const QString &senha)
    {
        controle<QLineEdit>(&janela, "txtUsuario")->setText(usuario);
        controle<QLineEdit>(&janela, "txtSenha")->setText(senha);
        return finaliza([&] { controle<QPushButton>(&janela, "cmdAcessar")->click(); });
    }
    // Activity rows as one string each, in the column order given. For example, the
    // administrator's login gives date, activity 00, ADMIN and an empty observation, which leaves
    // a trailing '|'.
    QStringList atividades()
    {
        return linhasDeAtividade({QStringLiteral("DTATIVIDADE"), QStringLiteral("NUATIVIDADE"),
                                  QStringLiteral("IDUSUARIO"), QStringLiteral("OBATIVIDADE")});
    }
    // Reads every payment-place text from the base database, not the principal one that holds
    // users and activities.
    QStringList locais()
    {
        QStringList l;
        QSqlQuery q = dados::exec(dados::base(), "SELECT locPagemamento FROM tabLocalPgto");
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
};

// Sends one KeyPress straight to w, bypassing focus, and sends no release. Tests pass key 0 with a
// text so the widget sees only a typed character.
void tecla(QWidget *w, int key, const QString &texto = QString())
{
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &k);
}

} // namespace

class TstLogin : public QObject {
    Q_OBJECT
private slots:
    // admin/admin opens the main window with no box shown and hides the login window.
    void loginDoAdministrador()
    {
        Cena c;
        QVERIFY(!c.entra(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(c.amb.msg->mostradas.isEmpty());
        app::mdiPraxoCliente *principal = app::mdiPraxoCliente::instancia();
        QVERIFY(principal);
        QVERIFY(principal->isVisible());
        QCOMPARE(principal->windowTitle(), QStringLiteral("Cobrança TALVO - Versão2.3.2"));
        // After the administrator logs in, each of these menus is still disabled; only mnuUser and
        // mnuSair are checked as enabled.
        for (const char *n : {"mnuGruTALVO", "mnuGrupo", "mnuSacados", "mnuSolicita", "mnuTitulos", "mnuAval",
                              "mnuConsulta", "mnuConexao", "mnuUtilitários"})
            QVERIFY2(!principal->acao(QString::fromUtf8(n))->isEnabled(), n);
        QVERIFY(principal->acao(QStringLiteral("mnuUser"))->isEnabled());
        QVERIFY(principal->acao(QStringLiteral("mnuSair"))->isEnabled());
        // Typed in lowercase, the user is kept upper-cased in the session.
        QCOMPARE(sistema::sessao().usuario(), QStringLiteral("ADMIN"));
        QVERIFY(sistema::sessao().administrador());
        QCOMPARE(c.atividades(), QStringList{QStringLiteral("2026-12-12|00|ADMIN|")});
        QVERIFY(!c.janela.isVisible());
        // The folders exist after a login. formatoDeData finds Remessa absent when the format is
        // refused, so they are made only after the format check passes.
        for (const char *pasta : {"Remessa", "Retorno", "Seguranc"})
            QVERIFY(QDir(c.amb.arquivo(QString::fromLatin1(pasta))).exists());
    }

    void loginDoOperador()
    {
        Cena c;
        // Mixed case "Opera"/"senha" still matches OPERA/SENHA. In contrast, "ADMIN " with a
        // trailing blank is refused, so blanks are not trimmed.
        QVERIFY(!c.entra(QStringLiteral("Opera"), QStringLiteral("senha")));
        app::mdiPraxoCliente *principal = app::mdiPraxoCliente::instancia();
        QVERIFY(principal);
        // A non-administrator gets mnuUser disabled.
        QVERIFY(!principal->acao(QStringLiteral("mnuUser"))->isEnabled());
        QVERIFY(!sistema::sessao().administrador());
        QCOMPARE(sistema::sessao().usuario(), QStringLiteral("OPERA"));
    }

    // A users' database this user may only read (its file, as the start
    // opened it): the login cannot write its activity row. The box says so in
    // Portuguese, names the file and that it cannot be written, with the
    // exclamation icon; no row is written.
    void bancoDeUsuariosSoLeitura()
    {
        Cena c;
        const QString principal = c.amb.arquivo(QStringLiteral("bdprincipal.mdb"));
        const QFileDevice::Permissions modo = QFileInfo(principal).permissions();
        // Restores the original permissions when the function returns, including after a failed
        // QVERIFY or a QSKIP.
        const auto devolve = qScopeGuard([&] { QFile::setPermissions(principal, modo); });
        QVERIFY(QFile::setPermissions(principal, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        SemPoderDeRoot comoEscriturario;
        // If writing still succeeds, the check below would mean nothing, so the test is skipped.
        if (!GravacaoRecusada(principal))
            QSKIP("este processo grava em arquivos só de leitura (root sem poder deixar de sê-lo)");
        dados::abre(dados::kPrincipal, principal); // as the start opens it

        QVERIFY(!c.entra(QStringLiteral("admin"), QStringLiteral("admin")));
        QCOMPARE(c.amb.msg->textos(),
                 QStringList{QStringLiteral("O banco de dados de usuários e do registro de atividades não pode ser "
                                            "gravado:\r\n%1\r\n\r\nO arquivo ou a sua pasta só permitem leitura, e o "
                                            "acesso ao sistema não pôde ser registrado. Peça ao administrador do "
                                            "sistema que permita a gravação nesse arquivo e na sua pasta, e entre "
                                            "novamente.")
                                 .arg(QDir::toNativeSeparators(principal))});
        // Of the boxes shown, the last carries the exclamation icon.
        QCOMPARE(c.amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QVERIFY(c.atividades().isEmpty());
    }

    void loginRecusado_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("rotulo"); // lblMensagem stays shown
        // Rows holding quotes expect the same plain refusal as any wrong password; no row logs
        // anyone in.
        QTest::newRow("senha errada") << "ADMIN"
                                      << "ADMIM" << kInvalido << false;
        QTest::newRow("desconhecido") << "NINGUEM"
                                      << "ADMIN" << kInvalido << false;
        QTest::newRow("vazio") << ""
                               << "" << kInvalido << false;
        QTest::newRow("senha colada") << "ADMIN"
                                      << "'or''='" << kInvalido << false;
        QTest::newRow("usuario colado") << "'or''='"
                                        << "'or''='" << kInvalido << false;
        QTest::newRow("brancos") << "ADMIN "
                                 << "ADMIN" << kInvalido << false;
        QTest::newRow("bloqueado") << "preso"
                                   << "senha"
                                   << "Usuário BLOQUEADO !" << true;
    }
    // Each refusal shows one box with the information icon, opens no main window and returns focus
    // to txtUsuario. It sets no session user and writes no activity row. The closing ADMIN login
    // in the same scene shows that a refusal leaves the window ready for another attempt.
    void loginRecusado()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(bool, rotulo);
        Cena c;
        QVERIFY(!c.entra(usuario, senha));
        QCOMPARE(c.amb.msg->textos(), QStringList{mensagem});
        QCOMPARE(c.amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(c.amb.msg->mostradas[0].titulo, QStringLiteral("Cobrança TALVO"));
        QVERIFY(!app::mdiPraxoCliente::instancia());
        QVERIFY(c.janela.isVisible());
        QCOMPARE(c.janela.focusWidget(), controle<QLineEdit>(&c.janela, "txtUsuario"));
        // The label stays shown only for the locked user.
        QCOMPARE(controle<QLabel>(&c.janela, "lblMensagem")->isVisible(), rotulo);
        QVERIFY(sistema::sessao().usuario().isEmpty());
        QVERIFY(c.atividades().isEmpty());
        // another attempt is allowed
        QVERIFY(!c.entra(QStringLiteral("ADMIN"), QStringLiteral("ADMIN")));
        QVERIFY(app::mdiPraxoCliente::instancia());
    }

    // QUERN/583KADE, typed exactly so, does not log in. It asks for the payment-place text in an
    // input box, stores it, then says the system must be finalized and ends.
    void modoManutencao()
    {
        Cena c;
        // Feeds the input box. The stored value is this text upper-cased with accents, apostrophe
        // and trailing blank kept.
        c.amb.msg->entradas.enqueue(QStringLiteral("pagável em qualquer agência d'ávila "));
        QVERIFY(c.entra(QStringLiteral("QUERN"), QStringLiteral("583KADE")));
        QCOMPARE(c.locais(), QStringList{QStringLiteral("PAGÁVEL EM QUALQUER AGÊNCIA D'ÁVILA ")});
        // The input box prompt is recorded among the shown boxes, so two entries appear here.
        QCOMPARE(c.amb.msg->textos(), (QStringList{QStringLiteral("Informe mensagem do local de pagamento"),
                                                   QStringLiteral("O sistema deve ser finalizado.")}));
        QCOMPARE(c.amb.msg->mostradas[1].icone, Icone::Informacao);
        QVERIFY(!app::mdiPraxoCliente::instancia());
        QVERIFY(c.atividades().isEmpty());
    }

    void manutencaoComoLoginComum_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("resposta"); // "-" = no input box expected
        QTest::newRow("resposta vazia") << "QUERN"
                                        << "583KADE"
                                        << "   ";
        // An empty row value queues std::nullopt, the cancelled answer. "-" queues nothing,
        // because lowercase credentials are not recognised and no input box opens.
        QTest::newRow("cancelada") << "QUERN"
                                   << "583KADE"
                                   << "";
        QTest::newRow("minusculas") << "quern"
                                    << "583kade"
                                    << "-";
    }
    // Every case ends as an ordinary refused login and leaves the payment places as they were.
    void manutencaoComoLoginComum()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, resposta);
        Cena c;
        const QStringList antes = c.locais();
        if (resposta == QLatin1String(""))
            c.amb.msg->entradas.enqueue(std::nullopt);
        else if (resposta != QLatin1String("-"))
            c.amb.msg->entradas.enqueue(resposta);
        QVERIFY(!c.entra(usuario, senha));
        QCOMPARE(c.amb.msg->ultimo(), kInvalido);
        // The count includes the input box. For example, "resposta vazia" gives the prompt plus
        // kInvalido, 2; "minusculas" gives only kInvalido, 1.
        QCOMPARE(c.amb.msg->mostradas.size(), resposta == QLatin1String("-") ? 1 : 2);
        QCOMPARE(c.locais(), antes);
    }

    void formatoDeData_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("programa") << "" << QDate(2026, 1, 5) << true;
        // Dates are chosen so the formatted day decides. With d/M/yyyy, day 12 of month 12 prints
        // two digits each and passes, while day 5 prints "5/12/2026" and is refused. "mês/dia"
        // uses day 5 of month 1 because a day equal to its month reads the same in either order.
        QTest::newRow("traço") << "dd-MM-yyyy" << QDate(2026, 12, 12) << false;
        QTest::newRow("ano com dois dígitos") << "dd/MM/yy" << QDate(2026, 12, 12) << false;
        QTest::newRow("mês/dia") << "MM/dd/yyyy" << QDate(2026, 1, 5) << false;
        QTest::newRow("um dígito, dia alto") << "d/M/yyyy" << QDate(2026, 12, 12) << true;
        QTest::newRow("um dígito, dia baixo") << "d/M/yyyy" << QDate(2026, 12, 5) << false;
    }
    void formatoDeData()
    {
        QFETCH(QString, formato);
        QFETCH(QDate, dia);
        QFETCH(bool, aceito);
        // botao 0 clicks cmdAcessar and 1 clicks cmdImpCedente, so both paths are checked to test
        // the format first. Each pass builds a fresh scene at 9:00 on that day.
        for (int botao = 0; botao < 2; ++botao) {
            Cena c(QDateTime(dia, QTime(9, 0)));
            // Set after the constructor, which clears the format.
            sistema::DefineFormatoDataPrograma(formato);
            controle<QLineEdit>(&c.janela, "txtUsuario")->setText(QStringLiteral("NINGUEM"));
            const bool fim = finaliza([&] {
                (botao ? controle<QPushButton>(&c.janela, "cmdImpCedente")
                       : controle<QPushButton>(&c.janela, "cmdAcessar"))
                    ->click();
            });
            // A refused format ends the program. An accepted one goes on to the NINGUEM user check
            // and its plain refusal.
            QCOMPARE(fim, !aceito);
            if (aceito) {
                QCOMPARE(c.amb.msg->textos(), QStringList{kInvalido});
            } else {
                QCOMPARE(c.amb.msg->textos(), QStringList{kFormato});
                QCOMPARE(c.amb.msg->mostradas[0].icone, Icone::Critico);
                // The refusal comes before the Remessa folder is created.
                QVERIFY(!QDir(c.amb.arquivo("Remessa")).exists());
            }
        }
    }

    void importacao()
    {
        Cena c;
        // a user that does not exist: no dialog
        controle<QLineEdit>(&c.janela, "txtUsuario")->setText(QStringLiteral("NINGUEM"));
        // The import button checks the user first; for an unknown user it opens no file dialog.
        QVERIFY(!finaliza([&] { controle<QPushButton>(&c.janela, "cmdImpCedente")->click(); }));
        QCOMPARE(c.amb.msg->textos(), QStringList{kInvalido});
        QVERIFY(c.amb.arquivos->abertos.isEmpty());
        // Seguranc exists even though the user was refused on this path.
        QVERIFY(QDir(c.amb.arquivo("Seguranc")).exists());

        // cancelled dialog: nothing imported, the window stays
        c.amb.msg->limpa();
        controle<QLineEdit>(&c.janela, "txtUsuario")->setText(QStringLiteral("opera"));
        controle<QLineEdit>(&c.janela, "txtSenha")->setText(QStringLiteral("SENHA"));
        // An empty answer is how the recorded dialog reports a cancel.
        c.amb.arquivos->respostas.enqueue(QString());
        controle<QPushButton>(&c.janela, "cmdImpCedente")->click();
        // Each click opens one dialog and takes one queued answer, in order.
        QCOMPARE(c.amb.arquivos->abertos.size(), 1);
        const DialogoArquivo d = c.amb.arquivos->abertos[0];
        QCOMPARE(d.titulo, QStringLiteral("Importar Cedente"));
        // The filter is in "description|pattern" form.
        QCOMPARE(d.filtro, QStringLiteral("Arquivo Cedente(*.ret)|*.ret"));
        QCOMPARE(d.extensaoPadrao, QStringLiteral("ret"));
        QVERIFY(d.arquivoDeveExistir);
        QVERIFY(d.nomeInicial.isEmpty());
        QVERIFY(c.amb.msg->mostradas.isEmpty());
        QVERIFY(controle<QLabel>(&c.janela, "lblMensagem")->isVisible());

        // a chosen file goes to the cedente import, which tells its own outcome
        c.amb.arquivos->respostas.enqueue(c.amb.arquivo("naoexiste.ret"));
        controle<QPushButton>(&c.janela, "cmdImpCedente")->click();
        QCOMPARE(c.amb.msg->textos(), QStringList{QStringLiteral("Arquivo não encontrado.")});
        c.amb.msg->limpa();
        const QString lixo = c.amb.arquivo("lixo.ret");
        // Content that is not a cedente file makes the import end with its failure box as the last
        // one shown.
        QVERIFY(EscreveArquivo(lixo, "isto nao e um arquivo de cedentes\r\n"));
        c.amb.arquivos->respostas.enqueue(lixo);
        controle<QPushButton>(&c.janela, "cmdImpCedente")->click();
        QCOMPARE(c.amb.msg->ultimo(), QStringLiteral("Importação não efetuada."));

        // no login happened
        QVERIFY(c.janela.isVisible());
        // None of the import outcomes sets a session user, opens the main window or writes an
        // activity row.
        QVERIFY(sistema::sessao().usuario().isEmpty());
        QVERIFY(!app::mdiPraxoCliente::instancia());
        QVERIFY(c.atividades().isEmpty());
    }

    void erroNaoPrevistoNaImportacao()
    {
        Cena c;
        controle<QLineEdit>(&c.janela, "txtUsuario")->setText(QStringLiteral("ADMIN"));
        controle<QLineEdit>(&c.janela, "txtSenha")->setText(QStringLiteral("ADMIN"));
        // the principal database gone: the user check fails with an engine error
        c.amb.fechaBases();
        QVERIFY(!finaliza([&] { controle<QPushButton>(&c.janela, "cmdImpCedente")->click(); }));
        // The engine error produces exactly one critical box starting with the support text, and
        // the program does not end.
        QCOMPARE(c.amb.msg->mostradas.size(), 1);
        QCOMPARE(c.amb.msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(
            c.amb.msg->ultimo().startsWith(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,")));
        QVERIFY(c.janela.isVisible());
    }

    void teclas()
    {
        Cena c;
        // Activating the window and focusing the field makes focusWidget() follow the Enter moves
        // below.
        c.janela.activateWindow();
        controle<QLineEdit>(&c.janela, "txtUsuario")->setFocus();
        // The apostrophe is refused and never reaches the field.
        for (QChar ch : QStringLiteral("adm'in"))
            tecla(controle<QLineEdit>(&c.janela, "txtUsuario"), 0, QString(ch));
        QCOMPARE(controle<QLineEdit>(&c.janela, "txtUsuario")->text(), QStringLiteral("admin"));
        // The refusal is reported through AvisoDeTecla, not as a message box.
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Caracter inválido !"));
        QVERIFY(c.amb.msg->mostradas.isEmpty());
        c.amb.msg->limpa();
        // Enter in txtUsuario moves focus to txtSenha. Enter in txtSenha only moves focus to
        // cmdAcessar; a further Enter on the button presses it.
        tecla(controle<QLineEdit>(&c.janela, "txtUsuario"), Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(c.janela.focusWidget(), controle<QLineEdit>(&c.janela, "txtSenha"));
        for (QChar ch : QStringLiteral("admin"))
            tecla(controle<QLineEdit>(&c.janela, "txtSenha"), 0, QString(ch));
        tecla(controle<QLineEdit>(&c.janela, "txtSenha"), Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(c.janela.focusWidget(), controle<QPushButton>(&c.janela, "cmdAcessar"));
        QVERIFY(!app::mdiPraxoCliente::instancia()); // not pressed
        QVERIFY(c.amb.msg->mostradas.isEmpty());
        tecla(controle<QPushButton>(&c.janela, "cmdAcessar"), Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(app::mdiPraxoCliente::instancia()); // the second Enter pressed it
    }

    void ajudaESaida()
    {
        Cena c;
        // The missing help page gives one box that starts with this text and opens no document.
        controle<QPushButton>(&c.janela, "cmdAjuda")->click(); // the page is not there yet
        QVERIFY(c.amb.shell->documentos.isEmpty());
        QCOMPARE(c.amb.msg->textos().size(), 1);
        QVERIFY(c.amb.msg->ultimo().startsWith(QStringLiteral("A página de ajuda não foi encontrada:")));
        c.amb.msg->limpa();
        // Once the page is copied into place, the click opens it through the shell by its full
        // path.
        c.amb.copiaEntregue(QStringLiteral("COBPRAXO_HELP.htm"));
        controle<QPushButton>(&c.janela, "cmdAjuda")->click();
        QCOMPARE(c.amb.shell->documentos, QStringList{c.amb.arquivo("COBPRAXO_HELP.htm")});
        // A "no" answer to the exit question keeps the window and the program running; "yes" ends
        // it. The same question is asked both times.
        c.amb.msg->respostas.enqueue(false);
        QVERIFY(!finaliza([&] { controle<QPushButton>(&c.janela, "cmdSair")->click(); }));
        QVERIFY(c.janela.isVisible());
        c.amb.msg->respostas.enqueue(true);
        QVERIFY(finaliza([&] { controle<QPushButton>(&c.janela, "cmdSair")->click(); }));
        QCOMPARE(c.amb.msg->textos(), QStringList(2, QStringLiteral("Deseja realmente sair do sistema?")));
    }
};

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
