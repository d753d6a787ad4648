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
    for (const titulos::Titulo &t : std::as_const(m_titulos))
        m_numerosDaImpressao.insert(t.seuNumero, t.nossoNumero);
    m_marcasGravadas = QList<bool>(m_titulos.size(), m_impressos);
    mostraTitulos(m_marcasGravadas);
}

void frmCorrige::mostraTitulos(const QList<bool> &marcas)
{
    QTableView *g = m_ui->GridTitulos;
    ModeloLista *lista = ListaDe(g);
    const int atual = LinhaAtual(g);
    const int colunaAtual = g->currentIndex().column();
    LinhasRelatorio linhas;
    for (const titulos::Titulo &t : std::as_const(m_titulos))
        linhas.inclui({t.seuNumero, manutencao::NossoNumeroCorrecao(t.nossoNumero), FormataValor(t.valorDoc),
                       manutencao::VencimentoCorrecao(t)});
    MostraLinhas(g, std::move(linhas));
    for (int i = 0; i < marcas.size(); ++i)
        lista->marca(i, marcas.at(i));
    // The mark the clerk acts on shows whole whichever it becomes, and no column
    // lies beyond the window's edge.
    LarguraParaTextos(g, kStatus, {kImpresso, kNaoImpresso});
    MostraTodasAsColunas(g);
    if (atual >= 0 && lista->linhas() > 0)
        TornaAtual(g, qMin(atual, lista->linhas() - 1), colunaAtual);
    g->viewport()->update();
}

bool frmCorrige::marcasPorGravar() const
{
    if (!m_gravado)
        return true;
    const ModeloLista *lista = ListaDe(m_ui->GridTitulos);
    for (int i = 0; i < m_marcasGravadas.size(); ++i)
        if (lista->marcada(i) != m_marcasGravadas.at(i))
            return true;
    return false;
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
    // The first save writes every title; a later one the marks turned since,
    // each over the title as the last save left it.
    const ModeloLista *lista = ListaDe(m_ui->GridTitulos);
    QList<bool> marcas;
    QList<int> linhas;
    QList<manutencao::MarcaCorrecao> gravar;
    for (int i = 0; i < m_titulos.size(); ++i) {
        marcas << lista->marcada(i);
        if (!m_gravado || marcas.at(i) != m_marcasGravadas.at(i)) {
            linhas << i;
            gravar.append({m_titulos.at(i), marcas.at(i), m_numerosDaImpressao.value(m_titulos.at(i).seuNumero)});
        }
    }
    const auto corrigidos = Conduz([&](const Respostas &r) {
        Ampulheta ampulheta;
        return aoFechar ? manutencao::CorrigeAoFechar(gravar, r) : manutencao::CorrigeImpressao(gravar);
    });
    if (!corrigidos)
        return false;
    // From now on each title is what the base holds: as this save wrote it, or
    // as another workstation left it (its mark then shows its printed state, a
    // title gone leaves the list), so that the next save compares with that.
    QList<int> fora;
    for (qsizetype k = 0; k < corrigidos->size(); ++k) {
        const int i = linhas.at(k);
        const manutencao::TituloCorrigido &c = corrigidos->at(k);
        if (!c.titulo) {
            fora.prepend(i);
            continue;
        }
        m_titulos[i] = *c.titulo;
        if (!c.gravado)
            marcas[i] = c.titulo->flagImp;
    }
    for (const int i : std::as_const(fora)) {
        m_titulos.removeAt(i);
        marcas.removeAt(i);
    }
    m_marcasGravadas = marcas;
    m_gravado = true;
    mostraTitulos(marcas);
    return naoPrevisto([] { FrmAnima::descarrega(); });
}

void frmCorrige::cmdGravar_Click() { grava(); }

bool frmCorrige::podeFechar()
{
    if (!marcasPorGravar())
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
