/*
 * Runs the title lookup window. The constructor wires the five criterion options, the buttons and
 * the key filters. mostraOpcao shows only the input of the chosen criterion and empties the
 * others. Consultar reads that input into a ConsultaTitulos, runs the search and passes the rows
 * to exibeConsulta, which rebuilds m_lista and points the model at it. Acessar takes the seu
 * número and the payer name of the current row of m_lista and gives them to m_devolucao, which
 * Escolhe sets. The model holds a pointer to m_lista, so every rebuild and the destructor detach
 * it first.
 */
#include "manutencao/ui/frmConsultaTitulos.h"

#include "ui_frmConsultaTitulos.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloRelatorio.h"
#include "comum/ui/Opcoes.h"
#include "sacados/ui/ComboGrupos.h"
#include "sistema/Sessao.h"

#include <QHeaderView>

namespace praxo::manutencao::ui {

using manutencao::CriterioConsulta;

namespace {
// Columns of the grid after the row number.
constexpr int cNome = int(manutencao::ColunaConsulta::NomeSacado);
// These index each row of m_lista.linhas, which holds no row-number cell; the grid's model column
// for the same cell is one higher.
constexpr int cSeuNumero = int(manutencao::ColunaConsulta::SeuNumero);
} // namespace

frmConsultaTitulos::frmConsultaTitulos(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmConsultaTitulos>())
{
    m_ui->setupUi(this);
    AgrupaOpcoes(this);
    FechaComEsc(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_modelo = new ModeloRelatorio(this);
    m_ui->grdConsulta->setModel(m_modelo);
    m_ui->grdConsulta->verticalHeader()->hide();
    m_ui->grdConsulta->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->grdConsulta->verticalHeader()->setDefaultSectionSize(m_ui->grdConsulta->fontMetrics().height() + 4);

    // Each option button maps to the criterion it selects; criterio() reads the same buttons back
    // and falls to SeuNumero when none is checked.
    const std::pair<QRadioButton *, CriterioConsulta> opcoes[] = {{m_ui->optSeuNum, CriterioConsulta::SeuNumero},
                                                                  {m_ui->optVcto, CriterioConsulta::Vencimento},
                                                                  {m_ui->optNomeSacado, CriterioConsulta::Sacado},
                                                                  {m_ui->optGrupo, CriterioConsulta::Grupo},
                                                                  {m_ui->optSituacao, CriterioConsulta::Situacao}};
    for (const auto &[opcao, criterio] : opcoes)
        connect(opcao, &QRadioButton::clicked, this, [this, c = criterio] { Protegido([&] { mostraOpcao(c); }); });
    connect(m_ui->cmdConsultar, &QPushButton::clicked, this, &frmConsultaTitulos::Consultar);
    connect(m_ui->cmdAcessar, &QPushButton::clicked, this, &frmConsultaTitulos::Acessar);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->grdConsulta, &QTableView::doubleClicked, this, &frmConsultaTitulos::Acessar);

    // Enter in the box of the criterion searches, as in the other lookups; in the
    // initial date it goes on to the final one, the other half of the period.
    const auto consulta = [this](QWidget *) { Consultar(); };
    UsaCaracterValido(m_ui->txtSeuNum, consulta);
    UsaCaracterValido(m_ui->txtNomeSacado, consulta);
    UsaCaracterValido(m_ui->cmbGrupo, consulta);
    UsaCaracterValido(m_ui->cmbSituacao, consulta);
    // Builds the key filter of a date box: Enter (key 13) runs `enter` and yields 0 in place of
    // the key; a key SoNumero rejects also yields 0, after the digits-only notice; any other key
    // passes through unchanged.
    const auto data = [](std::function<void()> enter) {
        return [enter](QWidget *, int tecla) {
            NovaTecla();
            if (tecla == 13) {
                enter();
                return 0;
            }
            if (!SoNumero(tecla)) {
                AvisaUmaVez(kAvisoSoNumeros);
                return 0;
            }
            return tecla;
        };
    };
    InstalaFiltro(m_ui->mskVctoInicial, data([this] { m_ui->mskVctoFinal->setFocus(); }));
    InstalaFiltro(m_ui->mskVctoFinal, data([this] { Consultar(); }));

    // mostraOpcao must run before the next line, because it resets the situation list to its first
    // entry; setting -1 afterwards is what leaves that list without a choice.
    mostraOpcao(CriterioConsulta::SeuNumero);
    // Until another option is clicked, neither list has a choice: a search by
    // group or by situation then lists every title.
    m_ui->cmbSituacao->setCurrentIndex(-1);
    // The group list is filled last. While it was still empty, mostraOpcao left its index alone.
    Protegido([this] { carregaComboGrupo(); });
}

// m_lista is destroyed before the QWidget base deletes its child model, so the model first drops
// its pointer to the list.
frmConsultaTitulos::~frmConsultaTitulos() { m_modelo->define(nullptr, {}, {}); }

frmConsultaTitulos *frmConsultaTitulos::Escolhe(QWidget *dono,
                                                std::function<void(const manutencao::TituloEscolhido &)> devolve)
{
    frmConsultaTitulos *janela = Filha<frmConsultaTitulos>();
    // Replacing m_devolucao discards the previous caller's callback; this is why only the latest
    // caller is served.
    janela->m_devolucao = Devolucao<manutencao::TituloEscolhido>(dono, std::move(devolve));
    return janela;
}

void frmConsultaTitulos::carregaComboGrupo()
{
    sacados::ui::PreencheComboGrupos(m_ui->cmbGrupo, sistema::sessao().seqCedente());
}

CriterioConsulta frmConsultaTitulos::criterio() const
{
    if (m_ui->optVcto->isChecked())
        return CriterioConsulta::Vencimento;
    if (m_ui->optNomeSacado->isChecked())
        return CriterioConsulta::Sacado;
    if (m_ui->optGrupo->isChecked())
        return CriterioConsulta::Grupo;
    if (m_ui->optSituacao->isChecked())
        return CriterioConsulta::Situacao;
    return CriterioConsulta::SeuNumero;
}

void frmConsultaTitulos::mostraOpcao(CriterioConsulta c)
{
    const bool seuNumero = c == CriterioConsulta::SeuNumero;
    const bool vencimento = c == CriterioConsulta::Vencimento;
    m_ui->txtSeuNum->setVisible(seuNumero);
    m_ui->fraSeuNumero->setVisible(seuNumero);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->lblDe), static_cast<QWidget *>(m_ui->mskVctoInicial),
                       static_cast<QWidget *>(m_ui->lblA), static_cast<QWidget *>(m_ui->mskVctoFinal)})
        w->setVisible(vencimento);
    m_ui->txtNomeSacado->setVisible(c == CriterioConsulta::Sacado);
    m_ui->cmbGrupo->setVisible(c == CriterioConsulta::Grupo);
    m_ui->cmbSituacao->setVisible(c == CriterioConsulta::Situacao);

    // The other inputs are emptied.
    if (!seuNumero)
        m_ui->txtSeuNum->clear();
    if (!vencimento) {
        m_ui->mskVctoInicial->clear();
        m_ui->mskVctoFinal->clear();
    }
    if (c != CriterioConsulta::Sacado)
        m_ui->txtNomeSacado->clear();
    // An empty group list is left alone, since it has no first entry to select.
    if (c != CriterioConsulta::Grupo && m_ui->cmbGrupo->count() > 0)
        m_ui->cmbGrupo->setCurrentIndex(0);
    // Unlike the constructor, switching criteria leaves the situation list on its first entry, not
    // without a choice.
    if (c != CriterioConsulta::Situacao)
        m_ui->cmbSituacao->setCurrentIndex(0);

    switch (c) {
    case CriterioConsulta::SeuNumero: m_ui->txtSeuNum->setFocus(); break;
    case CriterioConsulta::Vencimento: m_ui->mskVctoInicial->setFocus(); break;
    case CriterioConsulta::Sacado: m_ui->txtNomeSacado->setFocus(); break;
    case CriterioConsulta::Grupo: m_ui->cmbGrupo->setFocus(); break;
    case CriterioConsulta::Situacao: m_ui->cmbSituacao->setFocus(); break;
    }
}

