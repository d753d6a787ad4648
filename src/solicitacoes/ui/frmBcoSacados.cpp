/*
 * Maintains a payer bank and its members in one fixed-size window with two views. In the bank
 * view, leaving the code box loads the description and the grid of active members, and the save or
 * clear acts on the bank. Movimentar switches to the member view, where ticking exactly one payer
 * loads its fields for saving, and the ticked payers can be excluded; both actions reload the list
 * and the grid. The ticked list and m_codigos are kept in step row by row, and the bank code box,
 * disabled in that view, stays the bank every member action reads.
 */
#include "solicitacoes/ui/frmBcoSacados.h"

#include "ui_frmBcoSacados.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sacados/ui/frmConsSacado.h"
#include "sistema/Sessao.h"
#include "sistema/ui/frmBcoSacadosMensagem.h"
#include "solicitacoes/Valores.h"
#include "solicitacoes/ui/Grades.h"
#include "solicitacoes/ui/frmPesqBcoSac.h"

#include <QFocusEvent>
#include <QListView>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace praxo::solicitacoes::ui {

using Campo = solicitacoes::CampoBancoSacados;
using namespace praxo::solicitacoes;

frmBcoSacados::frmBcoSacados(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmBcoSacados>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // A code is at most three digits, pasted text included.
    m_ui->mskCodBanco->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), m_ui->mskCodBanco));
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true); // Enter on a focused button presses it

    // The first column has no title: ListaDaJanela numbers the rows in it.
    ListaDaJanela(m_ui->grdSacBco, {{QString(), 500, {}, Qt::AlignCenter},
                                    {QStringLiteral("Código Sacado"), 1300, {}, Qt::AlignCenter},
                                    {QStringLiteral("Nome"), 3600},
                                    {QStringLiteral("Valor"), 1500, Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("Vencimento"), 1000}});
    // The grid only shows the members; choosing happens by ticking in the member list.
    m_ui->grdSacBco->setSelectionMode(QAbstractItemView::NoSelection);
    // The member list: a box the clerk ticks on each payer's line.
    m_membros = ListaDeMarcas(m_ui->LstSacBco);
    // Ticks are the only input here: rows are neither selected nor edited.
    m_ui->LstSacBco->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui->LstSacBco->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(m_ui->cmdPesqBanco, &QPushButton::clicked, this, [this] { PesquisaBanco(); });
    connect(m_ui->cmdMovimentar, &QPushButton::clicked, this, [this] { Movimentar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdPesqSacado, &QPushButton::clicked, this, [this] { PesquisaSacado(); });
    connect(m_ui->cmdGravarSac, &QPushButton::clicked, this, [this] { GravarSacado(); });
    connect(m_ui->cmdExcluirSac, &QPushButton::clicked, this, [this] { ExcluirSacados(); });
    connect(m_ui->cmdFecharSac, &QPushButton::clicked, this, [this] { FecharSacados(); });
    // Each tick change re-evaluates the member fields.
    connect(m_membros, &QAbstractItemModel::dataChanged, this, [this] { marcacaoMudou(); });
    m_ui->mskCodBanco->installEventFilter(this);
    instalaFiltros();
    // Both views fill the same fixed window: the member frame and list take the
    // place of the grid.
    mostraVisaoMembros(true);
    // Measures the window in both views and fixes it to the larger width and height of the two, so
    // switching views never resizes it. For example, 600x420 and 650x380 give 650x420.
    const QSize membros = layout()->totalSizeHint();
    mostraVisaoMembros(false);
    setFixedSize(membros.expandedTo(layout()->totalSizeHint()));
}

frmBcoSacados::~frmBcoSacados() = default;

