/*
 * Runs the title export window. It writes to an .MDB exchange file for every cedente or for the
 * picked one. cmdGerar fills a PedidoExportacao and runs ExportaTroca under Conduz inside the
 * panel's transfer. The run's success decides the closing status line.
 */
#include "troca/ui/frmUtilExpTitulos.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"
#include "troca/ExportacaoTroca.h"
#include "troca/ui/PainelTransferencia.h"
#include "ui_frmUtilExpTitulos.h"

#include <QDir>

namespace praxo::troca::ui {

frmUtilExpTitulos::frmUtilExpTitulos(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmUtilExpTitulos>())
{
    m_ui->setupUi(this);
    // With txtNomeArq passed, the window opens with the usual exchange file already filled in.
    PreparaJanelaTransferencia(this, m_ui->txtNomeArq);
    m_painel = std::make_unique<PainelTransferencia>(this, m_ui->fraAnima, m_ui->Animation1, m_ui->pgbConverte,
                                                     m_ui->cmdCancelar, m_ui->lblStatus);
    LigaEscolhaCedente(this, m_ui->optTodos, m_ui->txtCodCedente, m_ui->cmdPesqCedente,
                       [this](const cedentes::Cedente &c) { m_seqEscolhido = c.seq; });
    connect(m_ui->cmdDestino, &QPushButton::clicked, this, &frmUtilExpTitulos::cmdDestino_Click);
    connect(m_ui->cmdGerar, &QPushButton::clicked, this, &frmUtilExpTitulos::cmdGerar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmUtilExpTitulos::~frmUtilExpTitulos() = default;

void frmUtilExpTitulos::cmdDestino_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Salvar;
    // This is a save dialog with no must-exist flag, so a new file name is accepted; mdb is added
    // when no extension is typed.
    d.filtro = QStringLiteral("Arquivo Saida (*.MDB)|*.MDB");
    d.extensaoPadrao = QStringLiteral("mdb");
    EscolheArquivoPara(m_ui->txtNomeArq, d);
}

void frmUtilExpTitulos::cmdGerar_Click()
{
    troca::PedidoExportacao pedido;
    pedido.destino = CaminhoDaCaixa(m_ui->txtNomeArq);
    if (!m_ui->optTodos->isChecked())
        pedido.seqCedente = m_seqEscolhido.value_or(sistema::sessao().seqCedente());
    // Only the run callback is given, so no field gets the focus on an error; feito is true only
    // when Conduz hands back a result.
    const bool feito = Conduz([&](const Respostas &) {
                           return ComTransferencia(*m_painel, [&] {
                               m_painel->status(QStringLiteral("Copiando arquivos..."));
                               // With TextoDaFase, each progress call can replace "Copiando
                               // arquivos..." with the current pass's text.
                               return troca::ExportaTroca(pedido, m_painel->progresso(TextoDaFase));
                           });
                       }).has_value();
    // A finished export leaves its closing text; any other outcome blanks the line.
    m_painel->status(feito ? QStringLiteral("Final da exportação...") : QString());
}

} // namespace praxo::troca::ui
