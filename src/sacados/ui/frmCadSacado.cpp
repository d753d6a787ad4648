/*
 * Edits the payers of the session's cedente: identification, address, contact, an optional
 * guarantor ("Responsável") and an optional billing series with its day and value. dados gathers
 * every box into a DadosSacado. Gravar checks that record with VerificaSacado, shows the defaults
 * the check returns, then saves through Conduz, which focuses a refused field through campo and
 * foca. CargaSacado, CargaAval and the lookups fill the boxes, and LimpaCamposSacado restores the
 * cedente's default city and state. The person-type radios swap the CPF and CNPJ boxes, and the
 * series check box enables or clears the series fields through marcaSerie.
 */
#include "sacados/ui/frmCadSacado.h"

#include "ui_frmCadSacado.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MolduraRelatorio.h"
#include "comum/ui/MsgBox.h"
#include "dados/RepositorioUF.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/Sessao.h"
#include "titulos/ExclusaoCadastroSacado.h"

#include <QLayout>

namespace praxo::sacados::ui {

using Campo = sacados::CampoSacado;
using sacados::DadosSacado;

namespace {

SeqCedente Seq() { return sistema::sessao().seqCedente(); }

} // namespace

frmCadSacado::frmCadSacado(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadSacado>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Both CNPJ boxes start hidden. From then on the toggle handler below swaps the payer's CPF
    // and CNPJ boxes whenever the person type changes.
    m_ui->mskCNPJ->setVisible(false);
    m_ui->mskAvalCNPJ->setVisible(false);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true); // Enter on a focused button presses it

