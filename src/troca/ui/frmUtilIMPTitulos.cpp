#include "troca/ui/frmUtilIMPTitulos.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "troca/ImportacaoTroca.h"
#include "troca/ui/PainelTransferencia.h"
#include "ui_frmUtilIMPTitulos.h"

#include <QDir>

namespace praxo::troca::ui {

frmUtilIMPTitulos::frmUtilIMPTitulos(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmUtilIMPTitulos>())
{
    m_ui->setupUi(this);
    PreparaJanelaTransferencia(this, m_ui->txtNomeArq);
    m_painel = std::make_unique<PainelTransferencia>(this, m_ui->fraAnima, m_ui->Animation1, m_ui->pgbConverte,
                                                     m_ui->cmdCancelar, m_ui->lblStatus);
    LigaEscolhaCedente(this, m_ui->optTodos, m_ui->txtCodCedente, m_ui->cmdPesqCedente);
    connect(m_ui->cmdOrigem, &QPushButton::clicked, this, &frmUtilIMPTitulos::cmdOrigem_Click);
    connect(m_ui->cmdConverter, &QPushButton::clicked, this, &frmUtilIMPTitulos::cmdConverter_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmUtilIMPTitulos::~frmUtilIMPTitulos() = default;

void frmUtilIMPTitulos::cmdOrigem_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Abrir;
    d.filtro = QStringLiteral("Arquivos banco de dados (*.MDB)|*.MDB");
    d.arquivoDeveExistir = true;
    EscolheArquivoPara(m_ui->txtNomeArq, d);
}

void frmUtilIMPTitulos::cmdConverter_Click()
{
    if (m_ui->txtNomeArq->text().trimmed().isEmpty()) {
        MsgInfo(troca::kMsgNomeArquivo);
        return;
    }
    troca::PedidoImportacao pedido;
    pedido.arquivo = CaminhoDaCaixa(m_ui->txtNomeArq);
    if (!m_ui->optTodos->isChecked()) {
        pedido.codCedente = m_ui->txtCodCedente->text().trimmed();
        if (pedido.codCedente.isEmpty()) {
            MsgInfo(QStringLiteral("Informe o código do cedente ou marque Todos."));
            m_ui->txtCodCedente->setFocus();
            return;
        }
    }
    troca::ResultadoImportacao r;
    Protegido([&] {
        r = ComTransferencia(*m_painel, [&] { return troca::ImportaTroca(pedido, m_painel->progresso(TextoDaFase)); });
    });
    // A scope without titles ends its status line as a transfer without titles does.
    MostraDesfecho(*m_painel, r.ok, r.mensagem, r.aviso,
                   r.ok && r.titulos == 0 ? QStringLiteral("Final da Transferência")
                                          : QStringLiteral("Final da importação..."),
                   r.resumo);
}

} // namespace praxo::troca::ui
