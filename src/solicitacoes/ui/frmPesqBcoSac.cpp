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

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace praxo::solicitacoes::ui {

frmPesqBcoSac::frmPesqBcoSac(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPesqBcoSac>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::Tool);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PreparaGrade(m_ui->grdBanco,
                 {{QString(), 600}, {QStringLiteral("Código"), 1000}, {QStringLiteral("Descrição"), 1500}});
    m_ui->grdBanco->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    m_ui->grdBanco->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    // A double click hands back the row clicked, whatever its cell.
    connect(m_ui->grdBanco, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        m_ui->grdBanco->setCurrentCell(linha, 1);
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
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

frmPesqBcoSac *frmPesqBcoSac::Escolhe(QWidget *dono, std::function<void(int codigo)> devolve)
{
    const auto bancos = Conduz(
        [](const Respostas &) { return BancosParaEscolha(RepositorioBancoSacados(sistema::sessao().seqCedente())); });
    if (!bancos)
        return nullptr;
    return FilhaCarregada<frmPesqBcoSac>([&](frmPesqBcoSac *janela) {
        janela->m_devolucao = Devolucao<int>(dono, std::move(devolve));
        janela->CarregaBancos(*bancos);
    });
}

void frmPesqBcoSac::CarregaBancos(const QList<BancoSacado> &bancos)
{
    QTableWidget *g = m_ui->grdBanco;
    g->setRowCount(0);
    for (const BancoSacado &b : bancos) {
        const int linha = g->rowCount();
        g->insertRow(linha);
        PoeCelula(g, linha, 0, QString::number(linha + 1).rightJustified(4, u'0'), Qt::AlignCenter);
        PoeCelula(g, linha, 1, QString::number(b.codigo));
        PoeCelula(g, linha, 2, b.descricao);
    }
    AjustaColunas(g);
    // The current row is the last one added.
    if (g->rowCount() > 0)
        g->setCurrentCell(g->rowCount() - 1, 1);
}

void frmPesqBcoSac::Acessar()
{
    Protegido([this] {
        QTableWidget *g = m_ui->grdBanco;
        const int linha = g->currentRow();
        if (linha >= 0 && g->item(linha, 1))
            m_devolucao.entrega(g->item(linha, 1)->text().toInt());
        m_devolucao.cancela();
    });
    close();
}

} // namespace praxo::solicitacoes::ui
