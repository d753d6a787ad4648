#include "troca/ui/frmConvCobTALVO.h"

#include "comum/ui/CaixasErro.h"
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
    if (m_ui->txtLocal->text().trimmed().isEmpty()) {
        MsgInfo(troca::kMsgInformeArquivo);
        m_ui->cmdLocalizar->setFocus();
        return;
    }
    if (!MsgSimNao(troca::kMsgConfirmaConversao))
        return;
    const troca::PedidoConversao pedido{CaminhoDaCaixa(m_ui->txtLocal), m_ui->txtConta->text(),
                                        sistema::sessao().seqCedente()};
    troca::ResultadoConversao r;
    Protegido([&] {
        // The run gives back its questions before it writes anything; they are
        // asked here, the run stopped, and the run goes again with the answers.
        Respostas respostas;
        for (;;) {
            r = ComTransferencia(*m_painel,
                                 [&] { return troca::ConverteBaseAnterior(pedido, respostas, m_painel->progresso()); });
            if (r.perguntas.isEmpty())
                break;
            for (const Pergunta<troca::CampoConversao> &p : std::as_const(r.perguntas))
                respostas.responde(p, MsgSimNao(p.texto));
        }
    });
    MostraDesfecho(*m_painel, r.ok, r.mensagem, r.aviso, QString());
}

} // namespace praxo::troca::ui
