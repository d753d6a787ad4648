#include "manutencao/ui/frmPosCarteira.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Twips.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"
#include "titulos/RepositorioTitulos.h"
#include "ui_frmPosCarteira.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace praxo::manutencao::ui {

frmPosCarteira::frmPosCarteira(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPosCarteira>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    for (QLineEdit *caixa : {m_ui->txtNome, m_ui->txtFone, m_ui->txtCpfCNPJ, m_ui->txtEndereco}) {
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        caixa->setPalette(p);
    }
    QTableWidget *g = m_ui->grdTitulosCobr;
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setColumnCount(7);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Seu Número"), QStringLiteral("Nosso Número"),
                                  QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Posição"),
                                  QStringLiteral("Dias")});
    const int larguras[7] = {300, 1500, 2500, 1500, 1300, 2000, 1700};
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        g->setColumnWidth(c, TwipsX(this, larguras[c]));
        total += g->columnWidth(c);
    }
    g->setMinimumWidth(total + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
    g->setMinimumHeight(TwipsY(this, 3600));
    connect(m_ui->cmdVisualizar, &QPushButton::clicked, this, &frmPosCarteira::cmdVisualizar_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
}

frmPosCarteira::~frmPosCarteira() = default;

bool frmPosCarteira::CarregaPosCarteira(const sacados::DadosSacado &d)
{
    const manutencao::IdentificacaoSacado sacado{
        d.nomeFantasia, d.fone, manutencao::CpfCnpjComMascara(d.fisica, d.fisica ? d.cpf : d.cnpj), d.endereco};
    const QString chave = sacados::Codigo(d.codigo);
    auto posicao = Conduz(
        [&](const Respostas &) { return manutencao::PosicaoDoSacado(sistema::sessao().seqCedente(), chave, Hoje()); });
    if (!posicao)
        return false;
    return Protegido([&] {
        m_codigo = chave;
        m_sacado = sacado;
        m_ui->txtNome->setText(sacado.nome);
        m_ui->txtFone->setText(sacado.fone);
        m_ui->txtCpfCNPJ->setText(sacado.cpfCnpj);
        m_ui->txtEndereco->setText(sacado.endereco);
        m_posicao = std::move(*posicao);
        carregaGrade();
    });
}

void frmPosCarteira::carregaGrade()
{
    QTableWidget *g = m_ui->grdTitulosCobr;
    const QColor azul(0, 0, 192);
    const QList<QStringList> resumo = m_posicao.resumo();
    g->setUpdatesEnabled(false);
    g->clearContents();
    g->setRowCount(int(m_posicao.linhas.size() + resumo.size()));
    int linha = 0;
    const auto poe = [&](const QStringList &celulas) {
        auto *numero = new QTableWidgetItem(QString::number(linha + 1));
        numero->setForeground(azul);
        g->setItem(linha, 0, numero);
        for (int c = 0; c < celulas.size() && c < 6; ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setForeground(azul);
            item->setTextAlignment(c == 2 || c == 5 ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter);
            g->setItem(linha, c + 1, item);
        }
        ++linha;
    };
    for (const QStringList &l : m_posicao.linhas)
        poe(l);
    for (const QStringList &l : resumo)
        poe(l);
    g->setUpdatesEnabled(true);
}

void frmPosCarteira::cmdVisualizar_Click()
{
    Protegido([this] {
        if (m_codigo.isEmpty())
            return;
        const QList<titulos::Titulo> lista =
            titulos::RepositorioTitulos().titulosEmCarteira(sistema::sessao().seqCedente(), m_codigo);
        if (lista.isEmpty())
            return;
        // The printout reads the titles again: its lines and totals are those of now.
        MostraRelatorio(manutencao::RelatorioPosicao(manutencao::MontaPosicao(lista, Hoje(), true), m_sacado));
    });
}

} // namespace praxo::manutencao::ui
