/*
 * Cash-flow report screen. The constructor prepares the shared period window. Imprimir reads the
 * period, builds the report for the session's cedente and shows it in the report window, running
 * inside Protegido.
 */
#include "title_maintenance/ui/frmFluxoCaixa.h"

#include "shared/ui/CaixasErro.h"
#include "shared/ui/Janelas.h"
#include "shared/ui/frmVisualizaRelatorio.h"
#include "shell/Sessao.h"
#include "title_maintenance/RelatoriosCarteira.h"
#include "title_maintenance/ui/PeriodoVencimento.h"
#include "ui_frmFluxoCaixa.h"

namespace praxo {

frmFluxoCaixa::frmFluxoCaixa(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmFluxoCaixa>())
{
    m_ui->setupUi(this);
    PreparaJanelaPeriodo(this, m_ui->cmbMoeda, m_ui->mskPerInicial, m_ui->mskPerFinal);
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, &frmFluxoCaixa::cmdImprimir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmFluxoCaixa::~frmFluxoCaixa() = default;

void frmFluxoCaixa::cmdImprimir_Click()
{
    Protegido([this] {
        // An invalid period was already reported and focused by LePeriodoVencimento, so nothing
        // more is done.
        const auto periodo = LePeriodoVencimento(m_ui->mskPerInicial, m_ui->mskPerFinal);
        if (!periodo)
            return;
        // Built whole before the report window is touched: a failure leaves it as it was.
        MostraRelatorio(manutencao::FluxoCaixa(sessao().seqCedente(), periodo->first, periodo->second, PainelCedente()));
    });
}

} // namespace praxo
