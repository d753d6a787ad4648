/*
 * Builds the payer-position window. The constructor styles four display boxes and a seven-column
 * grid. CarregaPosCarteira fetches the position before it touches any member, so a refused load
 * leaves the window as it was. The loaded code, identification and position are kept in members.
 * carregaGrade fills the grid from the position, and cmdVisualizar_Click uses the kept code and
 * identification to read the titles again for the printout.
 */
#include "manutencao/ui/frmPosCarteira.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/Twips.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"
#include "titulos/RepositorioTitulos.h"
#include "ui_frmPosCarteira.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace praxo::manutencao::ui {

frmPosCarteira::frmPosCarteira(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPosCarteira>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    // A fixed-size top-level window with only a title bar and a close button, so it has no
    // minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The four identification boxes take the button colour as their background, so they look like
    // labels rather than places to type.
    for (QLineEdit *caixa : {m_ui->txtNome, m_ui->txtFone, m_ui->txtCpfCNPJ, m_ui->txtEndereco}) {
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        caixa->setPalette(p);
    }
    QTableView *g = m_ui->grdTitulosCobr;
    // Every text in the grids' dark blue; the amounts and the days on the right.
    const QColor azul(0, 0, 192);
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    ListaNaGrade(g, {{QString(), 300, {}, {}, azul},
                     {QStringLiteral("Seu Número"), 1500, esquerda, {}, azul},
                     {QStringLiteral("Nosso Número"), 2500, esquerda, {}, azul},
                     {QStringLiteral("Valor"), 1500, direita, {}, azul},
                     {QStringLiteral("Vencimento"), 1300, esquerda, {}, azul},
                     {QStringLiteral("Posição"), 2000, esquerda, {}, azul},
                     {QStringLiteral("Dias"), 1700, direita, {}, azul}})
        ->numeraLinhas();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's height plus 6 pixels, so every row is the same height and the
    // user cannot drag them.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    // The minimum width is the sum of the seven column widths plus a vertical scroll bar and the
    // frame on both sides, so no column is cut off when the bar appears; the 7 must match the
    // column list above.
    int total = 0;
    for (int c = 0; c < 7; ++c)
        total += g->columnWidth(c);
    g->setMinimumWidth(total + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
    // At 1440 twips to the inch, 3600 twips is about two and a half inches of grid height.
    g->setMinimumHeight(TwipsY(this, 3600));
    connect(m_ui->cmdVisualizar, &QPushButton::clicked, this, &frmPosCarteira::cmdVisualizar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmPosCarteira::~frmPosCarteira() = default;

bool frmPosCarteira::CarregaPosCarteira(const sacados::DadosSacado &d)
{
    // The identification is built from the payer record first: the CPF when the payer is fisica,
    // the CNPJ otherwise, each masked.
    const manutencao::IdentificacaoSacado sacado{
        d.nomeFantasia, d.fone, manutencao::CpfCnpjComMascara(d.fisica, d.fisica ? d.cpf : d.cnpj), d.endereco};
    // The payer key as the repository takes it; it is kept in m_codigo so that the printout can
    // read the same payer's titles.
    const QString chave = sacados::Codigo(d.codigo);
    // The position is taken against today's date for the session's cedente before any member or
    // box changes; when Conduz yields nothing, the early return keeps the window as it was.
    auto posicao = Conduz(
        [&](const Respostas &) { return manutencao::PosicaoDoSacado(sistema::sessao().seqCedente(), chave, Hoje()); });
    if (!posicao)
        return false;
    // Only now, with a position in hand, are the members and boxes replaced, so the code,
    // identification and grid always describe the same payer; the guarded call's result becomes
    // the method's result.
    return Protegido([&] {
        m_codigo = chave;
        m_sacado = sacado;
        m_ui->txtNome->setText(sacado.nome);
        m_ui->txtFone->setText(sacado.fone);
        m_ui->txtCpfCNPJ->setText(sacado.cpfCnpj);
        m_ui->txtEndereco->setText(sacado.endereco);
        // Moved in before carregaGrade, which reads m_posicao.
        m_posicao = std::move(*posicao);
        carregaGrade();
    });
}

void frmPosCarteira::carregaGrade()
{
    // The titles, then the summary's lines, numbered on.
    MostraLinhas(m_ui->grdTitulosCobr, m_posicao.linhasComResumo());
}

void frmPosCarteira::cmdVisualizar_Click()
{
    Protegido([this] {
        // With nothing loaded there is no code, so there is no report.
        if (m_codigo.isEmpty())
            return;
        // The titles are read from the repository, not from m_posicao; if the payer has none in
        // portfolio now, nothing is shown.
        const QList<titulos::Titulo> lista =
            titulos::RepositorioTitulos().titulosEmCarteira(sistema::sessao().seqCedente(), m_codigo);
        if (lista.isEmpty())
            return;
        // The printout reads the titles again: its lines and totals are those of now.
        MostraRelatorio(manutencao::RelatorioPosicao(manutencao::MontaPosicao(lista, Hoje(), true), m_sacado));
    });
}

} // namespace praxo::manutencao::ui
