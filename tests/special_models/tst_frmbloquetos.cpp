// The special-models window: the title list and its check marks, saving and
// loading through the boxes, a failed save (log, no success, boxes kept), the
// invoice's product lines across a change of title, Enter moves from the
// boxes' table, and the menu entry.
#include "shared/Banco.h"
#include "shared/ui/Janelas.h"
#include "shell/Sessao.h"
#include "shell/ui/frmMens.h"
#include "special_models/ui/frmBloquetos.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Sets the check mark of the title at row linha; the row must already exist in the list, since
// item() is used without a check.
void marca(QListWidget *l, int linha, bool marcada = true)
{
    l->item(linha)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Counts every row of the named table; the name is spliced into the SQL text, so it is only given
// fixed table names from these tests.
qint64 conta(const char *tabela)
{
    return db::escalar(db::banco(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLongLong();
}

} // namespace

// Each test slot runs on a fresh Ambiente and Base built by init and destroyed by cleanup, so rows
// and triggers from one test never reach the next.
class TstFrmBloquetos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Base> base;

    // Adds a title worth 123456 centavos (1.234,56 in the list) with flagImp set and the given
    // model code; the T4 case shows that titles without flagImp stay out of the list.
    void titulo(const char *seu, const char *modelo)
    {
        base->titulo(QString::fromLatin1(seu), Centavos(123456), [&](titulos::Titulo &t) {
            t.modelo = QString::fromLatin1(modelo);
            t.flagImp = true;
        });
    }
    // The argument is the model's index, not its code: index 0 gives code 12 and index 4 gives
    // code 21, as the checks below assert.
    frmBloquetos *abre(int modelo)
    {
        auto *j = Filha<frmBloquetos>();
        j->EscolheModelo(modelo);
        return j;
    }
    // setText fills each named box directly, with no keystrokes, and reads the texts as UTF-8.
    void digita(frmBloquetos *j, std::initializer_list<std::pair<const char *, const char *>> textos)
    {
        for (const auto &[caixa, texto] : textos)
            j->caixa(QString::fromLatin1(caixa))->setText(QString::fromUtf8(texto));
    }

private slots:
    // The databases must be open before Base writes to them; the session's cedente is then set to
    // the seq of the one just built.
    void init()
    {
        amb = std::make_unique<Ambiente>();
        amb->abreBases();
        base = std::make_unique<Base>();
        base->cedente().comParametros().sacado("S1");
        sessao().cedente().defineSeq(int(base->seq()));
    }
    void cleanup()
    {
        // Closing every top-level window and then delivering the deferred deletes destroys the
        // form while the databases still exist, before base and amb are reset.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        base.reset();
        amb.reset();
    }

    void condominioGravaCarregaLimpa()
    {
        titulo("T1", "12");
        titulo("T2", "12");
        titulo("T3", "21"); // another model: not listed
        base->titulo("T4", Centavos(100), [](titulos::Titulo &t) { t.modelo = "12"; }); // not printed: not listed
        frmBloquetos *j = abre(0);
        QCOMPARE(j->modelo()->codigo, "12");
        QListWidget *l = j->lista();
        QCOMPARE(l->count(), 2);
        // Fixed-width columns: number, payer, due date, value, and a last field that reads NÃO
        // until data for the title is saved.
        QCOMPARE(l->item(0)->text(), QStringLiteral("T1               SACADO S1       31/12/2026          1.234,56 NÃO"));

        // With no title checked the save stops at this message.
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "O título deve ser selecionado.");
        marca(l, 0);
        marca(l, 1);
        digita(j, {{"txtCondominio", "Edificio Sol"}, {"mskCnpjCond", "11222333000181"}});
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Gravação efetuada com sucesso!");
        // One row per checked title: two titles checked give two rows.
        QCOMPARE(conta("tabCondominio"), 2);
        QVERIFY(l->item(1)->text().endsWith(" SIM"));
        QVERIFY(j->caixa("txtCondominio")->text().isEmpty());

        // One title checked alone shows its data; a second one clears the boxes.
        marca(j->lista(), 0);
        QCOMPARE(j->caixa("txtCondominio")->text(), "Edificio Sol");
        // The phone was never typed, yet it loads back as ten zeros.
        QCOMPARE(j->caixa("txtFoneCond")->text(), "0000000000");
        // The CNPJ was typed as bare digits and comes back with its mask punctuation.
        QCOMPARE(j->caixa("mskCnpjCond")->text(), "11.222.333/0001-81");
        marca(j->lista(), 1);
        QVERIFY(j->caixa("txtCondominio")->text().isEmpty());
        marca(j->lista(), 1, false);
        QCOMPARE(j->caixa("txtCondominio")->text(), "Edificio Sol");

        // Only T1 is checked at this point, so only its row goes: 2 becomes 1.
        j->Excluir();
        QCOMPARE(amb->msg->ultimo(), "Exclusão efetuada com sucesso");
        QCOMPARE(conta("tabCondominio"), 1);
    }

    // A save the database refuses: the log names the title, no success message, the boxes keep what was typed.
    void falhaMostraLogSemSucesso()
    {
        titulo("T1", "21");
        // The trigger aborts every insert into tabEscolas, so the save fails inside the database
        // and not in the form's checks.
        db::exec(db::banco(), "CREATE TRIGGER recusa BEFORE INSERT ON tabEscolas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        frmBloquetos *j = abre(4);
        QCOMPARE(j->modelo()->codigo, "21");
        marca(j->lista(), 0);
        // April has 30 days, so 31/04 is rejected before any write.
        digita(j, {{"txtNomAlu", "Ana"}, {"txtMatricula", "M1"}, {"mskData", "31/04/2026"}});
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Data inválida.");
        QCOMPARE(j->focusWidget(), j->caixa("mskData"));
        digita(j, {{"mskData", "30/04/2026"}});
        amb->msg->limpa();
        j->Gravar();
        // The failure is not reported through the message stub; it shows up in the frmMens window
        // instead.
        QVERIFY(amb->msg->textos().isEmpty());
        QVERIFY(frmMens::aberta());
        QVERIFY(frmMens::aberta()->texto().startsWith("T1               SACADO S1        Erro: "));
        QCOMPARE(j->caixa("txtNomAlu")->text(), "Ana");
        QCOMPARE(j->lista()->item(0)->checkState(), Qt::Checked);
        QCOMPARE(conta("tabEscolas"), 0);
    }

    // The insurance's waiting periods: none typed means nothing saved and no success.
    void seguroSemCarencia()
    {
        titulo("T1", "19");
        frmBloquetos *j = abre(3);
        marca(j->lista(), 0);
        digita(j, {{"txtSegContrato", "C1"}, {"mskSegDtInscr", "01012026"}, {"mskSegVencimento", "01012027"},
                   {"mskSegValor", "100"}});
        // The queued true is consumed by the question the save asks; after it the form is on tab
        // 1.
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 1);
        // This second save on tab 1, with no waiting period typed, is refused.
        j->Gravar();
        QCOMPARE(amb->msg->ultimo(), "Cadastre uma carência.");
        QCOMPARE(conta("tabCarencia"), 0);
        digita(j, {{"txtCarencia2", "30 dias"}});
        // This time the question is answered false, and the single waiting period is saved.
        amb->msg->respostas.enqueue(false);
        j->Gravar();
        QCOMPARE(conta("tabCarencia"), 1);
    }

    // A product line picked for a change, then another title checked: the change mode ends
    // and the other title's line is new; the first title's lines stay as they were.
    void produtoAposTrocarTitulo()
    {
        titulo("A", "13");
        titulo("B", "13");
        frmBloquetos *j = abre(1);
        QTabWidget *abas = j->abas();
        // The products tab stays disabled until an invoice is saved.
        QVERIFY(!abas->isTabEnabled(1));
        // Checks only the title at row linha and unchecks the others, fills the invoice and saves
        // it, then expects the products tab to open.
        const auto notaDe = [&](int linha, const char *nf) {
            for (int i = 0; i < j->lista()->count(); ++i)
                marca(j->lista(), i, i == linha);
            digita(j, {{"txtNF", nf}, {"mskValNF", "10,00"}, {"txtNota", "C"}, {"txtPraca", "P"}, {"txtIM", "1"},
                       {"txtIE", "2"}});
            j->Gravar();
            QCOMPARE(amb->msg->ultimo(), "Gravação da Nota Fiscal efetuada com sucesso!\rGravar Produtos.");
            QCOMPARE(abas->currentIndex(), 1);
        };
        notaDe(0, "NF-A");
        digita(j, {{"txtDisc", "Caneta"}, {"txtQtde", "2"}, {"txtPrUni", "1,50"}});
        QCOMPARE(j->caixa("txtPrTot")->text(), QString()); // proposed only as typed
        digita(j, {{"txtPrTot", "3,00"}});
        j->GravarProduto();
        digita(j, {{"txtDisc", "Caneta"}, {"txtQtde", "2"}, {"txtPrUni", "1,50"}, {"txtPrTot", "3,00"}});
        // The same product saved twice gives two rows; duplicates are not merged.
        j->GravarProduto();
        auto *grade = j->findChild<QTableWidget *>("GRDProd");
        QCOMPARE(grade->rowCount(), 2);
        // Loads row 1 back into the boxes, which puts the form into change mode for that line.
        j->AlteraProduto(1);
        QCOMPARE(j->caixa("txtDisc")->text(), "Caneta");

        abas->setCurrentIndex(0);
        // Checking another title must end change mode, so the next product is added to B and does
        // not overwrite A's line.
        notaDe(1, "NF-B"); // the title changes
        digita(j, {{"txtDisc", "Lapis"}, {"txtQtde", "1"}, {"txtPrUni", "0,50"}, {"txtPrTot", "0,50"}});
        j->GravarProduto();
        const auto descricoes = [](const char *seu) {
            QStringList d;
            // ORDER BY rowid returns the lines in the order they were inserted.
            QSqlQuery q = db::exec(db::banco(), "SELECT DircrimacaoProd FROM tabCompNFSimilar WHERE SeuNumero = ? "
                                                "ORDER BY rowid", {QString::fromLatin1(seu)});
            while (q.next())
                d << q.value(0).toString();
            return d;
        };
        // A still has both Caneta lines, so the change mode entered on A did not touch them.
        QCOMPARE(descricoes("A"), QStringList({"Caneta", "Caneta"}));
        QCOMPARE(descricoes("B"), QStringList({"Lapis"}));
        // The grid now shows only B's line; column 3 reads 0,50, which is both the unit price and
        // the total here.
        QCOMPARE(grade->rowCount(), 1);
        QCOMPARE(grade->item(0, 3)->text(), "0,50");
    }

    // Leaving the products of an invoice saved without any: warned once; the list is rebuilt, the boxes cleared.
    void notaSemProdutoAvisaUmaVez()
    {
        titulo("A", "13");
        frmBloquetos *j = abre(1);
        marca(j->lista(), 0);
        digita(j, {{"txtNF", "NF-A"}, {"mskValNF", "10,00"}, {"txtNota", "C"}, {"txtPraca", "P"}, {"txtIM", "1"},
                   {"txtIE", "2"}});
        j->Gravar();
        QCOMPARE(j->abas()->currentIndex(), 1);
        // While products are being entered, the main save button stays disabled.
        QVERIFY(!j->findChild<QPushButton *>("cmdGravar")->isEnabled());
        amb->msg->limpa();
        // Leaving the products tab with no product saved raises the warning.
        j->abas()->setCurrentIndex(0);
        QCOMPARE(amb->msg->textos(),
                 QStringList{"Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "});
        QVERIFY(!j->abas()->isTabEnabled(1));
        QVERIFY(j->caixa("txtNF")->text().isEmpty());
        QVERIFY(j->lista()->item(0)->text().endsWith(" SIM"));
        QVERIFY(j->findChild<QPushButton *>("cmdGravar")->isEnabled());
        // Loaded again and left again: nothing to say.
        marca(j->lista(), 0);
        QVERIFY(j->abas()->isTabEnabled(1));
        j->abas()->setCurrentIndex(1);
        amb->msg->limpa();
        j->abas()->setCurrentIndex(0);
        // Only the first departure after an invoice is saved with no products gives the warning.
        QVERIFY(amb->msg->textos().isEmpty());
    }

    // Insurance data and beneficiaries saved without waiting periods: the return to its data says so.
    void seguroSemCarenciasAvisa()
    {
        titulo("T1", "19");
        frmBloquetos *j = abre(3);
        marca(j->lista(), 0);
        digita(j, {{"txtSegContrato", "C1"}, {"mskSegDtInscr", "01012026"}, {"mskSegVencimento", "01012027"},
                   {"mskSegValor", "100"}});
        amb->msg->respostas.enqueue(true);
        j->Gravar();
        // Tab 2 holds the beneficiaries.
        j->abas()->setCurrentIndex(2);
        digita(j, {{"txtBen1", "Joao"}, {"txtPerc1", "100"}});
        amb->msg->limpa();
        j->Gravar();
        // The two messages come in this order: first the success, then the warning about missing
        // waiting periods.
        QCOMPARE(amb->msg->textos(), QStringList({"Gravação dos Beneficiários efetuada com sucesso!",
                                                  "Não foram gravadas informações de Carências para o Seguro. "}));
        QCOMPARE(j->abas()->currentIndex(), 0);
        QVERIFY(!j->abas()->isTabEnabled(1));
        QCOMPARE(conta("tabBebeficiario"), 1);
    }

    // Enter goes where the boxes' table says, also onto another tab.
    void enterSegueATabela()
    {
        titulo("T1", "19");
        frmBloquetos *j = abre(0);
        // The window has to be shown and active for setFocus and the key clicks to move focus.
        j->show();
        QApplication::setActiveWindow(j);
        j->caixa("mskCnpjCond")->setFocus();
        QTest::keyClick(j->caixa("mskCnpjCond"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), j->caixa("txtPredio"));
        // Switches to model index 3 in the same window; tab 1 is enabled by hand so that Enter can
        // move onto it.
        j->EscolheModelo(3);
        j->abas()->setTabEnabled(1, true);
        j->caixa("txtSegValidade")->setFocus();
        QTest::keyClick(j->caixa("txtSegValidade"), Qt::Key_Return);
        // Enter in the last box of tab 0 switches to tab 1 and puts focus in its first
        // waiting-period box.
        QCOMPARE(j->abas()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), j->caixa("txtCarencia1"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot, with init and cleanup
// around every test.
QTEST_MAIN(TstFrmBloquetos)
#include "tst_frmbloquetos.moc"
