/*
 * Runs the guarantor register window, which shows a form for one guarantor of the working cedente
 * beside a grid of all of them. Double-clicking a row loads that guarantor into the form by name.
 * Gravar checks the typed fields with Verifica and then writes them through GravaCadastroAvalista,
 * while Excluir deletes by the typed name; Conduz drives both and moves focus to the field a step
 * points to. After a write or deletion succeeds, the form is cleared and the grid reloaded.
 */
#include "sacados/ui/frmCadAvalista.h"

#include "ui_frmCadAvalista.h"

#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MolduraRelatorio.h"
#include "comum/ui/MsgBox.h"
#include "dados/RepositorioUF.h"
#include "sacados/CadSacado.h"
#include "sacados/ui/ListasSacados.h"
#include "sistema/Sessao.h"

#include <QApplication>
#include <QLayout>

namespace praxo::sacados::ui {

using Campo = sacados::CampoAvalista;

namespace {

// Read from the session on every call, so each action uses the cedente that is working at that
// moment.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

// Names, addresses, district and city: letters without accents, digits, the
// blank and ( ) , - . / @ _.
bool CaracterTexto(int k)
{
    // 8 is the backspace key, let through so that editing still works.
    if (k == 8 || k == ' ' || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'))
        return true;
    // Anything else, accented letters included, is refused.
    return QByteArrayView("(),-./@_").contains(char(k));
}

} // namespace

frmCadAvalista::frmCadAvalista(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadAvalista>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    // Person is the form's starting type, so only the CPF field shows; toggling the option swaps
    // the two number fields through tipo.
    m_ui->mskCNPJ->setVisible(false);
    connect(m_ui->optFisica, &QRadioButton::toggled, this, [this](bool fisica) { tipo(fisica); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { LimpaAvalista(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    ListaDeAvalistas(m_ui->grdAval, 2000);
    connect(m_ui->grdAval, &QTableView::doubleClicked, this,
            [this](const QModelIndex &celula) { CarregaAvalista(ListaDe(m_ui->grdAval)->texto(celula.row(), 1)); });
    instalaFiltros();
    Protegido([this] {
        m_ui->cmbUF->addItems(dados::Siglas());
        m_ui->cmbUF->setCurrentIndex(m_ui->cmbUF->count() ? 0 : -1);
        carregaGrade();
        // Runs after the states are added so findText can find the cedente's default; without a
        // default the first state stays chosen.
        selecionaUFPadrao();
    });
}

frmCadAvalista::~frmCadAvalista() = default;

void frmCadAvalista::instalaFiltros()
{
    for (QLineEdit *e : {m_ui->txtNome, m_ui->txtEndereco, m_ui->txtCidade, m_ui->txtBairro})
        InstalaFiltro(e, [](QWidget *c, int k) {
            // In the text fields, Enter moves on like Tab.
            if (k == 13) {
                EnviaTab(c);
                return 0;
            }
            if (!CaracterTexto(k)) {
                NovaTecla();
                AvisaUmaVez(kAvisoCaracterInvalido);
                QApplication::beep();
                // A refused character is swallowed (0), the warning is shown once and a beep is
                // given.
                return 0;
            }
            return k;
        });
    UsaEnterComoTab(m_ui->cmbUF);
    UsaNumeroJanela(m_ui->mskCEP);
    // The last field of either person type hands Enter to the Gravar button.
    UsaNumeroJanela(m_ui->mskCPF, [this](QWidget *) { m_ui->cmdGravar->setFocus(); });
    InstalaFiltro(m_ui->mskCNPJ, [this](QWidget *, int k) {
        if (k == 13) {
            m_ui->cmdGravar->setFocus();
            return 0;
        }
        return k;
    });
    for (QRadioButton *o : {m_ui->optFisica, m_ui->optJuridica})
        InstalaFiltro(o, [this](QWidget *c, int k) {
            if (k != 13)
                return k;
            // Enter on a type option chooses that type and jumps to its number field.
            const bool fisica = c == m_ui->optFisica;
            (fisica ? m_ui->optFisica : m_ui->optJuridica)->setChecked(true);
            (fisica ? m_ui->mskCPF : m_ui->mskCNPJ)->setFocus();
            return 0;
        });
}

void frmCadAvalista::tipo(bool fisica)
{
    m_ui->mskCPF->setVisible(fisica);
    m_ui->mskCNPJ->setVisible(!fisica);
}

void frmCadAvalista::selecionaUFPadrao()
{
    if (const auto padrao = sacados::PadraoDoCedente(Seq())) {
        // A state missing from the list leaves the current choice.
        const int i = m_ui->cmbUF->findText(padrao->uf);
        if (i >= 0)
            m_ui->cmbUF->setCurrentIndex(i);
    }
}

void frmCadAvalista::carregaGrade()
{
    // Every guarantor of the cedente, as entered; the last one current.
    LinhasRelatorio linhas;
    sacados::PercorreAvalistas(Seq(), sacados::CriterioAvalista::Todos, QString(),
                               [&linhas](const sacados::LinhaAvalista &a) { ui::IncluiAvalista(linhas, a); });
    MostraLinhas(m_ui->grdAval, std::move(linhas), 1);
}

sacados::DadosAvalista frmCadAvalista::dados() const
{
    sacados::DadosAvalista d;
    d.nome = m_ui->txtNome->text();
    d.endereco = m_ui->txtEndereco->text();
    d.bairro = m_ui->txtBairro->text();
    d.cidade = m_ui->txtCidade->text();
    d.uf = m_ui->cmbUF->currentText();
    // The masked fields are read as their digits only; both numbers are passed along with the
    // chosen type.
    d.cep = Algarismos(m_ui->mskCEP->displayText());
    d.fisica = m_ui->optFisica->isChecked();
    d.cpf = Algarismos(m_ui->mskCPF->displayText());
    d.cnpj = Algarismos(m_ui->mskCNPJ->displayText());
    return d;
}

QWidget *frmCadAvalista::campo(Campo c) const
{
    switch (c) {
    // Nenhum has no widget, so foca leaves focus where it is.
    case Campo::Nenhum: return nullptr;
    case Campo::Nome: return m_ui->txtNome;
    case Campo::Endereco: return m_ui->txtEndereco;
    case Campo::Cidade: return m_ui->txtCidade;
    case Campo::Bairro: return m_ui->txtBairro;
    case Campo::CPF: return m_ui->mskCPF;
    case Campo::CNPJ: return m_ui->mskCNPJ;
    case Campo::CEP: return m_ui->mskCEP;
    }
    return nullptr;
}

void frmCadAvalista::CarregaAvalista(const QString &nome)
{
    Protegido([&] {
        const auto a = sacados::LeAvalista(Seq(), nome);
        // An unknown name leaves the form as it was.
        if (!a)
            return;
        m_ui->txtNome->setText(a->nome);
        m_ui->txtEndereco->setText(a->endereco);
        m_ui->txtCidade->setText(a->cidade);
        m_ui->txtBairro->setText(a->bairro);
        const int uf = m_ui->cmbUF->findText(a->uf);
        if (uf >= 0)
            m_ui->cmbUF->setCurrentIndex(uf);
        m_ui->mskCEP->setText(FormataArroba(a->cep, kPadraoCEP));
        // Checking the option also switches the visible number field through tipo, so the number
        // lands in the field that is shown.
        if (a->fisica) {
            m_ui->optFisica->setChecked(true);
            m_ui->mskCPF->setText(FormataArroba(a->cpfCnpj, kPadraoCPF));
        } else {
            m_ui->optJuridica->setChecked(true);
            m_ui->mskCNPJ->setText(FormataArroba(a->cpfCnpj, kPadraoCNPJ));
        }
    });
}

void frmCadAvalista::LimpaAvalista()
{
    Protegido([this] {
        for (QLineEdit *e : {m_ui->txtNome, m_ui->txtEndereco, m_ui->txtCidade, m_ui->txtBairro, m_ui->mskCEP,
                             m_ui->mskCPF, m_ui->mskCNPJ})
            e->clear();
        m_ui->cmbUF->setCurrentIndex(m_ui->cmbUF->count() ? 0 : -1);
        m_ui->optFisica->setChecked(true);
        // The grid is reloaded too, so a write or deletion just made shows in it.
        carregaGrade();
        selecionaUFPadrao();
    });
}

void frmCadAvalista::foca(sacados::CampoAvalista c)
{
    if (QWidget *w = campo(c))
        w->setFocus();
}

bool frmCadAvalista::Gravar()
{
    std::optional<sacados::VerificacaoAvalista> v;
    // A failure inside Verifica makes Protegido return false, and nothing is written.
    if (!Protegido([&] { v = sacados::Verifica(dados()); }))
        return false;
    // Conduz runs the write with the clerk's answers, and when a step points at a field, focus
    // goes there.
    if (!Conduz([&](const Respostas &r) { return sacados::GravaCadastroAvalista(Seq(), *v, r); },
                [this](Campo c) { foca(c); }))
        return false;
    LimpaAvalista();
    return true;
}

void frmCadAvalista::Excluir()
{
    // Deletes by the name in the form, not by the grid's current row.
    const QString nome = m_ui->txtNome->text();
    if (Conduz([&](const Respostas &r) { return sacados::ExcluiCadastroAvalista(Seq(), nome, r); },
               [this](Campo c) { foca(c); }))
        LimpaAvalista();
}

} // namespace praxo::sacados::ui
