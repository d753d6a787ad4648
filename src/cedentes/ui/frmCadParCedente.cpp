/*
 * The parameter form for one cedente, selected by m_seqCedente. carregaPara resets the widgets and
 * refills the combos, then CarregaParametros reads the stored row into a DadosParametros and
 * poeDados writes it back. Gravar runs the reverse: dados(), VerificaParametros, then
 * GravaParametros, which also gets the counters m_carregados kept from the load. m_carregando is
 * set through Marca while code changes widgets, so option handlers can tell a load from a click.
 * m_forcado marks a forced load, which disables Limpar, Excluir and Fechar and is checked again
 * when the window closes.
 */
#include "cedentes/ui/frmCadParCedente.h"

#include "ui_frmCadParCedente.h"

#include "cedentes/CedenteTrabalho.h"
#include "comum/Sistema.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmAlerta.h"
#include "sistema/Producao.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace praxo::cedentes::ui {

using cedentes::DadosParametros;

namespace {

// Sets a flag for the life of a scope.
class Marca {
public:
    // The previous value is saved and restored, so nested scopes keep the flag set:
    // LimpaParametros' Marca inside carregaPara's Marca restores true, not false.
    explicit Marca(bool &flag) : m_flag(flag), m_antes(flag) { m_flag = true; }
    ~Marca() { m_flag = m_antes; }

private:
    bool &m_flag;
    bool m_antes;
};

// Selects the first item that begins with `codigo`; none: the selection stays.
void selecionaPorCodigo(QComboBox *lista, const QString &codigo)
{
    // An empty code leaves the selection alone. Otherwise the first two characters of the code are
    // matched against the first two characters of each item.
    if (codigo.isEmpty())
        return;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).left(2) == codigo.left(2)) {
            lista->setCurrentIndex(i);
            return;
        }
}

void enterVaiPara(QWidget *campo, std::function<void()> acao)
{
    InstalaFiltro(campo, [acao](QWidget *, int k) {
        // Enter runs the action and returns 0; any other key is returned unchanged.
        if (k == 13) {
            acao();
            return 0;
        }
        return k;
    });
}

// Message lines: "Caracter inválido !" for what free text refuses, then the text filter.
void filtroMensagem(QWidget *campo, std::function<void(QWidget *)> enter)
{
    InstalaFiltro(campo, [enter](QWidget *c, int k) {
        // NovaTecla runs for every key, Enter included, before any test.
        NovaTecla();
        if (k == 13) {
            enter(c);
            return 0;
        }
        // A refused character shows its warning once and returns 0; accepted characters go through
        // FiltraTexto and are returned.
        if (!CaracterValido(k)) {
            AvisaUmaVez(kAvisoCaracterInvalidoJanela);
            return 0;
        }
        FiltraTexto(k, c);
        return k;
    });
}

} // namespace

frmCadParCedente::frmCadParCedente(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadParCedente>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true); // Enter on a focused button presses it
    // Index 0 is Sem Registro and index 1 is Registrada; dados() stores this index as the
    // modalidade, and poeDados clamps it back to 0..1.
    m_ui->CmbParCed_0->addItems({QStringLiteral("Sem Registro"), QStringLiteral("Registrada")});
    // Index 0 is Devolução and index 1 is Protesto; the index itself is stored as protDev.
    m_ui->cmbProtDev->addItems({QStringLiteral("Devolução"), QStringLiteral("Protesto")});

    connect(m_ui->chkBanco, &QCheckBox::toggled, this, [this] { chkBancoClick(); });
    // Any change to either combo reruns cmbParCedClick, which resets the instruction to Devolução.
    connect(m_ui->CmbParCed_0, &QComboBox::currentIndexChanged, this, [this] { cmbParCedClick(); });
    connect(m_ui->CmbParCed_1, &QComboBox::currentIndexChanged, this, [this] { cmbParCedClick(); });
    connect(m_ui->optSeq, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado)
            return;
        m_ui->txtSeuNum->setEnabled(true);
        // The focus moves only on a real click; during a load, m_carregando keeps it where it is.
        if (!m_carregando)
            m_ui->txtSeuNum->setFocus();
    });
    connect(m_ui->optSeuNumeroLivre, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            m_ui->txtSeuNum->setEnabled(false);
    });
    connect(m_ui->optProducao, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            optProducaoClick();
    });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Protegido([this] { Gravar(); }); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { Protegido([this] { LimpaParametros(); }); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { Excluir(); }); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, [this] { fecha(); });
    // Clicks on these two labels are caught in eventFilter and open the unlock question.
    m_ui->lblRemessa->installEventFilter(this);
    m_ui->lblRetorno->installEventFilter(this);
    instalaFiltros();
}

