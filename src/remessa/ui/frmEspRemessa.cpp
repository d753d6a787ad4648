/*
 * Shows the working cedente's generated remittances in a grid and opens the mirror report of the
 * chosen one. ListaRemessas refills m_remessas and the grid each time the window is activated.
 * MostraEspelhoRemessa maps the grid's current row straight back into m_remessas, so both must
 * keep the same order. When the listing is refused, m_fechando blocks any further listing and the
 * window closes on a later turn of the event loop.
 */
#include "remessa/ui/frmEspRemessa.h"

#include "comum/Texto.h"
#include "comum/ui/Ativacao.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sistema/Sessao.h"
#include "ui_frmEspRemessa.h"

#include <QHeaderView>
#include <QTimer>

namespace praxo::remessa::ui {

frmEspRemessa::frmEspRemessa(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmEspRemessa>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QTableView *g = m_ui->grdRemessa;
    ListaNaGrade(g, {{QString(), 370},
                     {QStringLiteral("Data"), 1100},
                     {QStringLiteral("Hora"), 1100},
                     {QStringLiteral("Número"), 1000}})
        ->numeraLinhas();
    // The grids' dark blue (red 0, green 0, blue 192).
    g->setStyleSheet(QStringLiteral("color: #0000C0;"));
    connect(m_ui->cmdAbrir, &QPushButton::clicked, this, &frmEspRemessa::MostraEspelhoRemessa);
    connect(g, &QTableView::doubleClicked, this, &frmEspRemessa::MostraEspelhoRemessa);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // The list is read again each time the window is activated: remittances generated
    // or deleted meanwhile appear or go.
    AoAtivar(this, [this] { Protegido([this] { ListaRemessas(); }); });
}

frmEspRemessa::~frmEspRemessa() = default;

void frmEspRemessa::ListaRemessas()
{
    // Once a refusal has been shown, the activation that the message box causes on closing must
    // not list again and show the refusal a second time.
    if (m_fechando)
        return;
    const auto lista = remessa::RemessasParaEspelho(sistema::sessao().seqCedente());
    if (const auto *recusa = lista.recusa()) {
        // Closing: the activation that follows the message box lists nothing again.
        m_fechando = true;
        Mostra(*recusa);
        // The close is queued with a zero timer instead of done here, so it runs after this call
        // and the activation handler that made it have returned.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (const Erro *erro = lista.falha()) {
        TrataErro(*erro);
        return;
    }
    m_remessas = *lista.resultado();
    LinhasRelatorio linhas;
    for (const remessa::RemessaCriada &r : std::as_const(m_remessas))
        linhas.inclui({FormataData(r.data), r.hora, QString::number(r.numero).rightJustified(6, u'0')});
    // "Abrir" without a click opens the last remittance of the list.
    MostraLinhas(m_ui->grdRemessa, std::move(linhas), 3);
    MostraTodasAsColunas(m_ui->grdRemessa);
}

void frmEspRemessa::MostraEspelhoRemessa()
{
    Protegido([this] {
        const int linha = LinhaAtual(m_ui->grdRemessa);
        // The row is used directly as an index into m_remessas, so a negative row or one beyond
        // the list does nothing.
        if (linha < 0 || linha >= m_remessas.size())
            return;
        // Panel 1 of the main window goes to the report; with no main window an empty text is
        // passed.
        const QString painel = JanelaPrincipal::atual() ? JanelaPrincipal::atual()->painel(1) : QString();
        auto relatorio = Conduz([&](const Respostas &) {
            return remessa::EspelhoRemessa(sistema::sessao().seqCedente(), m_remessas[linha], painel);
        });
        // Only a report that was actually produced is shown; a refusal handled by Conduz opens
        // nothing.
        if (relatorio)
            MostraRelatorio(std::move(*relatorio));
    });
}

} // namespace praxo::remessa::ui