void frmConsultaTitulos::Consultar()
{
    Protegido([this] {
        manutencao::ConsultaTitulos c;
        c.criterio = criterio();
        switch (c.criterio) {
        case CriterioConsulta::SeuNumero:
            c.texto = m_ui->txtSeuNum->text();
            c.qualquerParte = m_ui->OptParte->isChecked();
            break;
        case CriterioConsulta::Vencimento: {
            // The period is checked before any search. A refusal shows its message, focuses the
            // box it names and ends Consultar with the grid untouched.
            const auto periodo = Conduz(
                [this](const Respostas &) {
                    return manutencao::PeriodoDaConsulta(m_ui->mskVctoInicial->text(), m_ui->mskVctoFinal->text(),
                                                         Hoje());
                },
                [this](manutencao::CampoConsulta campo) {
                    switch (campo) {
                    case manutencao::CampoConsulta::VencimentoInicial: m_ui->mskVctoInicial->setFocus(); break;
                    case manutencao::CampoConsulta::VencimentoFinal: m_ui->mskVctoFinal->setFocus(); break;
                    }
                });
            if (!periodo)
                return;
            c.inicial = periodo->first;
            c.final = periodo->second;
            break;
        }
        case CriterioConsulta::Sacado: c.texto = m_ui->txtNomeSacado->text(); break;
        case CriterioConsulta::Grupo: c.grupo = m_ui->cmbGrupo->currentData().toString(); break;
        case CriterioConsulta::Situacao:
            // The list's position is cast straight to SituacaoConsulta, so the list's entries
            // follow the enum's order.
            c.situacao = static_cast<manutencao::SituacaoConsulta>(m_ui->cmbSituacao->currentIndex());
            break;
        }
        // The grid shows what was found (nothing, when refused) before the refusal's box.
        auto consulta = manutencao::PedeConsultaTitulos(sistema::sessao().seqCedente(), c);
        // A refused search still goes through exibeConsulta with no rows, so the previous result
        // is cleared.
        exibeConsulta(consulta.resultado() ? std::move(*consulta.resultado()) : LinhasRelatorio{});
        if (const auto *recusa = consulta.recusa())
            Mostra(*recusa);
    });
}