frmCadParCedente::~frmCadParCedente() = default;

// 0 selects the modalidade combo; any other index selects the delivery combo.
QComboBox *frmCadParCedente::CmbParCed(int i) const { return i == 0 ? m_ui->CmbParCed_0 : m_ui->CmbParCed_1; }

// ------------------------------------------------------------------------------------------
void frmCadParCedente::CarregaCedente(SeqCedente seqCedente)
{
    CedenteTrabalho::VerificaNumero(seqCedente); // above 255: the overflow error
    // While a forced load is active and the session still has pending parameters, an ordinary load
    // is ignored, so the forced cedente stays on screen.
    if (m_forcado && sistema::sessao().parametrosPendentes())
        return;
    m_forcado = false;
    carregaPara(seqCedente);
}

void frmCadParCedente::CarregaForcado(SeqCedente seqCedente)
{
    m_forcado = true;
    carregaPara(seqCedente);
    // After a forced load the nosso número starts empty, and only Gravar among these buttons stays
    // usable.
    m_ui->NossoNumero->clear();
    m_ui->cmdLimpar->setEnabled(false);
    m_ui->cmdExcluir->setEnabled(false);
    m_ui->cmdFechar->setEnabled(false);
}

// The window as its load leaves it, for cedente `seqCedente`, then its row.
void frmCadParCedente::carregaPara(SeqCedente seqCedente)
{
    m_seqCedente = seqCedente;
    // Counters from a previous cedente are dropped, so a cedente with no stored row saves with
    // none.
    m_carregados.reset();
    {
        Marca carregando(m_carregando);
        LimpaParametros();
        m_ui->optSeq->setChecked(true);
        m_ui->txtSeuNum->setEnabled(true);
        m_ui->txtSeuNum->clear();
        m_ui->optNao->setChecked(true);
        m_ui->optTALVO->setChecked(true);
        m_ui->txtNRemessa->setEnabled(false);
        m_ui->txtRetorno->setEnabled(false);
        // A forced load disables these three buttons, so each load turns them back on first.
        for (QPushButton *b : {m_ui->cmdLimpar, m_ui->cmdExcluir, m_ui->cmdFechar})
            b->setEnabled(true);
    }
    // Combos are refilled on every load because CarregaCombos also recomputes the environment
    // frame for this cedente.
    Protegido([this] { CarregaCombos(); });
    m_ui->sstParametros->setCurrentIndex(0);
    {
        Marca carregando(m_carregando);
        // Modalidade 0 with the click handler disables the instruction; the delivery combo is left
        // with no selection until the row is read.
        m_ui->CmbParCed_0->setCurrentIndex(0);
        cmbParCedClick();
        m_ui->CmbParCed_1->setCurrentIndex(-1);
    }
    CarregaParametros();
}

void frmCadParCedente::CarregaCombos()
{
    // The production option set below must not start optProducaoClick's switch, so the whole fill
    // runs with the flag set.
    Marca carregando(m_carregando);
    const cedentes::Listas listas = cedentes::CarregaListas();
    m_ui->cmbEspTitulo->clear();
    m_ui->cmbEspTitulo->addItems(listas.especies);
    m_ui->cmbEspTitulo->setCurrentIndex(listas.especies.isEmpty() ? -1 : 0);
    m_ui->cmbMoeda->clear();
    m_ui->cmbMoeda->addItems(listas.moedas);
    m_ui->cmbMoeda->setCurrentIndex(listas.moedas.isEmpty() ? -1 : 0);
    m_ui->cmbUF->clear();
    m_ui->cmbUF->addItems(listas.ufs);
    m_ui->cmbUF->setCurrentIndex(listas.ufs.isEmpty() ? -1 : 0);

    // Whether the environment can be edited depends on this cedente.
    m_ui->fraAmbiente->setEnabled(cedentes::AmbienteEditavel(m_seqCedente));
    // Production is preset when any cedente is already in production.
    if (cedentes::AlgumEmProducao())
        m_ui->optProducao->setChecked(true);
    else
        m_ui->optTeste->setChecked(true);

    m_ui->CmbParCed_1->clear();
    m_ui->CmbParCed_1->addItems(listas.entregas);
    m_ui->CmbParCed_1->setCurrentIndex(-1);
}

