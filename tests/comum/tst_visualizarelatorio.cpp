// The shared report window: filling, printing, closing and the print modes.
#include "comum/ui/Impressao.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The report window is gone once its deferred deletion has run.
bool janelaFechada()
{
    // Delivering the pending DeferredDelete events here is what lets a test see the window go away
    // without returning to the event loop; without it a window that was already closed would still
    // be found by FilhaAberta.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return FilhaAberta<frmVisualizaRelatorio>() == nullptr;
}

// Builds a landscape, framed report with numbered lines and two rows, so that most options of
// Relatorio differ from the defaults that carrega later expects a second report to restore.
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
    // Each column gives its title, grid width, printed size and format, then optionally its header
    // and cell alignments. The PDF test shows the printed size as 20 + 1 and 10 + 1 characters.
    // "Obs", with width and size 0, becomes the hidden grid column and a single blank on paper.
    r.colunas = {{QStringLiteral("Produto"), 2000, 20, {}},
                 {QStringLiteral("Preço"), 1000, 10, QStringLiteral("@@@@@@@@@@"), Qt::AlignHCenter | Qt::AlignTop,
                  Qt::AlignRight | Qt::AlignVCenter},
                 {QStringLiteral("Obs"), 0, 0, {}}};
    // The second row carries a value for the zero-width column, so the tests can check that the
    // value sits in the hidden model column 3 but never reaches the printed page.
    r.linhas = {{QStringLiteral("Café"), QStringLiteral("12,50"), {}},
                {QStringLiteral("Pão"), QStringLiteral("0,75"), QStringLiteral("oculta")}};
    return r;
}