void frmBcoSacados::instalaFiltros()
{
    // Code: free-text test first, then digits; Enter goes to the description.
    UsaNumeroJanela(m_ui->mskCodBanco, [this](QWidget *) { m_ui->txtDescrBco->setFocus(); });
    UsaCaracterValido(m_ui->txtDescrBco);
    // Enter (key 13) moves to the value box. Enter and a refused character both return 0 instead
    // of the key; any other key is returned as typed.
    InstalaFiltro(m_ui->txtCodSac, [this](QWidget *, int k) {
        if (k == 13) {
            m_ui->mskValSac->setFocus();
            return 0;
        }
        if (!CaracterValido(k)) {
            AvisaUmaVez(kAvisoCaracterInvalidoJanela);
            return 0;
        }
        return k;
    });
    UsaEnterComoTab(m_ui->mskValSac);
}

bool frmBcoSacados::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == m_ui->mskCodBanco && evento->type() == QEvent::FocusOut) {
        // Leaving for another window (a message box) is not leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // Losing focus to a message box, including one raised while the code is being loaded, does
        // not count as leaving the field, so the load does not run again.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            SaiCodigo();
    }
    // The base filter lets the focus-out through to the box.
    return QWidget::eventFilter(alvo, evento);
}

int frmBcoSacados::codigoBanco() const { return solicitacoes::CodigoBanco(m_ui->mskCodBanco->text()); }

QWidget *frmBcoSacados::campo(Campo c) const
{
    switch (c) {
    // A refusal with no field leaves the focus where it is.
    case Campo::Nenhum: return nullptr;
    case Campo::CodBanco: return m_ui->mskCodBanco;
    case Campo::DescrBanco: return m_ui->txtDescrBco;
    case Campo::CodSacado: return m_ui->txtCodSac;
    case Campo::ValSacado: return m_ui->mskValSac;
    }
    return nullptr;
}

void frmBcoSacados::foca(Campo c)
{
    // Disabled fields, such as the bank fields in the member view, are never focused.
    if (QWidget *w = campo(c); w && w->isEnabled())
        w->setFocus();
}

// ------------------------------------------------------------------------------------------ bank view

void frmBcoSacados::SaiCodigo()
{
    // The flag stops the focus move inside the load from starting a second load. An empty code
    // loads nothing and leaves the previous description and grid as they are.
    if (m_saindoCodigo || m_ui->mskCodBanco->text().isEmpty())
        return;
    m_saindoCodigo = true;
    Protegido([this] {
        // Clearing first means a code with no active bank ends with an empty description and only
        // the grid reloaded.
        m_ui->txtDescrBco->clear();
        ListaDe(m_ui->grdSacBco)->limpa();
        if (const auto banco = RepositorioBancoSacados(sistema::sessao().seqCedente()).bancoAtivo(codigoBanco()))
            m_ui->txtDescrBco->setText(banco->descricao);
        CarregaGridSacados();
        m_ui->txtDescrBco->setFocus();
    });
    m_saindoCodigo = false;
}

void frmBcoSacados::CarregaGridSacados()
{
    // The members' texts kept as they are read: a bank's list is never held twice.
    LinhasRelatorio linhas;
    // percorreMembrosAtivos calls back once per active member and returns how many there were.
    const qsizetype membros =
        RepositorioBancoSacados(sistema::sessao().seqCedente())
            .percorreMembrosAtivos(codigoBanco(), [&linhas](const MembroBanco &m) {
                // The name is blank when the payer was not found, and the value is blank when the
                // member has none.
                linhas.inclui({m.codSacado, m.sacadoEncontrado ? m.nomeSacado : QString(),
                               m.valor ? FormataValor(*m.valor) : QString(), FormataData(m.vencimento)});
            });
    ListaDe(m_ui->grdSacBco)->limpa();
    // The grid was already cleared, so a bank with no members leaves it empty and the focus where
    // it was.
    if (membros == 0)
        return;
    MostraLinhas(m_ui->grdSacBco, std::move(linhas));
    m_ui->cmdLimpar->setFocus();
}

void frmBcoSacados::CargaBanco(const QString &vlsCodBco)
{
    Protegido([&] {
        const std::optional<int> codigo = LeInteiro(vlsCodBco, 999);
        // A text that is not a number up to 999, or a code with no bank, is ignored without a
        // message.
        if (!codigo || !RepositorioBancoSacados(sistema::sessao().seqCedente()).banco(*codigo))
            return;
        m_ui->mskCodBanco->setFocus();
        m_ui->mskCodBanco->setText(solicitacoes::CodigoBancoTexto(*codigo));
        SaiCodigo();
    });
}