void frmCadParCedente::CarregaParametros()
{
    Protegido([this] {
        const auto registro = cedentes::LeParametros(m_seqCedente);
        // Without a stored row, the window keeps the defaults the load set.
        if (!registro)
            return;
        // The counters read now are kept for Gravar, which hands them to GravaParametros.
        m_carregados = cedentes::ContadoresDe(*registro);
        // The current widget values are the starting point, so anything the row does not fill
        // keeps its default.
        DadosParametros d = dados();
        // The pending flag counts only during a forced load. Each warning LeRegistro returns is
        // shown in turn before the values are written.
        for (const Aviso &a : cedentes::LeRegistro(*registro, d, m_forcado && sistema::sessao().parametrosPendentes()))
            Mostra(a);
        poeDados(d);
    });
}

void frmCadParCedente::LimpaParametros()
{
    Marca carregando(m_carregando);
    m_ui->optTeste->setChecked(true);
    // The remittance and return numbers start at six zeros.
    m_ui->txtNRemessa->setText(QStringLiteral("000000"));
    m_ui->txtRetorno->setText(QStringLiteral("000000"));
    if (m_ui->cmbEspTitulo->count())
        m_ui->cmbEspTitulo->setCurrentIndex(0);
    m_ui->txtCidade->clear();
    for (QComboBox *c : {m_ui->cmbUF, m_ui->cmbMoeda})
        if (c->count())
            c->setCurrentIndex(0);
    for (QLineEdit *e : {m_ui->mskPercentVD, m_ui->mskPercentVD2, m_ui->mskPercentVD3, m_ui->txtNDiasVD,
                         m_ui->txtNDiasVD2, m_ui->txtNDiasVD3})
        e->clear();
    m_ui->chkBanco->setChecked(false);
    // The handler is called directly: toggled fires only on a change, so an already unchecked box
    // would not re-enable the interest percentage.
    chkBancoClick();
    for (QLineEdit *e : {m_ui->mskPercentJuros, m_ui->mskPercentMulta, m_ui->txtNDiasMulta, m_ui->txtPzRec,
                         m_ui->txtProtesto, m_ui->txtMensRecSac1, m_ui->txtMensRecSac2, m_ui->txtMensRecSac3,
                         m_ui->txtMensRecSac4, m_ui->txtMensFicComp1, m_ui->txtMensFicComp2})
        e->clear();
    m_ui->optVersoNao->setChecked(true);
    m_ui->txtlogotipo->clear();
    // Both combos go to their first item when they have any; carregaPara later clears the delivery
    // selection again.
    for (QComboBox *c : {m_ui->CmbParCed_0, m_ui->CmbParCed_1})
        if (c->count())
            c->setCurrentIndex(0);
    m_ui->NossoNumero->clear();
}

