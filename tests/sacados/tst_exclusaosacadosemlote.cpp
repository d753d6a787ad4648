// The multiple deletion of payers: payers with titles stay, the run is one
// transaction, and the log and activity rows follow only a committed run.
#include "comum/Sistema.h"
#include "comum/ui/Janelas.h"
#include "sacados/BaseSacados.h"
#include "sacados/ExclusaoSacadosEmLote.h"
#include "sacados/ui/frmExcluSacados.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "support/Teclado.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QString kLog = QStringLiteral("Seguranc/LogExcSac121226.LOG");

// Builds one expected log record as raw bytes: the list line exactly as shown, then the fixed
// text, with CR CR LF at the end. Comparing these with the file's bytes also checks the file's
// encoding and line ends.
QByteArray registro(const char *item)
{
    // The literal is split after the hex escape because the next letter, d, is itself a hex digit
    // and would otherwise be read as part of the escape.
    return QByteArray(item) + " - Sacado exclu\xed"
                              "do em 12/12/2026\r\r\n" /* Windows-1252 */;
}

// Ticks the lines that start with one of `prefixos`.
void marca(QListView *l, const QStringList &prefixos)
{
    // Lines are matched by prefix, so " X1" with its blank matches only the code stored with the
    // blank. A prefix can tick several lines, and one that matches nothing ticks nothing.
    const QStringList linhas = TextosDaColuna(l);
    for (int i = 0; i < linhas.size(); ++i)
        for (const QString &p : prefixos)
            if (linhas[i].startsWith(p))
                MarcaLinha(l, i, Qt::Checked);
}

void fixture(SeqCedente seq)
{
    Base().noCedente(seq).sacado("X1", "ALFA").sacado("B2", "BETA").sacado("C3", "GAMA").sacado("D4", "DELTA");
    // A code with a leading blank, as an older version's register stored it (the
    // register stores codes trimmed): the list and the log keep it as stored.
    dados::exec(dados::base(),
                "UPDATE tabSacado SET ssacaCodSacado = ' X1' WHERE lcedeSeqCedente = ? AND ssacaCodSacado = 'X1'",
                {dados::grava(seq)});
    // This row shares the code B2 with a payer that gets deleted. Cedente 4's count staying at 1
    // shows the delete is limited to the working cedente.
    Base().noCedente(SeqCedente(4)).sacado("B2", "DE OUTRO CEDENTE");
    // The title makes C3 the one ticked payer that every deletion must keep.
    Base().noCedente(seq).tituloNu("1", "C3", "06");
}

} // namespace

// Drives the batch deletion form through its list and buttons, then checks the payer table, the
// log file's bytes and the activity rows after each run.
class TstExclusaoSacadosEmLote : public QObject {
    Q_OBJECT
private slots:
    // Cedente 3 (the working one) gets four payers and one title. Cedente 4 gets a payer with the
    // same code B2, so a deletion that ignored the cedente would show up there. The counts below
    // assume cedenteDeTrabalho returns 3.
    void excluiSemTitulos()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        // The security folder is absent before the first deletion, so writing the log must create
        // it.
        QVERIFY(!QDir(amb.arquivo("Seguranc")).exists());
        auto *j = Filha<sacados::ui::frmExcluSacados>();
        QListView *lista = controle<QListView>(j, "lstSacados");
        j->Pesquisar();
        // The list is in name order (ALFA, BETA, DELTA, GAMA), not code order. Each line is the
        // stored code padded to 15 characters, a dash and the name; " X1" keeps its blank inside
        // those 15.
        QCOMPARE(TextosDaColuna(lista), QStringList({" X1            -ALFA", "B2             -BETA",
                                                     "D4             -DELTA", "C3             -GAMA"}));
        // Nothing marked: nothing asked.
        j->Excluir();
        // With no line ticked, Excluir returns before asking anything, so no prepared answer is
        // used up.
        QVERIFY(amb.msg->mostradas.isEmpty());

