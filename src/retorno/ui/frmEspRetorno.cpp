/*
 * Lists the working cedente's processed returns in a numbered four-column grid and opens the
 * chosen one's mirror in the report window. CarregaRetornos runs on every activation and replaces
 * m_retornos, whose order is the grid's row order. cmdAbrir_Click relies on that order to map the
 * current row back to a return. The report window then receives the mirror's page count and a
 * print action that prints, in the mirror layout, whatever report it holds when clicked.
 */
#include "retorno/ui/frmEspRetorno.h"

#include "comum/Texto.h"
#include "comum/ui/Ativacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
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
    QTableView *g = m_ui->grdRetornos;
    // The first column has a blank header and carries the row numbers.
    ListaNaGrade(g, {{QString(), 370},
                     {QStringLiteral("Data"), 1100},
                     {QStringLiteral("Hora"), 1100},
                     {QStringLiteral("Número"), 1000}})
        ->numeraLinhas();
    LargurasEmTwips(g, {370, 1100, 1100, 1000}, 8);
    g->setStyleSheet(QStringLiteral("QTableView { color: #0000C0; }"));
    connect(m_ui->cmdAbrir, &QPushButton::clicked, this, &frmEspRetorno::cmdAbrir_Click);
    connect(g, &QTableView::doubleClicked, this, &frmEspRetorno::cmdAbrir_Click);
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
        // The close is deferred to the event loop, so it happens after the activation handling
        // that called this has returned.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // On a failure the grid and m_retornos keep the previous list.
    if (const Erro *erro = lista.falha()) {
        TrataErro(*erro);
        return;
    }
    m_retornos = *lista.resultado();
    LinhasRelatorio linhas;
    for (const retorno::RetornoTratado &r : std::as_const(m_retornos))
        linhas.inclui({FormataData(r.data), r.hora, r.numero});
    // "Abrir" without a click opens the last return of the list; the list shows
    // from its first column.
    MostraLinhas(m_ui->grdRetornos, std::move(linhas), 3);
    MostraTodasAsColunas(m_ui->grdRetornos);
}

void frmEspRetorno::cmdAbrir_Click()
{
    const int linha = LinhaAtual(m_ui->grdRetornos);
    // No current row (-1), or a row beyond m_retornos, does nothing.
    if (linha < 0 || linha >= m_retornos.size())
        return;
    const QString painel = PainelCedente();
    // The panel text is read before the run; an empty result from Conduz ends the click without
    // opening a window.
    auto espelho = Conduz([&](const Respostas &) {
        return retorno::EspelhoDoRetorno(sistema::sessao().seqCedente(), m_retornos[linha], painel);
    });
    if (!espelho)
        return;
    Protegido([&] {
        // The page count is taken before the mirror is moved into the window, because the move
        // leaves `espelho` with nothing to count.
        const long long paginas = retorno::PaginasEspelhoRetorno(espelho->linhas.size());
        frmVisualizaRelatorio *janela = MostraRelatorio(std::move(*espelho));
        // The page count of the mirror print: fifteen entries a page.
        janela->DefinePaginaFinal(paginas);
        janela->DefineImpressaoPropria(QStringLiteral("&Imp. Espelho"),
                                       [janela] { ImprimeEspelhoRetorno(janela->RelatorioAtual()); });
    });
}

} // namespace praxo::retorno::ui