// ------------------------------------------------------------------------------------------
DadosParametros frmCadParCedente::dados() const
{
    DadosParametros d;
    d.producao = m_ui->optProducao->isChecked();
    d.nRemessa = m_ui->txtNRemessa->text();
    d.retorno = m_ui->txtRetorno->text();
    d.nossoNumero = m_ui->NossoNumero->text();
    d.seuNumSequencial = m_ui->optSeq->isChecked();
    d.seuNum = m_ui->txtSeuNum->text();
    // Species, state and currency are saved as the first two characters of the selected item.
    d.especie = m_ui->cmbEspTitulo->currentText().left(2);
    d.cidade = m_ui->txtCidade->text();
    d.uf = m_ui->cmbUF->currentText().left(2);
    d.moeda = m_ui->cmbMoeda->currentText().left(2);
    // With no selection (-1), modalidade 0 is saved.
    d.modalidade = qMax(0, m_ui->CmbParCed_0->currentIndex());
    // The delivery code is taken from the selected item's text.
    d.entrega = cedentes::CodigoEntrega(m_ui->CmbParCed_1->currentText());
    d.logotipo = m_ui->txtlogotipo->text();
    d.emissaoCedente = m_ui->optCedente->isChecked();
    d.bcoSacados = m_ui->optSim->isChecked();
    d.mensVerso = m_ui->optVersoSim->isChecked();
    d.percDesconto = {m_ui->mskPercentVD->text(), m_ui->mskPercentVD2->text(), m_ui->mskPercentVD3->text()};
    d.diasDesconto = {m_ui->txtNDiasVD->text(), m_ui->txtNDiasVD2->text(), m_ui->txtNDiasVD3->text()};
    d.jurosBanco = m_ui->chkBanco->isChecked();
    d.percJuros = m_ui->mskPercentJuros->text();
    d.percMulta = m_ui->mskPercentMulta->text();
    d.diasMulta = m_ui->txtNDiasMulta->text();
    d.protDev = m_ui->cmbProtDev->currentIndex();
    d.pzRec = m_ui->txtPzRec->text();
    d.pzProtesto = m_ui->txtProtesto->text();
    d.mensRecSac = {m_ui->txtMensRecSac1->text(), m_ui->txtMensRecSac2->text(), m_ui->txtMensRecSac3->text(),
                    m_ui->txtMensRecSac4->text()};
    d.mensFicComp = {m_ui->txtMensFicComp1->text(), m_ui->txtMensFicComp2->text()};
    return d;
}

void frmCadParCedente::poeDados(const DadosParametros &d)
{
    Marca carregando(m_carregando);
    if (d.producao) {
        m_ui->fraAmbiente->setEnabled(false); // before the option, so the switch does not start
        m_ui->optProducao->setChecked(true);
    } else {
        m_ui->optTeste->setChecked(true);
    }
    m_ui->txtNRemessa->setText(d.nRemessa);
    m_ui->txtRetorno->setText(d.retorno);
    m_ui->NossoNumero->setText(d.nossoNumero);

    // A stored modalidade outside 0..1 is clamped: 5 becomes 1 and -2 becomes 0.
    m_ui->CmbParCed_0->setCurrentIndex(qBound(0, d.modalidade, 1));
    // The first delivery item is the fallback, or -1 when the list is empty; an empty stored code
    // keeps that fallback.
    int entrega = m_ui->CmbParCed_1->count() ? 0 : -1;
    for (int i = 0; i < m_ui->CmbParCed_1->count(); ++i)
        if (!d.entrega.isEmpty() && cedentes::CodigoEntrega(m_ui->CmbParCed_1->itemText(i)) == d.entrega) {
            entrega = i;
            break;
        }
    m_ui->CmbParCed_1->setCurrentIndex(entrega);
    // cmbParCedClick resets the instruction to Devolução, so the stored instruction is set later,
    // at the protDev line, and not before.
    cmbParCedClick();

    m_ui->txtlogotipo->setText(d.logotipo);
    if (d.seuNumSequencial) {
        m_ui->optSeq->setChecked(true);
        m_ui->txtSeuNum->setEnabled(true);
    } else {
        m_ui->optSeuNumeroLivre->setChecked(true);
        m_ui->txtSeuNum->setEnabled(false);
    }
    selecionaPorCodigo(m_ui->cmbEspTitulo, d.especie);
    m_ui->txtSeuNum->setText(d.seuNum);
    (d.emissaoCedente ? m_ui->optCedente : m_ui->optTALVO)->setChecked(true);
    m_ui->txtCidade->setText(d.cidade);
    selecionaPorCodigo(m_ui->cmbUF, d.uf);
    selecionaPorCodigo(m_ui->cmbMoeda, d.moeda);
    m_ui->mskPercentVD->setText(d.percDesconto[0]);
    m_ui->mskPercentVD2->setText(d.percDesconto[1]);
    m_ui->mskPercentVD3->setText(d.percDesconto[2]);
    m_ui->txtNDiasVD->setText(d.diasDesconto[0]);
    m_ui->txtNDiasVD2->setText(d.diasDesconto[1]);
    m_ui->txtNDiasVD3->setText(d.diasDesconto[2]);
    m_ui->chkBanco->setChecked(d.jurosBanco);
    chkBancoClick();
    m_ui->cmbProtDev->setCurrentIndex(d.protDev);
    m_ui->mskPercentJuros->setText(d.percJuros);
    m_ui->mskPercentMulta->setText(d.percMulta);
    m_ui->txtNDiasMulta->setText(d.diasMulta);
    m_ui->txtPzRec->setText(d.pzRec);
    m_ui->txtProtesto->setText(d.pzProtesto);
    m_ui->txtMensRecSac1->setText(d.mensRecSac[0]);
    m_ui->txtMensRecSac2->setText(d.mensRecSac[1]);
    m_ui->txtMensRecSac3->setText(d.mensRecSac[2]);
    m_ui->txtMensRecSac4->setText(d.mensRecSac[3]);
    m_ui->txtMensFicComp1->setText(d.mensFicComp[0]);
    m_ui->txtMensFicComp2->setText(d.mensFicComp[1]);
    (d.mensVerso ? m_ui->optVersoSim : m_ui->optVersoNao)->setChecked(true);
    (d.bcoSacados ? m_ui->optSim : m_ui->optNao)->setChecked(true);
}