void frmConsultaTitulos::exibeConsulta(LinhasRelatorio linhas)
{
    // The model is detached before m_lista is reassigned, so it never reads the list while the
    // list is being replaced.
    m_modelo->define(nullptr, {}, {});
    Relatorio r;
    r.larguraColuna0 = 500;
    r.numeraLinhas = true;
    r.corTexto = CorTextoRelatorio();
    const auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    r.colunas = {
        {QStringLiteral("Nome Sacado"), 3000, 0, {}},
        {QStringLiteral("Seu Número"), 1500, 0, {}},
        {QStringLiteral("Nosso Número"), 2000, 0, {}, centro, centro},
        {QStringLiteral("Valor"), 1300, 0, {}, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Vencimento"), 1000, 0, {}},
        {QStringLiteral("Situação"), 1600, 0, {}},
        {QStringLiteral("Responsável"), 2000, 0, {}}};
    r.linhas = std::move(linhas);
    m_lista = std::move(r);
    QFont negrito = m_ui->grdConsulta->font();
    negrito.setBold(true);
    m_modelo->define(&m_lista, palette().button(), negrito);
    // There are eight widths: the row-number column's 500, then the seven named columns' widths as
    // set above.
    LargurasEmTwips(m_ui->grdConsulta, {500, 3000, 1500, 2000, 1300, 1000, 1600, 2000});
    AjustaColunas(m_ui->grdConsulta);
    // The current row is the last one written.
    if (!m_lista.linhas.isEmpty()) {
        // The column is cNome + 1 because the model's column 0 is the row number; with 12 rows
        // this selects row 11 in the Nome Sacado column.
        const QModelIndex ultima = m_modelo->index(int(m_lista.linhas.size()) - 1, cNome + 1);
        m_ui->grdConsulta->setCurrentIndex(ultima);
        m_ui->grdConsulta->scrollTo(ultima);
    }
}

void frmConsultaTitulos::Acessar()
{
    const QModelIndex atual = m_ui->grdConsulta->currentIndex();
    // With no current cell, or with one past the end of m_lista, nothing is handed back.
    if (!atual.isValid() || atual.row() >= m_lista.linhas.size())
        return;
    const manutencao::TituloEscolhido escolhido{m_lista.linhas.celula(atual.row(), cSeuNumero),
                                                m_lista.linhas.celula(atual.row(), cNome)};
    // close() depends on entrega's result, so a lookup whose caller is gone keeps its list on
    // screen.
    if (m_devolucao.entrega(escolhido))
        close();
}

} // namespace praxo::manutencao::ui