// Non-empty lines of a page.
QStringList linhas(const QString &pagina)
{
    // Each line is trimmed as well as filtered, so the page margin and column padding at the ends
    // of a line do not matter; relatorioLongo's esperada trims its lines the same way before
    // comparing.
    QStringList r;
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

// A print seam that reports no printer and opens none. The print button then has nothing to print
// to, and the test checks that the window stays open and shows no message.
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
        // cfg is a reference to the window's own configuration, so the checks after the second
        // MostraRelatorio read the same object, refilled.
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        const auto &cfg = w->Configuracao();
        QCOMPARE(cfg.gRetrato, false);
        QCOMPARE(cfg.gMoldura, true);
        QCOMPARE(cfg.gSubTitulo1, QStringLiteral("0001 - LOJA"));
        QCOMPARE(cfg.gSubTitulo2, QStringLiteral("Dezembro"));
        QCOMPARE(cfg.gTamColuna[1], 10);
        QCOMPARE(cfg.gFormatoColuna[1], QStringLiteral("@@@@@@@@@@"));
        // Two lines fit on one page.
        QCOMPARE(cfg.gTotalPaginas, 1LL);
        QCOMPARE(w->windowTitle(), QStringLiteral("Visualização da tabela"));
        QCOMPARE(w->Titulo(), QStringLiteral("Tabela de Preços"));
        QCOMPARE(w->Data(), QStringLiteral("12/12/2026"));
        QCOMPARE(w->Hora(), QStringLiteral("10:30:00"));
        QCOMPARE(w->PaginaInicial(), QStringLiteral("1"));
        QCOMPARE(w->PaginaFinal(), QStringLiteral("1"));
        // Header labels in Times New Roman bold: 11.25 for the bank lines and the
        // title, 9.75 for date, time and pages.
        for (const char *nome : {"Label2", "Label1", "lblNome", "lblData", "lblHora", "lblPagina", "lblPagInicial",
                                 "Label3", "lblPagFinal"}) {
            const QLabel *rotulo = w->findChild<QLabel *>(QLatin1String(nome));
            QVERIFY2(rotulo, nome);
            // Only Label1 and Label2 count as "grande": Label3 fails the second test. With lblNome
            // added, those three expect 11.25 and every other name expects 9.75, e.g. lblData
            // gives false || false, so 9.75.
            const bool grande = qstrncmp(nome, "Label", 5) == 0 && qstrcmp(nome, "Label3") != 0;
            QCOMPARE(rotulo->font().pointSizeF(), grande || qstrcmp(nome, "lblNome") == 0 ? 11.25 : 9.75);
            QVERIFY(rotulo->font().bold());
            QCOMPARE(rotulo->font().family(), QStringLiteral("Times New Roman"));
        }
        // The grid: the column titles as its header, column 0 the line number,
        // the lines in dark blue with their columns' alignment.
        const QTableView *g = w->Grade();
        const QAbstractItemModel *m = g->model();
        QCOMPARE(m->rowCount(), 2);
        // Four model columns: the line-number column 0 plus the three report columns, so report
        // column k is model column k + 1.
        QCOMPARE(m->columnCount(), 4);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Produto"));
        QVERIFY(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        // Line numbers start at 1, so model row 1 holds "2".
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("oculta"));
        QCOMPARE(m->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0xC0));
        // Model column 2 is Preço. Its cells take the sixth column field (right, vertically
        // centred), while its header on the next line takes the fifth.
        QCOMPARE(m->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignTop));
        // Column 0 shows because numeraLinhas is set; column 3 is hidden because its width is 0.
        QVERIFY(!g->isColumnHidden(0) && g->isColumnHidden(3));
        // TextoGrade counts row 0 as the header row, one ahead of the model rows: (0,1) is the
        // Produto title, (2,0) the second line's number, and (1,2) the first line's price.
        QCOMPARE(w->TextoGrade(0, 1), QStringLiteral("Produto"));
        QCOMPARE(w->TextoGrade(2, 0), QStringLiteral("2"));
        QCOMPARE(w->TextoGrade(1, 2), QStringLiteral("12,50"));

        // A second report in the open window: nothing of the first one stays.
        Relatorio outro;
        outro.titulo = QStringLiteral("Outro");
        outro.colunas = {{QStringLiteral("Nome"), 1500, 15, {}}};
        for (int i = 0; i < 39; ++i)
            outro.linhas << QStringList{QStringLiteral("N%1").arg(i)};
        // A custom print action is set before the reload so that the next checks can show the
        // reload puts back the default "&Imprimir" caption.
        w->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"), [] {});
        // With a report window already open, MostraRelatorio refills and returns that same window
        // rather than opening another.
        QCOMPARE(MostraRelatorio(outro), w);
        // A fresh Relatorio means portrait, no frame, no subtitles, no column size and no format;
        // every value of the first report must be cleared, not left over.
        QCOMPARE(cfg.gRetrato, true);
        QCOMPARE(cfg.gMoldura, false);
        QVERIFY(cfg.gSubTitulo1.isEmpty() && cfg.gSubTitulo2.isEmpty());
        QCOMPARE(cfg.gTamColuna[1], 0);
        QVERIFY(cfg.gFormatoColuna[1].isEmpty());
        QCOMPARE(w->LegendaImpressao(), QStringLiteral("&Imprimir"));
        // outro has no legenda, and the window title is its titulo.
        QCOMPARE(w->windowTitle(), QStringLiteral("Outro"));
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->rowCount(), 39);
        // Without numeraLinhas, column 0 stays empty and hidden.
        QCOMPARE(m->index(0, 0).data().toString(), QString());
        QVERIFY(g->isColumnHidden(0));
        // The 39 portrait lines need a second page.
        QCOMPARE(w->PaginaFinal(), QStringLiteral("2"));
        w->close();
    }

    void imprimeEFecha()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        w->findChild<QPushButton *>(QStringLiteral("cmdExcluir"))->click(); // the print button
        // A finished print shows exactly this one message.
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Final de Impressão!")});
        // Printing also closes the window.
        QVERIFY(janelaFechada());
        const QStringList arquivos = ArquivosPdf(amb.pastaPdf());
        QCOMPARE(arquivos.size(), 1);
        const QString texto = TextoPdf(QDir(amb.pastaPdf()).filePath(arquivos.first()));
        // Landscape margin of 2, columns of 20 + 1 and 10 + 1 (right-aligned), the
        // hidden third column as one blank; column 0 never printed.
        QVERIFY2(texto.contains(QStringLiteral("Produto                   Preço")), qPrintable(texto));
        // Café and Pão differ in the length of both the name and the price, so together these two
        // lines check that Produto is left-aligned and Preço right-aligned.
        QVERIFY(texto.contains(QStringLiteral("Café                      12,50")));
        QVERIFY(texto.contains(QStringLiteral("Pão                        0,75")));
        // The value in the zero-width column prints as a blank, so its text never appears.
        QVERIFY(!texto.contains(QStringLiteral("oculta")));
        QVERIFY(texto.contains(QStringLiteral("0001 - LOJA")));
        // Page numbers print with two digits each.
        QVERIFY(texto.contains(QStringLiteral("Pág.: 01 de 01")));
    }

    void fecharNaoImprime()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        // Closing must neither print, write a PDF nor show a message.
        w->findChild<QPushButton *>(QStringLiteral("cmdFechar"))->click();
        QVERIFY(janelaFechada());
        QVERIFY(ArquivosPdf(amb.pastaPdf()).isEmpty());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void impressoraCancelada()
    {
        Ambiente amb;
        // Printing goes through SemImpressora. The seam is reset before any check so that a
        // failing check cannot leave it in place for later tests.
        setPrintSeam(std::make_shared<SemImpressora>());
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        w->cmdExcluir_Click();
        setPrintSeam(nullptr);
        QVERIFY(amb.msg->mostradas.isEmpty());
        // With no printer, the print attempt ends quietly and the window stays open.
        QVERIFY(!janelaFechada());
        w->close();
    }

    // A report longer than the grid shows at once: the grid scrolls over the
    // same lines it prints, and every line reaches paper once, in order, under
    // the column titles, with the page line of its page.
    void relatorioLongo()
    {
        Ambiente amb;
        Relatorio r;
        r.titulo = QStringLiteral("Relatório Longo");
        r.retrato = false;
        r.larguraColuna0 = 500;
        r.numeraLinhas = true;
        r.colunas = {{QStringLiteral("Linha"), 700, 8, {}},
                     {QStringLiteral("Data"), 1000, 10, {}},
                     {QStringLiteral("Código"), 1200, 12, {}},
                     {QStringLiteral("Nome"), 2000, 20, {}},
                     {QStringLiteral("Valor"), 1200, 12, QString(12, QLatin1Char('@'))},
                     {QString(), 0, 0, {}}};
        // The date is stored as the database keeps it and shown as the clerk reads it.
        r.colunas[1].exibe = [](QStringView iso) { return QDate::fromString(iso, Qt::ISODate).toString("dd/MM/yyyy"); };
        // 100 lines are more than the grid shows at once and more than one printed page holds.
        const int total = 100;
        for (int i = 1; i <= total; ++i)
            r.linhas.inclui({QString::number(i), QDate(2026, 12, 1 + i % 28).toString(Qt::ISODate),
                             QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("NOME %1").arg(i),
                             QStringLiteral("%1,%2").arg(i * 3).arg(i % 100, 2, 10, QLatin1Char('0'))});
        // Rebuilds a printed line. A negative width in QString::arg pads on the right
        // (left-aligned), a positive one on the left. Widths 9, 11, 13 and 21 are each column's
        // size + 1, and Valor is right-aligned in 12. For i = 1: "1", "02/12/2026", "C00001",
        // "NOME 1", and 3,01 from i * 3 = 3 and i % 100 = 1 padded to "01".
        const auto esperada = [](int i) {
            return QStringLiteral("%1%2%3%4%5")
                .arg(QString::number(i), -9)
                .arg(QDate(2026, 12, 1 + i % 28).toString("dd/MM/yyyy"), -11)
                .arg(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), -13)
                .arg(QStringLiteral("NOME %1").arg(i), -21)
                .arg(QStringLiteral("%1,%2").arg(i * 3).arg(i % 100, 2, 10, QLatin1Char('0')), 12)
                .trimmed();
        };

        frmVisualizaRelatorio *w = MostraRelatorio(std::move(r));
        const QTableView *g = w->Grade();
        QVERIFY(w->isVisible());
        // The scroll bar has range and the last visible row comes before row 99, so the grid
        // really scrolls.
        QVERIFY(g->verticalScrollBar()->maximum() > 0);
        QVERIFY(g->rowAt(g->viewport()->height() - 1) < total - 1);
        QCOMPARE(g->model()->rowCount(), total);
        QCOMPARE(g->model()->index(total - 1, 0).data().toString(), QString::number(total));
        QCOMPARE(g->model()->index(total - 1, 2).data().toString(), QStringLiteral("17/12/2026"));
        // 24 lines a page: 4 × 24 = 96, and the remaining 4 need a fifth page.
        QCOMPARE(w->PaginaFinal(), QStringLiteral("5"));

        w->cmdExcluir_Click();
        const QStringList paginas = PaginasPdf(amb.pastaPdf());
        QCOMPARE(paginas.size(), 5);
        int proxima = 1;
        for (int p = 0; p < paginas.size(); ++p) {
            const QStringList l = linhas(paginas[p]);
            QVERIFY2(l.contains(QStringLiteral("Pág.: %1 de 05").arg(p + 1, 2, 10, QLatin1Char('0'))),
                     qPrintable(paginas[p]));
            const int titulos =
                l.indexOf(QRegularExpression(QStringLiteral("^Linha\\s+Data\\s+Código\\s+Nome\\s+Valor$")));
            QVERIFY2(titulos >= 0, qPrintable(paginas[p]));
            // Every page but the last holds 24 lines; on the last, proxima is 97, so 100 − 97 + 1
            // = 4.
            const int nestaPagina = std::min(24, total - proxima + 1);
            // Every line after the titles row is a report line, so the page line and the rest of
            // the heading must print above the titles.
            QCOMPARE(l.size() - titulos - 1, nestaPagina);
            for (int i = 0; i < nestaPagina; ++i, ++proxima)
                QCOMPARE(l[titulos + 1 + i], esperada(proxima));
        }
        // Each of the 100 lines was matched exactly once, in order, with none skipped or repeated.
        QCOMPARE(proxima, total + 1);
    }

    void impressaoPropria()
    {
        Ambiente amb;
        frmVisualizaRelatorio *w = MostraRelatorio(precos());
        int vezes = 0;
        // The custom action replaces printing: the lambda counts calls, and the button takes the
        // given caption.
        w->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"), [&] { ++vezes; });
        QCOMPARE(w->LegendaImpressao(), QStringLiteral("&Imp. Espelho"));
        w->cmdExcluir_Click();
        w->cmdExcluir_Click();
        // The action runs on every click.
        QCOMPARE(vezes, 2);
        // Neither closing the window nor writing a PDF happens with the custom action.
        QVERIFY(!janelaFechada());
        QVERIFY(ArquivosPdf(amb.pastaPdf()).isEmpty());
        w->close();
    }
};

// QTEST_MAIN creates a full application, which the widgets of the report window need.
QTEST_MAIN(TstVisualizaRelatorio)
#include "tst_visualizarelatorio.moc"