// ------------------------------------------------------------------------------------------
void frmCadParCedente::chkBancoClick()
{
    // With bank interest checked, the percentage is cleared and locked; unchecking only re-enables
    // the box.
    if (m_ui->chkBanco->isChecked()) {
        m_ui->mskPercentJuros->clear();
        m_ui->mskPercentJuros->setEnabled(false);
    } else {
        m_ui->mskPercentJuros->setEnabled(true);
    }
}

void frmCadParCedente::cmbParCedClick()
{
    // Every modalidade change resets the instruction to Devolução; the instruction can be changed
    // only when the modalidade is Registrada (index above 0).
    m_ui->cmbProtDev->setCurrentIndex(0);
    m_ui->cmbProtDev->setEnabled(m_ui->CmbParCed_0->currentIndex() > 0);
}

void frmCadParCedente::optProducaoClick()
{
    // Loads and a locked environment frame skip the switch, so only a clerk's click on an enabled
    // frame starts the passage.
    if (m_carregando || !m_ui->fraAmbiente->isEnabled())
        return;
    bool passou = false;
    // When the passage is accepted, the frame's editability is recomputed, then the parameters are
    // read again from the row.
    if (Conduz([](const Respostas &r) { return sistema::PassagemParaProducao(r); })) {
        passou = true;
        Protegido([&] {
            Marca carregando(m_carregando);
            m_ui->fraAmbiente->setEnabled(cedentes::AmbienteEditavel(m_seqCedente));
        });
    }
    if (passou) {
        CarregaParametros();
        return;
    }
    // A refused passage puts Teste back under the flag, so this handler does not run again for the
    // change.
    Marca carregando(m_carregando);
    m_ui->optTeste->setChecked(true);
}

