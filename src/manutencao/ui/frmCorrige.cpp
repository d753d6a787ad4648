#include "manutencao/ui/frmCorrige.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Grades.h"
#include "comum/ui/ModeloLista.h"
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

// Runs a handler's body; an error shows the "Erro não previsto!" box, the
// routine's name before a fault's description. A message of its own (a lock
// past its wait: comum::MensagemPropria) is shown alone, with the exclamation
// icon, as that box shows it. False then.
template <typename F>
bool naoPrevisto(F &&corpo, const QString &rotina = QString())
{
    try {
        corpo();
        return true;
    } catch (const Erro &e) {
        ErroNaoPrevisto(e.numero(),
                        MensagemPropria(e.numero(), e.descricao()) ? e.descricao() : rotina + e.descricao());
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
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { naoPrevisto([this] { Command1_Click(); }); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, &frmCorrige::cmdGravar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &frmCorrige::cmdFechar_Click);
    m_ui->GridTitulos->setStyleSheet(QStringLiteral("QTableView { color: #000080; }"));
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    ModeloLista *lista =
        ListaNaGrade(m_ui->GridTitulos, {{QString(), 370, esquerda},
                                         {QStringLiteral("Seu Num."), 1500, esquerda},
                                         {QStringLiteral("Nosso Número"), 1900, esquerda},
                                         {QStringLiteral("Valor"), 1350, Qt::AlignRight | Qt::AlignVCenter},
                                         {QStringLiteral("Vencimento"), 1050, esquerda},
                                         {QStringLiteral("STATUS"), 1000, esquerda}});
    lista->numeraLinhas();
    // Each title's mark: printed or not, as the run left it until the clerk turns it
    // (a click on its row, or Space on the current one; Tab leaves the grid for the buttons).
    lista->marcaComTextos(kStatus, kImpresso, kNaoImpresso);
    AlternaMarcaPorLinha(m_ui->GridTitulos);
    naoPrevisto([this] { Carrega_grid_titulos(); }, QStringLiteral("Rotina: Carrega_grid_titulos frmTitulos\r"));
}

frmCorrige::~frmCorrige() = default;

void frmCorrige::Carrega_grid_titulos()
{
    // A failure of the base is thrown to the load's "Erro não previsto!" box
    // (a lock past its wait: its message alone).
    auto lidos = manutencao::TitulosDaExecucao(m_seqCedente, m_seuNumeros);
    if (const auto *recusa = lidos.recusa()) {
        Mostra(*recusa);
        return;
    }
    m_titulos = std::move(*lidos.resultado());
    QTableView *g = m_ui->GridTitulos;
    ModeloLista *lista = ListaDe(g);
    LinhasRelatorio linhas;
    for (const titulos::Titulo &t : std::as_const(m_titulos))
        linhas.inclui({t.seuNumero, manutencao::NossoNumeroCorrecao(t.nossoNumero), FormataValor(t.valorDoc),
                       manutencao::VencimentoCorrecao(t)});
    MostraLinhas(g, std::move(linhas));
    lista->marcaTodas(m_impressos);
    // The mark the clerk acts on shows whole whichever it becomes, and no column
    // lies beyond the window's edge.
    LarguraParaTextos(g, kStatus, {kImpresso, kNaoImpresso});
    MostraTodasAsColunas(g);
    g->viewport()->update();
}

void frmCorrige::Command1_Click()
{
    Ampulheta ampulheta;
    const bool paraImpresso = m_ui->Command1->text() == kTodosSim;
    ListaDe(m_ui->GridTitulos)->marcaTodas(paraImpresso);
    m_ui->Command1->setText(paraImpresso ? kTodosNao : kTodosSim);
}

bool frmCorrige::grava(bool aoFechar)
{
    QList<manutencao::MarcaCorrecao> marcas;
    const ModeloLista *lista = ListaDe(m_ui->GridTitulos);
    for (int i = 0; i < m_titulos.size(); ++i)
        marcas.append({m_titulos.at(i), lista->marcada(i)});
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
