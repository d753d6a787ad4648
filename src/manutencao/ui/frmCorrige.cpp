#include "manutencao/ui/frmCorrige.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Grades.h"
#include "comum/ui/MsgBox.h"
#include "manutencao/CorrecaoImpressao.h"
#include "ui_frmCorrige.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <exception>

namespace praxo::manutencao::ui {

namespace {

const QString kImpresso = QStringLiteral("IMPRESSO");
const QString kNaoImpresso = QStringLiteral("NÃO IMPRESSO");
const QString kTodosNao = QStringLiteral("&Todos como NÃO IMPRESSO");
const QString kTodosSim = QStringLiteral("&Todos como IMPRESSO");
constexpr int kStatus = 5;

// Runs a handler's body; an error shows the "Erro não previsto!" box. False then.
template <typename F>
bool naoPrevisto(F &&corpo, const QString &rotina = QString())
{
    try {
        corpo();
        return true;
    } catch (const Erro &e) {
        ErroNaoPrevisto(e.numero(), rotina + e.descricao());
    } catch (const std::exception &e) {
        ErroNaoPrevisto(0, rotina + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// The hourglass while a handler runs.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmCorrige::frmCorrige(SeqCedente seqCedente, const QStringList &seuNumeros, bool impressos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCorrige>()), m_seqCedente(seqCedente), m_seuNumeros(seuNumeros),
      m_impressos(impressos)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_ui->GridTitulos->verticalHeader()->hide();
    m_ui->Command1->setText(m_impressos ? kTodosNao : kTodosSim);
    connect(m_ui->GridTitulos, &QTableWidget::cellClicked, this,
            [this](int linha, int) { naoPrevisto([&] { GridTitulos_Click(linha); }); });
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { naoPrevisto([this] { Command1_Click(); }); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, &frmCorrige::cmdGravar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &frmCorrige::cmdFechar_Click);
    naoPrevisto([this] { Carrega_grid_titulos(); }, QStringLiteral("Rotina: Carrega_grid_titulos frmTitulos\r"));
}

frmCorrige::~frmCorrige() = default;

void frmCorrige::Carrega_grid_titulos()
{
    // A failure of the base is thrown to the load's "Erro não previsto!" box.
    auto lidos = manutencao::TitulosDaExecucao(m_seqCedente, m_seuNumeros);
    if (const auto *recusa = lidos.recusa()) {
        Mostra(*recusa);
        return;
    }
    m_titulos = std::move(*lidos.resultado());
    QTableWidget *g = m_ui->GridTitulos;
    g->setStyleSheet(QStringLiteral("QTableWidget { color: #000080; }"));
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Seu Num."), QStringLiteral("Nosso Número"),
                                  QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("STATUS")});
    LargurasEmTwips(g, {370, 1500, 1900, 1350, 1050, 1000});
    g->setRowCount(int(m_titulos.size()));
    for (int i = 0; i < m_titulos.size(); ++i) {
        const titulos::Titulo &t = m_titulos.at(i);
        const QString celulas[] = {QString::number(i + 1),
                                   t.seuNumero,
                                   manutencao::NossoNumeroCorrecao(t.nossoNumero),
                                   FormataValor(t.valorDoc),
                                   manutencao::VencimentoCorrecao(t),
                                   m_impressos ? kImpresso : kNaoImpresso};
        for (int c = 0; c < 6; ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setTextAlignment((c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            g->setItem(i, c, item);
        }
    }
    AjustaColunas(g);
    // The mark the clerk acts on shows whole whichever it becomes, and no column
    // lies beyond the window's edge.
    LarguraParaTextos(g, kStatus, {kImpresso, kNaoImpresso});
    MostraTodasAsColunas(g);
    g->viewport()->update();
}

void frmCorrige::GridTitulos_Click(int linha)
{
    QTableWidgetItem *status = m_ui->GridTitulos->item(linha, kStatus);
    if (status)
        status->setText(status->text() == kImpresso ? kNaoImpresso : kImpresso);
}

void frmCorrige::Command1_Click()
{
    Ampulheta ampulheta;
    const bool paraImpresso = m_ui->Command1->text() == kTodosSim;
    for (int i = 0; i < m_ui->GridTitulos->rowCount(); ++i)
        if (QTableWidgetItem *status = m_ui->GridTitulos->item(i, kStatus))
            status->setText(paraImpresso ? kImpresso : kNaoImpresso);
    m_ui->Command1->setText(paraImpresso ? kTodosNao : kTodosSim);
}

bool frmCorrige::grava(bool aoFechar)
{
    QList<manutencao::MarcaCorrecao> marcas;
    for (int i = 0; i < m_titulos.size(); ++i) {
        const titulos::Titulo &t = m_titulos.at(i);
        const QTableWidgetItem *status = m_ui->GridTitulos->item(i, kStatus);
        marcas.append({t, !status || status->text() != kNaoImpresso});
    }
    if (!Conduz([&](const Respostas &r) {
            Ampulheta ampulheta;
            return aoFechar ? manutencao::CorrigeAoFechar(marcas, r) : manutencao::CorrigeImpressao(marcas);
        }))
        return false;
    m_gravado = true;
    return naoPrevisto([] { FrmAnima::descarrega(); });
}

void frmCorrige::cmdGravar_Click() { grava(); }

bool frmCorrige::podeFechar()
{
    if (m_gravado)
        return true;
    return grava(true);
}

void frmCorrige::cmdFechar_Click()
{
    if (!podeFechar())
        return;
    m_fechar = true;
    done(QDialog::Accepted);
}

void frmCorrige::reject() { cmdFechar_Click(); }

void frmCorrige::closeEvent(QCloseEvent *evento)
{
    // The close box asks as "&Fechar" does: closing without the marks would
    // leave the titles holding the numbers of forms nobody said printed.
    if (!m_fechar && !podeFechar()) {
        evento->ignore();
        return;
    }
    if (!m_fechar) {
        m_fechar = true;
        done(QDialog::Accepted);
    }
    evento->accept();
}

} // namespace praxo::manutencao::ui
