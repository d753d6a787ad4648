// The title report's window: from the menu to the printed page.
#include "app/mdiPraxoCliente.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Base.h"
#include "manutencao/CedenteDeTrabalho.h"
#include "manutencao/ui/frmconstitulo.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Pdf.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Destroys objects queued with deleteLater, so the viewer closed by cmdExcluir_Click is gone
// before the PDF folder is read.
void fechaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void cedenteComTitulos()
{
    Base b;
    b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"), [](sacados::Sacado &s) {
        s.nome = QStringLiteral("ANA");
    });
    // A1 is paid on 01/03 with valorPgto set.
    b.titulo(QStringLiteral("A1"), Centavos(1000), [](titulos::Titulo &t) {
        t.nossoNumero = QStringLiteral("000000000000501");
        t.codRet = QStringLiteral("06");
        t.dtOco = QDate(2020, 3, 1);
        t.valorPgto = Centavos(1000);
    });
    // A2 is paid on 31/03 with no valorPgto. March's two limit days take in both titles, giving
    // the totals 10,00 + 1.234,56 = 1.244,56 for value and 10,00 for paid value.
    b.titulo(QStringLiteral("A2"), Centavos(123456), [](titulos::Titulo &t) {
        t.codRet = QStringLiteral("06");
        t.dtOco = QDate(2020, 3, 31);
    });
    // A3 is left out of every paid selection.
    b.titulo(QStringLiteral("A3"), Centavos(700)); // not paid
    TrabalhaNoCedente(SeqCedente(1));
}

} // namespace

