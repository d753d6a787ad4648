/*
 * Moves the working cedente's payers between two groups. Each combo loads its group's payers into
 * the list under it, the buttons and double clicks pass lines from one list to the other, and
 * Gravar writes every listed payer with the group of the list it ends in. m_alterado records
 * whether anything was moved since the last group choice and is sent with the transfer. Panel 2 of
 * the main window shows a hint while the window is open and is cleared on close.
 */
#include "sacados/ui/frmTransferencia.h"

#include "ui_frmTransferencia.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "sacados/CadGrupo.h"
#include "sacados/RepositorioSacados.h"
#include "sistema/Sessao.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QListView>

#include <algorithm>
#include <numeric>

namespace praxo::sacados::ui {

namespace {

SeqCedente Seq() { return sistema::sessao().seqCedente(); }

// Label of the first combo entry, whose data is a single space rather than a group code.
const QString kNenhumGrupo = QStringLiteral("Nenhum grupo");

void Painel2(const QString &texto)
{
    // Without a main window, the panel text is skipped.
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        principal->definePainel(2, texto);
}

// The rows chosen in a list, in order.
QList<int> Escolhidas(const QListView *lista)
{
    QList<int> linhas;
    for (const QModelIndex &i : lista->selectionModel()->selectedIndexes())
        linhas << i.row();
    // selectedIndexes follows selection order, so the rows are sorted before use; picking row 4
    // and then row 1 gives {1, 4}.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace

frmTransferencia::frmTransferencia(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmTransferencia>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    // Each payer's line, then its exact stored code.
    for (QListView *lista : {m_ui->lstGrupoInicial, m_ui->lstGrupoFinal})
        ListaNaCaixa(lista, 2)->ordenaPor(0);
    connect(m_ui->cmbGrupoInicial, &QComboBox::activated, this, [this] { EscolheGrupo(m_ui->cmbGrupoInicial); });
    connect(m_ui->cmbGrupoFinal, &QComboBox::activated, this, [this] { EscolheGrupo(m_ui->cmbGrupoFinal); });
    connect(m_ui->cmdIncluir, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoInicial, false); });
    connect(m_ui->cmdIncTodos, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoInicial, true); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoFinal, false); });
    connect(m_ui->cmdExcTodos, &QPushButton::clicked, this, [this] { Move(m_ui->lstGrupoFinal, true); });
    connect(m_ui->cmdTransferir, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // Installed on the viewports because the double click reaches the viewport, not the list view.
    m_ui->lstGrupoInicial->viewport()->installEventFilter(this);
    m_ui->lstGrupoFinal->viewport()->installEventFilter(this);
    Protegido([this] { carregaCombos(); });
    Painel2(QStringLiteral("Para efetivar as transferências clique em 'Gravar'"));
}

frmTransferencia::~frmTransferencia() = default;

void frmTransferencia::carregaCombos()
{
    for (QComboBox *c : {m_ui->cmbGrupoInicial, m_ui->cmbGrupoFinal}) {
        c->clear();
        c->addItem(kNenhumGrupo, QStringLiteral(" "));
    }
    for (const sacados::GrupoSacado &g : sacados::Grupos(Seq(), false))
        for (QComboBox *c : {m_ui->cmbGrupoInicial, m_ui->cmbGrupoFinal})
            c->addItem(g.codigo.leftJustified(15, u' ') + u'-' + g.nome, g.codigo);
    // Neither combo has a choice at first; Gravar sends no groups until both have one.
    m_ui->cmbGrupoInicial->setCurrentIndex(-1);
    m_ui->cmbGrupoFinal->setCurrentIndex(-1);
}

QListView *frmTransferencia::outra(QListView *lista) const
{
    return lista == m_ui->lstGrupoInicial ? m_ui->lstGrupoFinal : m_ui->lstGrupoInicial;
}