void frmBcoSacados::Gravar()
{
    const QString codigo = m_ui->mskCodBanco->text();
    const QString descricao = m_ui->txtDescrBco->text();
    RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    // SalvaBanco judges the texts read above; the view is cleared only when the save is done, and
    // a refusal focuses its field.
    if (Conduz([&](const Respostas &r) { return solicitacoes::SalvaBanco(repo, codigo, descricao, r); },
               [this](Campo c) { foca(c); }))
        LimpaBanco();
}

void frmBcoSacados::LimpaBanco()
{
    m_ui->mskCodBanco->clear();
    m_ui->txtDescrBco->clear();
    m_ui->mskCodBanco->setFocus();
    ListaDe(m_ui->grdSacBco)->limpa();
}

void frmBcoSacados::Limpar() { LimpaBanco(); }

void frmBcoSacados::PesquisaBanco()
{
    // The chosen code goes through CargaBanco as text, so it gets the same checks as a typed one.
    Protegido([this] { frmPesqBcoSac::Escolhe(this, [this](int codigo) { CargaBanco(QString::number(codigo)); }); });
}

// ------------------------------------------------------------------------------------------ member view

void frmBcoSacados::mostraVisaoMembros(bool membros)
{
    m_ui->FraMovSac->setVisible(membros);
    m_ui->fraComandosSac->setVisible(membros);
    m_ui->fraComandos->setVisible(!membros);
    m_ui->LstSacBco->setVisible(membros);
    m_ui->grdSacBco->setVisible(!membros);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->mskCodBanco, m_ui->txtDescrBco, m_ui->cmdPesqBanco})
        w->setEnabled(!membros);
    // The layout recomputes for the widgets now shown, which the constructor's size measurement
    // relies on.
    layout()->invalidate();
}

void frmBcoSacados::Movimentar()
{
    const RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    // AbreMembros checks the typed code; a refusal keeps the bank view.
    if (!Conduz([&](const Respostas &) { return solicitacoes::AbreMembros(repo, m_ui->mskCodBanco->text()); },
                [this](Campo c) { foca(c); }))
        return;
    Protegido([this] {
        CarregaListaSacados();
        mostraVisaoMembros(true);
    });
}

void frmBcoSacados::CarregaListaSacados()
{
    const QList<MembroBanco> membros =
        RepositorioBancoSacados(sistema::sessao().seqCedente()).membrosAtivos(codigoBanco());
    LinhasRelatorio linhas;
    // m_codigos is rebuilt alongside the rows: row i of the list holds the payer m_codigos[i],
    // which the ticks index.
    m_codigos.clear();
    for (const MembroBanco &m : membros) {
        linhas.inclui({solicitacoes::LinhaMembro(m)});
        m_codigos << m.codSacado;
    }
    m_membros->define(std::move(linhas));
}

void frmBcoSacados::marcacaoMudou()
{
    // One payer ticked is loaded into the member fields; none or several empty them.
    const QList<int> marcadas = m_membros->marcadas();
    if (marcadas.size() == 1)
        CargaSacado(m_codigos.value(marcadas.first()));
    else
        LimpaSacado();
}

void frmBcoSacados::LimpaSacado()
{
    m_ui->txtCodSac->clear();
    m_ui->txtNomeSac->clear();
    m_ui->mskValSac->clear();
}

