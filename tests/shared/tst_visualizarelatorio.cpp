// The shared report window: filling, printing, closing and the print modes.
#include "shared/AppState.h"
#include "shared/ui/Impressao.h"
#include "shared/ui/frmVisualizaRelatorio.h"
#include "shell/ui/Janelas.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The report window is gone once its deferred deletion has run.
bool janelaFechada()
{
    // Runs the pending deleteLater calls. Without this, a window that was closed would still be
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return FilhaAberta<frmVisualizaRelatorio>() == nullptr;
}

// A landscape, framed report with line numbers. It has two visible columns, of 20 and 10
// characters, and a third column with width and size 0.
Relatorio precos()
{
    Relatorio r;
    r.titulo = QStringLiteral("Tabela de Preços");
    r.legenda = QStringLiteral("Visualização da tabela");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = QStringLiteral("0001 - LOJA");
    r.subTitulo2 = QStringLiteral("Dezembro");
    r.larguraColuna0 = 300;
    r.numeraLinhas = true;
    r.corTexto = CorTextoRelatorio();
    // Each column gives its header, grid width, printed size in characters and format; the ten '@'
    // of Preço match its size of 10.
    r.colunas = {{QStringLiteral("Produto"), 2000, 20, {}},
                 {QStringLiteral("Preço"), 1000, 10, QStringLiteral("@@@@@@@@@@")},
                 {QStringLiteral("Obs"), 0, 0, {}}};
    r.linhas = {{QStringLiteral("Café"), QStringLiteral("12,50"), {}},
                {QStringLiteral("Pão"), QStringLiteral("0,75"), QStringLiteral("oculta")}};
    return r;
}

// A print seam with no printer, whose abre returns null. The print button can then neither print
// nor close the window.
class SemImpressora final : public PrintSeam {
public:
    std::unique_ptr<QPrinter> abre(const QString &, QPageLayout::Orientation, bool) override { return nullptr; }
    bool existeImpressora() override { return false; }
};

} // namespace

