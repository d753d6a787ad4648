#include "retorno/ui/frmEspRetorno.h"

#include "comum/ui/Ativacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "retorno/ui/ImpressaoEspelhoRetorno.h"
#include "sistema/Sessao.h"
#include "ui_frmEspRetorno.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimer>

namespace praxo::retorno::ui {

frmEspRetorno::frmEspRetorno(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmEspRetorno>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QTableWidget *g = m_ui->grdRetornos;
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Número")});
    LargurasEmTwips(g, {370, 1100, 1100, 1000}, 8);
    g->verticalHeader()->hide();
    g->setStyleSheet(QStringLiteral("QTableWidget { color: #0000C0; }"));
    connect(m_ui->cmdAbrir, &QPushButton::clicked, this, &frmEspRetorno::cmdAbrir_Click);
    connect(g, &QTableWidget::cellDoubleClicked, this, &frmEspRetorno::cmdAbrir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // The list is read again each time the window is activated: returns processed or
    // deleted meanwhile appear or go.
    AoAtivar(this, [this] { Protegido([this] { CarregaRetornos(); }); });
}

frmEspRetorno::~frmEspRetorno() = default;

void frmEspRetorno::CarregaRetornos()
{
    const auto lista = retorno::RetornosParaEspelho(sistema::sessao().seqCedente());
    if (const auto *recusa = lista.recusa()) {
        Mostra(*recusa);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (const Erro *erro = lista.falha()) {
        TrataErro(*erro);
        return;
    }
    m_retornos = *lista.resultado();
    QTableWidget *g = m_ui->grdRetornos;
    g->setRowCount(int(m_retornos.size()));
    for (int n = 0; n < m_retornos.size(); ++n) {
        const retorno::RetornoTratado &r = m_retornos[n];
        const QStringList celulas{QString::number(n + 1), r.data.toString(QStringLiteral("dd/MM/yyyy")), r.hora,
                                  r.numero};
        for (int c = 0; c < 4; ++c)
            g->setItem(n, c, new QTableWidgetItem(celulas[c]));
    }
    AjustaColunas(g);
    // "Abrir" without a click opens the last return of the list; the list shows
    // from its first column.
    g->setCurrentCell(int(m_retornos.size()) - 1, 3);
    MostraTodasAsColunas(g);
}

void frmEspRetorno::cmdAbrir_Click()
{
    const int linha = m_ui->grdRetornos->currentRow();
    if (linha < 0 || linha >= m_retornos.size())
        return;
    const QString painel = PainelCedente();
    auto espelho = Conduz([&](const Respostas &) {
        return retorno::EspelhoDoRetorno(sistema::sessao().seqCedente(), m_retornos[linha], painel);
    });
    if (!espelho)
        return;
    Protegido([&] {
        const long long paginas = retorno::PaginasEspelhoRetorno(espelho->linhas.size());
        frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*espelho));
        // The page count of the mirror print: fifteen entries a page.
        janela->DefinePaginaFinal(paginas);
        janela->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"),
                                       [janela] { ImprimeEspelhoRetorno(janela->RelatorioAtual()); });
    });
}

} // namespace praxo::retorno::ui
