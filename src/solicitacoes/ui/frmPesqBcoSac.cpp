/*
 * Shows the working cedente's payer banks as a pick list and hands the chosen code to whoever
 * asked through Escolhe. Escolhe reads the banks first and opens the window only when there are
 * some, storing the caller's callback in m_devolucao. Acessar is the single way out: the button,
 * Enter in the grid and a double click all end there. It reads the code column of the current row
 * and then closes the list.
 */
#include "solicitacoes/ui/frmPesqBcoSac.h"

#include "ui_frmPesqBcoSac.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"
#include "solicitacoes/BancoSacados.h"
#include "solicitacoes/ui/Grades.h"

#include <QKeyEvent>
#include <QTableView>

namespace praxo::solicitacoes::ui {

frmPesqBcoSac::frmPesqBcoSac(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPesqBcoSac>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    // A fixed-size tool dialog whose only title-bar control is close.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::Tool);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ListaDaJanela(m_ui->grdBanco, {{QString(), 600, {}, Qt::AlignCenter},
                                   {QStringLiteral("Código"), 1000, {}, Qt::AlignCenter},
                                   {QStringLiteral("Descrição"), 1500}});
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    // A double click hands back the row clicked, whatever its cell.
    connect(m_ui->grdBanco, &QTableView::doubleClicked, this, [this](const QModelIndex &celula) {
        // Column 1 is the code column that Acessar reads.
        TornaAtual(m_ui->grdBanco, celula.row(), 1);
        Acessar();
    });
    // Acessar is the window's default: Enter in the grid presses it.
    m_ui->grdBanco->installEventFilter(this);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmPesqBcoSac::~frmPesqBcoSac() = default;

bool frmPesqBcoSac::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == m_ui->grdBanco && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Acessar();
            // The key is consumed, so the grid never acts on Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

frmPesqBcoSac *frmPesqBcoSac::Escolhe(QWidget *dono, std::function<void(int codigo)> devolve)
{
    const auto bancos = Conduz(
        [](const Respostas &) { return BancosParaEscolha(RepositorioBancoSacados(sistema::sessao().seqCedente())); });
    // No result: Conduz has already dealt with the failure or the empty list, and no window opens.
    if (!bancos)
        return nullptr;
    return FilhaCarregada<frmPesqBcoSac>([&](frmPesqBcoSac *janela) {
        janela->m_devolucao = Devolucao<int>(dono, std::move(devolve));
        // The callback is stored before the rows are loaded.
        janela->CarregaBancos(*bancos);
    });
}

void frmPesqBcoSac::CarregaBancos(const QList<BancoSacado> &bancos)
{
    LinhasRelatorio linhas;
    for (const BancoSacado &b : bancos)
        linhas.inclui({QString::number(b.codigo), b.descricao});
    // The current row is the last one added.
    MostraLinhas(m_ui->grdBanco, std::move(linhas), 1);
}

void frmPesqBcoSac::Acessar()
{
    Protegido([this] {
        // With no current row nothing is delivered, and the list still closes.
        if (LinhaAtual(m_ui->grdBanco) >= 0)
            m_devolucao.entrega(TextoAtual(m_ui->grdBanco, 1).toInt());
        // Runs after any delivery, whether or not a row was current.
        m_devolucao.cancela();
    });
    // Outside Protegido, so the list closes even when reading the row fails.
    close();
}

} // namespace praxo::solicitacoes::ui
