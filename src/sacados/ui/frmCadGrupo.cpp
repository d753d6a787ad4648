/*
 * Edits the payer groups of the session's cedente: a code and a description that can be saved,
 * deleted or looked up. Gravar and Excluir hand the boxes' text to the CadGrupo rules through
 * Conduz, which puts the focus on any refused field through campo and foca. Both empty the form
 * only when Conduz reports success. The lookup and CargaGrupo fill the same two boxes.
 */
#include "sacados/ui/frmCadGrupo.h"

#include "comum/Texto.h"
#include "sistema/Sessao.h"
#include "ui_frmCadGrupo.h"

#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "sacados/CadGrupo.h"
#include "sacados/RepositorioSacados.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sacados/ui/frmTransferencia.h"

#include <QLayout>

namespace praxo::sacados::ui {

namespace {
// Read from the session on every call, so each action works on the cedente current at that moment
// rather than the one current when the window opened.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }
} // namespace

frmCadGrupo::frmCadGrupo(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadGrupo>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cdmPesqCod, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(m_ui->cmdTranferir, &QPushButton::clicked, this, [this] { Transferir(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    // Quotes and accented capitals are refused; Enter moves on (from the code to
    // the description once a code is typed).
    UsaCaracterValido(m_ui->txtCodigo, [this](QWidget *c) {
        if (!EmBranco(m_ui->txtCodigo->text()))
            m_ui->txtDescricao->setFocus();
        else
            EnviaTab(c);
    });
    UsaCaracterValido(m_ui->txtDescricao);
}

frmCadGrupo::~frmCadGrupo() = default;

void frmCadGrupo::CargaGrupo(const QString &codigo)
{
    Protegido([&] {
        if (const auto g = sacados::LeGrupo(Seq(), codigo)) {
            m_ui->txtCodigo->setText(g->codigo);
            m_ui->txtDescricao->setText(g->nome);
        }
    });
}

QWidget *frmCadGrupo::campo(sacados::CampoGrupo c) const
{
    switch (c) {
    case sacados::CampoGrupo::Nenhum: return nullptr;
    case sacados::CampoGrupo::Codigo: return m_ui->txtCodigo;
    case sacados::CampoGrupo::Descricao: return m_ui->txtDescricao;
    }
    // Reached only for a value outside the listed cases; foca then does nothing.
    return nullptr;
}

void frmCadGrupo::foca(sacados::CampoGrupo c)
{
    if (QWidget *w = campo(c))
        w->setFocus();
}

void frmCadGrupo::Gravar()
{
    const QString codigo = m_ui->txtCodigo->text();
    const QString descricao = m_ui->txtDescricao->text();
    // Both texts are read before Conduz runs, so the step sees the boxes as they were when the
    // button was pressed. After a refusal the form keeps its contents and the refused box gets the
    // focus.
    if (Conduz([&](const Respostas &r) { return sacados::GravaCadastroGrupo(Seq(), codigo, descricao, r); },
               [this](sacados::CampoGrupo c) { foca(c); }))
        limpa();
}

void frmCadGrupo::Excluir()
{
    const QString codigo = m_ui->txtCodigo->text();
    if (Conduz([&](const Respostas &r) { return sacados::ExcluiCadastroGrupo(Seq(), codigo, r); },
               [this](sacados::CampoGrupo c) { foca(c); }))
        limpa();
}

void frmCadGrupo::limpa()
{
    m_ui->txtCodigo->clear();
    m_ui->txtDescricao->clear();
}

void frmCadGrupo::Pesquisar()
{
    // The chosen group is read again by its code through CargaGrupo rather than copied from the
    // lookup's row.
    frmPesqGrupo::Escolhe(this, [this](const sacados::GrupoSacado &g) { CargaGrupo(g.codigo); });
}

void frmCadGrupo::Transferir() { Filha<frmTransferencia>(); }

} // namespace praxo::sacados::ui
