/*
 * Runs the conversion window for the earlier client's database. The clerk picks the .MDB with
 * cmdLocalizar and types an account in txtConta. cmdConverter builds one request with the
 * session's working cedente and hands the run to Conduz. Conduz may run it again with answers, and
 * each attempt is wrapped in the panel's transfer, so the clip and the control lock start and end
 * with every attempt.
 */
#include "troca/ui/frmConvCobTALVO.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"
#include "troca/ConversaoAnterior.h"
#include "troca/ui/PainelTransferencia.h"
#include "ui_frmConvCobTALVO.h"

namespace praxo::troca::ui {

frmConvCobTALVO::frmConvCobTALVO(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmConvCobTALVO>())
{
    m_ui->setupUi(this);
    // No path box is passed, so txtLocal opens empty; the panel is built without a status line.
    PreparaJanelaTransferencia(this);
    m_painel = std::make_unique<PainelTransferencia>(this, m_ui->fraAnima, m_ui->Animation1, m_ui->ProgressBar1,
                                                     m_ui->cmdCancelar);
    // The account: digits and blanks; Enter moves on.
    InstalaFiltro(m_ui->txtConta, [](QWidget *campo, int tecla) {
        NovaTecla();
        if (tecla == 13) {
            EnviaTab(campo);
            return 0;
        }
        // BackSpace (8) has to pass or the clerk could not erase; every other key is warned about
        // and dropped by returning 0.
        if (tecla == 8 || tecla == ' ' || (tecla >= '0' && tecla <= '9'))
            return tecla;
        AvisaUmaVez(kAvisoSoNumeros);
        return 0;
    });
    connect(m_ui->cmdLocalizar, &QPushButton::clicked, this, &frmConvCobTALVO::cmdLocalizar_Click);
    connect(m_ui->cmdConverter, &QPushButton::clicked, this, &frmConvCobTALVO::cmdConverter_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmConvCobTALVO::~frmConvCobTALVO() = default;

void frmConvCobTALVO::cmdLocalizar_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Abrir;
    d.filtro = QStringLiteral("Arquivo de CobTALVO (*.MDB)|*.MDB");
    d.arquivoDeveExistir = true;
    EscolheArquivoPara(m_ui->txtLocal, d);
}

void frmConvCobTALVO::cmdConverter_Click()
{
    // The request is built once, before Conduz, so a rerun with answers converts the same file,
    // account and cedente; the cedente is the working one at the moment of the click.
    const troca::PedidoConversao pedido{CaminhoDaCaixa(m_ui->txtLocal), m_ui->txtConta->text(),
                                        sistema::sessao().seqCedente()};
    // The run gives back its questions before it writes anything; Conduz asks
    // them, the run stopped, and runs it again with the answers.
    Conduz(
        [&](const Respostas &respostas) {
            return ComTransferencia(
                *m_painel, [&] { return troca::ConverteBaseAnterior(pedido, respostas, m_painel->progresso()); });
        },
        [this](troca::CampoConversao c) {
            // Only the file field has a focus target, and it is the Localizar button rather than
            // txtLocal; any other field leaves the focus where it was.
            if (c == troca::CampoConversao::Arquivo)
                m_ui->cmdLocalizar->setFocus();
        });
}

} // namespace praxo::troca::ui
