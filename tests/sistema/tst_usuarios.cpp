// Users window: list, add, alter, delete, self-protection, own password.
#include "app/mdiPraxoCliente.h"
#include "comum/Senhas.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "sistema/RepositorioUsuarios.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmUsuario.h"
#include "support/Ambiente.h"
#include "support/Atividades.h"
#include "support/BancoDeUsuariosRecusado.h"
#include "support/Teclado.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Test handle on a users window: the helpers find its children by object name anywhere in its
// tree, and the typed helpers use the pointer without a check, so every name passed must be an
// existing child of the requested type.
struct Janela {
    // Built together with the Janela, so the window lists the users stored at that moment;
    // listaEmOrdemAlfabetica inserts its users before it creates the Janela for that reason.
    sistema::ui::frmUsuario w;
    template <typename T = QWidget>
    T *c(const char *nome)
    {
        return w.findChild<T *>(QString::fromLatin1(nome));
    }
    QLineEdit *txt(const char *nome) { return c<QLineEdit>(nome); }
    QRadioButton *opt(const char *nome) { return c<QRadioButton>(nome); }
    // QAbstractButton::click emits clicked synchronously, so the window's handler, message boxes
    // included, has run before clica returns.
    void clica(const char *nome) { c<QPushButton>(nome)->click(); }
    QListWidget *lista() { return c<QListWidget>("lstUsuarios"); }
    // Item texts in the order the list shows them, so a comparison checks the sort as well as the
    // contents.
    QStringList ids()
    {
        QStringList l;
        for (int i = 0; i < lista()->count(); ++i)
            l << lista()->item(i)->text();
        return l;
    }
    // Makes the exact id the current item, as a click does; the window fills its boxes from that
    // change, as listaEEscolha checks. A missing id fails the test here.
    void escolhe(const QString &id)
    {
        const auto itens = lista()->findItems(id, Qt::MatchExactly);
        QVERIFY(!itens.isEmpty());
        lista()->setCurrentItem(itens.first());
    }
    // Adding takes three steps in this order: Adicionar opens the adding mode, the id and password
    // are typed, and Confirmar validates and saves. After a refusal the window stays in adding
    // mode with the typed values, as regrasDaInclusao checks.
    void inclui(const QString &id, const QString &senha)
    {
        clica("cmdAdicionar");
        txt("txtIDUsuario")->setText(id);
        txt("txtCDAcesso")->setText(senha);
        clica("cmdConfirmar");
    }
};

// Writes straight to TBUSUARIOS with the hash HashSenha gives, without the window, so no activity
// row is written and the tests that compare the activity log start from an empty log; adm and bloq
// are stored as 1 or 0.
void usuario(const QString &id, const QString &senha, bool adm, bool bloq)
{
    dados::exec(dados::principal(),
                "INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES (?,?,?,?)",
                {id, HashSenha(senha), adm ? 1 : 0, bloq ? 1 : 0});
}

// Each activity row as "code|user|text".
QStringList atividadesComUsuario()
{
    return linhasDeAtividade(
        {QStringLiteral("NUATIVIDADE"), QStringLiteral("IDUSUARIO"), QStringLiteral("OBATIVIDADE")});
}

// Shared starting state: opens the bases, adds PEDRO as a blocked operator and CARLA as a free
// operator, and logs in as ADMIN. ADMIN is not inserted here, yet every list shows it and its
// password is admin, so it comes with the opened bases.
struct Base {
    Ambiente amb;
    Base()
    {
        amb.abreBases();
        usuario(QStringLiteral("PEDRO"), QStringLiteral("SENHA1"), false, true);
        usuario(QStringLiteral("CARLA"), QStringLiteral("SENHA2"), false, false);
        // The second argument is the administrator profile: menuEFechamento re-enters with false
        // and the menu entry refuses as OPERADOR.
        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
    }
};

// Every stored user, each row's columns (the password's hash among them)
// joined by '|'.
QStringList usuariosGuardados()
{
    // Ordering by rowid keeps the snapshot's order fixed, so a before-and-after comparison differs
    // only when some row was written.
    QSqlQuery q = dados::exec(dados::principal(), "SELECT * FROM TBUSUARIOS ORDER BY rowid");
    QStringList l;
    while (q.next()) {
        QStringList c;
        // Every column goes into the line, the password hash included, so a rewrite of any stored
        // value changes the snapshot.
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        l << c.join(u'|');
    }
    return l;
}

