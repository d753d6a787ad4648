// The multiple deletion's window: search, tick, confirm, and what the clerk is told.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "dados/Base.h"
#include "manutencao/CedenteDeTrabalho.h"
#include "manutencao/ui/frmExcluTitulo.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Grades.h"
#include "titulos/RepositorioTitulos.h"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Stores three titles, A1 to A3, for payer S1 of cedente 1, all due 10/12/2026, so any period that
// covers that day lists all three. It then works on cedente 1 with the arguments "ana" and false.
void cedenteComTitulos()
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
    for (const char *seu : {"A1", "A2", "A3"})
        b.titulo(QString::fromLatin1(seu), Centavos(1000), [](titulos::Titulo &t) { t.dtVcto = QDate(2026, 12, 10); });
    TrabalhaNoCedente(SeqCedente(1), QStringLiteral("ana"), false);
}

// Asks the title repository, not the window, whether cedente 1 still stores the title with that
// seu número, so the checks after a deletion see what was written to the database.
bool existe(const char *seu) { return titulos::RepositorioTitulos().existe(SeqCedente(1), QString::fromLatin1(seu)); }

} // namespace

// Each slot builds its own Ambiente and its own data, so the slots share no state and may run in
// any order.
class TstFrmExcluTitulo : public QObject {
    Q_OBJECT
private slots:
    void excluiMarcados()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        app::mdiPraxoCliente principal;
        // Enabling the cedente's menus is what makes mnuExcluTitulo enabled; that is checked
        // before the menu is triggered.
        principal.habilitaMenusCedente({});
        QAction *menu = principal.acao(QStringLiteral("mnuExcluTitulo"));
        QVERIFY(menu->isEnabled());
        menu->trigger();
        manutencao::ui::frmExcluTitulo *j = FilhaAberta<manutencao::ui::frmExcluTitulo>();
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Exclusão de Títulos"));
        // The window opens with the "aberto" option already chosen, so the first searches need no
        // option click.
        QVERIFY(controle<QRadioButton>(j, "optExcluTituloAberto")->isChecked());

        // Only the initial date: refused.
        controle<QLineEdit>(j, "mskExcluTituloDtIni")->setText(QStringLiteral("01/12/2026"));
        j->Consultar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Data Final deve ser preenchida.")});
        // limpa empties the recorded messages, so the next textos() comparison sees only what
        // follows it.
        amb.msg->limpa();
        controle<QLineEdit>(j, "mskExcluTituloDtFim")->setText(QStringLiteral("31/12/2026"));
        j->Consultar();
        QListView *lista = controle<QListView>(j, "lstExcluTituloDados");
        QCOMPARE(LinhasDaLista(lista), 3);
        QCOMPARE(lista->toolTip(), QStringLiteral("Clique nos Títulos a serem excluídos"));

        // Nothing ticked: nothing asked, nothing done.
        j->Excluir();
        QVERIFY(amb.msg->textos().isEmpty());

        // "Marcar" twice unticks all again.
        j->Marcar();
        QCOMPARE(controle<QPushButton>(j, "cmdMarcar")->text(), QStringLiteral("&Desmarcar"));
        QCOMPARE(LinhasMarcadas(lista), QList<int>({0, 1, 2}));
        j->Marcar();
        QCOMPARE(controle<QPushButton>(j, "cmdMarcar")->text(), QStringLiteral("&Marcar"));
        QCOMPARE(LinhasMarcadas(lista), QList<int>());