void frmTransferencia::EscolheGrupo(QComboBox *combo)
{
    Protegido([&] {
        // Choosing a group in either combo resets the change flag.
        m_alterado = false;
        ModeloLista *lista = ListaDe(combo == m_ui->cmbGrupoInicial ? m_ui->lstGrupoInicial : m_ui->lstGrupoFinal);
        lista->limpa();
        // With no choice, the list stays empty.
        if (combo->currentIndex() < 0)
            return;
        const QString grupo = combo->currentData().toString();
        // A group whose code is blank cannot be told from "no group".
        if (combo->currentIndex() > 0 && grupo.trimmed().isEmpty())
            return;
        LinhasRelatorio linhas;
        sacados::PercorreSacadosDoGrupo(Seq(), grupo, [&linhas](const sacados::LinhaSacado &s) {
            linhas.inclui({s.codigo.leftJustified(15, u' ') + u'-' + s.nome, s.codigo});
        });
        lista->define(std::move(linhas));
    });
}

void frmTransferencia::Move(QListView *origem, bool todos)
{
    Protegido([&] {
        ModeloLista *de = ListaDe(origem);
        QList<int> linhas;
        if (todos) {
            linhas.resize(de->linhas());
            // Fills in every row index; 3 lines give {0, 1, 2}.
            std::iota(linhas.begin(), linhas.end(), 0);
        } else {
            linhas = Escolhidas(origem);
        }
        // Moving all counts as a change even from an empty list; moving a selection counts only
        // when something is selected.
        if (todos || !linhas.isEmpty())
            m_alterado = true;
        de->passa(linhas, *ListaDe(outra(origem)));
    });
}

void frmTransferencia::DuploClique(QListView *origem)
{
    Protegido([&] {
        // Set before the check, so a double click with nothing selected still counts as a change.
        m_alterado = true;
        if (const QList<int> escolhidas = Escolhidas(origem); !escolhidas.isEmpty())
            ListaDe(origem)->passa({escolhidas.first()}, *ListaDe(outra(origem)));
    });
}

bool frmTransferencia::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (alvo == m_ui->lstGrupoInicial->viewport() || alvo == m_ui->lstGrupoFinal->viewport()) {
            // The viewport's parent widget is the list it belongs to.
            auto *lista = static_cast<QListView *>(static_cast<QWidget *>(alvo)->parentWidget());
            // Let the list select the clicked item first.
            const bool tratado = QWidget::eventFilter(alvo, evento);
            QMetaObject::invokeMethod(
                this, [this, lista] { DuploClique(lista); }, Qt::QueuedConnection);
            return tratado;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void frmTransferencia::Gravar()
{
    sacados::Transferencia t;
    // Groups and lines are filled only when both combos have a choice; otherwise t goes out with
    // just the change flag.
    if (m_ui->cmbGrupoInicial->currentIndex() >= 0 && m_ui->cmbGrupoFinal->currentIndex() >= 0) {
        t.grupoInicial = m_ui->cmbGrupoInicial->currentData().toString();
        t.grupoFinal = m_ui->cmbGrupoFinal->currentData().toString();
        for (const auto &[lista, grupo] :
             {std::pair{m_ui->lstGrupoInicial, *t.grupoInicial}, std::pair{m_ui->lstGrupoFinal, *t.grupoFinal}}) {
            const ModeloLista *modelo = ListaDe(lista);
            // Lines from both lists are sent, each paired with the group of the list it is in now.
            for (int i = 0; i < modelo->linhas(); ++i)
                t.codigoGrupo.append({modelo->texto(i, 1), grupo});
        }
    }
    t.alterada = m_alterado;
    // Unless the transfer succeeds, nothing is cleared and the window stays open.
    if (!Conduz([&](const Respostas &) { return sacados::TransfereEntreGrupos(Seq(), t); }))
        return;
    ListaDe(m_ui->lstGrupoInicial)->limpa();
    ListaDe(m_ui->lstGrupoFinal)->limpa();
    close();
}

void frmTransferencia::closeEvent(QCloseEvent *evento)
{
    // Removes the hint set by the constructor.
    Painel2(QString());
    QWidget::closeEvent(evento);
}

} // namespace praxo::sacados::ui
