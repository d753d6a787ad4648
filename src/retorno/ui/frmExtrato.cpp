/*
 * Builds the working cedente's statement for a typed period. The two date boxes move on with
 * Enter. Imprimir runs ExtratoDoPeriodo with today's date and shows the report with the current
 * time. A refusal that names a date box puts the focus back on it.
 */
#include "retorno/ui/frmExtrato.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Twips.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "retorno/Extrato.h"
#include "sistema/Sessao.h"
#include "ui_frmExtrato.h"

#include <QLabel>

namespace praxo::retorno::ui {

frmExtrato::frmExtrato(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExtrato>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // 4860 x 1770 twips, or what the texts of this screen need.
    setFixedSize(TamanhoTwips(this, 4860, 1770).expandedTo(sizeHint()));
    UsaEnterComoTab(m_ui->txtDtInicial);
    UsaEnterComoTab(m_ui->txtdtfinal);
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, &frmExtrato::cmdImprimir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmExtrato::~frmExtrato() = default;

void frmExtrato::cmdImprimir_Click()
{
    // The texts are read before the run, so the run works on fixed values.
    const QString inicial = m_ui->txtDtInicial->text();
    const QString final = m_ui->txtdtfinal->text();
    const QString painel = PainelCedente();
    auto relatorio = Conduz(
        [&](const Respostas &) {
            return retorno::ExtratoDoPeriodo(sistema::sessao().seqCedente(), inicial, final, painel, Hoje());
        },
        [this](CampoPeriodo campo) {
            switch (campo) {
            case CampoPeriodo::Inicial: m_ui->txtDtInicial->setFocus(); break;
            case CampoPeriodo::Final: m_ui->txtdtfinal->setFocus(); break;
            // Nenhum: no box is named and the focus stays.
            case CampoPeriodo::Nenhum: break;
            }
        });
    if (!relatorio)
        return;
    Protegido([&] {
        frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*relatorio));
        // Hours and minutes, for example "14:05", taken when the window opens rather than when the
        // statement was built.
        janela->DefineHora(Agora().toString(QStringLiteral("HH:mm")));
    });
}

} // namespace praxo::retorno::ui
