/*
 * Reads a due-date period from the two period boxes and, once it reads, builds the session
 * cedente's cash flow over it and hands the result to the report window.
 */
#include "manutencao/ui/frmFluxoCaixa.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "manutencao/RelatoriosCarteira.h"
#include "manutencao/ui/PeriodoVencimento.h"
#include "sistema/Sessao.h"
#include "ui_frmFluxoCaixa.h"

namespace praxo::manutencao::ui {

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
        const auto periodo = LePeriodoVencimento(m_ui->mskPerInicial, m_ui->mskPerFinal);
        // No period read: nothing is built and the report window is left alone.
        if (!periodo)
            return;
        // Built whole before the report window is touched: a failure leaves it as it was.
        MostraRelatorio(
            manutencao::FluxoCaixa(sistema::sessao().seqCedente(), periodo->first, periodo->second, PainelCedente()));
    });
}

} // namespace praxo::manutencao::ui
