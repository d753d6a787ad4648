/*
 * Deletes several of the working cedente's payers at once. A search by all, by code or by name
 * fills a list of checkable lines, and Excluir passes the checked codes to the batch deletion. The
 * criterion options and the match-mode options clear the boxes and the list, so a list never
 * outlives the criterion it came from. An event filter on the two boxes checks each one as focus
 * leaves it, and m_avisando keeps the check's own message from setting it off again. A wait cursor
 * covers each search and deletion.
 */
#include "sacados/ui/frmExcluSacados.h"

#include "ui_frmExcluSacados.h"

#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/Opcoes.h"
#include "dados/Atividade.h"
#include "sacados/ExclusaoSacadosEmLote.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"
#include "solicitacoes/BancoSacados.h"
#include "titulos/ExclusaoSacadosMarcados.h"

#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLayout>

namespace praxo::sacados::ui {

namespace {

// Read on every call, so each search and deletion uses the cedente the session holds at that
// moment.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

// Sets the wait cursor for the life of the object, so it is restored on every exit from the scope,
// including an exception.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

frmExcluSacados::frmExcluSacados(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluSacados>())
{
    m_ui->setupUi(this);
    // Each line has two columns: the text shown, then the exact stored code that Excluir collects.
    m_sacados = ListaDeMarcas(m_ui->lstSacados, 2);
    AgrupaOpcoes(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    for (QRadioButton *o : {m_ui->optPesqTodos, m_ui->optPesqCodigo, m_ui->optPesqNome})
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                criterio();
        });
    // Switching between start-of-code and any-part matching drops the list and the typed code.
    for (QRadioButton *o : {m_ui->optInicio, m_ui->optParte})
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) {
                limpaLista();
                m_ui->txtsSacaCodIni->clear();
            }
        });
    connect(m_ui->cmdSacaConsultar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(m_ui->cmdSelecionar, &QPushButton::clicked, this, [this] { MarcarDesmarcar(); });
    connect(m_ui->cmdSacaExlcuir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdSacaFechar, &QPushButton::clicked, this, &QWidget::close);

    UsaFiltraTecla(m_ui->txtsSacaCodIni, QStringLiteral("MM"));
    // An apostrophe is refused under the box: the keys typed after it go on into the box.
    InstalaFiltro(m_ui->txtsSacaNome, [](QWidget *, int k) {
        NovaTecla();
        if (k == '\'') {
            AvisaUmaVez(sacados::kMsgApostrofe);
            // Returning 0 drops the apostrophe; any other key passes through unchanged.
            return 0;
        }
        return k;
    });
    // The filter below selects the text on entry and checks the field on exit.
    for (QLineEdit *e : {m_ui->txtsSacaCodIni, m_ui->txtsSacaNome})
        e->installEventFilter(this);

    criterio();
    limpaTextos();
    // Both boxes start disabled, whatever option the form opens with.
    m_ui->txtsSacaCodIni->setEnabled(false);
    m_ui->txtsSacaNome->setEnabled(false);
}

frmExcluSacados::~frmExcluSacados() = default;