// A change of the users' window that the users' database refuses.
struct CasoDaJanela {
    const char *nome;
    std::function<void(Janela &, Base &)> prepara; // the boxes filled, before the file refuses
    const char *botao;                             // the click that saves
    const char *naoFeito;                          // what the refusal says was not done
};

// Built once on first call; the rows of bancoDeUsuariosRecusado refer to the cases by their
// position here, read back through the column i.
const std::vector<CasoDaJanela> &CasosDaJanela()
{
    static const std::vector<CasoDaJanela> c = {
        {"inclusão",
         [](Janela &j, Base &) {
             // The id is typed in small letters; the refusal text names MARIA because the window
             // upper-cases the id before saving.
             j.clica("cmdAdicionar");
             j.txt("txtIDUsuario")->setText(QStringLiteral("maria"));
             j.txt("txtCDAcesso")->setText(QStringLiteral("abcd"));
         },
         "cmdConfirmar", "O usuário MARIA não foi incluído"},
        {"alteração",
         [](Janela &j, Base &) {
             j.escolhe(QStringLiteral("CARLA"));
             j.clica("cmdAlterar");
             // Making CARLA administrator is a real change, so the click reaches the write instead
             // of stopping at a rule.
             j.opt("OptAdmin")->setChecked(true);
         },
         "cmdConfirmar", "Os dados do usuário CARLA não foram alterados"},
        {"exclusão",
         [](Janela &j, Base &b) {
             j.escolhe(QStringLiteral("PEDRO"));
             // The deletion's confirmation is answered Yes in advance, so the click goes on to the
             // write and meets the refused file.
             b.amb.msg->respostas.enqueue(true);
         },
         "cmdExcluir", "O usuário PEDRO não foi excluído"},
        {"troca de senha",
         [](Janela &j, Base &) {
             // admin is ADMIN's current password in the starting state, and the new one is typed
             // twice, so only the file can stop the change.
             j.txt("txtSenhaAtual")->setText(QStringLiteral("admin"));
             j.txt("txtNovaSenha")->setText(QStringLiteral("Nova1"));
             j.txt("txtReNovaSenha")->setText(QStringLiteral("Nova1"));
         },
         "cmdAlteraSenha", "A senha não foi alterada"},
    };
    return c;
}

} // namespace