        // X1 and B2 have no titles and C3 has one, so the expected total is 2, not 3.
        marca(lista, {" X1", "B2", "C3"});
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        const QString log = QDir::toNativeSeparators(amb.arquivo(kLog));
        // Keeping C3 raises no message of its own when others were deleted. The summary joins the
        // count and the log path, in native separators, with a bare CR.
        QCOMPARE(amb.msg->textos(),
                 QStringList({"Somente serão excluídos sacados que não possuem títulos vinculados. Confirma a exclusão "
                              "do(s) sacado(s) selecionado(s)?",
                              "Total de Sacados Excluídos: 2\rLog de exclusão de registros: " + log}));
        // Cedente 3 keeps C3, which has a title, and D4, which was not ticked.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3"), 2);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3 AND ssacaCodSacado IN ('C3', 'D4')"),
                 2);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 4"), 1);
        // Only deleted payers reach the log, in list order, each as its list line; C3 writes
        // nothing.
        QCOMPARE(ConteudoDoArquivo(amb.arquivo(kLog)),
                 registro(" X1            -ALFA") + registro("B2             -BETA"));
        // One activity row with code 11 per deleted payer. The stored blank of " X1" gives the two
        // spaces after the colon.
        QCOMPARE(atividadesComTexto(), QStringList({"11|Exclusão de Sacado:  X1", "11|Exclusão de Sacado: B2"}));
        // A run that deleted payers clears the list, so the next run must search again.
        QCOMPARE(LinhasDaLista(lista), 0);

        // A second run of the day appends; only payers with titles: nothing deleted, nothing written.
        j->Pesquisar();
        marca(lista, {"D4"});
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        // The day's second run appends D4's record after the first two instead of replacing the
        // file.
        QCOMPARE(ConteudoDoArquivo(amb.arquivo(kLog)), registro(" X1            -ALFA") +
                                                           registro("B2             -BETA") +
                                                           registro("D4             -DELTA"));
        j->Pesquisar();
        // C3 alone is ticked, and it has a title: nobody is deleted and a different message is
        // shown.
        marca(lista, {"C3"});
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("A exclusão não pode ser efetuada porque haviam títulos vinculado(s) ao(s) sacado(s)"));
        // The third row is D4's; the run with C3 adds none.
        QCOMPARE(atividadesComTexto().size(), 3);
        // The list is cleared even when the run deleted nobody.
        QCOMPARE(LinhasDaLista(lista), 0);
        j->close();
    }

    // A failure inside the run deletes nobody and writes no record.
    void falhaDesfazTudo()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        fixture(seq);
        // The trigger makes the delete of D4 fail with its own text, so the run fails while the
        // other ticked payers are part of it.
        dados::exec(dados::base(), "CREATE TRIGGER falha BEFORE DELETE ON tabSacado WHEN old.ssacaCodSacado = 'D4' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END");
        auto *j = Filha<sacados::ui::frmExcluSacados>();
        QListView *lista = controle<QListView>(j, "lstSacados");
        j->Pesquisar();
        marca(lista, {" X1", "B2", "C3", "D4"});
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        // The failure is shown with the critical icon, and the database's own text is appended
        // after the fixed heading.
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Critico);
        QVERIFY2(amb.msg->ultimo().startsWith(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                                                             "informando o código e a descrição abaixo\rCódigo:")),
                 qPrintable(amb.msg->ultimo()));
        QVERIFY(amb.msg->ultimo().contains(QStringLiteral("falha forçada")));
        // X1 and B2, which could have been deleted on their own, are both still there, so the
        // whole run was undone.
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3"), 4);
        QVERIFY(!QFile::exists(amb.arquivo(kLog)));
        QVERIFY(atividadesComTexto().isEmpty());
        // The list and its marks stay for another try.
        QCOMPARE(LinhasDaLista(lista), 4);
        // Rows 0 to 3 are all still ticked, so the clerk can run Excluir again as is.
        QCOMPARE(LinhasMarcadas(lista), QList<int>({0, 1, 2, 3}));
        j->close();
    }

    // Thousands of payers: every line listed in the order of the names, ticked
    // by a click on its box, by the space bar or all at once, and the ticked
    // ones deleted.
    void milharesDeSacados()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        GravaDeUmaVez([seq](Base &base) {
            base.noCedente(seq);
            // Codes in the opposite order of the names: the list follows the names.
            for (int i = 0; i < 3000; ++i)
                base.sacado(QStringLiteral("C%1").arg(2999 - i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("SACADO %1").arg(i, 4, 10, QLatin1Char('0')));
        });
        auto *j = Filha<sacados::ui::frmExcluSacados>();
        // The form is shown and exposed so clicks on the check boxes and key presses reach a
        // laid-out view.
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j));
        QListView *lista = controle<QListView>(j, "lstSacados");
        controle<QPushButton>(j, "cmdSacaConsultar")->click();
        QCOMPARE(LinhasDaLista(lista), 3000);
        QCOMPARE(TextoDaCelula(lista, 0, 0), QStringLiteral("C2999          -SACADO 0000"));
        // Row i holds the name SACADO i, so row 2345 carries code C0654.
        QCOMPARE(TextoDaCelula(lista, 2345, 0), QStringLiteral("C0654          -SACADO 2345"));
        QCOMPARE(TextoDaCelula(lista, 2999, 0), QStringLiteral("C0000          -SACADO 2999"));
        QCOMPARE(lista->toolTip(), QStringLiteral("Clique nos Sacados a serem excluídos"));

        // "Marcar" ticks every line, "Desmarcar" clears them.
        QPushButton *todos = controle<QPushButton>(j, "cmdSelecionar");
        todos->click();
        QCOMPARE(LinhasMarcadas(lista).size(), 3000);
        QCOMPARE(todos->text(), QStringLiteral("&Desmarcar"));
        todos->click();
        QCOMPARE(LinhasMarcadas(lista), QList<int>());
        QCOMPARE(todos->text(), QStringLiteral("&Marcar"));

        CliqueNaMarca(lista, 2345);
        CliqueNaMarca(lista, 10);
        // Net result of these clicks: 2345 is ticked and 10 is not.
        CliqueNaMarca(lista, 10); // a second click clears it
        lista->setFocus();
        FazCorrente(lista, 2999, 0);
        // Space toggles the current row's mark, first on row 2999 and then on row 0.
        QTest::keyClick(lista, Qt::Key_Space);
        FazCorrente(lista, 0, 0);
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(LinhasMarcadas(lista), QList<int>({0, 2345, 2999}));

        amb.msg->respostas.enqueue(true);
        controle<QPushButton>(j, "cmdSacaExlcuir")->click();
        QCOMPARE(amb.msg->ultimo(), "Total de Sacados Excluídos: 3\rLog de exclusão de registros: " +
                                        QDir::toNativeSeparators(amb.arquivo(kLog)));
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3"), 2997);
        QCOMPARE(conta("SELECT COUNT(*) FROM tabSacado WHERE lcedeSeqCedente = 3 AND ssacaCodSacado IN "
                       "('C2999', 'C0654', 'C0000')"),
                 0);
        // The records come in list order (by name, with row 0 first), not in the order the rows
        // were ticked.
        QCOMPARE(ConteudoDoArquivo(amb.arquivo(kLog)), registro("C2999          -SACADO 0000") +
                                                           registro("C0654          -SACADO 2345") +
                                                           registro("C0000          -SACADO 2999"));
        QCOMPARE(LinhasDaLista(lista), 0);
        j->close();
    }

    void pesquisa()
    {
        Ambiente amb;
        amb.abreBases();
        const SeqCedente seq = cedenteDeTrabalho();
        // Both codes contain 12 but only 120 starts with it, which tells the code search from the
        // part search.
        Base().noCedente(seq).sacado("A12", "ANA").sacado("120", "CARLOS");
        auto *j = Filha<sacados::ui::frmExcluSacados>();
        QListView *lista = controle<QListView>(j, "lstSacados");
        QLineEdit *codigo = controle<QLineEdit>(j, "txtsSacaCodIni");
        // The code box is disabled until the code search option is chosen.
        QVERIFY(!codigo->isEnabled());
        controle<QRadioButton>(j, "optPesqCodigo")->setChecked(true);
        QVERIFY(codigo->isEnabled());
        codigo->setText("12");
        j->Pesquisar();
        QCOMPARE(TextosDaColuna(lista), QStringList{"120            -CARLOS"});
        controle<QRadioButton>(j, "optParte")->setChecked(true);
        // Choosing another search option clears the code box.
        QVERIFY(codigo->text().isEmpty());
        codigo->setText("12");
        j->Pesquisar();
        // Searching for part of the code matches 12 inside A12 and at the start of 120.
        QCOMPARE(LinhasDaLista(lista), 2);
        codigo->setText("9");
        j->Pesquisar();
        // A search with no match shows this message with the information icon and empties the
        // list.
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Não foi encontrado nenhum registro para esta pesquisa."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(LinhasDaLista(lista), 0);
        controle<QRadioButton>(j, "optPesqNome")->setChecked(true);
        j->Pesquisar();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Nome deve ser preenchido."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        // A name search with an empty name is refused and moves focus to the name box.
        QCOMPARE(j->focusWidget(), controle<QLineEdit>(j, "txtsSacaNome"));
        // Typed keys become capitals; a blank in the code is refused when leaving the box.
        controle<QRadioButton>(j, "optPesqCodigo")->setChecked(true);
        QTest::keyClicks(codigo, "a 1");
        // Letters are turned to capitals as they are typed, and the blank goes into the text.
        QCOMPARE(codigo->text(), QStringLiteral("A 1"));
        // A synthetic focus-out runs the box's leave check without moving focus. The same event is
        // sent to the name box below.
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        amb.msg->limpa();
        QCoreApplication::sendEvent(codigo, &sai);
        QCOMPARE(amb.msg->textos(), QStringList{"Código inválido."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Informacao);
        QCOMPARE(j->focusWidget(), codigo);
        // The box's check can also be called directly; its refusal carries the same text and icon,
        // and A1 passes.
        const auto recusado = sacados::ConfereCodigoPesquisa(QStringLiteral("A 1"));
        QVERIFY(recusado.recusa());
        QCOMPARE(recusado.recusa()->mensagem, QStringLiteral("Código inválido."));
        QCOMPARE(recusado.recusa()->icone, Icone::Informacao);
        QVERIFY(sacados::ConfereCodigoPesquisa(QStringLiteral("A1")).foiFeito());
        // An apostrophe typed into the name is refused under the box, the keys after it
        // going on into the box; one pasted is refused when the box is left.
        controle<QRadioButton>(j, "optPesqNome")->setChecked(true);
        QLineEdit *nome = controle<QLineEdit>(j, "txtsSacaNome");
        nome->setFocus();
        amb.msg->limpa();
        QTest::keyClicks(nome, "d'avila");
        // The apostrophe key is dropped and only a notice under the box appears, with no message
        // box; the following keys still land.
        QCOMPARE(nome->text(), QStringLiteral("davila"));
        QCOMPARE(AvisoDeTecla(), QStringLiteral("Não é permitida a digitação do caracter apóstrofe."));
        QVERIFY(amb.msg->mostradas.isEmpty());
        // setText skips the key filter, so the apostrophe reaches the text and is refused when the
        // box is left, with the exclamation icon and the title Aviso.
        nome->setText(QStringLiteral("D'AVILA"));
        QCoreApplication::sendEvent(nome, &sai);
        QCOMPARE(amb.msg->textos(), QStringList{"Não é permitida a digitação do caracter apóstrofe."});
        QCOMPARE(amb.msg->mostradas.first().icone, Icone::Exclamacao);
        QCOMPARE(amb.msg->mostradas.first().titulo, QStringLiteral("Aviso"));
        QCOMPARE(j->focusWidget(), nome);
        controle<QPushButton>(j, "cmdSelecionar")->click();
        // The mark-all button toggles its text even with the list empty.
        QCOMPARE(controle<QPushButton>(j, "cmdSelecionar")->text(), QStringLiteral("&Desmarcar"));
        j->close();
    }
};

QTEST_MAIN(TstExclusaoSacadosEmLote)
#include "tst_exclusaosacadosemlote.moc"