bool frmExcluSacados::eventFilter(QObject *alvo, QEvent *evento)
{
    auto *caixa = qobject_cast<QLineEdit *>(alvo);
    // Only the two line edits are watched; other objects get the default handling.
    if (!caixa)
        return QWidget::eventFilter(alvo, evento);
    if (evento->type() == QEvent::FocusIn) {
        // Queued so the selection is made after the focus change, and the click that caused it,
        // are done; selecting at once would be undone by the click placing the cursor.
        QMetaObject::invokeMethod(caixa, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (evento->type() == QEvent::FocusOut && !m_avisando) {
        // Leaving for a message box is not leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to another window or a popup is not a field exit, so no check runs.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return QWidget::eventFilter(alvo, evento);
        // Set while a check runs so that the focus loss caused by its message box does not run the
        // check again.
        m_avisando = true;
        if (caixa == m_ui->txtsSacaCodIni) {
            // When the code is refused, focus goes back to the code box.
            Conduz([&](const Respostas &) { return sacados::ConfereCodigoPesquisa(caixa->text()); },
                   [caixa](sacados::CampoPesquisa) { caixa->setFocus(); });
        } else if (caixa == m_ui->txtsSacaNome) {
            Conduz([&](const Respostas &) { return sacados::ConfereNomePesquisa(caixa->text()); },
                   [caixa](sacados::CampoPesquisa) {
                       caixa->setFocus();
                       caixa->selectAll();
                   });
        }
        m_avisando = false;
    }
    return QWidget::eventFilter(alvo, evento);
}

void frmExcluSacados::criterio()
{
    const bool codigo = m_ui->optPesqCodigo->isChecked();
    const bool nome = m_ui->optPesqNome->isChecked();
    limpaTextos();
    m_ui->txtsSacaCodIni->setEnabled(codigo);
    m_ui->txtsSacaNome->setEnabled(nome);
    limpaLista();
}

void frmExcluSacados::limpaLista()
{
    m_sacados->limpa();
    m_ui->lstSacados->setToolTip(QString());
}

void frmExcluSacados::limpaTextos()
{
    m_ui->txtsSacaCodIni->clear();
    m_ui->txtsSacaNome->clear();
}

void frmExcluSacados::Pesquisar()
{
    // With the all option checked, neither branch runs and s keeps its default criterion.
    sacados::Selecao s;
    if (m_ui->optPesqCodigo->isChecked()) {
        s.criterio = sacados::Criterio::Codigo;
        s.texto = m_ui->txtsSacaCodIni->text();
    } else if (m_ui->optPesqNome->isChecked()) {
        s.criterio = sacados::Criterio::Nome;
        s.texto = m_ui->txtsSacaNome->text();
    }
    s.qualquerParte = m_ui->optParte->isChecked();
    LinhasRelatorio achadas;
    const auto linhas = Conduz(
        [&](const Respostas &) {
            Ampulheta ampulheta;
            // Cleared at the start so each run of this callback begins with an empty list.
            achadas.clear();
            auto d = sacados::PesquisaParaExclusao(Seq(), s, [&achadas](const sacados::LinhaSacado &l) {
                // Column 0 holds the padded code, a dash and the name; column 1 holds the exact
                // code.
                achadas.inclui({l.codigo.leftJustified(15, u' ') + u'-' + l.nome, l.codigo});
            });
            // A search that ran empties the list before its outcome is shown.
            if (!d.recusa() || d.recusa()->campo != sacados::CampoPesquisa::Nome)
                limpaLista();
            return d;
        },
        [this](sacados::CampoPesquisa c) {
            // Only a refusal of the name field moves focus, to the name box.
            if (c == sacados::CampoPesquisa::Nome)
                m_ui->txtsSacaNome->setFocus();
        });
    // A search without a result leaves the list as the callback left it and sets no tooltip.
    if (!linhas)
        return;
    m_sacados->define(std::move(achadas));
    m_ui->lstSacados->setToolTip(QStringLiteral("Clique nos Sacados a serem excluídos"));
}

void frmExcluSacados::MarcarDesmarcar() { MarcaOuDesmarcaTodas(m_ui->cmdSelecionar, m_sacados); }

void frmExcluSacados::Excluir()
{
    QStringList codigos, itens;
    // Each checked row gives its stored code and its shown line, passed as two lists in the same
    // order.
    for (const int i : m_sacados->marcadas()) {
        codigos << m_sacados->texto(i, 1);
        itens << m_sacados->texto(i, 0);
    }
    // With nothing checked, no deletion runs and no message appears.
    if (codigos.isEmpty())
        return;
    // Taken once, so every run of the callback uses the same day.
    const QDate hoje = Hoje();
    Conduz([&](const Respostas &r) {
        std::optional<Desfecho<titulos::SacadosExcluidos>> d;
        {
            Ampulheta ampulheta;
            d.emplace(titulos::ExcluiSacadosMarcados(Seq(), codigos, itens, hoje, r));
        }
        // Once the deletion ran, the boxes and the list are emptied before its outcome is shown.
        if (d->foiFeito() || (d->recusa() && d->recusa()->regra == titulos::kRegraNenhumExcluido)) {
            limpaTextos();
            limpaLista();
        }
        return *d;
    });
}

} // namespace praxo::sacados::ui
