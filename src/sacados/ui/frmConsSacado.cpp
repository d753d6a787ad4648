/*
 * Searches the working cedente's payers by code, group, name or series and shows them in a grid,
 * either to hand one back to a caller or to print the list. The constructor wires the buttons,
 * options and Enter keys, then loads the group and series combos. selecao turns the options into a
 * Selecao, and consulta runs it for both Consultar (the grid) and Visualizar (the report). Escolhe
 * switches the window to pick mode and stores the request. devolve, reached from Acessar and the
 * double click, serves that request only after a search has filled the grid.
 */
#include "sacados/ui/frmConsSacado.h"

#include "ui_frmConsSacado.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/Opcoes.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/ListasSacados.h"
#include "sistema/Sessao.h"

namespace praxo::sacados::ui {

namespace {

// Read on every call, so each query and combo load uses the cedente the session holds at that
// moment.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

} // namespace

frmConsSacado::frmConsSacado(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmConsSacado>())
{
    m_ui->setupUi(this);
    AgrupaOpcoes(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Auto-default lets Enter press whichever button has focus.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    for (QRadioButton *o : {m_ui->optCodigo, m_ui->optGrupo, m_ui->optNome, m_ui->optSerie})
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            // Only the newly checked option reacts; the option being unchecked also fires toggled,
            // with false.
            if (marcado)
                criterio();
        });
    connect(m_ui->cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, [this] { Acessar(); });
    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, [this] { Visualizar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->grdConsulta, &QTableView::doubleClicked, this, [this] { DuploClique(); });

    // Enter in the box of the criterion searches.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui->txtCodInicial, m_ui->cmbGrupo, m_ui->txtNome, m_ui->cmbSerie})
        UsaCaracterValido(w, [this](QWidget *) { Consultar(); });

    // Column 0 is a narrow blank column. Column 1 holds the code that devolve uses to reload the
    // payer, and column 3 the address it checks.
    ListaDeEscolha(m_ui->grdConsulta,
                   {{QString(), 550},
                    {QStringLiteral("Código"), 1500},
                    {QStringLiteral("Nome"), 3000},
                    {QStringLiteral("Endereço"), 4000},
                    {QStringLiteral("CPF/CNPJ"), 2000}},
                   0);
    // The window starts in consultation mode; only Escolhe turns on pick mode.
    modoEscolha(false);
    // Shows only the box of the option checked in the form and gives it focus.
    criterio();
    Protegido([this] { carregaCombos(); });
}

frmConsSacado::~frmConsSacado() = default;

frmConsSacado *frmConsSacado::Escolhe(QWidget *dono, std::function<void(const sacados::Sacado &)> devolve,
                                      bool exigeEndereco)
{
    frmConsSacado *janela = Filha<frmConsSacado>();
    // Replaces any earlier request, so the latest caller is the one served.
    janela->m_devolucao = Devolucao<sacados::Sacado>(dono, std::move(devolve));
    janela->m_exigeEndereco = exigeEndereco;
    // Pick mode: Acessar is shown and the print button hidden.
    janela->modoEscolha(true);
    return janela;
}

void frmConsSacado::modoEscolha(bool escolha)
{
    m_ui->cmdAcessar->setVisible(escolha);
    m_ui->cmdImprimir->setVisible(!escolha);
}

void frmConsSacado::criterio()
{
    const bool codigo = m_ui->optCodigo->isChecked();
    m_ui->txtCodInicial->setVisible(codigo);
    m_ui->fraTipoCodigo->setVisible(codigo);
    m_ui->cmbGrupo->setVisible(m_ui->optGrupo->isChecked());
    m_ui->txtNome->setVisible(m_ui->optNome->isChecked());
    m_ui->cmbSerie->setVisible(m_ui->optSerie->isChecked());
    // Uses isHidden rather than isVisible because the constructor runs this before the window is
    // shown, when every child still counts as not visible.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui->txtCodInicial, m_ui->cmbGrupo, m_ui->txtNome, m_ui->cmbSerie})
        if (!w->isHidden())
            w->setFocus();
}

void frmConsSacado::carregaCombos()
{
    m_ui->cmbGrupo->clear();
    for (const sacados::GrupoSacado &g : sacados::Grupos(Seq(), true))
        m_ui->cmbGrupo->addItem(g.codigo.leftJustified(15, u' ') + u'-' + g.nome, g.codigo);
    // No group is chosen at first; consulta derives grupoEscolhido from this index.
    m_ui->cmbGrupo->setCurrentIndex(-1);
    m_ui->cmbSerie->clear();
    // Index 0 is a blank entry meaning no series; selecao searches by series only when a later
    // index is current.
    m_ui->cmbSerie->addItem(QStringLiteral(" "));
    for (int codigo : sacados::SeriesEmUso(Seq()))
        m_ui->cmbSerie->addItem(QString::number(codigo));
    m_ui->cmbSerie->setCurrentIndex(0);
}

