/*
 * Lists the working cedente's payer groups in a grid. The current group goes to the caller stored
 * by Escolhe, through the Acessar button, a double click or Enter.
 */
#include "sacados/ui/frmPesqGrupo.h"

#include "ui_frmPesqGrupo.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "sistema/Sessao.h"

#include <QKeyEvent>

namespace praxo::sacados::ui {

frmPesqGrupo::frmPesqGrupo(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmPesqGrupo>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(m_ui->Command6, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->GridGrupos, &QTableView::doubleClicked, this, [this] { Acessar(); });
    Protegido([this] { carrega(); });
}

frmPesqGrupo::~frmPesqGrupo() = default;

frmPesqGrupo *frmPesqGrupo::Escolhe(QWidget *dono, std::function<void(const sacados::GrupoSacado &)> devolve)
{
    frmPesqGrupo *janela = Filha<frmPesqGrupo>();
    // Replaces any earlier request, so the latest caller is served.
    janela->m_devolucao = Devolucao<sacados::GrupoSacado>(dono, std::move(devolve));
    return janela;
}

void frmPesqGrupo::carrega()
{
    ListaDeEscolha(m_ui->GridGrupos,
                   {{QString(), 600}, {QStringLiteral("Código do Grupo"), 1700}, {QStringLiteral("Descrição"), 2000}});
    LinhasRelatorio linhas;
    sacados::PercorreGrupos(sistema::sessao().seqCedente(), false, [&linhas](const sacados::GrupoSacado &grupo) {
        linhas.inclui({grupo.codigo, grupo.nome});
    });
    MostraLinhas(m_ui->GridGrupos, std::move(linhas), 1);
}

void frmPesqGrupo::Acessar()
{
    Protegido([this] {
        // Code and name come from grid columns 1 and 2. With no current row nothing is delivered,
        // yet the request is still cancelled and the window closes.
        if (LinhaAtual(m_ui->GridGrupos) >= 0)
            m_devolucao.entrega(sacados::GrupoSacado{TextoAtual(m_ui->GridGrupos, 1), TextoAtual(m_ui->GridGrupos, 2)});
        m_devolucao.cancela();
        close();
    });
}

void frmPesqGrupo::keyPressEvent(QKeyEvent *evento)
{
    // Return and Enter that reach the window act as Acessar; other keys get the default handling.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Acessar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace praxo::sacados::ui