QWidget *frmCadParCedente::campo(cedentes::CampoParametros c) const
{
    using Campo = cedentes::CampoParametros;
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::NRemessa: return m_ui->txtNRemessa;
    case Campo::Retorno: return m_ui->txtRetorno;
    case Campo::NossoNumero: return m_ui->NossoNumero;
    case Campo::SeuNum: return m_ui->txtSeuNum;
    case Campo::Cidade: return m_ui->txtCidade;
    case Campo::Logotipo: return m_ui->txtlogotipo;
    case Campo::PercDesconto1: return m_ui->mskPercentVD;
    case Campo::PercDesconto2: return m_ui->mskPercentVD2;
    case Campo::PercDesconto3: return m_ui->mskPercentVD3;
    case Campo::DiasDesconto1: return m_ui->txtNDiasVD;
    case Campo::DiasDesconto2: return m_ui->txtNDiasVD2;
    case Campo::DiasDesconto3: return m_ui->txtNDiasVD3;
    case Campo::PercJuros: return m_ui->mskPercentJuros;
    case Campo::PercMulta: return m_ui->mskPercentMulta;
    case Campo::DiasMulta: return m_ui->txtNDiasMulta;
    // A refusal of the instruction points at the Devolução/Protesto combo.
    case Campo::Instrucao: return m_ui->cmbProtDev;
    case Campo::PrazoDevolucao: return m_ui->txtPzRec;
    case Campo::PrazoProtesto: return m_ui->txtProtesto;
    case Campo::Entrega: return m_ui->CmbParCed_1;
    case Campo::MensRecSac1: return m_ui->txtMensRecSac1;
    case Campo::MensRecSac2: return m_ui->txtMensRecSac2;
    case Campo::MensRecSac3: return m_ui->txtMensRecSac3;
    case Campo::MensRecSac4: return m_ui->txtMensRecSac4;
    case Campo::MensFicComp1: return m_ui->txtMensFicComp1;
    case Campo::MensFicComp2: return m_ui->txtMensFicComp2;
    }
    return nullptr;
}

// The focus on a refused box (when enabled). A box of the other tab (the
// instructions): that tab comes to the front, or the clerk would be told of a
// box that cannot be seen.
void frmCadParCedente::foca(cedentes::CampoParametros c)
{
    QWidget *w = campo(c);
    if (!w || !w->isEnabled())
        return;
    // The page that contains the box comes to the front before the focus is set.
    for (int i = 0; i < m_ui->sstParametros->count(); ++i)
        if (m_ui->sstParametros->widget(i)->isAncestorOf(w))
            m_ui->sstParametros->setCurrentIndex(i);
    w->setFocus();
}

bool frmCadParCedente::Gravar()
{
    // VerificaParametros is not wrapped here; the click handler runs the whole of Gravar inside
    // Protegido.
    const cedentes::VerificacaoParametros v = cedentes::VerificaParametros(dados());
    {
        // The defaults the rules gave blank boxes stay in the window.
        Marca carregando(m_carregando);
        MostraPadroes(v.ficha.padroes, [this](cedentes::CampoParametros c) { return campo(c); });
    }
    const auto aviso = [this](const Aviso &a) {
        // Discount warnings open in a modal alert; every other warning goes through Mostra.
        if (a.tipo == cedentes::kTipoAvisoDescontos) {
            frmAlerta alerta(a.texto, frmAlerta::Escolha::Sem, this);
            ExecutaModal(alerta);
        } else {
            Mostra(a);
        }
    };
    // GravaParametros gets the counters from the load, which are empty when no row existed or
    // after Excluir.
    if (!Conduz([&](const Respostas &r) { return cedentes::GravaParametros(m_seqCedente, v, m_carregados, r); },
                [this](cedentes::CampoParametros c) { foca(c); }, aviso))
        return false;
    if (m_forcado)
        sistema::sessao().defineParametrosPendentes(false); // the working cedente has its nosso número now
    LimpaParametros();
    // m_forcado is cleared before fecha, so closeEvent treats the window as a normal one and the
    // close goes through.
    m_forcado = false;
    fecha();
    return true;
}

void frmCadParCedente::fecha()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool frmCadParCedente::Excluir()
{
    if (!Conduz([&](const Respostas &r) { return cedentes::ExcluiParametros(m_seqCedente, r); }))
        return false;
    // The window keeps showing the values; a later save creates the row again.
    m_carregados.reset();
    return true;
}

// ------------------------------------------------------------------------------------------
void frmCadParCedente::closeEvent(QCloseEvent *evento)
{
    // Every close passes through here, from the X button or from fecha. A refused close is ignored
    // and the window stays open.
    const bool pendentes = sistema::sessao().parametrosPendentes();
    if (!Conduz([&](const Respostas &) { return cedentes::ConfereFechamentoParametros(m_forcado, pendentes); })) {
        evento->ignore();
        return;
    }
    evento->accept();
}