    // The box of the other person type is hidden and disabled but not cleared, and dados reads
    // both boxes whatever the type.
    connect(m_ui->optPFisica, &QRadioButton::toggled, this, [this](bool fisica) {
        m_ui->mskCPF->setVisible(fisica);
        m_ui->mskCPF->setEnabled(fisica);
        m_ui->mskCNPJ->setVisible(!fisica);
        m_ui->mskCNPJ->setEnabled(!fisica);
    });
    connect(m_ui->chkCadSerie, &QCheckBox::toggled, this, [this](bool marcado) { marcaSerie(marcado); });
    // Every change of the company name overwrites the fantasy name. Whenever both are filled in
    // code, the fantasy name must therefore be set after the name, as CargaSacado does.
    connect(m_ui->txtNomeRS, &QLineEdit::textChanged, m_ui->txtNomeFan, &QLineEdit::setText);
    // Text that LeValorDigitado cannot read is left as typed; a readable value is rewritten in the
    // parenthesised style.
    connect(m_ui->mskValor, &QLineEdit::editingFinished, this, [this] {
        if (const auto v = LeValorDigitado(m_ui->mskValor->text()))
            m_ui->mskValor->setText(FormataValor(*v, EstiloValor::Parenteses));
    });

    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { LimpaCamposSacado(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdCarteira, &QPushButton::clicked, this, [this] { Carteira(); });
    connect(m_ui->cmdPesqSacado, &QPushButton::clicked, this, [this] { PesquisaSacado(); });
    connect(m_ui->cmdPesqGrupo, &QPushButton::clicked, this, [this] { PesquisaGrupo(); });
    connect(m_ui->cmdAvalPesq, &QPushButton::clicked, this, [this] { PesquisaAval(); });
    connect(m_ui->cmdApagar, &QPushButton::clicked, this, [this] { ApagaAval(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    instalaFiltros();
    // Puts the series fields in their unticked state from the start, because the toggled signal
    // fires only when the box changes.
    marcaSerie(false);
    // The lists are read from the database and run under Protegido, like the window's other reads.
    Protegido([this] { carregaListas(); });
}

frmCadSacado::~frmCadSacado() = default;

// ------------------------------------------------------------------------------------------ keys

void frmCadSacado::instalaFiltros()
{
    // Code: Enter goes to the group when a code was typed, and one field further.
    InstalaFiltro(m_ui->txtCodigo, [this](QWidget *c, int k) {
        if (k == 13) {
            if (!EmBranco(m_ui->txtCodigo->text()))
                m_ui->txtGrupo->setFocus();
            else
                EnviaTab(c);
            // Zeroing the key keeps the Enter out of FiltraCodigo and out of the filter's result;
            // the focus has already moved by this point.
            k = 0;
        }
        // FiltraCodigo receives the widget focused now. After an Enter that is the group box or
        // the next field, not the code box.
        FiltraCodigo(k, c->window()->focusWidget());
        return k;
    });
    UsaCaracterValido(m_ui->txtGrupo, [this](QWidget *c) {
        if (!EmBranco(m_ui->txtGrupo->text()))
            m_ui->optPFisica->setFocus();
        else
            EnviaTab(c);
    });
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui->optPFisica, m_ui->optPJuridica, m_ui->chkCadSerie, m_ui->cmbUF})
        UsaEnterComoTab(w);
    for (QLineEdit *e : {m_ui->mskCPF, m_ui->mskCNPJ})
        UsaNumeroJanela(e, [this](QWidget *) { m_ui->txtNomeRS->setFocus(); });
    for (QLineEdit *e : {m_ui->txtNomeRS, m_ui->txtNomeFan, m_ui->txtEnd, m_ui->txtBairro, m_ui->txtCidade})
        UsaFiltraCodigo(e);
    UsaNumeroJanela(m_ui->mskCEP);
    UsaFiltraTecla(m_ui->txtDDTelSacado, QStringLiteral("X"));
    UsaFiltraTecla(m_ui->txtFone, QStringLiteral("X"));
    UsaCaracterValido(m_ui->txtemail);
    UsaNumeroJanela(m_ui->cmbCodSerie->lineEdit());
    UsaNumeroJanela(m_ui->txtVcto);
    UsaValorJanela(m_ui->mskValor);
}

// ------------------------------------------------------------------------------------------ lists and fields

void frmCadSacado::carregaListas()
{
    m_ui->cmbUF->clear();
    m_ui->cmbUF->addItems(dados::Siglas());
    // With no states loaded the combo is left with no selection (-1), which dados turns into an
    // empty UF.
    m_ui->cmbUF->setCurrentIndex(m_ui->cmbUF->count() ? 0 : -1);
    carregaSeries();
    // Without a default from PadraoDoCedente, the city stays as it was and the first state stays
    // selected.
    if (const auto padrao = sacados::PadraoDoCedente(Seq())) {
        m_ui->txtCidade->setText(padrao->cidade);
        selecionaUF(padrao->uf);
    }
}

void frmCadSacado::carregaSeries()
{
    m_ui->cmbCodSerie->clear();
    // Item 0 is a blank entry meaning no series. CargaSacado selects it for a payer whose series
    // code is 0.
    m_ui->cmbCodSerie->addItem(QStringLiteral(" "));
    for (int codigo : sacados::SeriesEmUso(Seq()))
        m_ui->cmbCodSerie->addItem(QString::number(codigo));
    m_ui->cmbCodSerie->setCurrentIndex(0);
}

// Matches on the first two characters of each item, so an item must begin with the state's
// abbreviation. When nothing matches, the current selection stays.
void frmCadSacado::selecionaUF(const QString &uf)
{
    for (int i = 0; i < m_ui->cmbUF->count(); ++i)
        if (m_ui->cmbUF->itemText(i).left(2) == uf) {
            m_ui->cmbUF->setCurrentIndex(i);
            return;
        }
}

void frmCadSacado::marcaSerie(bool marcado)
{
    m_ui->fraSerie->setEnabled(marcado);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->lblCodSerie, m_ui->lblVcto, m_ui->lblValor})
        w->setEnabled(marcado);
    // Unticking also empties the series code, day and value, so a payer saved without the box
    // carries no leftover series data.
    if (!marcado) {
        m_ui->cmbCodSerie->setEditText(QString());
        m_ui->txtVcto->clear();
        m_ui->mskValor->clear();
    }
}

