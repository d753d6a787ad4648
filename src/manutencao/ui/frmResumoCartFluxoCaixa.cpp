/*
 * Asks for a due-date period and shows the working cedente's portfolio summary for it.
 * cmdImprimir_Click reads the two date boxes, builds the report against today's date and the
 * cedente panel, and hands it to the report window.
 */
#include "manutencao/ui/frmResumoCartFluxoCaixa.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "manutencao/RelatoriosCarteira.h"
#include "manutencao/ui/PeriodoVencimento.h"
#include "sistema/Sessao.h"
#include "ui_frmResumoCartFluxoCaixa.h"

namespace praxo::manutencao::ui {

frmResumoCartFluxoCaixa::frmResumoCartFluxoCaixa(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmResumoCartFluxoCaixa>())
{
    m_ui->setupUi(this);
    // Only the currency combo is switched to Arial 9; the period boxes are set up by
    // PreparaJanelaPeriodo.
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
        // When the period cannot be read, the click ends with no report; first and second are the
        // start and end of the period.
        const auto periodo = LePeriodoVencimento(m_ui->mskPerInicial, m_ui->mskPerFinal);
        if (!periodo)
            return;
        auto relatorio = Conduz([&](const Respostas &) {
            return manutencao::PedeResumoCarteira(sistema::sessao().seqCedente(), periodo->first, periodo->second,
                                                  Hoje(), PainelCedente());
        });
        // A request that yields nothing opens no window.
        if (relatorio)
            MostraRelatorio(std::move(*relatorio));
    });
}

} // namespace praxo::manutencao::ui
