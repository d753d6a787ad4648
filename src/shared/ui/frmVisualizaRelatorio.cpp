/*
 * The report window. Carrega takes a Relatorio, copies its print settings into the application's
 * report configuration, points the grid's ModeloRelatorio at the stored report and fills the
 * header labels. The grid shows the column titles in row 0 and the line numbers in column 0, so
 * grid cell (n, c) holds report text (n-1, c-1). The print button either prints Conteudo through
 * ImprimeRelatorio and closes the window when that succeeds, or runs a handler set by
 * DefineImpressaoPropria. That handler must be set again after each Carrega, which clears it.
 */
#include "shared/ui/frmVisualizaRelatorio.h"

#include "shared/AppState.h"
#include "shared/Erro.h"
#include "shared/Sistema.h"
#include "shared/ui/ModeloRelatorio.h"
#include "shell/ui/Janelas.h"
#include "ui_frmVisualizaRelatorio.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <algorithm>

namespace praxo {

namespace {
// Only this many report columns have their size and format copied into the print configuration; a
// report with 10 columns gets settings for its first 8.
constexpr int kColunasImpressas = 8;
const QString kImprimir = QStringLiteral("&Imprimir");
} // namespace

frmVisualizaRelatorio::frmVisualizaRelatorio(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVisualizaRelatorio>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = ui->Picture1;
    lblNome = ui->lblNome;
    lblData = ui->lblData;
    lblHora = ui->lblHora;
    lblPagInicial = ui->lblPagInicial;
    lblPagFinal = ui->lblPagFinal;
    grdVisualiza = ui->grdVisualiza;
    cmdExcluir = ui->cmdExcluir;
    cmdFechar = ui->cmdFechar;

    // Header labels: Times New Roman 11.25 (bank lines and title) and 9.75 (date,
    // time and pages), bold; Designer keeps whole point sizes only.
    for (QLabel *rotulo : {ui->Label2, ui->Label1, ui->lblNome, ui->lblData, ui->lblHora, ui->lblPagina,
                           ui->lblPagInicial, ui->Label3, ui->lblPagFinal}) {
        QFont fonte = rotulo->font();
        fonte.setPointSizeF(rotulo == ui->Label2 || rotulo == ui->Label1 || rotulo == ui->lblNome ? 11.25 : 9.75);
        rotulo->setFont(fonte);
    }

    // 8100 x 6315 twips
    setFixedSize(8100 * logicalDpiX() / 1440, 6315 * logicalDpiY() / 1440);
    // The logo is kept so that Conteudo can hand the same image on to printing.
    m_logo = LogoRelatorio();
    Picture1->setPixmap(QPixmap::fromImage(m_logo));
    m_modelo = new ModeloRelatorio(this);
    grdVisualiza->setModel(m_modelo);
    grdVisualiza->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height: the font height plus 4 pixels.
    grdVisualiza->verticalHeader()->setDefaultSectionSize(grdVisualiza->fontMetrics().height() + 4);
    // A minimum of zero lets the small twip widths of a report take effect.
    grdVisualiza->horizontalHeader()->setMinimumSectionSize(0);

    connect(cmdExcluir, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdExcluir_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdFechar_Click);
}

frmVisualizaRelatorio::~frmVisualizaRelatorio() = default;

void frmVisualizaRelatorio::Carrega(Relatorio relatorio)
{
    // The grid lets go of the previous report before it is replaced.
    QTableView *g = grdVisualiza;
    QFont negrito = g->font();
    negrito.setBold(true);
    // The model is pointed back at m_relatorio further down; until then it refers to no report.
    m_modelo->define(nullptr, palette().button(), negrito);
    m_relatorio = std::move(relatorio);
    m_relatorio.linhas.compacta();
    const Relatorio &r = m_relatorio;

    // The report settings: only what this report sets.
    ConfiguracaoRelatorio &cfg = app().relatorio;
    // Every setting this report does not set is left as limpa leaves it, so nothing carries over
    // from the previous report.
    cfg.limpa();
    cfg.gRetrato = r.retrato;
    cfg.gMoldura = r.moldura;
    cfg.gSubTitulo1 = r.subTitulo1;
    cfg.gSubTitulo2 = r.subTitulo2;
    const int impressas = std::min<int>(kColunasImpressas, r.colunas.size());
    for (int i = 0; i < impressas; ++i) {
        cfg.gTamColuna[i] = r.colunas[i].tamanho;
        cfg.gFormatoColuna[i] = r.colunas[i].formato;
    }
    // The page count depends on the number of lines and on the orientation; the last-page label
    // shows it.
    cfg.gTotalPaginas = PaginasImpressas(r.linhas.size(), r.retrato);

    // The grid over the report's lines.
    const auto twips = [this](int t) { return t * logicalDpiX() / 1440; };
    // Repaints are held while the model and all the widths change, then released once at the end.
    g->setUpdatesEnabled(false);
    m_modelo->define(&m_relatorio, palette().button(), negrito);
    QHeaderView *cabecalho = g->horizontalHeader();
    // Column 0 keeps its width, widened when the last line number would not fit.
    int largura0 = twips(r.larguraColuna0);
    if (r.numeraLinhas && !r.linhas.isEmpty())
        largura0 = std::max(largura0, g->fontMetrics().horizontalAdvance(QString::number(r.linhas.size())) + 8);
    g->setColumnWidth(0, largura0);
    // Column 0 is hidden whenever the report gives it no width, whether or not lines are numbered.
    g->setColumnHidden(0, r.larguraColuna0 <= 0);
    for (int c = 0; c < r.colunas.size(); ++c) {
        // Report column c sits at grid column c + 1; a width of 0 or less hides it.
        g->setColumnWidth(c + 1, twips(r.colunas[c].larguraTela));
        g->setColumnHidden(c + 1, r.colunas[c].larguraTela <= 0);
    }
    // The widths of the report are the least a column gets: a column whose texts
    // need more room on this screen's font widens to show them whole (judged on
    // the title and the first lines).
    cabecalho->setResizeContentsPrecision(200);
    // The loop starts at 1 so the line-number column keeps its width. resizeColumnToContents can
    // shrink a column, so the earlier width is put back as the minimum.
    for (int c = 1; c < m_modelo->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const int minima = g->columnWidth(c);
        g->resizeColumnToContents(c);
        g->setColumnWidth(c, qMax(minima, g->columnWidth(c)));
    }
    g->scrollToTop();
    g->setUpdatesEnabled(true);

    // The date and time are taken once, here; Conteudo prints these label texts, not the time of
    // printing.
    const QDateTime agora = Agora();
    lblData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    lblNome->setText(r.titulo);
    lblPagInicial->setText(QStringLiteral("1"));
    lblPagFinal->setText(QString::number(cfg.gTotalPaginas));
    // The caption falls back to the title when the report has no legenda.
    setWindowTitle(r.legenda.isEmpty() ? r.titulo : r.legenda);

    // Clearing the own-print handler and restoring the caption puts the button back to normal
    // printing.
    m_imprimePropria = {};
    cmdExcluir->setText(kImprimir);
}

void frmVisualizaRelatorio::DefineImpressaoPropria(const QString &legenda, std::function<void()> imprime)
{
    // This must be called after Carrega, since Carrega clears both the handler and the caption.
    m_imprimePropria = std::move(imprime);
    cmdExcluir->setText(legenda);
}

QString frmVisualizaRelatorio::TextoGrade(qsizetype linha, int coluna) const
{
    // Cells outside the grid give an empty text.
    if (linha < 0 || linha >= LinhasGrade() || coluna < 0 || coluna >= ColunasGrade())
        return {};
    if (linha == 0)
        return coluna == 0 ? QString() : m_relatorio.colunas[coluna - 1].titulo;
    if (coluna == 0)
        return m_relatorio.numeraLinhas ? QString::number(linha) : QString();
    return m_relatorio.texto(linha - 1, coluna - 1);
}

ConteudoRelatorio frmVisualizaRelatorio::Conteudo() const
{
    ConteudoRelatorio c;
    // The pointer refers to the window's own report, so the content is valid only while the window
    // holds that report and has not been reloaded.
    c.relatorio = &m_relatorio;
    c.data = lblData->text();
    c.hora = lblHora->text();
    c.titulo = lblNome->text();
    c.logo = m_logo;
    return c;
}

void frmVisualizaRelatorio::cmdExcluir_Click()
{
    Protegido([&] {
        // An own print leaves the window open; normal printing closes it only when
        // ImprimeRelatorio returns true.
        if (m_imprimePropria) {
            m_imprimePropria();
            return;
        }
        if (ImprimeRelatorio(Conteudo()))
            close();
    });
}

void frmVisualizaRelatorio::cmdFechar_Click() { close(); }

frmVisualizaRelatorio *MostraRelatorio(Relatorio relatorio)
{
    // There is a single report window: an open one is refilled rather than a second one created.
    frmVisualizaRelatorio *janela = FilhaAberta<frmVisualizaRelatorio>();
    const bool nova = janela == nullptr;
    if (nova)
        janela = Filha<frmVisualizaRelatorio>(false);
    // The window is filled before it is shown, so a new window appears with its report already in
    // place.
    janela->Carrega(std::move(relatorio));
    if (nova)
        MostraNovaFilha(janela);
    else
        AtivaFilha(janela);
    return janela;
}

} // namespace praxo