void frmCadSacado::mostraAval(bool fisica, const QString &cpfCnpj)
{
    // Only the radio for the loaded guarantor's type stays enabled, so the type follows the stored
    // document and cannot be switched by hand. ApagaAval disables both radios.
    m_ui->optAvalPFisica->setChecked(fisica);
    m_ui->optAvalPJuridica->setChecked(!fisica);
    m_ui->optAvalPFisica->setEnabled(fisica);
    m_ui->optAvalPJuridica->setEnabled(!fisica);
    m_ui->mskAvalCPF->setVisible(fisica);
    m_ui->mskAvalCNPJ->setVisible(!fisica);
    if (fisica)
        m_ui->mskAvalCPF->setText(FormataArroba(cpfCnpj, kPadraoCPF));
    else
        m_ui->mskAvalCNPJ->setText(FormataArroba(cpfCnpj, kPadraoCNPJ));
}

void frmCadSacado::LimpaCamposSacado()
{
    Protegido([this] {
        for (QLineEdit *e :
             {m_ui->txtCodigo, m_ui->txtGrupo, m_ui->txtNomeRS, m_ui->txtNomeFan, m_ui->txtEnd, m_ui->txtBairro})
            e->clear();
        m_ui->optPFisica->setChecked(true);
        m_ui->mskCPF->clear();
        m_ui->mskCNPJ->clear();
        if (const auto padrao = sacados::PadraoDoCedente(Seq())) {
            m_ui->txtCidade->setText(padrao->cidade);
            selecionaUF(padrao->uf);
        }
        m_ui->mskCEP->clear();
        for (QLineEdit *e : {m_ui->txtFone, m_ui->txtDDTelSacado, m_ui->txtemail, m_ui->txtAvalNome})
            e->clear();
        ApagaAval();
        m_ui->chkCadSerie->setChecked(false);
        // Called directly because setChecked(false) emits toggled only when the box was ticked.
        // This way the series fields are cleared and disabled in either case.
        marcaSerie(false);
    });
}

void frmCadSacado::CargaSacado(const QString &codigo)
{
    Protegido([&] {
        // CarregaSacado takes no answers from the user. Conduz still reports a refusal and focuses
        // any field it names, and an empty result ends the load before anything is cleared.
        const auto lido = Conduz([&](const Respostas &) { return sacados::CarregaSacado(Seq(), codigo); },
                                 [this](Campo c) { foca(c); });
        if (!lido)
            return;
        const sacados::Sacado &s = *lido;
        // Nothing of the payer shown before may stay behind.
        LimpaCamposSacado();
        m_ui->txtCodigo->setText(s.codigo);
        // Only a document with some nonzero digit is shown. Otherwise both document boxes stay
        // cleared and the type stays Física, as LimpaCamposSacado left it.
        if (Algarismos(s.cpfCnpj).toULongLong() > 0) {
            if (s.fisica) {
                m_ui->optPFisica->setChecked(true);
                m_ui->mskCPF->setText(FormataArroba(s.cpfCnpj, kPadraoCPF));
            } else {
                m_ui->optPJuridica->setChecked(true);
                m_ui->mskCNPJ->setText(FormataArroba(s.cpfCnpj, kPadraoCNPJ));
            }
        }
        m_ui->txtNomeRS->setText(s.nome);
        // Set after the name, because writing the name has just copied it into this box.
        m_ui->txtNomeFan->setText(s.nomeFantasia);
        m_ui->txtEnd->setText(s.endereco);
        // Columns the return processing leaves empty keep the cleared boxes.
        if (!s.grupo.isEmpty())
            m_ui->txtGrupo->setText(s.grupo);
        if (!s.bairro.isEmpty())
            m_ui->txtBairro->setText(s.bairro);
        if (!s.cidade.isEmpty())
            m_ui->txtCidade->setText(s.cidade);
        if (!s.uf.isEmpty())
            selecionaUF(s.uf);
        if (!s.cep.isEmpty())
            m_ui->mskCEP->setText(FormataArroba(s.cep, kPadraoCEP));
        if (!s.fone.isEmpty()) {
            // The stored phone holds the area code in its first three characters and up to ten
            // more for the number: "0115551234" shows "011" and "5551234".
            m_ui->txtDDTelSacado->setText(s.fone.left(3));
            m_ui->txtFone->setText(s.fone.mid(3, 10));
        }
        m_ui->txtemail->setText(s.email);
        m_ui->txtAvalNome->setText(s.nomeAval);
        mostraAval(s.avalFisica, s.cpfCnpjAval);
        if (s.incompleto) {
            // No series stored yet: the box is ticked, the series is to be given
            // (or the box cleared) before the payer is saved.
            m_ui->chkCadSerie->setChecked(true);
        } else if (s.codSerie == 0) {
            m_ui->chkCadSerie->setChecked(false);
            m_ui->cmbCodSerie->setCurrentIndex(0);
        } else {
            m_ui->chkCadSerie->setChecked(true);
            // A series code that is not among the list's items is still shown as edit text, so the
            // stored value is not lost from the window.
            const int i = m_ui->cmbCodSerie->findText(QString::number(s.codSerie));
            if (i >= 0)
                m_ui->cmbCodSerie->setCurrentIndex(i);
            else
                m_ui->cmbCodSerie->setEditText(QString::number(s.codSerie));
            m_ui->txtVcto->setText(QString::number(s.dia));
            m_ui->mskValor->setText(FormataValor(s.valor, EstiloValor::Parenteses));
        }
        // The notice comes after every box is filled, so the payer is on screen while the user
        // reads it.
        if (s.incompleto)
            MsgInfo(QStringLiteral("Sacado incluído através de retorno. Termine o cadastro !"));
    });
}