class TstVisualizaRelatorio : public QObject {
    Q_OBJECT
private slots:
    void carrega()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        // MostraRelatorio copies the report's settings into app().relatorio, and the checks below
        // read them back from there.
        const auto &cfg = app().relatorio;
        QCOMPARE(cfg.gRetrato, false);
        QCOMPARE(cfg.gMoldura, true);
        QCOMPARE(cfg.gSubTitulo1, QStringLiteral("0001 - LOJA"));
        QCOMPARE(cfg.gSubTitulo2, QStringLiteral("Dezembro"));
        QCOMPARE(cfg.gTamColuna[1], 10);
        QCOMPARE(cfg.gFormatoColuna[1], QStringLiteral("@@@@@@@@@@"));
        QCOMPARE(cfg.gTotalPaginas, 1LL);
        QCOMPARE(w->windowTitle(), QStringLiteral("Visualização da tabela"));
        QCOMPARE(w->lblNome->text(), QStringLiteral("Tabela de Preços"));
        QCOMPARE(w->lblData->text(), QStringLiteral("12/12/2026"));
        QCOMPARE(w->lblHora->text(), QStringLiteral("10:30:00"));
        QCOMPARE(w->lblPagInicial->text(), QStringLiteral("1"));
        QCOMPARE(w->lblPagFinal->text(), QStringLiteral("1"));
        // Header labels in Times New Roman bold: 11.25 for the bank lines and the
        // title, 9.75 for date, time and pages.
        for (const char *nome : {"Label2", "Label1", "lblNome", "lblData", "lblHora", "lblPagina", "lblPagInicial",
                                 "Label3", "lblPagFinal"}) {
            const QLabel *rotulo = w->findChild<QLabel *>(QLatin1String(nome));
            QVERIFY2(rotulo, nome);
            // "grande" is true for Label1 and Label2 but not Label3; lblNome is also 11.25, and
            // the rest are 9.75.
            const bool grande = qstrncmp(nome, "Label", 5) == 0 && qstrcmp(nome, "Label3") != 0;
            QCOMPARE(rotulo->font().pointSizeF(), grande || qstrcmp(nome, "lblNome") == 0 ? 11.25 : 9.75);
            QVERIFY(rotulo->font().bold());
            QCOMPARE(rotulo->font().family(), QStringLiteral("Times New Roman"));
        }
        QTableWidget *g = w->grdVisualiza;
        // One header row plus two data rows gives 3 rows, and the number column plus three report
        // columns gives 4.
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->columnCount(), 4);
        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("Produto"));
        QCOMPARE(g->item(2, 0)->text(), QStringLiteral("2"));
        QCOMPARE(g->item(2, 3)->text(), QStringLiteral("oculta"));
        // The data cells take the colour from corTexto, here dark blue.
        QCOMPARE(g->item(1, 1)->foreground().color(), QColor(0, 0, 0xC0));
        // The Obs column with width 0 stays in the grid but is hidden.
        QVERIFY(g->isColumnHidden(3));

        // A second report in the open window: nothing of the first one stays.
        Relatorio outro;
        outro.titulo = QStringLiteral("Outro");
        outro.colunas = {{QStringLiteral("Nome"), 1500, 15, {}}};
        // 39 lines plus the header make 40 rows, and lblPagFinal shows they span 2 pages.
        for (int i = 0; i < 39; ++i)
            outro.linhas << QStringList{QStringLiteral("N%1").arg(i)};
        // A print action of its own is set before reloading; the button reading "&Imprimir" again
        // shows that MostraRelatorio resets it.
        w->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"), [] {});
        // A second MostraRelatorio reuses the open window and returns it.
        QCOMPARE(MostraRelatorio(outro), w);
        QCOMPARE(cfg.gRetrato, true);
        QCOMPARE(cfg.gMoldura, false);
        QVERIFY(cfg.gSubTitulo1.isEmpty() && cfg.gSubTitulo2.isEmpty());
        QCOMPARE(cfg.gTamColuna[1], 0);
        QVERIFY(cfg.gFormatoColuna[1].isEmpty());
        QCOMPARE(w->cmdExcluir->text(), QStringLiteral("&Imprimir"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Outro"));
        QCOMPARE(g->columnCount(), 2);
        QCOMPARE(g->rowCount(), 40);
        // The second report does not number its lines, so column 0 is empty.
        QCOMPARE(g->item(1, 0)->text(), QString());
        QCOMPARE(w->lblPagFinal->text(), QStringLiteral("2"));
        w->close();
    }

    void imprimeEFecha()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        // Printing writes one PDF to the test's folder, shows "Final de Impressão!" and closes the
        // window.
        w->cmdExcluir->click();
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Final de Impressão!")});
        QVERIFY(janelaFechada());
        const QStringList arquivos = ArquivosPdf(amb.pastaPdf());
        QCOMPARE(arquivos.size(), 1);
        const QString texto = TextoPdf(QDir(amb.pastaPdf()).filePath(arquivos.first()));
        // Landscape margin of 2, columns of 20 + 1 and 10 + 1 (right-aligned), the
        // hidden third column as one blank; column 0 never printed.
        QVERIFY2(texto.contains(QStringLiteral("Produto                   Preço")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Café                      12,50")));
        QVERIFY(texto.contains(QStringLiteral("Pão                        0,75")));
        QVERIFY(!texto.contains(QStringLiteral("oculta")));
        QVERIFY(texto.contains(QStringLiteral("0001 - LOJA")));
        // Page numbers are printed with two digits.
        QVERIFY(texto.contains(QStringLiteral("Pág.: 01 de 01")));
    }

    void fecharNaoImprime()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        const ConfiguracaoRelatorio antes = app().relatorio;
        // Closing writes no PDF and shows no message, and the report settings stay as
        // MostraRelatorio left them.
        w->cmdFechar->click();
        QVERIFY(janelaFechada());
        QVERIFY(ArquivosPdf(amb.pastaPdf()).isEmpty());
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(app().relatorio.gTamColuna, antes.gTamColuna);
        QCOMPARE(app().relatorio.gSubTitulo1, antes.gSubTitulo1);
    }

    void impressoraCancelada()
    {
        Ambiente amb;
        setPrintSeam(std::make_shared<SemImpressora>());
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        w->cmdExcluir->click();
        // The default seam is put back right after the click, so later steps print normally.
        setPrintSeam(nullptr);
        QVERIFY(amb.msg->mostradas.isEmpty());
        // Without a printer, no message is shown and the window stays open.
        QVERIFY(!janelaFechada());
        w->close();
    }

    void impressaoPropria()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        int vezes = 0;
        // Its own action replaces both the button's label and what the button does. Each click
        // calls it once, the window stays open and no PDF is written.
        w->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"), [&] { ++vezes; });
        QCOMPARE(w->cmdExcluir->text(), QStringLiteral("&Imp. Espelho"));
        w->cmdExcluir->click();
        w->cmdExcluir->click();
        QCOMPARE(vezes, 2);
        QVERIFY(!janelaFechada());
        QVERIFY(ArquivosPdf(amb.pastaPdf()).isEmpty());
        w->close();
    }
};

QTEST_MAIN(TstVisualizaRelatorio)
#include "tst_visualizarelatorio.moc"
