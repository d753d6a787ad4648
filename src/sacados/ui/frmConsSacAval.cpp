/*
 * Lists the cedente's guarantors by name, CPF or CNPJ, either to browse and print them or, when
 * opened through Escolhe, to hand one back to the calling window. A radio picks the criterion and
 * shows its box. Consultar fills the grid and records the report subtitle, and Acessar returns the
 * guarantor of the current row. Visualizar prints a report that reruns the query with the current
 * criterion. m_devolucao holds the pending choice, and Acessar and Fechar both cancel it before
 * closing.
 */
#include "sacados/ui/frmConsSacAval.h"

#include "ui_frmConsSacAval.h"

#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sacados/CadAvalista.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/ListasSacados.h"
#include "sistema/Sessao.h"

namespace praxo::sacados::ui {

namespace {

SeqCedente Seq() { return sistema::sessao().seqCedente(); }

} // namespace

frmConsSacAval::frmConsSacAval(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmConsSacAval>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    connect(m_ui->optNome, &QRadioButton::clicked, this, [this] { criterio(0); });
    connect(m_ui->optCPF, &QRadioButton::clicked, this, [this] { criterio(1); });
    connect(m_ui->optCNPJ, &QRadioButton::clicked, this, [this] { criterio(2); });
    connect(m_ui->cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, [this] { Visualizar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    connect(m_ui->grdConsulta, &QTableView::doubleClicked, this, [this] { Acessar(); });

    // Enter in the box of the criterion searches.
    const auto consulta = [this](QWidget *) { Consultar(); };
    UsaCaracterValido(m_ui->txtNome, consulta);
    for (QLineEdit *e : {m_ui->mskCPF, m_ui->mskCNPJ})
        UsaNumeroJanela(e, consulta);
    // No criterion box shows until a radio is clicked, and with no radio checked criterioAtual
    // searches everyone.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->txtNome, m_ui->mskCPF, m_ui->mskCNPJ})
        w->setVisible(false);
    ListaDeAvalistas(m_ui->grdConsulta, 1700);
    // When opened directly, the window browses and prints; Escolhe switches it to choosing.
    modoEscolha(false);
}

frmConsSacAval::~frmConsSacAval() = default;

frmConsSacAval *frmConsSacAval::Escolhe(QWidget *dono, std::function<void(const sacados::Avalista &)> devolve)
{
    frmConsSacAval *janela = Filha<frmConsSacAval>();
    // The callback and its owner are kept until Acessar delivers the choice or Acessar or Fechar
    // cancels it.
    janela->m_devolucao = Devolucao<sacados::Avalista>(dono, std::move(devolve));
    janela->modoEscolha(true);
    return janela;
}

void frmConsSacAval::modoEscolha(bool escolha)
{
    m_ui->cmdAcessar->setVisible(escolha);
    m_ui->cmdImprimir->setVisible(!escolha);
}

void frmConsSacAval::criterio(int opcao)
{
    // The order matches the indices the radios pass: 0 for name, 1 for CPF, 2 for CNPJ.
    QLineEdit *caixas[] = {m_ui->txtNome, m_ui->mskCPF, m_ui->mskCNPJ};
    for (int i = 0; i < 3; ++i) {
        // The box of the chosen option keeps its text; the others empty.
        if (i != opcao)
            caixas[i]->clear();
        caixas[i]->setVisible(i == opcao);
    }
    caixas[opcao]->setFocus();
}

sacados::CriterioAvalista frmConsSacAval::criterioAtual(QString &texto) const
{
    if (m_ui->optNome->isChecked()) {
        // Names are trimmed, while CPF and CNPJ are reduced to their digits, which drops the mask.
        texto = m_ui->txtNome->text().trimmed();
        return sacados::CriterioAvalista::Nome;
    }
    if (m_ui->optCPF->isChecked()) {
        texto = Algarismos(m_ui->mskCPF->displayText());
        return sacados::CriterioAvalista::CPF;
    }
    if (m_ui->optCNPJ->isChecked()) {
        texto = Algarismos(m_ui->mskCNPJ->displayText());
        return sacados::CriterioAvalista::CNPJ;
    }
    texto.clear();
    return sacados::CriterioAvalista::Todos;
}

void frmConsSacAval::Consultar()
{
    Protegido([this] {
        QString texto;
        const sacados::CriterioAvalista c = criterioAtual(texto);
        switch (c) {
        case sacados::CriterioAvalista::Nome: m_subTitulo2 = QStringLiteral("Por nome do responsável"); break;
        case sacados::CriterioAvalista::CPF: m_subTitulo2 = QStringLiteral("Por CPF do responsável"); break;
        case sacados::CriterioAvalista::CNPJ: m_subTitulo2 = QStringLiteral("Por CNPJ do responsável"); break;
        case sacados::CriterioAvalista::Todos: m_subTitulo2.clear(); break;
        }
        // Set before the search runs, so even a failed search makes Visualizar refuse an empty
        // grid.
        m_pesquisou = true;
        // The guarantors' texts kept as they are read; a search that finds
        // nobody empties the grid.
        LinhasRelatorio linhas;
        const auto achados = Conduz([&](const Respostas &) {
            // Emptied at each run of the step, so no row is added twice if Conduz runs the step
            // more than once.
            linhas.clear();
            auto d = sacados::PesquisaAvalistas(
                Seq(), c, texto, [&linhas](const sacados::LinhaAvalista &a) { ui::IncluiAvalista(linhas, a); });
            // The grid is emptied once the search returns, before Conduz decides, so a refused
            // search also leaves the grid empty.
            ListaDe(m_ui->grdConsulta)->limpa();
            return d;
        });
        if (!achados)
            return;
        MostraLinhas(m_ui->grdConsulta, std::move(linhas), 1);
        m_gridCarregado = true;
    });
}

void frmConsSacAval::Acessar()
{
    // Nothing happens before a search has loaded the grid, or when no caller is waiting for a
    // choice.
    if (!m_gridCarregado || !m_devolucao.pedida())
        return;
    Protegido([this] {
        // After a search that found nobody the grid holds no row: the caller
        // receives nothing and the lookup closes all the same.
        if (LinhaAtual(m_ui->grdConsulta) >= 0)
            if (const auto a = sacados::LeAvalista(Seq(), TextoAtual(m_ui->grdConsulta, 1)))
                m_devolucao.entrega(*a);
        m_devolucao.cancela();
        close();
    });
}

void frmConsSacAval::Visualizar()
{
    // Before any search the report runs on the current criterion. After a search, an empty grid
    // prints nothing.
    if (m_pesquisou && ListaDe(m_ui->grdConsulta)->linhas() == 0)
        return;
    Protegido([this] {
        QString texto;
        const sacados::CriterioAvalista c = criterioAtual(texto);
        // The report queries again with the criterion as it stands now, which may differ from the
        // one behind the grid.
        MostraRelatorio(
            ui::RelacaoResponsaveis(sacados::ConsultaAvalistas(Seq(), c, texto), PainelCedente(), m_subTitulo2));
    });
}

void frmConsSacAval::Fechar()
{
    m_devolucao.cancela();
    close();
}

} // namespace praxo::sacados::ui