void frmCadSacado::CargaAval(const QString &nome)
{
    Protegido([&] {
        const auto a = sacados::LeAvalista(Seq(), nome);
        if (!a)
            return;
        m_ui->txtAvalNome->setText(a->nome);
        mostraAval(a->fisica, a->cpfCnpj);
    });
}

// Masked boxes are read through displayText and reduced to digits, so the mask's punctuation never
// reaches the checks. CPF and CNPJ are both read, and fisica tells the checks which one applies.
DadosSacado frmCadSacado::dados() const
{
    DadosSacado d;
    d.codigo = m_ui->txtCodigo->text();
    d.grupo = m_ui->txtGrupo->text();
    d.fisica = m_ui->optPFisica->isChecked();
    d.cpf = Algarismos(m_ui->mskCPF->displayText());
    d.cnpj = Algarismos(m_ui->mskCNPJ->displayText());
    d.nome = m_ui->txtNomeRS->text();
    d.nomeFantasia = m_ui->txtNomeFan->text();
    d.endereco = m_ui->txtEnd->text();
    d.bairro = m_ui->txtBairro->text();
    d.cidade = m_ui->txtCidade->text();
    // The first two characters of the chosen state, or empty when nothing is selected.
    d.uf = m_ui->cmbUF->currentIndex() < 0 ? QString() : m_ui->cmbUF->currentText().left(2);
    d.cep = Algarismos(m_ui->mskCEP->displayText());
    d.ddd = m_ui->txtDDTelSacado->text();
    d.fone = m_ui->txtFone->text();
    d.email = m_ui->txtemail->text();
    d.nomeAval = m_ui->txtAvalNome->text();
    d.avalFisica = m_ui->optAvalPFisica->isChecked();
    d.avalCpf = Algarismos(m_ui->mskAvalCPF->displayText());
    d.avalCnpj = Algarismos(m_ui->mskAvalCNPJ->displayText());
    d.serie = m_ui->chkCadSerie->isChecked();
    d.codSerie = m_ui->cmbCodSerie->currentText();
    d.dia = m_ui->txtVcto->text();
    d.valor = m_ui->mskValor->text();
    return d;
}

