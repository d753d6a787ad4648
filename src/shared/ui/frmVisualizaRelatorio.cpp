#include "shared/ui/frmVisualizaRelatorio.h"

#include "shared/AppState.h"
#include "shared/Erro.h"
#include "shared/Sistema.h"
#include "shell/ui/Janelas.h"
#include "ui_frmVisualizaRelatorio.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <algorithm>

namespace praxo {

namespace {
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
    m_logo = LogoRelatorio();
    Picture1->setPixmap(QPixmap::fromImage(m_logo));
    grdVisualiza->verticalHeader()->setDefaultSectionSize(grdVisualiza->fontMetrics().height() + 4);

    connect(cmdExcluir, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdExcluir_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdFechar_Click);
}

frmVisualizaRelatorio::~frmVisualizaRelatorio() = default;

void frmVisualizaRelatorio::Carrega(const Relatorio &r)
{
    // The report settings: only what this report sets.
    ConfiguracaoRelatorio &cfg = app().relatorio;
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
    const long long linhas = r.linhas.size();
    cfg.gTotalPaginas = PaginasImpressas(linhas, r.retrato);

    // The grid, started afresh.
    QTableWidget *g = grdVisualiza;
    const auto twips = [this](int t) { return t * logicalDpiX() / 1440; };
    g->setUpdatesEnabled(false);
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(static_cast<int>(r.colunas.size()) + 1);
    g->setRowCount(static_cast<int>(linhas) + 1);

    const QBrush fundoFixo = palette().button();
    QFont negrito = g->font();
    negrito.setBold(true);
    auto *canto = new QTableWidgetItem;
    canto->setBackground(fundoFixo);
    g->setItem(0, 0, canto);
    g->setColumnWidth(0, twips(r.larguraColuna0));
    g->setColumnHidden(0, r.larguraColuna0 <= 0);
    for (int c = 0; c < r.colunas.size(); ++c) {
        const ColunaRelatorio &col = r.colunas[c];
        auto *item = new QTableWidgetItem(col.titulo);
        item->setTextAlignment(col.alinhamentoTitulo);
        item->setFont(negrito);
        item->setBackground(fundoFixo);
        g->setItem(0, c + 1, item);
        g->setColumnWidth(c + 1, twips(col.larguraTela));
        g->setColumnHidden(c + 1, col.larguraTela <= 0);
    }
    for (long long k = 0; k < linhas; ++k) {
        const int linha = static_cast<int>(k) + 1;
        auto *numero = new QTableWidgetItem(r.numeraLinhas ? QString::number(k + 1) : QString());
        numero->setBackground(fundoFixo);
        g->setItem(linha, 0, numero);
        const QStringList &celulas = r.linhas[k];
        for (int c = 0; c < r.colunas.size() && c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setTextAlignment(r.colunas[c].alinhamento);
            if (r.corTexto.isValid())
                item->setForeground(r.corTexto);
            g->setItem(linha, c + 1, item);
        }
    }
    // The widths of the report are the least a column gets: a column whose texts
    // need more room on this screen's font widens to show them whole.
    g->horizontalHeader()->setResizeContentsPrecision(200);
    for (int c = 1; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const int minima = g->columnWidth(c);
        g->resizeColumnToContents(c);
        g->setColumnWidth(c, qMax(minima, g->columnWidth(c)));
    }
    g->setUpdatesEnabled(true);

    const QDateTime agora = Agora();
    lblData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    lblNome->setText(r.titulo);
    lblPagInicial->setText(QStringLiteral("1"));
    lblPagFinal->setText(QString::number(cfg.gTotalPaginas));
    setWindowTitle(r.legenda.isEmpty() ? r.titulo : r.legenda);

    m_imprimePropria = {};
    cmdExcluir->setText(kImprimir);
}

void frmVisualizaRelatorio::DefineImpressaoPropria(const QString &legenda, std::function<void()> imprime)
{
    m_imprimePropria = std::move(imprime);
    cmdExcluir->setText(legenda);
}

ConteudoRelatorio frmVisualizaRelatorio::Conteudo() const
{
    ConteudoRelatorio c;
    const QTableWidget *g = grdVisualiza;
    c.colunas = g->columnCount();
    c.grade.reserve(g->rowCount());
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList linha;
        linha.reserve(c.colunas);
        for (int col = 0; col < c.colunas; ++col) {
            const QTableWidgetItem *item = g->item(r, col);
            linha << (item ? item->text() : QString());
        }
        c.grade << linha;
    }
    c.data = lblData->text();
    c.hora = lblHora->text();
    c.titulo = lblNome->text();
    c.logo = m_logo;
    return c;
}

void frmVisualizaRelatorio::cmdExcluir_Click()
{
    Protegido([&] {
        if (m_imprimePropria) {
            m_imprimePropria();
            return;
        }
        if (ImprimeRelatorio(Conteudo()))
            close();
    });
}

void frmVisualizaRelatorio::cmdFechar_Click() { close(); }

frmVisualizaRelatorio *MostraRelatorio(const Relatorio &relatorio)
{
    frmVisualizaRelatorio *janela = FilhaAberta<frmVisualizaRelatorio>();
    const bool nova = janela == nullptr;
    if (nova)
        janela = Filha<frmVisualizaRelatorio>(false);
    janela->Carrega(relatorio);
    if (nova)
        MostraNovaFilha(janela);
    else
        AtivaFilha(janela);
    return janela;
}

} // namespace praxo