bool frmCadParCedente::eventFilter(QObject *alvo, QEvent *evento)
{
    // A press on either label is consumed after the unlock question, so the label does nothing
    // else with it.
    if (evento->type() == QEvent::MouseButtonPress) {
        if (alvo == m_ui->lblRemessa) {
            desbloqueia(m_ui->txtNRemessa);
            return true;
        }
        if (alvo == m_ui->lblRetorno) {
            desbloqueia(m_ui->txtRetorno);
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

// The access code of the day unlocks the remittance or the return number box
// until the window is loaded again; a wrong code leaves it locked.
void frmCadParCedente::desbloqueia(QWidget *campo)
{
    // The answer is checked against the access code for today's date.
    const QString resposta = InputBox(cedentes::kPedeSenhaCampo);
    const auto aceita = Conduz(
        [&](const Respostas &) { return cedentes::ConfereSenhaCampo(resposta, sistema::CodigoAcessoDoDia(Hoje())); },
        [this, campo](cedentes::CampoSenha c) {
            // An answer that is not digits asks again through a recursive call; a wrong code
            // disables the box.
            if (c == cedentes::CampoSenha::Senha)
                desbloqueia(campo); // not digits: asked again
            else if (c == cedentes::CampoSenha::Bloqueado)
                campo->setEnabled(false);
        });
    // The box stays unlocked until the next load disables it again.
    if (aceita) {
        campo->setEnabled(true);
        campo->setFocus();
    }
}

void frmCadParCedente::instalaFiltros()
{
    Ui::frmCadParCedente *u = m_ui.get();
    // Enter moves to the next field on these options, combos, the tab widget and the protest term.
    for (QWidget *w : std::initializer_list<QWidget *>{u->optTeste, u->optProducao, u->optSeq, u->optSim, u->optNao,
                                                       u->optTALVO, u->optCedente, u->chkBanco, u->cmbEspTitulo,
                                                       u->cmbMoeda, u->cmbUF, u->CmbParCed_0, u->CmbParCed_1,
                                                       u->cmbProtDev, u->sstParametros, u->txtProtesto})
        UsaEnterComoTab(w);
    // Enter on the verso options brings the second page forward and then moves on in tab order.
    for (QWidget *w : {static_cast<QWidget *>(u->optVersoSim), static_cast<QWidget *>(u->optVersoNao)})
        enterVaiPara(w, [u, w] {
            u->sstParametros->setCurrentIndex(1);
            EnviaTab(w);
        });
    UsaCaracterValido(u->txtCidade);
    UsaCaracterValido(u->txtSeuNum);
    UsaSoNumero(u->txtlogotipo);
    for (QWidget *w : std::initializer_list<QWidget *>{u->txtNRemessa, u->txtNDiasVD, u->txtNDiasVD2, u->txtNDiasVD3,
                                                       u->txtNDiasMulta, u->txtPzRec, u->mskPercentVD, u->mskPercentVD2,
                                                       u->mskPercentVD3, u->mskPercentJuros, u->mskPercentMulta})
        UsaNumeroJanela(w);
    // Enter on the return number goes to the nosso número.
    UsaNumeroJanela(u->txtRetorno, [u](QWidget *) { u->NossoNumero->setFocus(); });
    // The nosso número is digits only: no comma, which the other number boxes take.
    InstalaFiltro(u->NossoNumero, [u](QWidget *, int k) {
        NovaTecla();
        if (k == 13) {
            u->optSeq->setFocus();
            return 0;
        }
        // 44 is the comma, which SoNumero lets through for the percentage boxes.
        if (!SoNumero(k) || k == 44) {
            AvisaUmaVez(QStringLiteral("Caracter inválido!"));
            return 0;
        }
        return k;
    });
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->txtMensRecSac1, u->txtMensRecSac2, u->txtMensRecSac3, u->txtMensRecSac4})
        filtroMensagem(w, [](QWidget *c) { EnviaTab(c); });
    // Enter on the last message line goes back to the first page and focuses Gravar.
    filtroMensagem(u->txtMensFicComp1, [u](QWidget *) { u->txtMensFicComp2->setFocus(); });
    filtroMensagem(u->txtMensFicComp2, [u](QWidget *) {
        u->sstParametros->setCurrentIndex(0);
        u->cmdGravar->setFocus();
    });
}

} // namespace praxo::cedentes::ui