void frmBcoSacados::CargaSacado(const QString &vlsCodSacado)
{
    Protegido([&] {
        RepositorioBancoSacados repo(sistema::sessao().seqCedente());
        const std::optional<SacadoBanco> sacado = repo.sacado(vlsCodSacado);
        // An unknown payer leaves the member fields as they were.
        if (!sacado)
            return;
        m_ui->txtCodSac->setText(sacado->codigo);
        m_ui->txtNomeSac->setText(sacado->nome);
        const std::optional<MembroBanco> membro = repo.membro(codigoBanco(), sacado->codigo);
        // A member marked for exclusion, or no member, shows no value. Otherwise the value is
        // shown without thousands points and padded on the left to 15 characters: "1234,56" gets
        // eight leading spaces. A longer text is kept whole.
        if (membro && membro->tipoMvto != kExclusao)
            m_ui->mskValSac->setText(
                FormataValor(membro->valor.value_or(Centavos()), EstiloValor::SemMilhares).rightJustified(15, u' '));
        else
            m_ui->mskValSac->clear();
    });
}

void frmBcoSacados::PesquisaSacado()
{
    // The lookup hands its choice back only while this window is open.
    // The bank receives the member's address with it: a payer without one is not handed over.
    sacados::ui::frmConsSacado::Escolhe(
        this, [this](const sacados::Sacado &s) { CargaSacado(s.codigo); }, true);
}

void frmBcoSacados::GravarSacado()
{
    RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    const int banco = codigoBanco();
    const QString codigo = m_ui->txtCodSac->text();
    const QString valor = m_ui->mskValSac->text();
    // SalvaMembro judges the bank code and texts read above; a refusal focuses its field and
    // reloads nothing.
    if (!Conduz([&](const Respostas &r) { return solicitacoes::SalvaMembro(repo, banco, codigo, valor, r); },
                [this](Campo c) { foca(c); }))
        return;
    Protegido([this] {
        // The grid is reloaded too, so the bank view matches when the member view closes.
        CarregaGridSacados();
        CarregaListaSacados();
        LimpaSacado();
    });
}

void frmBcoSacados::ExcluirSacados()
{
    QStringList codigos;
    QStringList linhas;
    // Codes and first-column texts are gathered in the same tick order, so an error's `indice`
    // points at the line of the payer it concerns.
    for (const int i : m_membros->marcadas()) {
        codigos << m_codigos.value(i);
        linhas << m_membros->texto(i, 0);
    }
    RepositorioBancoSacados repo(sistema::sessao().seqCedente());
    // The report of what could not be excluded opens before the run's notice.
    std::optional<QList<solicitacoes::ErroExclusao>> erros;
    // Conduz calls this for each notice; the error report of the run opens once, before the first
    // notice.
    const auto relata = [&](const Aviso &aviso) {
        if (erros) {
            QStringList linhasErro;
            for (int i = 0; i < erros->size(); ++i) {
                const solicitacoes::ErroExclusao &e = erros->at(i);
                if (i > 0)
                    linhasErro << QString() << QString();
                linhasErro << solicitacoes::EntradaErroExclusao(linhas.value(e.indice), e.numero, e.descricao);
            }
            // This run's errors replace the list of an earlier run; without errors none is shown.
            if (!linhasErro.isEmpty())
                FilhaCarregada<sistema::ui::frmBcoSacadosMensagem>(
                    [&](sistema::ui::frmBcoSacadosMensagem *j) { j->Carrega(linhasErro); });
            else if (auto *anterior = FilhaAberta<sistema::ui::frmBcoSacadosMensagem>())
                anterior->close();
            // Cleared so that a later notice of the same run does not open the report again.
            erros.reset();
        }
        Mostra(aviso);
    };
    const auto feito = Conduz(
        [&](const Respostas &r) {
            auto d = solicitacoes::ExcluiMembrosMarcados(repo, codigoBanco(), codigos, r);
            // The errors are kept only when the exclusion produced a result.
            if (const auto *e = d.resultado())
                erros = *e;
            return d;
        },
        [this](Campo c) { foca(c); }, relata);
    if (!feito)
        return;
    Protegido([this] {
        CarregaListaSacados();
        CarregaGridSacados();
        LimpaSacado();
    });
}

void frmBcoSacados::FecharSacados()
{
    Protegido([this] {
        // Going back reloads the grid, since the members may have changed in the member view.
        mostraVisaoMembros(false);
        CarregaGridSacados();
    });
}

} // namespace praxo::solicitacoes::ui
