#include "troca/ui/frmUtilExpSacados.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Relatorio.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sistema/Sessao.h"
#include "troca/ExportacaoSacados.h"
#include "troca/ui/PainelTransferencia.h"
#include "ui_frmUtilExpSacados.h"

namespace praxo::troca::ui {

frmUtilExpSacados::frmUtilExpSacados(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmUtilExpSacados>())
{
    m_ui->setupUi(this);
    // The frame and icon are set here directly, and txtNomeArq opens empty, with no default path.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_painel = std::make_unique<PainelTransferencia>(this, m_ui->fraAnima, m_ui->Animation1, m_ui->pgbGera,
                                                     m_ui->cmdCancelar, m_ui->lblStatus);
    LigaEscolhaCedente(this, m_ui->optTodos, m_ui->txtCodCedente, m_ui->cmdPesqCedente,
                       [this](const cedentes::Cedente &c) { m_seqEscolhido = c.seq; });
    connect(m_ui->cmdPesDir, &QPushButton::clicked, this, &frmUtilExpSacados::cmdPesDir_Click);
    connect(m_ui->cmdGerar, &QPushButton::clicked, this, &frmUtilExpSacados::cmdGerar_Click);
    connect(m_ui->cmdParametros, &QPushButton::clicked, this, &frmUtilExpSacados::cmdParametros_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
}

frmUtilExpSacados::~frmUtilExpSacados() = default;

void frmUtilExpSacados::cmdPesDir_Click()
{
    DialogoArquivo d;
    d.tipo = DialogoArquivo::Tipo::Salvar;
    // The save dialog opens in the program folder and adds TXT when the clerk types no extension.
    d.pastaInicial = PastaPrograma();
    d.filtro = troca::FormatoExportacaoSacados().filtro();
    d.extensaoPadrao = QStringLiteral("TXT");
    EscolheArquivoPara(m_ui->txtNomeArq, d);
}

void frmUtilExpSacados::cmdGerar_Click()
{
    const QString destino = CaminhoDaCaixa(m_ui->txtNomeArq);
    std::optional<SeqCedente> seq;
    // An empty seq asks for every cedente; otherwise the picked one, or the working cedente at the
    // time of the click.
    if (!m_ui->optTodos->isChecked())
        seq = m_seqEscolhido.value_or(sistema::sessao().seqCedente());
    Conduz(
        [&](const Respostas &) {
            return ComTransferencia(*m_painel, [&] {
                m_painel->status(QStringLiteral("Exportando sacados..."));
                const troca::Progresso p = m_painel->progresso();
                return troca::ExportaSacadosTexto(
                    destino, seq, [&p](qint64 feitas, qint64 total) { return p(troca::Fase::Sacados, feitas, total); });
            });
        },
        [this](troca::CampoExportacaoSacados c) {
            // Only the file field has a focus target; other fields leave the focus where it was.
            if (c == troca::CampoExportacaoSacados::Arquivo)
                m_ui->txtNomeArq->setFocus();
        });
    // Cleared once Conduz returns, after the panel has already ended its run.
    m_painel->status(QString());
}

void frmUtilExpSacados::cmdParametros_Click()
{
    // The whole sheet, from building to showing, runs inside Protegido.
    Protegido([] {
        Relatorio r;
        r.titulo = QStringLiteral("Layout de exportação de sacados");
        r.retrato = true;
        r.corTexto = CorTextoRelatorio();
        const QString onze(11, QLatin1Char('@'));
        r.colunas = {{QStringLiteral("Campo"), 2100, 22, {}},
                     {QStringLiteral("Pos.Inicial"), 1000, 11, onze},
                     {QStringLiteral("Pos.Final"), 1000, 11, onze},
                     {QStringLiteral("Decimais"), 800, 11, onze},
                     {QStringLiteral("Tipo"), 1200, 13, {}}};
        // One row per layout line, its five cells in the order of the columns above.
        for (const troca::LinhaLayout &l : troca::FolhaLayoutExportacao())
            r.linhas << QStringList{l.campo, l.inicial, l.final_, l.decimais, l.tipo};
        MostraRelatorio(std::move(r));
    });
}

} // namespace praxo::troca::ui
