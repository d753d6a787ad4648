/*
 * The cedente register form. dados() reads the widgets into a DadosCedente, which VerificaCedente
 * checks and GravaCedente stores. Delete, parameters and pick go through ExcluiCedente,
 * CedenteDoCodigo and the frmSelCedente pick mode. campo() maps each CampoCedente back to its
 * widget, so refusals can focus a box and the defaults the checks filled in can be shown. The
 * radio groups turn the VAN path, its search button and the transmission frame on and off.
 * LimpaCampos locks the identity fields, and only a yes in NovoLimpar unlocks them.
 */
#include "cedentes/ui/frmCadCedente.h"

#include "ui_frmCadCedente.h"

#include "cedentes/ui/frmCadParCedente.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FileDialog.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "dados/Base.h"
#include "dados/RepositorioUF.h"
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>

namespace praxo::cedentes::ui {

using Campo = cedentes::CampoCedente;
using cedentes::DadosCedente;

namespace {

} // namespace

frmCadCedente::frmCadCedente(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadCedente>())
{
    m_ui->setupUi(this);
    // A dialog-style top-level window with only a close button; the fixed size constraint below
    // keeps it at the layout's size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The code is digits only, pasted text included.
    m_ui->txtCodCedente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_ui->txtCodCedente));
    // CPF and CNPJ share one place in the layout: only one mask is visible at a time, and the
    // person-type options swap them.
    m_ui->mskCNPJ->setVisible(false);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true); // Enter on a focused button presses it

    // A radio button that turns off also emits toggled with false; only the button that turns on
    // acts, here and in the handlers below.
    connect(m_ui->optPFisica, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) {
            m_ui->mskCPF->setVisible(true);
            m_ui->mskCNPJ->setVisible(false);
        }
    });
    connect(m_ui->optPJuridica, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) {
            m_ui->mskCPF->setVisible(false);
            m_ui->mskCNPJ->setVisible(true);
        }
    });
    connect(m_ui->optSim, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            regraSim();
    });
    connect(m_ui->optNao, &QRadioButton::toggled, this, [this](bool marcado) {
        // regraNao queries the repository for its confirmation, so it runs inside Protegido; the
        // other rules only change widgets.
        if (marcado)
            Protegido([this] { regraNao(); });
    });
    connect(m_ui->optConvencional, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            regraConvencional();
    });
    connect(m_ui->optInternet, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            regraInternet();
    });
    // Every change to the razão social is copied over the fantasy name, which replaces anything
    // typed there before.
    connect(m_ui->txtNomeRS, &QLineEdit::textChanged, m_ui->txtNomeFan, &QLineEdit::setText);

    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { NovoLimpar(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdParametros, &QPushButton::clicked, this, [this] { Parametros(); });
    connect(m_ui->cmdPesqCodPV, &QPushButton::clicked, this, [this] { PesquisaCedente(); });
    connect(m_ui->cmdPesqVan, &QPushButton::clicked, this, [this] { PesquisaVan(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });

    // These three boxes get the FocusOut handling in eventFilter: the code is reformatted, and DDD
    // and phone are checked for digits only.
    for (QLineEdit *e : {m_ui->txtCodCedente, m_ui->txtDDD, m_ui->txtTelefone})
        e->installEventFilter(this);
    instalaFiltros();
    // Filters go in first, so the options set by carrega already run with the handlers connected
    // above.
    Protegido([this] { carrega(); });
}

frmCadCedente::~frmCadCedente() = default;

// ------------------------------------------------------------------------------------------ keys

void frmCadCedente::instalaFiltros()
{
    // Code: Enter goes to the PV when a code was typed (the next field anyway).
    UsaNumeroJanela(
        m_ui->txtCodCedente,
        [this](QWidget *c) {
            // With a code typed, Enter jumps straight to the PV; with a blank code, it moves to
            // the next field in tab order.
            if (!EmBranco(m_ui->txtCodCedente->text()))
                m_ui->mskCodPV->setFocus();
            else
                EnviaTab(c);
        },
        QStringLiteral("Campo aceita apenas NUMÉRICO."));
    UsaSoNumero(m_ui->mskCodPV);
    for (QLineEdit *e : {m_ui->mskCPF, m_ui->mskCNPJ})
        UsaNumeroJanela(e, [this](QWidget *) { m_ui->txtNomeRS->setFocus(); });
    for (QLineEdit *e : {m_ui->txtNomeRS, m_ui->txtNomeFan, m_ui->txtEnd, m_ui->txtBairro, m_ui->txtCidade})
        UsaFiltraCodigo(e);
    UsaCaracterValido(m_ui->txtEmail);
    UsaCaracterValido(m_ui->txtVAN);
    UsaFiltraTecla(m_ui->txtDDD, QStringLiteral("X"));
    UsaFiltraTecla(m_ui->txtTelefone, QStringLiteral("X"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_ui->cmbUF, m_ui->mskCEP, m_ui->optPFisica, m_ui->optPJuridica, m_ui->optSim,
                                          m_ui->optNao, m_ui->optConvencional, m_ui->optInternet})
        UsaEnterComoTab(w);
}

bool frmCadCedente::eventFilter(QObject *alvo, QEvent *evento)
{
    // m_avisandoSaida stops re-entry: the message Conduz may show takes the focus, which would
    // fire another FocusOut while the first check is still running.
    if (evento->type() != QEvent::FocusOut || m_avisandoSaida)
        return QWidget::eventFilter(alvo, evento);
    // Leaving for another window (a message box) is not leaving the field.
    const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
        return QWidget::eventFilter(alvo, evento);

    if (alvo == m_ui->txtCodCedente) {
        // An empty code is left empty, so leaving a blank box does not fill in a formatted value.
        if (!m_ui->txtCodCedente->text().isEmpty())
            m_ui->txtCodCedente->setText(cedentes::FormataCodigo(m_ui->txtCodCedente->text()));
    } else if (alvo == m_ui->txtDDD || alvo == m_ui->txtTelefone) {
        // Only the three QLineEdits in the constructor have this filter, and this branch covers
        // DDD and phone, so the cast matches the object.
        auto *caixa = static_cast<QLineEdit *>(alvo);
        const QString t = caixa->text();
        m_avisandoSaida = true;
        // The text is copied before the check. On a refusal, the callback puts the focus back on
        // the same box.
        Conduz([&](const Respostas &) { return cedentes::ConfereSoNumeros(t); },
               [caixa](cedentes::CampoCedente) { caixa->setFocus(); });
        m_avisandoSaida = false;
    }
    // The event is always passed on, so the focus still leaves; a refusal only pulls it back.
    return QWidget::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------------------------------ option rules

void frmCadCedente::regraSim()
{
    m_ui->txtVAN->setEnabled(true);
    m_ui->cmdPesqVan->setEnabled(true);
    m_ui->fraTransmissao->setEnabled(true);
}

void frmCadCedente::regraNao()
{
    const QString codigo = m_ui->txtCodCedente->text();
    // If the clerk declines, Sim is checked again. That runs regraSim and turns the VAN and
    // transmission controls back on.
    if (!Conduz([&](const Respostas &r) { return cedentes::ConfirmaNaoCentralizador(codigo, r); })) {
        m_ui->optSim->setChecked(true);
        return;
    }
    m_ui->txtVAN->setEnabled(false);
    m_ui->cmdPesqVan->setEnabled(false);
    m_ui->fraTransmissao->setEnabled(false);
    // A cedente that is not the centralizer keeps no transmission path, so the path is cleared
    // along with the controls.
    m_ui->txtVAN->clear();
}

void frmCadCedente::regraConvencional()
{
    // Switching access type always clears the path, so a path chosen under one type does not carry
    // over to the other.
    m_ui->txtVAN->clear();
    m_ui->txtVAN->setEnabled(true);
    m_ui->cmdPesqVan->setEnabled(true);
}

void frmCadCedente::regraInternet()
{
    m_ui->txtVAN->clear();
    m_ui->txtVAN->setEnabled(false);
    m_ui->cmdPesqVan->setEnabled(false);
}

bool frmCadCedente::marcaCentralizadorExistente()
{
    // An empty centralizer code means no cedente holds the mark yet.
    const bool existe = !cedentes::CodigoCentralizador().isEmpty();
    if (existe) {
        m_ui->optSim->setEnabled(false);
        m_ui->optNao->setChecked(true);
    } else {
        m_ui->optSim->setEnabled(true);
    }
    return existe;
}

// ------------------------------------------------------------------------------------------ load, clear, fill

void frmCadCedente::carrega()
{
    // The first cedente of an installation is entered as centralizer.
    if (!marcaCentralizadorExistente())
        m_ui->optNao->setEnabled(false);
    // The state list is rebuilt from the sigla repository; the first entry is selected, or none
    // when the list is empty.
    m_ui->cmbUF->clear();
    m_ui->cmbUF->addItems(dados::Siglas());
    m_ui->cmbUF->setCurrentIndex(m_ui->cmbUF->count() ? 0 : -1);
}

void frmCadCedente::LimpaCampos()
{
    Protegido([this] {
        m_ui->txtCodCedente->clear();
        m_ui->mskCodPV->clear();
        // Checking pessoa física shows the CPF mask through its toggled handler.
        m_ui->optPFisica->setChecked(true);
        m_ui->mskCPF->clear();
        m_ui->mskCNPJ->clear();

        for (QLineEdit *e : {m_ui->txtNomeRS, m_ui->txtNomeFan, m_ui->txtEnd, m_ui->txtBairro, m_ui->txtCidade})
            e->clear();
        m_ui->cmbUF->setCurrentIndex(-1);
        m_ui->mskCEP->clear();
        for (QLineEdit *e : {m_ui->txtEmail, m_ui->txtVAN, m_ui->txtDDD, m_ui->txtTelefone})
            e->clear();

        // Sim is checked first, and marcaCentralizadorExistente may then switch to Não. When that
        // happens, regraNao runs with the code that was just cleared. toggled fires only on a
        // change, so a button that is already checked runs no rule.
        m_ui->optSim->setChecked(true);
        marcaCentralizadorExistente();
        m_ui->optConvencional->setChecked(true);

        // The identity fields stay locked until NovoLimpar unlocks them or a pick fills them.
        for (QWidget *w : std::initializer_list<QWidget *>{m_ui->txtCodCedente, m_ui->optPFisica, m_ui->optPJuridica,
                                                           m_ui->mskCPF, m_ui->mskCNPJ, m_ui->txtNomeRS})
            w->setEnabled(false);
    });
}

void frmCadCedente::preenchecampos(const cedentes::Cedente &c)
{
    Protegido([&] {
        m_ui->txtCodCedente->setText(c.codigo);

        // The PV read as a number: a stored 01234 shows as 0123-4.
        const QString pv = QString::number(ValorNumerico(c.pv)).rightJustified(5, u'0');
        // The PV is read as a number and padded to five digits, then a hyphen goes before the last
        // one: 1234 becomes "01234" and shows as "0123-4".
        m_ui->mskCodPV->setText(pv.left(pv.size() - 1) + u'-' + pv.right(1));

        // Characters 1 and 2 of the stored DDD are shown, so "011" shows as "11"; no DDD shows
        // "00".
        m_ui->txtDDD->setText(c.ddd ? c.ddd->mid(1, 2) : QStringLiteral("00"));
        const qulonglong numero = c.fone ? ValorNumerico(*c.fone) : 0;
        // A missing or zero phone shows as ten zeros; any other value shows with its leading zeros
        // dropped.
        m_ui->txtTelefone->setText(numero == 0 ? QStringLiteral("0000000000") : QString::number(numero));

        if (c.pessoaFisica) {
            m_ui->optPFisica->setChecked(true);
            m_ui->mskCPF->setText(FormataArroba(c.cpfCnpj, kPadraoCPF));
        } else {
            m_ui->optPJuridica->setChecked(true);
            m_ui->mskCNPJ->setText(FormataArroba(c.cpfCnpj, kPadraoCNPJ));
        }

        m_ui->txtNomeRS->setText(c.nome);
        m_ui->txtNomeFan->setText(c.nomeFantasia);
        m_ui->txtEnd->setText(c.endereco);
        m_ui->txtBairro->setText(c.bairro);
        m_ui->txtCidade->setText(c.cidade);

        if (!c.uf) {
            m_ui->cmbUF->setCurrentIndex(-1);
        } else {
            // Only the first two characters of each item are compared with the UF. If nothing
            // matches, the index LimpaCampos left (-1) stays and the box shows blank.
            for (int i = 0; i < m_ui->cmbUF->count(); ++i)
                if (m_ui->cmbUF->itemText(i).left(2) == *c.uf) {
                    m_ui->cmbUF->setCurrentIndex(i);
                    break;
                }
        }
        if (!c.cep)
            m_ui->mskCEP->clear();
        else
            m_ui->mskCEP->setText(FormataArroba(*c.cep, kPadraoCEP));

        m_ui->txtEmail->setText(c.email);
        m_ui->txtVAN->setText(c.apliVan);

        // The centralizer mark cannot be changed here.
        if (c.centralizador) {
            m_ui->optSim->setChecked(true);
            m_ui->optSim->setEnabled(false);
            m_ui->optNao->setEnabled(false);
        } else {
            m_ui->optSim->setEnabled(false);
            m_ui->optNao->setChecked(true);
        }
        // A true tipoAcesso means conventional access; false means Internet, which disables the
        // path box.
        if (c.tipoAcesso)
            m_ui->optConvencional->setChecked(true);
        else
            m_ui->optInternet->setChecked(true);
    });
}

void frmCadCedente::HabilitaParametros() { m_ui->cmdParametros->setEnabled(true); }

DadosCedente frmCadCedente::dados() const
{
    DadosCedente d;
    d.codigo = m_ui->txtCodCedente->text();
    // The masks' display text is stripped to its digits, so separators and blank mask positions
    // are not saved.
    d.pv = Algarismos(m_ui->mskCodPV->displayText());
    d.fisica = m_ui->optPFisica->isChecked();
    d.cpf = Algarismos(m_ui->mskCPF->displayText());
    d.cnpj = Algarismos(m_ui->mskCNPJ->displayText());
    d.nome = m_ui->txtNomeRS->text();
    d.nomeFantasia = m_ui->txtNomeFan->text();
    d.endereco = m_ui->txtEnd->text();
    d.bairro = m_ui->txtBairro->text();
    d.cidade = m_ui->txtCidade->text();
    // With no state selected, the UF is an empty string instead of the combo's text.
    d.uf = m_ui->cmbUF->currentIndex() < 0 ? QString() : m_ui->cmbUF->currentText();
    d.cep = Algarismos(m_ui->mskCEP->displayText());
    d.email = m_ui->txtEmail->text();
    // Sim counts as the centralizer mark even while it is disabled, because a checked state is
    // read the same way.
    d.centralizador = m_ui->optSim->isChecked();
    d.convencional = m_ui->optConvencional->isChecked();
    d.van = m_ui->txtVAN->text();
    d.ddd = m_ui->txtDDD->text();
    d.telefone = m_ui->txtTelefone->text();
    return d;
}

QWidget *frmCadCedente::campo(Campo c) const
{
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::Codigo: return m_ui->txtCodCedente;
    case Campo::PV: return m_ui->mskCodPV;
    case Campo::CPF: return m_ui->mskCPF;
    case Campo::CNPJ: return m_ui->mskCNPJ;
    case Campo::Nome: return m_ui->txtNomeRS;
    case Campo::NomeFantasia: return m_ui->txtNomeFan;
    case Campo::Endereco: return m_ui->txtEnd;
    case Campo::Bairro: return m_ui->txtBairro;
    case Campo::Cidade: return m_ui->txtCidade;
    case Campo::UF: return m_ui->cmbUF;
    case Campo::CEP: return m_ui->mskCEP;
    case Campo::VAN: return m_ui->txtVAN;
    case Campo::DDD: return m_ui->txtDDD;
    case Campo::Telefone: return m_ui->txtTelefone;
    case Campo::Email: return m_ui->txtEmail;
    // A refusal about the centralizer mark points at the Não option.
    case Campo::Centralizador: return m_ui->optNao;
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------------ buttons

void frmCadCedente::foca(Campo c)
{
    // Locked or missing boxes get no focus, for example the identity fields of a cedente that is
    // already stored.
    if (QWidget *w = campo(c); w && w->isEnabled())
        w->setFocus();
}

bool frmCadCedente::Gravar()
{
    std::optional<cedentes::VerificacaoCedente> v;
    // If VerificaCedente throws, v stays empty and the function returns before dereferencing it.
    if (!Protegido([&] { v = cedentes::VerificaCedente(dados()); }))
        return false;
    // What the checks completed shows in its boxes, also when they refused.
    MostraPadroes(v->ficha.padroes, [this](Campo c) { return campo(c); });
    // The checked values are saved; a stored cedente asks first (No: the window stays as it is).
    if (!Conduz([&](const Respostas &r) { return cedentes::GravaCedente(*v, r); }, [this](Campo c) { foca(c); }))
        return false;
    // Only a save that was accepted clears the window, and the result of the clearing becomes the
    // return value.
    return Protegido([this] { LimpaCampos(); });
}

void frmCadCedente::NovoLimpar()
{
    Protegido([this] {
        // On yes, the cleared window unlocks its identity fields for a new cedente. On no, it is
        // only cleared and stays locked.
        if (MsgSimNaoAviso(QStringLiteral("Deseja inserir um novo Cedente?"))) {
            LimpaCampos();
            for (QWidget *w :
                 std::initializer_list<QWidget *>{m_ui->txtCodCedente, m_ui->optPFisica, m_ui->optPJuridica,
                                                  m_ui->mskCPF, m_ui->mskCNPJ, m_ui->txtNomeRS})
                w->setEnabled(true);
            m_ui->txtCodCedente->setFocus();
        } else {
            LimpaCampos();
        }
    });
}

void frmCadCedente::Excluir()
{
    const QString codigo = m_ui->txtCodCedente->text();
    // DependentesDoCedente is handed to the delete, so the delete can look up the records that
    // depend on the cedente. The window is cleared only when the delete succeeds.
    if (Conduz(
            [&](const Respostas &r) { return cedentes::ExcluiCedente(codigo, r, solicitacoes::DependentesDoCedente); },
            [this](Campo c) { foca(c); }))
        Protegido([this] { LimpaCampos(); });
}

void frmCadCedente::Parametros()
{
    // The parameters of the cedente shown; the working cedente stays as it is.
    const QString codigo = m_ui->txtCodCedente->text();
    // An empty result, which Conduz gives on a refusal, stops here without opening the parameters
    // window.
    const auto seq = Conduz([&](const Respostas &) { return cedentes::CedenteDoCodigo(codigo); });
    if (!seq)
        return;
    // The number is copied into the lambda, so the callback does not depend on seq's lifetime.
    Protegido([this, numero = *seq] {
        FilhaCarregada<frmCadParCedente>([numero](frmCadParCedente *j) { j->CarregaCedente(numero); });
    });
}

void frmCadCedente::PesquisaCedente()
{
    // The working-cedente window picks the cedente and hands it back; the working
    // cedente stays as it is.
    Protegido([this] {
        // The picked cedente replaces whatever the window showed. LimpaCampos runs first, so
        // identity fields stay locked and a UF with no match shows blank.
        frmSelCedente::Escolhe(this, [this](const cedentes::Cedente &c) {
            LimpaCampos();
            preenchecampos(c);
            HabilitaParametros();
        });
    });
    m_ui->cmdParametros->setEnabled(true);
}

void frmCadCedente::PesquisaVan()
{
    DialogoArquivo dialogo;
    dialogo.tipo = DialogoArquivo::Tipo::Abrir;
    // Filter entries are description|pattern pairs separated by bars, one pair for executables and
    // one for batch files.
    dialogo.filtro = QStringLiteral("Arquivos executáveis (*.exe)|*.exe|Arquivos lote (*.bat)|*.bat");
    const QString arquivo = EscolheArquivo(dialogo);
    // A cancelled dialog returns an empty name and leaves the path box unchanged.
    if (!arquivo.isEmpty())
        m_ui->txtVAN->setText(arquivo);
}

void frmCadCedente::fecha()
{
    // Inside an MDI area, the frame window is what closes; otherwise the form closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace praxo::cedentes::ui