// Each test slot builds its own Base, so no users, messages or activity rows carry over from one
// test to another.
class TstUsuarios : public QObject {
    Q_OBJECT
private slots:
    void listaEEscolha()
    {
        Base b;
        Janela j;
        // The list is sorted by id, and the label shows the session's user rather than a chosen
        // one.
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "CARLA", "PEDRO"}));
        QCOMPARE(j.c<QLabel>("lblNome")->text(), QStringLiteral("ADMIN"));
        // Nothing is chosen at start: the information frame is disabled and the sub-commands
        // hidden until a command is given.
        QVERIFY(!j.lista()->currentItem());
        QVERIFY(!j.c("fraInformacoes")->isEnabled());
        QVERIFY(j.c("frasubcomandos")->isHidden());
        j.escolhe(QStringLiteral("PEDRO"));
        QCOMPARE(j.txt("txtIDUsuario")->text(), QStringLiteral("PEDRO"));
        QVERIFY(j.txt("txtCDAcesso")->text().isEmpty()); // never read back
        // PEDRO was inserted blocked and not administrator, so the options read Bloqueado and
        // Operador.
        QVERIFY(j.opt("optBloqueado")->isChecked());
        QVERIFY(j.opt("optOperador")->isChecked());
        // the arrow keys choose as the mouse does
        QTest::keyClick(j.lista(), Qt::Key_Up);
        QCOMPARE(j.txt("txtIDUsuario")->text(), QStringLiteral("CARLA"));
        QVERIFY(j.opt("optLiberado")->isChecked());
        QTest::keyClick(j.lista(), Qt::Key_Up);
        QCOMPARE(j.txt("txtIDUsuario")->text(), QStringLiteral("ADMIN"));
        // ADMIN's row is an administrator, which OptAdmin shows.
        QVERIFY(j.opt("OptAdmin")->isChecked());
        // Choosing by mouse or by key shows no message box.
        QVERIFY(b.amb.msg->mostradas.isEmpty());
    }

    // The list reads alphabetically, accented names among the others.
    void listaEmOrdemAlfabetica()
    {
        Base b;
        // A plain code-point sort would put ÁUREA and ÉRICO after PEDRO; the expected order places
        // Á beside A and É beside E, before EVA.
        for (const char *id : {"ÉRICO", "EVA", "ÁUREA"})
            usuario(QString::fromUtf8(id), QStringLiteral("SENHA"), false, false);
        Janela j;
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "ÁUREA", "CARLA", "ÉRICO", "EVA", "PEDRO"}));
    }

    void inclusao()
    {
        Base b;
        Janela j;
        // Typed in small letters; the message, the stored row and the list all show MARIA and
        // ABCD.
        j.inclui(QStringLiteral("maria"), QStringLiteral("abcd"));
        // The success message repeats the name and the password upper-cased, separated by carriage
        // returns, so the administrator can note them down.
        QCOMPARE(b.amb.msg->textos(),
                 QStringList{QStringLiteral("Usuário incluído com sucesso.\r\r\rAnote: \r\r       Nome:  MARIA\r"
                                            "       Senha: ABCD")});
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "CARLA", "MARIA", "PEDRO"}));
        const auto linha = dados::registro(dados::principal(), "SELECT * FROM TBUSUARIOS WHERE IDUSUARIO = 'MARIA'");
        QVERIFY(linha);
        QCOMPARE(linha->value("IDUSUARIO").toString(), QStringLiteral("MARIA"));
        // Kept as a salted hash ("salt$sha256hex"), never as typed: a hex digest
        // may hold "abcd" by chance, so the form is checked, not the letters.
        const QStringList partes = linha->value("COACESSO").toString().split(u'$');
        QCOMPARE(partes.size(), 2);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(partes.at(1)).hasMatch());
        QVERIFY(dados::sim(linha->value("ICUSUADM")));
        QVERIFY(!dados::sim(linha->value("ICUSUBLOQ")));
        // Both spellings log in: the window stores the id and password upper-cased, so letter case
        // never matters at login.
        QVERIFY(sistema::Autentica(QStringLiteral("maria"), QStringLiteral("abcd")));
        QVERIFY(sistema::Autentica(QStringLiteral("MARIA"), QStringLiteral("ABCD")));
        // Inclusion writes activity 51 under the logged-in user, not under the new one.
        QCOMPARE(atividadesComUsuario(), QStringList{QStringLiteral("51|ADMIN|Usuário MARIA incluído no sistema")});
        // back to idle
        QVERIFY(j.c("fracomandos")->isVisibleTo(&j.w));
        QVERIFY(j.opt("optOperador")->isChecked());
        QVERIFY(j.lista()->isEnabled());
    }

    // A refusal of a new user: its text (information icon) and the box that
    // gets the focus; nothing written.
    void regrasDaInclusao_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("senha");
        // mensagem is the single message expected; an empty one marks an input that must be
        // accepted. foco names the box that must receive the focus.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString controle = QStringLiteral("O campo %1 contém um caractere de controle (tabulação), que não pode "
                                                "ser gravado. Apague-o e grave novamente.");
        // "  abcd" has six characters but is refused as short: the length rule leaves out the
        // blanks and counts four letters.
        QTest::newRow("id curto") << "  abcd"
                                  << "1234"
                                  << "O nome do usuário deve ter entre 5 e 10 caracteres."
                                  << "txtIDUsuario";
        // "  abcde" passes with five letters once the blanks are left out, yet it is stored with
        // them, so the test looks for "  ABCDE" in the list.
        QTest::newRow("id em brancos") << "  abcde"
                                       << "1234"
                                       << ""
                                       << "";
        // "abc " has three characters without its blank, one under the minimum of four.
        QTest::newRow("senha curta") << "abcde"
                                     << "abc "
                                     << "A senha do usuário deve ter entre 4 e 8 caracteres."
                                     << "txtCDAcesso";
        QTest::newRow("senha vazia") << "abcde"
                                     << ""
                                     << "A senha do usuário deve ter entre 4 e 8 caracteres."
                                     << "txtCDAcesso";
        // carla matches CARLA once upper-cased, so the duplicate check does not depend on case.
        QTest::newRow("id existente") << "carla"
                                      << "1234"
                                      << "O nome do usuário já existe."
                                      << "txtIDUsuario";
        QTest::newRow("id com controle") << "jo\tana"
                                         << "1234" << controle.arg("Identificação") << "txtIDUsuario";
        QTest::newRow("senha com controle") << "joana"
                                            << "ab\tcd" << controle.arg("Senha") << "txtCDAcesso";
        // With a tab in the id and an empty password, the control-character check on the id comes
        // before any length check and only its message is shown.
        QTest::newRow("controle antes do tamanho") << "a\tb"
                                                   << "" << controle.arg("Identificação") << "txtIDUsuario";
    }
    void regrasDaInclusao()
    {
        QFETCH(QString, id);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Base b;
        Janela j;
        j.inclui(id, senha);
        // The accepted row: the user exists under the upper-cased id, leading blanks kept.
        if (mensagem.isEmpty()) {
            QVERIFY(sistema::ExisteUsuario(id.toUpper()));
            QVERIFY(j.ids().contains(QStringLiteral("  ABCDE")));
            return;
        }
        // A refusal shows exactly one box, with the information icon.
        QCOMPARE(b.amb.msg->textos(), QStringList{mensagem});
        QCOMPARE(b.amb.msg->mostradas[0].icone, Icone::Informacao);
        // The window puts the focus on the box at fault so the user can correct it at once.
        QCOMPARE(j.w.focusWidget(), j.txt(foco.toLatin1().constData()));
        // Only the three starting users remain, and the window stays in adding mode with the id as
        // typed, ready for another Confirmar.
        QCOMPARE(j.ids().size(), 3);
        QVERIFY(j.c("frasubcomandos")->isVisibleTo(&j.w)); // still adding, values kept
        QCOMPARE(j.txt("txtIDUsuario")->text(), id);
        QVERIFY(atividadesComUsuario().isEmpty());
    }

    void alteracao()
    {
        Base b;
        Janela j;
        // without an entry
        j.clica("cmdAlterar");
        // Alterar with no current item refuses and says what to do.
        QCOMPARE(b.amb.msg->ultimo(), QStringLiteral("Você deve selecionar um usuário na lista."));
        // the unchanged id passes the duplicate test; the password stays (it changes only on
        // the own-password tab: the box is disabled)
        j.escolhe(QStringLiteral("CARLA"));
        j.clica("cmdAlterar");
        // While altering, the list is locked so the chosen row cannot change under the edit, and
        // the password box is disabled.
        QVERIFY(!j.lista()->isEnabled());
        QVERIFY(!j.txt("txtCDAcesso")->isEnabled());
        j.opt("OptAdmin")->setChecked(true);
        j.opt("optBloqueado")->setChecked(true);
        j.clica("cmdConfirmar");
        QCOMPARE(b.amb.msg->ultimo(), QStringLiteral("Dados do usuário alterados com sucesso."));
        auto carla = sistema::LeUsuario(QStringLiteral("CARLA"));
        QVERIFY(carla->administrador);
        QVERIFY(carla->bloqueado);
        // CARLA still logs in with her old password, typed in small letters: altering the profile
        // left the hash alone.
        QVERIFY(sistema::Autentica(QStringLiteral("CARLA"), QStringLiteral("senha2")));
        QCOMPARE(atividadesComUsuario(), QStringList{QStringLiteral("52|ADMIN|Dados do usuário CARLA alterados")});

        // retyping the same id in small letters is refused as an existing name
        b.amb.msg->limpa();
        j.escolhe(QStringLiteral("CARLA"));
        j.clica("cmdAlterar");
        // Only the text exactly as loaded, CARLA, is exempt from the duplicate check; the same
        // name in small letters counts as a name that already exists.
        j.txt("txtIDUsuario")->setText(QStringLiteral("carla"));
        j.clica("cmdConfirmar");
        QCOMPARE(b.amb.msg->textos(), QStringList{QStringLiteral("O nome do usuário já existe.")});
        // Cancelar leaves altering mode: the list is usable again and the boxes are emptied.
        j.clica("cmdCancelar");
        QVERIFY(j.lista()->isEnabled());
        QVERIFY(j.txt("txtIDUsuario")->text().isEmpty());

        // a rename keeps the password
        b.amb.msg->limpa();
        j.escolhe(QStringLiteral("CARLA"));
        j.clica("cmdAlterar");
        // The rename is upper-cased and keeps the stored password: CARLOTA logs in with SENHA2.
        j.txt("txtIDUsuario")->setText(QStringLiteral("carlota"));
        j.clica("cmdConfirmar");
        QCOMPARE(b.amb.msg->textos(), QStringList{QStringLiteral("Dados do usuário alterados com sucesso.")});
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "CARLOTA", "PEDRO"}));
        QVERIFY(sistema::Autentica(QStringLiteral("CARLOTA"), QStringLiteral("SENHA2")));
        // The rename wrote the second alteration row; the refused retype wrote none.
        QCOMPARE(atividadesComUsuario().size(), 2);

        // the user deleted meanwhile: nothing written, and the window says so
        b.amb.msg->limpa();
        j.escolhe(QStringLiteral("PEDRO"));
        j.clica("cmdAlterar");
        // The row is deleted between Alterar and Confirmar, as another workstation could do.
        dados::exec(dados::principal(), "DELETE FROM TBUSUARIOS WHERE IDUSUARIO = 'PEDRO'");
        j.clica("cmdConfirmar");
        // Confirmar reads the row again and refuses instead of recreating PEDRO; the activity
        // count stays at two.
        QCOMPARE(b.amb.msg->textos(), QStringList{QStringLiteral("Usuário não cadastrado no sistema.")});
        QVERIFY(!sistema::ExisteUsuario(QStringLiteral("PEDRO")));
        QCOMPARE(atividadesComUsuario().size(), 2);
    }

    void autoProtecao()
    {
        Base b;
        Janela j;
        j.escolhe(QStringLiteral("ADMIN"));
        // Alterar and Excluir on one's own row are both refused, each with its own message, and
        // nothing changes.
        j.clica("cmdAlterar");
        j.clica("cmdExcluir");
        QCOMPARE(b.amb.msg->textos(), (QStringList{QStringLiteral("Não é permitida a auto alteração de dados."),
                                                   QStringLiteral("Não é permitido a auto exclusão de usuário.")}));
        QVERIFY(sistema::ExisteUsuario(QStringLiteral("ADMIN")));
        // blocked meanwhile by another administrator: the choice is undone, nothing written
        b.amb.msg->limpa();
        // The block is written directly, after the window read the list, as another administrator
        // would write it.
        dados::exec(dados::principal(), "UPDATE TBUSUARIOS SET ICUSUBLOQ = 1 WHERE IDUSUARIO = 'ADMIN'");
        // Choosing CARLA first sets the options to Liberado, so the test can see that choosing
        // ADMIN leaves them as they were.
        j.escolhe(QStringLiteral("CARLA")); // shows Liberado
        j.escolhe(QStringLiteral("ADMIN"));
        // Choosing one's own row, now stored blocked, shows this refusal; the stored block is
        // neither undone nor logged.
        QCOMPARE(b.amb.msg->textos(), QStringList{QStringLiteral("Usuário não pode se autobloquear.")});
        QCOMPARE(b.amb.msg->mostradas[0].icone, Icone::Informacao);
        QVERIFY(j.opt("optLiberado")->isChecked());
        QVERIFY(sistema::LeUsuario(QStringLiteral("ADMIN"))->bloqueado);
        QVERIFY(atividadesComUsuario().isEmpty());
    }

    void exclusao()
    {
        Base b;
        Janela j;
        // Excluir without a chosen user shows nothing at all, unlike Alterar.
        j.clica("cmdExcluir"); // nothing chosen: nothing happens
        QVERIFY(b.amb.msg->mostradas.isEmpty());
        j.escolhe(QStringLiteral("PEDRO"));
        // Each Excluir asks one confirmation, answered from this queue: No keeps PEDRO, Yes
        // deletes him and writes activity 53.
        b.amb.msg->respostas.enqueue(false);
        j.clica("cmdExcluir");
        QVERIFY(sistema::ExisteUsuario(QStringLiteral("PEDRO")));
        b.amb.msg->respostas.enqueue(true);
        j.clica("cmdExcluir");
        QVERIFY(!sistema::ExisteUsuario(QStringLiteral("PEDRO")));
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "CARLA"}));
        QCOMPARE(atividadesComUsuario(), QStringList{QStringLiteral("53|ADMIN|Usuário PEDRO excluído do sistema")});
        // Two clicks, so the confirmation was asked twice.
        QCOMPARE(b.amb.msg->textos(), QStringList(2, QStringLiteral("Confirma exclusão do usuário informado?")));
        // gone meanwhile
        b.amb.msg->limpa();
        j.escolhe(QStringLiteral("CARLA"));
        // CARLA is deleted after being chosen; the confirmed Excluir then reports her as not
        // registered and reads the list again, leaving ADMIN.
        dados::exec(dados::principal(), "DELETE FROM TBUSUARIOS WHERE IDUSUARIO = 'CARLA'");
        b.amb.msg->respostas.enqueue(true);
        j.clica("cmdExcluir");
        QCOMPARE(b.amb.msg->ultimo(), QStringLiteral("Usuário não cadastrado no sistema."));
        QCOMPARE(j.ids(), QStringList{"ADMIN"});
    }

    void propriaSenha_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirma");
        QTest::addColumn<QString>("mensagem");
        // Empty-box and control-character refusals use the exclamation icon, the others
        // information; novasVazias says whether both new-password boxes end empty.
        QTest::addColumn<int>("icone");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<bool>("novasVazias"); // the new password and its confirmation emptied
        const int exc = int(Icone::Exclamacao), inf = int(Icone::Informacao);
        QTest::newRow("sem atual") << ""
                                   << "abcd"
                                   << "abcd"
                                   << "Digite a sua senha atual." << exc << "txtSenhaAtual" << false;
        QTest::newRow("sem nova") << "admin"
                                  << ""
                                  << "abcd"
                                  << "Digite a nova senha." << exc << "txtNovaSenha" << false;
        QTest::newRow("sem confirmacao") << "admin"
                                         << "abcd"
                                         << ""
                                         << "Redigite a nova senha." << exc << "txtReNovaSenha" << false;
        // The current password is checked for emptiness before the new one is checked for control
        // characters, so this tab goes unreported.
        QTest::newRow("controle na nova") << ""
                                          << "ab\tcd"
                                          << "ab\tcd"
                                          << "Digite a sua senha atual." << exc << "txtSenhaAtual" << false;
        // The tab in the new password is reported before its length and before the mismatch with
        // "x".
        QTest::newRow("controle antes do tamanho")
            << "admin"
            << "a\tb"
            << "x"
            << "O campo Digite a nova senha contém um caractere de controle (tabulação), "
               "que não pode ser gravado. Apague-o e grave novamente."
            << exc << "txtNovaSenha" << false;
        // "abc  " is three characters without its blanks and is refused; both new-password boxes
        // are emptied, the current one kept.
        QTest::newRow("nova curta") << "admin"
                                    << "abc  "
                                    << "abc  "
                                    << "A nova senha deve ter entre 4 e 8 caracteres." << inf << "txtNovaSenha" << true;
        // Four blanks count as nothing, so they fail the length rule although four characters were
        // typed.
        QTest::newRow("brancos") << "admin"
                                 << "    "
                                 << "    "
                                 << "A nova senha deve ter entre 4 e 8 caracteres." << inf << "txtNovaSenha" << true;
        // A wrong current password keeps the new boxes filled and puts the focus on the current
        // one.
        QTest::newRow("atual errada") << "errada"
                                      << "abcd"
                                      << "abcd"
                                      << "A senha atual não confere." << inf << "txtSenhaAtual" << false;
        // A mismatch empties both new boxes and returns the focus to the first of them.
        QTest::newRow("diferentes") << "admin"
                                    << "abcd"
                                    << "abce"
                                    << "A nova senha e sua confirmação são diferentes." << inf << "txtNovaSenha"
                                    << true;
        // Success empties all three boxes and puts the focus on the current-password box.
        QTest::newRow("ok") << "admin"
                            << "Nova1"
                            << "Nova1"
                            << "Senha alterada com sucesso." << inf << "txtSenhaAtual" << true;
    }
    void propriaSenha()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirma);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        QFETCH(QString, foco);
        QFETCH(bool, novasVazias);
        Base b;
        Janela j;
        j.txt("txtSenhaAtual")->setText(atual);
        j.txt("txtNovaSenha")->setText(nova);
        j.txt("txtReNovaSenha")->setText(confirma);
        j.clica("cmdAlteraSenha");
        QCOMPARE(b.amb.msg->textos(), QStringList{mensagem});
        QCOMPARE(int(b.amb.msg->mostradas[0].icone), icone);
        const bool ok = mensagem == QLatin1String("Senha alterada com sucesso.");
        // ADMIN with ADMIN, the upper-cased admin, still logs in exactly when the change did not
        // happen.
        QCOMPARE(bool(sistema::Autentica(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"))), !ok);
        if (ok) {
            // The new password also logs in typed in small letters, and the activity uses 52, the
            // same code as an alteration of a user.
            QVERIFY(sistema::Autentica(QStringLiteral("admin"), QStringLiteral("nova1")));
            QCOMPARE(atividadesComUsuario(),
                     QStringList{QStringLiteral("52|ADMIN|Alteração de senha do usuário corrente ADMIN")});
            QVERIFY(j.txt("txtSenhaAtual")->text().isEmpty());
        } else {
            QVERIFY(atividadesComUsuario().isEmpty());
        }
        QCOMPARE(j.w.focusWidget(), j.txt(foco.toLatin1().constData()));
        QCOMPARE(j.txt("txtNovaSenha")->text().isEmpty() && j.txt("txtReNovaSenha")->text().isEmpty(), novasVazias);
        // The current-password box is empty only after a success or when it was left empty; any
        // other refusal keeps what was typed.
        QCOMPARE(j.txt("txtSenhaAtual")->text().isEmpty(), ok || atual.isEmpty());
    }

    // The users and the activity log live in one file, bdprincipal.mdb: a
    // change and its activity row are written together or not at all. The
    // file held by another workstation past the whole wait, or made read only
    // while the program runs: the change is refused whole, nothing written,
    // and the box says what was not done, names the file and what to do, with
    // the exclamation icon (not the lock's bare text, not the call centre's
    // "Código:8-…").
    void bancoDeUsuariosRecusado_data() { LinhasDosCasosComRecusas(CasosDaJanela()); }
    void bancoDeUsuariosRecusado()
    {
        QFETCH(int, i);
        QFETCH(RecusaDoRegistro, recusa);
        const CasoDaJanela &caso = CasosDaJanela()[size_t(i)];
        Base b;
        Janela j;
        // The case is prepared while the file can still be read, so the list and boxes hold the
        // starting users before the refusal begins.
        caso.prepara(j, b);
        // Snapshot taken after preparing and before the refusal: the reference for nothing
        // written.
        const QStringList antes = usuariosGuardados();
        // Holds bdprincipal.mdb refused in the row's way, in use elsewhere or read only, until
        // libera; pronto reports that the refusal was set up.
        BancoDeUsuariosRecusado recusado(recusa, b.amb.arquivo(QStringLiteral("bdprincipal.mdb")));
        QVERIFY(recusado.pronto());
        // When this process can still write the file the refusal cannot happen, so the row is
        // skipped rather than failed.
        if (!recusado.gravacaoRecusada())
            QSKIP("este processo grava em arquivos só de leitura (root sem poder deixar de sê-lo)");

        j.clica(caso.botao);
        // The file is released before the checks, which must read it.
        QVERIFY(recusado.libera());
        const QString conselho =
            recusa == RecusaDoRegistro::EmUso
                ? QStringLiteral("Aguarde alguns instantes e tente novamente.")
                : QStringLiteral(
                      "Peça ao administrador do sistema que permita a gravação nesse arquivo e na sua pasta.");
        // The message joins what was not done, the refusal's reason and the advice: wait for a
        // file in use, otherwise ask for write permission on the file and its folder.
        QCOMPARE(b.amb.msg->ultimo(), QString::fromUtf8(caso.naoFeito) + QStringLiteral(": ") +
                                          MotivoDoRegistro(recusa) + QStringLiteral(". ") + conselho);
        QCOMPARE(b.amb.msg->mostradas.last().icone, Icone::Exclamacao);
        QCOMPARE(usuariosGuardados(), antes);
        // None of the inclusion, alteration or exclusion activities was written, since a change
        // and its activity row are written together.
        for (const char *codigo : {"51", "52", "53"})
            QCOMPARE(contaAtividades(QString::fromLatin1(codigo)), 0);
        if (recusa == RecusaDoRegistro::EmUso)
            QCOMPARE(contaAtividades(QStringLiteral("00"), QStringLiteral("OUTRA")), 1);
        // The list still shows the starting users: a refused inclusion or exclusion does not
        // appear in it.
        QCOMPARE(j.ids(), (QStringList{"ADMIN", "CARLA", "PEDRO"}));
    }

    void filtroDeTeclas()
    {
        Base b;
        Janela j;
        j.clica("cmdAdicionar");
        for (const char *campo : {"txtIDUsuario", "txtCDAcesso", "txtSenhaAtual", "txtNovaSenha", "txtReNovaSenha"}) {
            // Each box gets a, an apostrophe, b, a double quote and é; only ASCII letters pass,
            // the other three draw the notice and are dropped, leaving "ab".
            for (QChar ch : QStringLiteral("a'b\"é")) {
                // Clears the previous notice so each key's check sees only its own.
                EscondeAvisoDeTecla();
                // The event carries no key code, only text, so the filter decides by the typed
                // character.
                QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(j.txt(campo), &k);
                QCOMPARE(AvisoDeTecla(),
                         ch.isLetter() && ch.unicode() < 128 ? QString() : QStringLiteral("Caracter inválido !"));
            }
            QCOMPARE(j.txt(campo)->text(), QStringLiteral("ab"));
            // The notice is not a message box: none is shown for any key.
            QVERIFY(b.amb.msg->mostradas.isEmpty());
        }
    }

    void menuEFechamento()
    {
        Base b;
        app::mdiPraxoCliente principal;
        // The same user re-enters without the administrator profile: the menu entry then refuses
        // and opens no window.
        sistema::sessao().entra(sistema::sessao().usuario(), false);
        principal.acao(QStringLiteral("mnuUser"))->trigger();
        QCOMPARE(b.amb.msg->textos(),
                 QStringList{QStringLiteral("Perfil OPERADOR! não é permitido a manutenção de usuário.")});
        QVERIFY(principal.areaMdi()->subWindowList().isEmpty());
        sistema::sessao().entra(sistema::sessao().usuario(), true);
        // Triggered twice with the administrator profile, yet only one users window is open.
        principal.acao(QStringLiteral("mnuUser"))->trigger();
        principal.acao(QStringLiteral("mnuUser"))->trigger();
        QCOMPARE(principal.areaMdi()->subWindowList().size(), 1);
        auto *janela = FilhaAberta<sistema::ui::frmUsuario>();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cadastro de Usuários"));
        // Panel 2 gets a hint so the test can see the window's Fechar clear it.
        principal.definePainel(2, QStringLiteral("dica"));
        janela->findChild<QPushButton *>(QStringLiteral("cmdFechar2"))->click();
        QCOMPARE(principal.painel(2), QString());
        // The close completes later, so QTRY_VERIFY waits until the window is gone.
        QTRY_VERIFY(!FilhaAberta<sistema::ui::frmUsuario>());
    }
};

// QTEST_MAIN creates the application and runs every private slot, each _data function first for
// its test.
QTEST_MAIN(TstUsuarios)
#include "tst_usuarios.moc"
