/*
 * Portfolio-summary report screen built on the shared period window. Imprimir reads the period,
 * builds the summary for the session's cedente as of today, and either shows it in the report
 * window or tells the clerk there are no titles.
 */
#include "title_maintenance/ui/frmResumoCartFluxoCaixa.h"

#include "shared/ui/CaixasErro.h"
#include "shared/ui/MsgBox.h"
#include "shared/Sistema.h"
#include "shared/ui/Janelas.h"
#include "shared/ui/frmVisualizaRelatorio.h"
#include "shell/Sessao.h"
#include "title_maintenance/RelatoriosCarteira.h"
#include "title_maintenance/ui/PeriodoVencimento.h"
#include "ui_frmResumoCartFluxoCaixa.h"

namespace praxo {

frmResumoCartFluxoCaixa::frmResumoCartFluxoCaixa(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmResumoCartFluxoCaixa>())
{
    m_ui->setupUi(this);
    // The font is set before PreparaJanelaPeriodo. That call sizes the window from sizeHint, which
    // then accounts for this font.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    m_ui->cmbMoeda->setFont(arial);
    PreparaJanelaPeriodo(this, m_ui->cmbMoeda, m_ui->mskPerInicial, m_ui->mskPerFinal);
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, &frmResumoCartFluxoCaixa::cmdImprimir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmResumoCartFluxoCaixa::~frmResumoCartFluxoCaixa() = default;

void frmResumoCartFluxoCaixa::cmdImprimir_Click()
{
    Protegido([this] {
        const auto periodo = LePeriodoVencimento(m_ui->mskPerInicial, m_ui->mskPerFinal);
        if (!periodo)
            return;
        auto relatorio =
            manutencao::ResumoCarteira(sessao().seqCedente(), periodo->first, periodo->second, Hoje(), PainelCedente());
        // An empty result means no title falls in the period, so a message is shown instead of an
        // empty report.
        if (!relatorio) {
            MsgInfo(manutencao::kMsgSemTitulosResumo);
            return;
        }
        MostraRelatorio(std::move(*relatorio));
    });
}

} // namespace praxo