QWidget *frmCadSacado::campo(Campo c) const
{
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::Codigo: return m_ui->txtCodigo;
    case Campo::Grupo: return m_ui->txtGrupo;
    case Campo::CPF: return m_ui->mskCPF;
    case Campo::CNPJ: return m_ui->mskCNPJ;
    case Campo::Nome: return m_ui->txtNomeRS;
    case Campo::NomeFantasia: return m_ui->txtNomeFan;
    case Campo::Endereco: return m_ui->txtEnd;
    case Campo::Bairro: return m_ui->txtBairro;
    case Campo::Cidade: return m_ui->txtCidade;
    case Campo::UF: return m_ui->cmbUF;
    case Campo::CEP: return m_ui->mskCEP;
    case Campo::Email: return m_ui->txtemail;
    case Campo::CodSerie: return m_ui->cmbCodSerie;
    case Campo::Dia: return m_ui->txtVcto;
    case Campo::Valor: return m_ui->mskValor;
    case Campo::DDD: return m_ui->txtDDTelSacado;
    case Campo::Fone: return m_ui->txtFone;
    case Campo::NomeAval: return m_ui->txtAvalNome;
    }
    // Nenhum, or any value outside the listed cases, yields no box, and foca then does nothing.
    return nullptr;
}

// ------------------------------------------------------------------------------------------ buttons

void frmCadSacado::foca(Campo c)
{
    if (QWidget *w = campo(c))
        w->setFocus();
}

bool frmCadSacado::Gravar()
{
    std::optional<sacados::VerificacaoSacado> v;
    // If the check fails inside Protegido, the save ends with false before anything is shown or
    // stored.
    if (!Protegido([&] { v = sacados::VerificaSacado(Seq(), dados()); }))
        return false;
    // The checks leave the stored form of absent values in their boxes.
    MostraPadroes(v->ficha.padroes, [this](Campo c) { return campo(c); });
    // Asked when the payer is stored at the moment of the save; No keeps the window as it is.
    if (!Conduz([&](const Respostas &r) { return sacados::GravaCadastroSacado(Seq(), *v, r); },
                [this](Campo c) { foca(c); }))
        return false;
    Protegido([this] {
        LimpaCamposSacado();
        // The series list is reloaded after the clear because the saved payer may change what
        // SeriesEmUso returns.
        carregaSeries();
    });
    return true;
}

void frmCadSacado::Excluir()
{
    const QString codigo = m_ui->txtCodigo->text();
    // Deletion follows the titles-side rule, and the form is emptied only when Conduz reports
    // success.
    if (Conduz([&](const Respostas &r) { return titulos::ExcluiCadastroSacado(Seq(), codigo, r); },
               [this](Campo c) { foca(c); }))
        LimpaCamposSacado();
}

void frmCadSacado::Carteira()
{
    Protegido([this] {
        const QString codigo = m_ui->txtCodigo->text();
        // carteiraPedida is emitted only when VerificaCarteiraSacado passes for the typed code. It
        // carries the boxes' contents, not a stored record.
        if (!Conduz([&](const Respostas &) { return titulos::VerificaCarteiraSacado(Seq(), codigo); },
                    [this](Campo c) { foca(c); }))
            return;
        emit carteiraPedida(dados());
    });
}

void frmCadSacado::PesquisaSacado()
{
    // The lookup's choice is reloaded by its code, so the form shows the stored payer rather than
    // the lookup's row.
    frmConsSacado::Escolhe(this, [this](const sacados::Sacado &s) { CargaSacado(s.codigo); });
}

void frmCadSacado::PesquisaGrupo()
{
    // Only the code is written here; the group is neither read nor checked.
    frmPesqGrupo::Escolhe(this, [this](const sacados::GrupoSacado &g) { m_ui->txtGrupo->setText(g.codigo); });
}

void frmCadSacado::PesquisaAval()
{
    // The chosen guarantor is read again by name through CargaAval, which leaves the form
    // unchanged when no guarantor of that name is stored.
    frmConsSacAval::Escolhe(this, [this](const sacados::Avalista &a) { CargaAval(a.nome); });
}

void frmCadSacado::ApagaAval()
{
    m_ui->txtAvalNome->clear();
    // Resets to a blank Física guarantor with both type radios disabled until a guarantor is
    // loaded.
    m_ui->optAvalPFisica->setChecked(true);
    m_ui->optAvalPFisica->setEnabled(false);
    m_ui->optAvalPJuridica->setEnabled(false);
    m_ui->mskAvalCPF->clear();
    m_ui->mskAvalCNPJ->clear();
}

} // namespace praxo::sacados::ui