class TstFrmConsTitulo : public QObject {
    Q_OBJECT
private slots:
    // Paid titles of March 2020, as printed: header, column titles, lines, totals.
    void relatorioImpresso()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        app::mdiPraxoCliente principal;
        // Enables the cedente menus so mnuConsTitulos can be triggered. The panel text set next
        // reappears in the printed PDF.
        principal.habilitaMenusCedente({});
        principal.definePainel(1, QStringLiteral("000001 - CEDENTE 1"));
        QAction *menu = principal.acao(QStringLiteral("mnuConsTitulos"));
        QVERIFY(menu->isEnabled());
        menu->trigger();
        manutencao::ui::frmconstitulo *j = FilhaAberta<manutencao::ui::frmconstitulo>();
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Consulta de Títulos"));
        controle<QRadioButton>(j, "optpagos")->setChecked(true);
        controle<QLineEdit>(j, "mskDataIni")->setText(QStringLiteral("01/03/2020"));
        controle<QLineEdit>(j, "mskDataFin")->setText(QStringLiteral("31/03/2020"));
        controle<QPushButton>(j, "cmdAbrir")->click();
        // No message box may appear before the report opens; on failure the messages are joined
        // into the failure text.
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join('|')));
        frmVisualizaRelatorio *v = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Visualização de relatório de títulos"));
        QCOMPARE(v->Titulo(), QStringLiteral("Relatório de Títulos"));
        QCOMPARE(v->Hora(), QStringLiteral("10:30"));
        QCOMPARE(v->PaginaFinal(), QStringLiteral("1"));
        QCOMPARE(v->Configuracao().gSubTitulo2,
                 QStringLiteral("Títulos Pagos de 01/03/2020 até 31/03/2020- Todos os sacados"));
        // The printed lines: margin 2 (landscape), widths 40, 17, 20 (right), 12 (right),
        // 12 (right), 10, 12; one blank after each.
        const QString a1 = QStringLiteral("ANA").leftJustified(41) + QStringLiteral("A1").leftJustified(18) +
                           QStringLiteral("14/000000000000501").rightJustified(20) + u' ' +
                           QStringLiteral("10,00").rightJustified(12) + u' ' +
                           QStringLiteral("10,00").rightJustified(12) + u' ' + QStringLiteral("31/12/2026 ") +
                           QStringLiteral("01/03/2020").leftJustified(13);
        // The totals line counts the titles (2) in the nosso-número column. It leaves seu número
        // and the two date columns as spaces: 1 + 11 + 13 covers the space, the due date with its
        // space, and the occurrence column.
        const QString totais = QStringLiteral("Totais::::>").leftJustified(41) + QString(18, u' ') +
                               QStringLiteral("2").rightJustified(20) + u' ' +
                               QStringLiteral("1.244,56").rightJustified(12) + u' ' +
                               QStringLiteral("10,00").rightJustified(12) + QString(1 + 11 + 13, u' ');
        const MolduraRelatorio moldura(v->Configuracao());
        QCOMPARE(moldura.textoLinha(v->RelatorioAtual(), 0), QStringLiteral("  ") + a1);
        QCOMPARE(moldura.textoLinha(v->RelatorioAtual(), 3), QStringLiteral("  ") + totais);
        v->cmdExcluir_Click();
        fechaPendentes();
        const QStringList l = LinhasPdf(amb.pastaPdf());
        const QString texto = l.join('\n');
        QVERIFY2(texto.contains(QStringLiteral("Relatório de Títulos")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("000001 - CEDENTE 1")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Títulos Pagos de 01/03/2020 até 31/03/2020- Todos os sacados")),
                 qPrintable(texto));
        // The PDF text is located through its column-title line. The following lines are then A1,
        // A2 and the totals, with no blank line in between and nothing after them.
        const int t = l.indexOf(QRegularExpression(
            QStringLiteral("^Nome\\s+Seu Número\\s+Nosso Numero\\s+Valor\\s+Valor Pago\\s+Vencimento\\s+Ocorrência$")));
        QVERIFY2(t >= 0, qPrintable(texto));
        QCOMPARE(l[t + 1].simplified(), a1.simplified());
        QVERIFY2(l[t + 2].startsWith(QStringLiteral("ANA")) && l[t + 2].contains(QStringLiteral("1.234,56")),
                 qPrintable(l[t + 2]));
        QCOMPARE(l[t + 3].simplified(), totais.simplified());
        QCOMPARE(l.size(), t + 4);
    }

    // A refused date and an empty selection: their messages, and no report.
    void semRelatorio()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        manutencao::ui::frmconstitulo *j = Filha<manutencao::ui::frmconstitulo>();
        // 31/02 is not a real date, so the window refuses it before querying anything.
        controle<QLineEdit>(j, "mskDataIni")->setText(QStringLiteral("31/02/2026"));
        j->cmdAbrir_Click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("A data inicial de Vencimento é inválida!")});
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
        amb.msg->limpa();
        controle<QLineEdit>(j, "mskDataIni")->clear();
        // With the date cleared, the fixture has no rejected titles, so the query finds nothing.
        controle<QRadioButton>(j, "optrejeitado")->setChecked(true);
        j->cmdAbrir_Click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Não há registros para esta consulta!")});
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
    }

    // The page count counts the printed lines under the header: 22 titles, the
    // empty line and the totals fill one landscape page (24 lines), 23 two.
    void paginas()
    {
        Ambiente amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros().sacado(QStringLiteral("S1"));
        // The %1 argument pads with zeros to width 2 (T00 to T22), so the seu-número range selects
        // titles in text order.
        for (int i = 0; i < 23; ++i)
            b.titulo(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), Centavos(100));
        TrabalhaNoCedente(SeqCedente(1));
        manutencao::ui::frmconstitulo *j = Filha<manutencao::ui::frmconstitulo>();
        controle<QLineEdit>(j, "txtSeuNumIni")->setText(QStringLiteral("T00"));
        controle<QLineEdit>(j, "txtSeuNumFin")->setText(QStringLiteral("T21"));
        j->cmdAbrir_Click();
        // T00 to T21 is 22 titles; with the blank line and the totals that makes 24 lines, one
        // page.
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->PaginaFinal(), QStringLiteral("1"));
        controle<QLineEdit>(j, "txtSeuNumFin")->setText(QStringLiteral("T22"));
        j->cmdAbrir_Click();
        // Adding T22 makes 25 lines, which spills onto a second page.
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->PaginaFinal(), QStringLiteral("2"));
        QCOMPARE(FilhaAberta<frmVisualizaRelatorio>()->RelatorioAtual().linhas.size(), 25);
    }

    // A title that cannot be read (a value that is no number) stops the report
    // with the error box: no report window, not even an empty one.
    void erroNaoAbreRelatorio()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        // Stores text where A2's value is expected, so reading A2 fails while building the report.
        dados::exec(dados::base(),
                    QStringLiteral("UPDATE tabTitulos SET dtituValDoc = 'abc' WHERE stituNumDoc = 'A2'"));
        manutencao::ui::frmconstitulo *j = Filha<manutencao::ui::frmconstitulo>();
        j->cmdAbrir_Click();
        QCOMPARE(amb.msg->textos().size(), 1);
        // Exactly one message box, the error, appears, and no viewer is left behind.
        QVERIFY2(amb.msg->ultimo().startsWith(QStringLiteral("Erro! Favor contactar")), qPrintable(amb.msg->ultimo()));
        QVERIFY(!FilhaAberta<frmVisualizaRelatorio>());
    }

    // The payer options show the box of their criterion and empty the others.
    void criteriosDoSacado()
    {
        Ambiente amb;
        amb.abreBases();
        cedenteComTitulos();
        manutencao::ui::frmconstitulo *j = Filha<manutencao::ui::frmconstitulo>();
        // The name frame starts hidden, before any payer option is chosen.
        QVERIFY(!controle<QWidget>(j, "fraNome")->isVisibleTo(j));
        controle<QRadioButton>(j, "optNome")->click();
        QVERIFY(controle<QWidget>(j, "fraNome")->isVisibleTo(j));
        controle<QLineEdit>(j, "txtNome")->setText(QStringLiteral("AN"));
        // Switching the criterion hides the name frame and empties txtNome, so the "AN" typed
        // earlier does not carry over.
        controle<QRadioButton>(j, "optNosNum")->click();
        QVERIFY(!controle<QWidget>(j, "fraNome")->isVisibleTo(j));
        QVERIFY(controle<QWidget>(j, "fraNosNum")->isVisibleTo(j));
        QVERIFY(controle<QLineEdit>(j, "txtNome")->text().isEmpty());
        QCOMPARE(j->Criterios().sacado, manutencao::SacadoRelatorio::NossoNumero);
        // With the nosso-número criterion chosen and its box empty, opening the report fails the
        // 17-or-18-digit rule.
        j->cmdAbrir_Click();
        QCOMPARE(amb.msg->textos(),
                 QStringList{QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições.")});
    }

    // A payer option clicked a second time stays chosen (the "Código do Sacado"
    // frame holds options of its own), and the report selects by the box it shows:
    // the three titles of the payers named BRUNO, not the six of the cedente.
    void opcaoClicadaDuasVezesContinuaEscolhida()
    {
        Ambiente amb;
        amb.abreBases();
        Base b;
        b.cedente(SeqCedente(1)).comParametros();
        b.sacado(QStringLiteral("S1"), QStringLiteral("BRUNO ALVES"))
            .titulo(QStringLiteral("B1"), Centavos(1000))
            .titulo(QStringLiteral("B2"), Centavos(2000));
        // BRUNO ALVES has two titles and BRUNO DIAS one, against CARLOS LIMA's three.
        b.sacado(QStringLiteral("S2"), QStringLiteral("BRUNO DIAS")).titulo(QStringLiteral("B3"), Centavos(3000));
        b.sacado(QStringLiteral("S3"), QStringLiteral("CARLOS LIMA"))
            .titulo(QStringLiteral("C1"), Centavos(4000))
            .titulo(QStringLiteral("C2"), Centavos(5000))
            .titulo(QStringLiteral("C3"), Centavos(6000));
        TrabalhaNoCedente(SeqCedente(1));
        manutencao::ui::frmconstitulo *j = Filha<manutencao::ui::frmconstitulo>();
        auto *nome = controle<QRadioButton>(j, "optNome");
        nome->click();
        controle<QLineEdit>(j, "txtNome")->setText(QStringLiteral("bruno"));
        // The second click must leave optNome checked rather than falling back to optTodosSac.
        nome->click();
        QVERIFY(nome->isChecked());
        QVERIFY(!controle<QRadioButton>(j, "optTodosSac")->isChecked());
        QVERIFY(controle<QWidget>(j, "fraNome")->isVisibleTo(j));
        QVERIFY(controle<QRadioButton>(j, "optInicio")->isChecked()); // the nested frame keeps its own choice
        // The lowercase "bruno" still matches both BRUNO payers, as the three titles found show.
        controle<QPushButton>(j, "cmdAbrir")->click();
        QVERIFY2(amb.msg->textos().isEmpty(), qPrintable(amb.msg->textos().join('|')));
        frmVisualizaRelatorio *v = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(v);
        QStringList seus;
        // Grid column 2 holds seu número. Rows start at 1, and rows with an empty cell in that
        // column, such as the blank line and the totals, are skipped.
        for (qsizetype l = 1; l < v->LinhasGrade(); ++l)
            if (!v->TextoGrade(l, 2).trimmed().isEmpty())
                seus << v->TextoGrade(l, 2).trimmed();
        QCOMPARE(seus, (QStringList{"B1", "B2", "B3"}));
        QCOMPARE(v->Configuracao().gSubTitulo2, QStringLiteral("Todos os Títulos - Nome de Sacado: bruno"));

        // The nested options too: "Qualquer parte do código" clicked twice stays chosen.
        controle<QRadioButton>(j, "optcodsacado")->click();
        // optParte sits in optcodsacado's nested frame. Clicking it twice must keep both it and
        // its parent option chosen.
        auto *parte = controle<QRadioButton>(j, "optParte");
        parte->click();
        parte->click();
        QVERIFY(parte->isChecked());
        QVERIFY(controle<QRadioButton>(j, "optcodsacado")->isChecked());
        QCOMPARE(j->Criterios().sacado, manutencao::SacadoRelatorio::Codigo);
        QVERIFY(j->Criterios().codigoQualquerParte);
    }
};

QTEST_MAIN(TstFrmConsTitulo)
#include "tst_frmconstitulo.moc"
