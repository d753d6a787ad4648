#include "comum/ui/frmVisualizaRelatorio.h"
#include "comum/ui/Grades.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloRelatorio.h"
#include "comum/ui/Twips.h"
#include "ui_frmVisualizaRelatorio.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <algorithm>

namespace praxo::inline comum::inline ui {

namespace {
constexpr int kColunasImpressas = 8;
const QString kImprimir = QStringLiteral("&Imprimir");
} // namespace

frmVisualizaRelatorio::frmVisualizaRelatorio(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmVisualizaRelatorio>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    // Header labels: Times New Roman 11.25 (bank lines and title) and 9.75 (date,
    // time and pages), bold; Designer keeps whole point sizes only.
    for (QLabel *rotulo : {m_ui->Label2, m_ui->Label1, m_ui->lblNome, m_ui->lblData, m_ui->lblHora, m_ui->lblPagina,
                           m_ui->lblPagInicial, m_ui->Label3, m_ui->lblPagFinal}) {
        QFont fonte = rotulo->font();
        fonte.setPointSizeF(rotulo == m_ui->Label2 || rotulo == m_ui->Label1 || rotulo == m_ui->lblNome ? 11.25 : 9.75);
        rotulo->setFont(fonte);
    }

    m_logo = LogoRelatorio();
    m_ui->Picture1->setPixmap(QPixmap::fromImage(m_logo));
    m_modelo = new ModeloRelatorio(this);
    m_ui->grdVisualiza->setModel(m_modelo);
    m_ui->grdVisualiza->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->grdVisualiza->verticalHeader()->setDefaultSectionSize(m_ui->grdVisualiza->fontMetrics().height() + 4);
    m_ui->grdVisualiza->horizontalHeader()->setMinimumSectionSize(0);

    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdExcluir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &frmVisualizaRelatorio::cmdFechar_Click);
}

// The grid lets go of the model before the report it shows is destroyed: the
// children (the grid among them) are deleted after the members, and a grid
// hidden on its way out still asks its model for the column titles.
frmVisualizaRelatorio::~frmVisualizaRelatorio() { m_modelo->define(nullptr, {}, {}); }

// It opens at 8100 x 6315 twips; the clerk may resize or maximize it, and the grid
// takes the room it is given.
QSize frmVisualizaRelatorio::sizeHint() const { return TamanhoTwips(this, 8100, 6315); }

void frmVisualizaRelatorio::Carrega(Relatorio relatorio)
{
    // The grid lets go of the previous report before it is replaced.
    QTableView *g = m_ui->grdVisualiza;
    QFont negrito = g->font();
    negrito.setBold(true);
    m_modelo->define(nullptr, palette().button(), negrito);
    m_relatorio = std::move(relatorio);
    const Relatorio &r = m_relatorio;

    // The report settings: only what this report sets.
    m_cfg = ConfiguracaoRelatorio{};
    ConfiguracaoRelatorio &cfg = m_cfg;
    cfg.gRetrato = r.retrato;
    cfg.gMoldura = r.moldura;
    cfg.gSubTitulo1 = r.subTitulo1;
    cfg.gSubTitulo2 = r.subTitulo2;
    const int impressas = std::min<int>(kColunasImpressas, r.colunas.size());
    for (int i = 0; i < impressas; ++i) {
        cfg.gTamColuna[i] = r.colunas[i].tamanho;
        cfg.gFormatoColuna[i] = r.colunas[i].formato;
    }
    cfg.gTotalPaginas = PaginasImpressas(r.linhas.size(), r.retrato);

    // The grid over the report's lines.
    const auto twips = [this](int t) { return TwipsX(this, t); };
    g->setUpdatesEnabled(false);
    m_modelo->define(&m_relatorio, palette().button(), negrito);
    g->setColumnWidth(0, twips(r.larguraColuna0));
    g->setColumnHidden(0, r.larguraColuna0 <= 0);
    for (int c = 0; c < r.colunas.size(); ++c) {
        g->setColumnWidth(c + 1, twips(r.colunas[c].larguraTela));
        g->setColumnHidden(c + 1, r.colunas[c].larguraTela <= 0);
    }
    // The widths of the report are the least a column gets: a column whose texts
    // need more room on this screen's font widens to show them whole, the line
    // numbers up to the last one.
    g->scrollToTop();
    AjustaColunas(g);
    g->setUpdatesEnabled(true);

    const QDateTime agora = Agora();
    m_ui->lblData->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    m_ui->lblHora->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    m_ui->lblNome->setText(r.titulo);
    m_ui->lblPagInicial->setText(QStringLiteral("1"));
    m_ui->lblPagFinal->setText(QString::number(cfg.gTotalPaginas));
    setWindowTitle(r.legenda.isEmpty() ? r.titulo : r.legenda);

    m_imprimePropria = {};
    m_ui->cmdExcluir->setText(kImprimir);
}

void frmVisualizaRelatorio::DefineImpressaoPropria(const QString &legenda, std::function<void()> imprime)
{
    m_imprimePropria = std::move(imprime);
    m_ui->cmdExcluir->setText(legenda);
}

QString frmVisualizaRelatorio::TextoGrade(qsizetype linha, int coluna) const
{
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
    c.relatorio = &m_relatorio;
    c.configuracao = m_cfg;
    c.data = m_ui->lblData->text();
    c.hora = m_ui->lblHora->text();
    c.titulo = m_ui->lblNome->text();
    c.logo = m_logo;
    return c;
}

QString frmVisualizaRelatorio::Titulo() const { return m_ui->lblNome->text(); }
QString frmVisualizaRelatorio::Data() const { return m_ui->lblData->text(); }
QString frmVisualizaRelatorio::Hora() const { return m_ui->lblHora->text(); }
QString frmVisualizaRelatorio::PaginaInicial() const { return m_ui->lblPagInicial->text(); }
QString frmVisualizaRelatorio::PaginaFinal() const { return m_ui->lblPagFinal->text(); }
void frmVisualizaRelatorio::DefineHora(const QString &hora) { m_ui->lblHora->setText(hora); }
void frmVisualizaRelatorio::DefinePaginaFinal(long long pagina)
{
    m_cfg.gTotalPaginas = pagina;
    m_ui->lblPagFinal->setText(QString::number(pagina));
}
QString frmVisualizaRelatorio::LegendaImpressao() const { return m_ui->cmdExcluir->text(); }
const QTableView *frmVisualizaRelatorio::Grade() const { return m_ui->grdVisualiza; }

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

frmVisualizaRelatorio *MostraRelatorio(Relatorio relatorio)
{
    frmVisualizaRelatorio *janela = FilhaCarregada<frmVisualizaRelatorio>(
        [&relatorio](frmVisualizaRelatorio *j) { j->Carrega(std::move(relatorio)); });
    // A report wider than the window (a mirror's fourteen columns) shows them all,
    // each as wide as its texts.
    MostraTodasAsColunas(janela->m_ui->grdVisualiza);
    return janela;
}

} // namespace praxo::inline comum::inline ui
