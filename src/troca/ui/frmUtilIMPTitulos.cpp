#include "troca/ui/frmUtilIMPTitulos.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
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
    // The panel is built only after setupUi, because it takes its animation, progress bar, cancel
    // button and status label from m_ui.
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
    troca::PedidoImportacao pedido;
    pedido.arquivo = CaminhoDaCaixa(m_ui->txtNomeArq);
    pedido.cedenteEscolhido = !m_ui->optTodos->isChecked();
    if (pedido.cedenteEscolhido)
        pedido.codCedente = m_ui->txtCodCedente->text().trimmed();
    // The result may be empty (tested with !feito); when it is present, completa and titulos
    // decide which closing status text to show.
    const auto feito = Conduz(
        [&](const Respostas &) {
            return ComTransferencia(*m_painel,
                                    [&] { return troca::ImportaTroca(pedido, m_painel->progresso(TextoDaFase)); });
        },
        [this](troca::CampoImportacaoTroca c) {
            // Only a fault in the Cedente field moves the focus; faults in other fields leave the
            // focus where it is.
            if (c == troca::CampoImportacaoTroca::Cedente)
                m_ui->txtCodCedente->setFocus();
        });
    // A scope without titles ends its status line as a transfer without titles does.
    if (!feito || !feito->completa)
        m_painel->status(QString());
    else
        m_painel->status(feito->titulos == 0 ? QStringLiteral("Final da Transferência")
                                             : QStringLiteral("Final da importação..."));
}

} // namespace praxo::troca::ui
