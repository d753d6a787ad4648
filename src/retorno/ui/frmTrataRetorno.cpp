/*
 * Applies a bank return file and shows the titles it met. Selecionar puts the chosen path in the
 * text box. Tratar reads the path back, runs TrataRetorno with a callback that drives the progress
 * bar, and loads the result rows and occurrence descriptions into the model. The constructor sizes
 * the columns from the model's twips widths and enables Capturar only when PreparaRetorno reports
 * capture over the network. Each Tratar empties the path box, so a file has to be picked again
 * before it is applied again.
 */
#include "retorno/ui/frmTrataRetorno.h"

#include "cedentes/CedenteTrabalho.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/Grades.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Twips.h"
#include "retorno/RegistrosRetorno.h"
#include "retorno/RepositorioRetorno.h"
#include "retorno/TratamentoRetorno.h"
#include "retorno/ui/ModeloResultadoRetorno.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "ui_frmTrataRetorno.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace praxo::retorno::ui {

frmTrataRetorno::frmTrataRetorno(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmTrataRetorno>()), m_modelo(new ModeloResultadoRetorno(this))
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_ui->grdRetorno->setModel(m_modelo);
    m_ui->grdRetorno->verticalHeader()->hide();
    // The row height is the font height plus 4 pixels: a 13-pixel font gives 17-pixel rows.
    m_ui->grdRetorno->verticalHeader()->setDefaultSectionSize(m_ui->grdRetorno->fontMetrics().height() + 4);
    for (int c = 0; c < 6; ++c)
        m_ui->grdRetorno->setColumnWidth(c, TwipsX(this, ModeloResultadoRetorno::kLarguras[c]));
    // The bar works in percent, 0 to 100, matching the callback's values.
    m_ui->pgbTratamento->setRange(0, 100);
    // 8370 x 4830 twips, or what the texts of this screen need.
    setFixedSize(TamanhoTwips(this, 8370, 4830).expandedTo(sizeHint()));

    connect(m_ui->cmdSelecionar, &QPushButton::clicked, this, &frmTrataRetorno::cmdSelecionar_Click);
    connect(m_ui->cmdTratar, &QPushButton::clicked, this, &frmTrataRetorno::cmdTratar_Click);
    connect(m_ui->cmdCapturar, &QPushButton::clicked, this, &frmTrataRetorno::cmdCapturar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    MontaGridRetorno();
    // A refused or failed PreparaRetorno gives an empty result and leaves Capturar disabled.
    const auto captura = Conduz([](const Respostas &) { return retorno::PreparaRetorno(sistema::sessao().cedente()); });
    m_ui->cmdCapturar->setEnabled(captura && captura->capturaPelaRede);
}

frmTrataRetorno::~frmTrataRetorno() = default;

// No rows and no descriptions: an empty grid that still shows its six headers.
void frmTrataRetorno::MontaGridRetorno() { m_modelo->define({}, {}); }

void frmTrataRetorno::cmdSelecionar_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Abrir;
    d.pastaInicial = CaminhoPrograma(QStringLiteral("Retorno"));
    d.filtro = retorno::FormatoRetorno().filtro();
    d.extensaoPadrao = QStringLiteral("RET");
    d.arquivoDeveExistir = true;
    const QString caminho = EscolheArquivo(d);
    // A cancelled dialog gives an empty path: the box is cleared but the file-name label keeps its
    // text.
    m_ui->txtNomeArq->setText(QDir::toNativeSeparators(caminho));
    m_ui->pgbTratamento->setValue(0);
    if (!caminho.trimmed().isEmpty())
        m_ui->lblNomeArquivo->setText(QFileInfo(caminho).fileName());
    m_ui->cmdTratar->setFocus();
}

void frmTrataRetorno::cmdTratar_Click()
{
    MontaGridRetorno();
    m_ui->pgbTratamento->setValue(0);
    // Back to '/' separators for the run.
    const QString caminho = QDir::fromNativeSeparators(m_ui->txtNomeArq->text());
    // The grid is filled and the bar set before the run's boxes are shown.
    const auto feito = Conduz([&](const Respostas &) {
        auto d = retorno::TrataRetorno(caminho, [this](int pct) {
            m_ui->pgbTratamento->setValue(pct);
            // repaint draws the bar at once, during the run, rather than waiting for the event
            // loop.
            m_ui->pgbTratamento->repaint();
        });
        retorno::TratamentoFeito *f = d.resultado();
        // The rows are moved out of the result, which holds no lines afterwards.
        if (f)
            m_modelo->define(std::move(f->linhas), retorno::DescricoesOcorrencia());
        AjustaColunas(m_ui->grdRetorno);
        MostraTodasAsColunas(m_ui->grdRetorno);
        // The bar drops back to 0 unless the file was applied, so a full bar means it was.
        if (!f || !f->aplicado)
            m_ui->pgbTratamento->setValue(0);
        return d;
    });
    m_ui->txtNomeArq->clear();
    // The file name stays only when a pre-critique file was run; in every other case it is cleared
    // with the path.
    if (!feito || feito->tipo != retorno::TipoArquivoRetorno::PreCritica)
        m_ui->lblNomeArquivo->clear();
}

void frmTrataRetorno::cmdCapturar_Click()
{
    Protegido([] { sistema::IniciaTransmissao(sistema::sessao().seqCedente()); });
}

} // namespace praxo::retorno::ui