        MarcaLinha(lista, 0, Qt::Checked);
        MarcaLinha(lista, 2, Qt::Checked);
        // The answers are queued ahead of the questions and taken in order. This false answers the
        // confirmation, so both ticked titles must survive this run.
        amb.msg->respostas.enqueue(false); // "Não"
        j->Excluir();
        QVERIFY(existe("A1") && existe("A3"));
        // The true answer confirms the second run: of the three titles, only the two ticked ones,
        // A1 and A3, go.
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        QVERIFY(!existe("A1") && existe("A2") && !existe("A3"));
        // The summary counts the deleted titles, then names the deletion log under the
        // environment's Seguranc folder, written with the platform's separators.
        QCOMPARE(amb.msg->ultimo(),
                 QStringLiteral("Total de Títulos Excluídos: 2\rLog de exclusão de registros: ") +
                     QDir::toNativeSeparators(amb.arquivo(QStringLiteral("Seguranc/TIT121226.log"))));
        QCOMPARE(LinhasDaLista(lista), 0);
        // The date box keeps its slashes when it is emptied, so they are removed before the test
        // for emptiness.
        QVERIFY(controle<QLineEdit>(j, "mskExcluTituloDtIni")->text().remove(u'/').isEmpty());
        // No state chosen after a run: the next search asks for one.
        amb.msg->limpa();
        j->Consultar();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Selecione alguma opção para pesquisa.")});
    }

    // Thousands of titles: every line listed in the order stored, ticked by a
    // click on its box or by the space bar, and the ticked ones deleted.
    void milharesDeTitulos()
    {
        Ambiente amb;
        amb.abreBases();
        // All 3000 titles are written through one GravaDeUmaVez call. Each seu número is padded to
        // four digits and each value is 100 + i centavos: T0000 holds 100 centavos, shown as 1,00,
        // and T2999 holds 100 + 2999 = 3099, shown as 30,99.
        GravaDeUmaVez([](Base &b) {
            b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
            for (int i = 0; i < 3000; ++i)
                b.titulo(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), Centavos(100 + i),
                         [](titulos::Titulo &t) { t.dtVcto = QDate(2026, 12, 10); });
        });
        TrabalhaNoCedente(SeqCedente(1), QStringLiteral("ana"), false);
        manutencao::ui::frmExcluTitulo *j = Filha<manutencao::ui::frmExcluTitulo>();
        // The window is shown and exposed before the mouse click on a check box and the key press,
        // so that these act on a window that is on screen.
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j));
        controle<QLineEdit>(j, "mskExcluTituloDtIni")->setText(QStringLiteral("10/12/2026"));
        controle<QLineEdit>(j, "mskExcluTituloDtFim")->setText(QStringLiteral("10/12/2026"));
        // Here the search runs through the button's click rather than through a direct call to
        // Consultar().
        controle<QPushButton>(j, "cmdExcluTituloConsultar")->click();
        QListView *lista = controle<QListView>(j, "lstExcluTituloDados");
        QCOMPARE(LinhasDaLista(lista), 3000);
        // Each line joins the seu número padded to 16 characters, the nosso número, the date and
        // the value right-aligned in 15 characters, with " | " between them.
        QCOMPARE(TextoDaCelula(lista, 0, 0),
                 QStringLiteral("T0000           | 000000000000000000/0 | 10/12/2026 |           1,00"));
        QCOMPARE(TextoDaCelula(lista, 2999, 0),
                 QStringLiteral("T2999           | 000000000000000000/0 | 10/12/2026 |          30,99"));

        // Row 1234 is ticked by a click on its box and row 2999 by making it current and pressing
        // space; both must end in the same set of ticked rows.
        CliqueNaMarca(lista, 1234);
        lista->setFocus();
        FazCorrente(lista, 2999, 0);
        QTest::keyClick(lista, Qt::Key_Space);
        QCOMPARE(LinhasMarcadas(lista), QList<int>({1234, 2999}));
        amb.msg->respostas.enqueue(true);
        controle<QPushButton>(j, "cmdExcluTituloExlcuir")->click();
        // The first recorded message is the question that the queued true answered; the second is
        // the summary of the two deletions.
        QCOMPARE(amb.msg->textos(),
                 (QStringList{QStringLiteral("Confirma a exclusão do(s) iten(s) selecionado(s)?"),
                              QStringLiteral("Total de Títulos Excluídos: 2\rLog de exclusão de registros: ") +
                                  QDir::toNativeSeparators(amb.arquivo(QStringLiteral("Seguranc/TIT121226.log")))}));
        QVERIFY(!existe("T1234") && !existe("T2999") && existe("T0000") && existe("T2998"));
        // Counting the table directly shows that only the two ticked rows left it: 3000 - 2 =
        // 2998.
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM tabTitulos")).toInt(), 2998);
        QCOMPARE(LinhasDaLista(lista), 0);
    }

    // "Pago" with a period typed in the boxes: the titles paid from its first to
    // its last day, whatever month they were due in; none paid outside it.
    void pagosPeloDiaDoPagamento()
    {
        Ambiente amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        // Builds liquidated titles whose due date and payment date (dtOco) differ, so the period
        // can pick them only by one of the two.
        const auto pago = [](QDate vcto, QDate oco) {
            return [=](titulos::Titulo &t) {
                t.codRet = titulos::kCodRetLiquidado;
                t.dtVcto = vcto;
                t.dtOco = oco;
            };
        };
        // Two titles are paid on April's bounds, 1st and 30th, and two are paid one day outside
        // it. Their due dates are swapped on purpose: a filter by due date in April would pick
        // PAGO-1-MAI and PAGO-31-MAR, the exact opposite of what is expected.
        b.titulo(QStringLiteral("PAGO-1-ABR"), Centavos(100), pago(QDate(2027, 3, 20), QDate(2027, 4, 1)));
        b.titulo(QStringLiteral("PAGO-30-ABR"), Centavos(200), pago(QDate(2027, 5, 10), QDate(2027, 4, 30)));
        b.titulo(QStringLiteral("PAGO-1-MAI"), Centavos(300), pago(QDate(2027, 4, 15), QDate(2027, 5, 1)));
        b.titulo(QStringLiteral("PAGO-31-MAR"), Centavos(400), pago(QDate(2027, 4, 20), QDate(2027, 3, 31)));
        TrabalhaNoCedente(SeqCedente(1), QStringLiteral("ana"), false);
        manutencao::ui::frmExcluTitulo *j = Filha<manutencao::ui::frmExcluTitulo>();
        controle<QRadioButton>(j, "optExcluTituloPago")->click();
        auto *inicial = controle<QLineEdit>(j, "mskExcluTituloDtIni");
        auto *final = controle<QLineEdit>(j, "mskExcluTituloDtFim");
        // Both dates are typed key by key, as bare digits, into the focused box, not set as text.
        inicial->setFocus();
        QTest::keyClicks(inicial, QStringLiteral("01042027"));
        final->setFocus();
        QTest::keyClicks(final, QStringLiteral("30042027"));
        j->Consultar();
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join(u'|')));
        QListView *lista = controle<QListView>(j, "lstExcluTituloDados");
        // The date shown on each line is the payment date, 01/04 and 30/04, not the due date.
        QCOMPARE(TextosDaColuna(lista),
                 (QStringList{"PAGO-1-ABR      | 000000000000000000/0 | 01/04/2027 |           1,00",
                              "PAGO-30-ABR     | 000000000000000000/0 | 30/04/2027 |           2,00"}));
    }

    // A date box left with digits that make no date: said at once, with the
    // information icon; a good date or an empty box says nothing.
    void dataDeixada()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        manutencao::ui::frmExcluTitulo *j = Filha<manutencao::ui::frmExcluTitulo>();
        auto *inicial = controle<QLineEdit>(j, "mskExcluTituloDtIni");
        auto *final = controle<QLineEdit>(j, "mskExcluTituloDtFim");
        // Sends a FocusOut event straight to the box, so the check that runs when the box is left
        // runs without moving the real focus.
        const auto deixa = [](QLineEdit *caixa) {
            QFocusEvent saida(QEvent::FocusOut);
            QCoreApplication::sendEvent(caixa, &saida);
        };
        // 31/02 is no day of February and 32/12 is no day at all; each box gives its own message,
        // in the order the boxes are left.
        inicial->setText(QStringLiteral("31/02/2026"));
        deixa(inicial);
        final->setText(QStringLiteral("32/12/2026"));
        deixa(final);
        QCOMPARE(amb.msg->textos(),
                 (QStringList{QStringLiteral("Data Inicial inválida."), QStringLiteral("Data Final inválida.")}));
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        amb.msg->limpa();
        // A valid date and an empty box must both pass silently.
        inicial->setText(QStringLiteral("01/12/2026"));
        deixa(inicial);
        final->clear();
        deixa(final);
        QVERIFY(amb.msg->textos().isEmpty());
    }

    // A deletion refused by the database: the standard box, every title kept, the list as it was.
    void falha()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        // A trigger aborts the deletion of A2 alone, with a known text, so the failure and its
        // message can be recognized.
        dados::exec(dados::base(),
                    QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON tabTitulos WHEN old.stituNumDoc = 'A2' "
                                   "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END"));
        manutencao::ui::frmExcluTitulo *j = Filha<manutencao::ui::frmExcluTitulo>();
        controle<QLineEdit>(j, "mskExcluTituloDtIni")->setText(QStringLiteral("10/12/2026"));
        controle<QLineEdit>(j, "mskExcluTituloDtFim")->setText(QStringLiteral("10/12/2026"));
        j->Consultar();
        QListView *lista = controle<QListView>(j, "lstExcluTituloDados");
        QCOMPARE(LinhasDaLista(lista), 3);
        // Ticks all three titles, so A1 and A3, which the trigger does not refuse, go in the same
        // run as A2.
        j->Marcar();
        amb.msg->respostas.enqueue(true);
        j->Excluir();
        // The database's own error text must reach the clerk's message.
        QVERIFY2(amb.msg->ultimo().contains(QStringLiteral("falha forçada")), qPrintable(amb.msg->ultimo()));
        // This window's own box: no full stop after "abaixo".
        QVERIFY2(amb.msg->ultimo().startsWith(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                                                             "informando o código e a descrição abaixo\rCódigo:")),
                 qPrintable(amb.msg->ultimo()));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Critico);
        // All three titles remain, A1 and A3 included, and the list keeps its three lines.
        QVERIFY(existe("A1") && existe("A2") && existe("A3"));
        QCOMPARE(LinhasDaLista(lista), 3);
        // A failed run writes no row to the main base's activity table.
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT COUNT(*) FROM tbatividades")).toInt(), 0);
    }
};

QTEST_MAIN(TstFrmExcluTitulo)
#include "tst_frmexclutitulo.moc"