sacados::Selecao frmConsSacado::selecao() const
{
    sacados::Selecao s;
    if (m_ui->optCodigo->isChecked()) {
        s.criterio = sacados::Criterio::Codigo;
        s.texto = m_ui->txtCodInicial->text().trimmed();
        s.qualquerParte = m_ui->OptParte->isChecked();
    } else if (m_ui->optGrupo->isChecked()) {
        s.criterio = sacados::Criterio::Grupo;
        s.texto = m_ui->cmbGrupo->currentData().toString();
    } else if (m_ui->optNome->isChecked()) {
        s.criterio = sacados::Criterio::Nome;
        s.texto = m_ui->txtNome->text().trimmed();
    } else if (m_ui->cmbSerie->currentIndex() > 0) {
        s.criterio = sacados::Criterio::Serie;
        s.texto = m_ui->cmbSerie->currentText();
    }
    return s;
}

bool frmConsSacado::consulta(const sacados::Selecao &s, const std::function<void(const sacados::LinhaSacado &)> &linha)
{
    const bool grupoEscolhido = m_ui->cmbGrupo->currentIndex() >= 0;
    // The search's outcome goes through Conduz, and only an outcome with a value counts as
    // success.
    return Conduz([&](const Respostas &) { return sacados::PesquisaSacados(Seq(), s, grupoEscolhido, linha); })
        .has_value();
}

void frmConsSacado::Consultar()
{
    Protegido([this] {
        // The payers' texts kept as they are read; a search that finds nobody
        // leaves the grid as it was.
        LinhasRelatorio grade;
        if (!consulta(selecao(), [&grade](const sacados::LinhaSacado &l) {
                grade.inclui({l.codigo, l.nome, l.endereco, FormataCPFCNPJ(l.cpfCnpj, l.fisica)});
            }))
            return;
        // The last payer is the current row, as after each search.
        MostraLinhas(m_ui->grdConsulta, std::move(grade), 1);
        // devolve hands nothing back until this flag is set.
        m_consultaCarregada = true;
    });
}

void frmConsSacado::devolve()
{
    // Nothing happens without a grid filled by a search or without a pending request.
    if (!m_consultaCarregada || !m_devolucao.pedida())
        return;
    Protegido([&] {
        if (LinhaAtual(m_ui->grdConsulta) < 0)
            return;
        // A caller that needs the payer's address gets no payer without one,
        // whether it is picked by a double click or by "Acessar".
        const QString endereco = TextoAtual(m_ui->grdConsulta, 3);
        if (!Conduz([&](const Respostas &) { return sacados::ConfereSacadoEscolhido(endereco, m_exigeEndereco); }))
            return;
        // The payer is reloaded by its code from column 1, so the caller receives the stored
        // record rather than the grid's texts. If no payer is found, nothing is delivered but the
        // window still closes.
        if (const auto s = sacados::LeSacado(Seq(), TextoAtual(m_ui->grdConsulta, 1)))
            m_devolucao.entrega(*s);
        // Whether or not a payer was delivered, the request is cancelled before the window closes.
        m_devolucao.cancela();
        close();
    });
}

void frmConsSacado::Acessar() { devolve(); }
void frmConsSacado::DuploClique() { devolve(); }

void frmConsSacado::Visualizar()
{
    Protegido([this] {
        sacados::Selecao s = selecao();
        // The list takes the codes that begin with the typed text, whatever the
        // code option says.
        s.qualquerParte = false;
        QString subTitulo2;
        switch (s.criterio) {
        case sacados::Criterio::Codigo:
            // The code subtitle uses the box text as typed, untrimmed, while the name and series
            // subtitles use the selection's text.
            subTitulo2 = QStringLiteral("Por código de sacado") + m_ui->txtCodInicial->text();
            break;
        case sacados::Criterio::Grupo:
            subTitulo2 = QStringLiteral("Por código de Grupo de sacado:") + m_ui->cmbGrupo->currentText();
            break;
        case sacados::Criterio::Nome: subTitulo2 = QStringLiteral("Por nome de sacado: ") + s.texto; break;
        case sacados::Criterio::Serie: subTitulo2 = QStringLiteral("Por código de série: ") + s.texto; break;
        case sacados::Criterio::Todos: break;
        }
        QList<sacados::LinhaSacado> linhas;
        // The report is built only when the search found rows.
        if (consulta(s, [&linhas](const sacados::LinhaSacado &l) { linhas << l; }))
            MostraRelatorio(ui::RelacaoSacados(linhas, PainelCedente(), subTitulo2));
    });
}

} // namespace praxo::sacados::ui
