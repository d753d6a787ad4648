/*
 * Runs the title entry window: it builds the boxes and key filters, loads the working cedente's
 * defaults, and keeps dependent boxes in step (list rules, nosso-número prefix, discount and fine
 * fields derived from value and due date). Each action reads every box into a DadosTitulo through
 * dados() and hands it to the titulos functions through Conduz, which shows refusals, questions
 * and notices. The boxes the rules filled are then written back by mostraPadroes while m_semReacao
 * mutes the value and due-date reactions. A change of mode, a clear and most successful actions
 * all go through LimpaCampos, which reloads the defaults.
 */
#include "titulos/ui/frmCadTitulos.h"

#include "ui_frmCadTitulos.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/FrmAnima.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmAlerta.h"
#include "manutencao/InstrucaoBanco.h"
#include "manutencao/ui/frmConsultaTitulos.h"
#include "manutencao/ui/frmMovimentar.h"
#include "sacados/ui/frmConsSacAval.h"
#include "sacados/ui/frmConsSacado.h"
#include "sacados/ui/frmPesqGrupo.h"
#include "sistema/Sessao.h"
#include "titulos/DatasCarne.h"
#include "titulos/ui/frmErroCPFCNPJ.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

namespace praxo::titulos::ui {

using Campo = titulos::CampoTitulo;
using titulos::DadosTitulo;
using titulos::Modo;

namespace {

// Read on every call, so each action uses the session's current cedente.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

// A date box: its text as shown ("__/__/____" when empty).
QString Data(const QLineEdit *caixa) { return caixa->displayText(); }

// Only a text that LeData reads as a valid date is shown; anything else leaves the box empty.
void PoeData(QLineEdit *caixa, const QString &texto)
{
    if (LeData(texto).isValid())
        caixa->setText(texto);
    else
        caixa->clear();
}

void PoeData(QLineEdit *caixa, const QDate &data)
{
    if (data.isValid())
        caixa->setText(FormataData(data));
    else
        caixa->clear();
}

// A value box keeps its amount in the display format ("1.234,56").
void FormataAoSair(QLineEdit *caixa)
{
    // The box itself is the connection's context, so the connection ends with it. A blank box is
    // left as it is, and a text LeValor cannot read stays as typed so the save rules can name it.
    // For example, "1234,5" becomes "1.234,50".
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, [caixa] {
        if (caixa->text().trimmed().isEmpty())
            return;
        if (const auto v = titulos::LeValor(caixa->text()))
            caixa->setText(FormataValor(*v));
    });
}

// Shown by Mensagens instead of the receipt-messages panel for models whose messages are edited in
// the menu.
const QString kMensagensModelosGenericos =
    QStringLiteral("As mensagens para os modelos de bloqueto 10 e 11 estão disponíveis no menu Cadastros->Mensagens!");

} // namespace

// The order matters: the lists start with no selection and their connections are made before
// carregaPadroes runs last. Its setCurrentIndex calls therefore emit changes that run the list
// rules and the prefix update.
frmCadTitulos::frmCadTitulos(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmCadTitulos>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Rows close together, as on the boleto the window imitates: the window, its
    // messages panel open or not, fits a 1024x768 screen.
    for (QLayout *l : findChildren<QLayout *>()) {
        if (auto *grade = qobject_cast<QGridLayout *>(l))
            grade->setVerticalSpacing(2);
        else if (auto *caixa = qobject_cast<QBoxLayout *>(l); caixa && (caixa->direction() == QBoxLayout::TopToBottom ||
                                                                        caixa->direction() == QBoxLayout::BottomToTop))
            caixa->setSpacing(2);
    }
    // The window takes the size of its content, so showing or hiding the messages panel resizes
    // it, through AjustaAoConteudo.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Hidden at the start: the receipt-messages panel, the species legend, lbljurosTALVO and
    // mskOutros.
    m_ui->fraMensRecSac->hide();
    m_ui->lstEspecie->hide();
    m_ui->lbljurosTALVO->hide();
    m_ui->mskOutros->hide();
    // The legend list gets a pale yellow base and a small font of its own.
    QPalette legenda = m_ui->lstEspecie->palette();
    legenda.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    m_ui->lstEspecie->setPalette(legenda);
    m_ui->lstEspecie->setFont(QFont(QStringLiteral("Arial"), 9));
    // With autoDefault, Enter on a focused button clicks it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);

    // Fixed lists, without a selection until the defaults choose one.
    m_ui->CmbTitulos0->addItems({QStringLiteral("Sem Registro"), QStringLiteral("Registrada")});
    // Each of the three lists starts at index -1, so the first index set by code emits
    // currentIndexChanged.
    m_ui->CmbTitulos2->addItems({QStringLiteral("Devolução"), QStringLiteral("Protesto")});
    m_ui->cmbtipoBloqueto->addItems(titulos::ModelosBoleto());
    for (QComboBox *c : {m_ui->CmbTitulos0, m_ui->CmbTitulos2, m_ui->cmbtipoBloqueto})
        c->setCurrentIndex(-1);

    // Fires for changes made by code as well, so carregaPadroes and CarregaTitulo run the rules
    // just by setting the index.
    connect(m_ui->CmbTitulos0, &QComboBox::currentIndexChanged, this, [this] { regraModalidade(); });
    connect(m_ui->CmbTitulos2, &QComboBox::currentIndexChanged, this, [this] { regraProtesto(); });
    // The nosso-número prefix follows the modality and the delivery chosen: the
    // carteira digit and the issuer digit that the boleto will carry (a title of
    // the old standard, locked, shows none).
    for (QComboBox *c : {m_ui->CmbTitulos0, m_ui->CmbTitulos1})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Skipped while no delivery is selected, or while the nosso número is locked by a
            // title of the old standard, so that title's prefix stays empty.
            if (m_ui->CmbTitulos1->currentIndex() >= 0 && !m_ui->txtNossoNumero->isReadOnly())
                m_ui->TxtConsNossoNro->setText(titulos::PrefixoNossoNumero(
                    m_ui->CmbTitulos0->currentIndex(), titulos::CodigoEntrega(m_ui->CmbTitulos1->currentText())));
        });
    // clicked fires only on a user click; setChecked from code does not run this rule.
    connect(m_ui->chkParc, &QCheckBox::clicked, this, [this] { regraDiaFixo(); });
    // textChanged fires for setText too, so loading a title derives the fields as well;
    // m_semReacao mutes this while the rules' values are written back.
    connect(m_ui->mskValDoc, &QLineEdit::textChanged, this, [this] { aoMudarValor(); });
    connect(m_ui->mskDtVcto, &QLineEdit::textChanged, this, [this] { aoMudarVencimento(); });
    for (QLineEdit *v : {m_ui->mskValDoc, m_ui->mskValDesc, m_ui->mskValDesc2, m_ui->mskValDesc3, m_ui->mskValMulta,
                         m_ui->mskJuros, m_ui->mskAbatimento})
        FormataAoSair(v);
    for (QRadioButton *o : {m_ui->optAVIsta, m_ui->optCApres})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            // The two options behave as a pair that can both be unchecked (entering the due-date
            // box clears both), so each click sets its own state and the other's by hand. Choosing
            // either one clears the due date.
            QRadioButton *outro = o == m_ui->optAVIsta ? m_ui->optCApres : m_ui->optAVIsta;
            o->setChecked(true);
            outro->setChecked(false);
            m_ui->mskDtVcto->clear();
        });
    const std::pair<QRadioButton *, Modo> modos[] = {{m_ui->optIndividual, Modo::Individual},
                                                     {m_ui->optGrupo, Modo::Grupo},
                                                     {m_ui->optCarne, Modo::Carne},
                                                     {m_ui->optCarneGrupo, Modo::CarneGrupo}};
    for (const auto &[opcao, modo] : modos)
        connect(opcao, &QRadioButton::clicked, this, [this, modo = modo] { Protegido([&] { MudaModo(modo); }); });

    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdMensagens, &QPushButton::clicked, this, [this] { Mensagens(); });
    connect(m_ui->cmdConfMensSacado, &QPushButton::clicked, this, [this] { ConfirmaMensagens(); });
    connect(m_ui->cmdVoltarMensSacado, &QPushButton::clicked, this, [this] { VoltaMensagens(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { LimpaCampos(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(m_ui->cmdPesqSacado, &QPushButton::clicked, this, [this] { PesquisaSacado(); });
    connect(m_ui->cmdPesqAvalista, &QPushButton::clicked, this, [this] { PesquisaAvalista(); });
    connect(m_ui->cmdMovimentar, &QPushButton::clicked, this, [this] { Movimentar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // Picking a species hides the legend that the opening popup showed.
    connect(m_ui->cmbEspecie, &QComboBox::activated, this, [this] { mostraLegenda(false); });

    // The popup view is watched so that its Show event can open the legend.
    m_vistaEspecie = m_ui->cmbEspecie->view();
    m_vistaEspecie->installEventFilter(this);
    m_ui->txtNumDoc->installEventFilter(this);
    m_ui->mskDtVcto->installEventFilter(this);
    m_ui->cmbEspecie->installEventFilter(this);
    instalaFiltros();
    // The defaults run inside Protegido, as the window's database actions do.
    Protegido([this] { carregaPadroes(); });
}

frmCadTitulos::~frmCadTitulos() = default;

// --------------------------------------------------------------------------------------- keys

void frmCadTitulos::instalaFiltros()
{
    // On these options and lists, Enter moves the focus as Tab does.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui->optIndividual, m_ui->optGrupo, m_ui->optCarne, m_ui->optCarneGrupo, m_ui->optAVIsta, m_ui->optCApres,
             m_ui->optProximoDia, m_ui->OptAnteriorDia, m_ui->chkAceite, m_ui->chkParc, m_ui->cmbEspecie,
             m_ui->CmbTitulos0, m_ui->CmbTitulos1, m_ui->CmbTitulos2})
        UsaEnterComoTab(w);
    for (QLineEdit *e : {m_ui->mskDtDesc, m_ui->mskDtMulta, m_ui->txtDias})
        UsaSoNumero(e);
    UsaSoValor(m_ui->mskAbatimento);
    for (QLineEdit *e : {m_ui->mskDtVcto, m_ui->mskDtDesc2, m_ui->mskDtDesc3})
        UsaNumeroJanela(e);
    // The amounts take the point between thousands, as they are shown ("1.234,56").
    for (QLineEdit *e :
         {m_ui->mskValDoc, m_ui->mskValDesc, m_ui->mskValDesc2, m_ui->mskValDesc3, m_ui->mskValMulta, m_ui->mskJuros})
        UsaValorJanela(e);
    // Whole numbers: no comma.
    for (QLineEdit *e : {m_ui->txtIntervalo, m_ui->txtNParc})
        InstalaFiltro(e, [](QWidget *c, int k) {
            if (k == 13) {
                EnviaTab(c);
                return 0;
            }
            NovaTecla();
            if (!CaracterValido(k) || k == ',') {
                AvisaUmaVez(kAvisoCaracterInvalidoJanela);
                return 0;
            }
            if (!SoNumero(k)) {
                AvisaUmaVez(kAvisoSoNumeros);
                return 0;
            }
            return k;
        });
    for (QLineEdit *e : {m_ui->txtMens1, m_ui->txtMens2, m_ui->txtMens3, m_ui->txtMens4})
        UsaFiltraTexto(e);
    UsaFiltraCodigo(m_ui->txtMens5);
    // Enter in the last message box jumps to the payer search button instead of the next box.
    InstalaFiltro(m_ui->txtMens6, [this](QWidget *c, int k) {
        if (k == 13) {
            m_ui->cmdPesqSacado->setFocus();
            return 0;
        }
        FiltraCodigo(k, c);
        return k;
    });
    // The nosso número takes digits only, with its own message for any other key.
    UsaSoNumero(m_ui->txtNossoNumero, QStringLiteral("Caracter inválido!"));
    UsaFiltraCodigo(m_ui->txtNumDoc);
}

bool frmCadTitulos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the seu-número box loads the title it names. This is skipped when the focus leaves
    // because the window lost activation or a popup opened, so neither of those triggers a load.
    if (objeto == m_ui->txtNumDoc && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            SaiNumDoc();
    } else if (objeto == m_ui->mskDtVcto && evento->type() == QEvent::FocusIn) {
        // Entering the due-date box unchecks both options, because a typed date replaces either of
        // them.
        m_ui->optAVIsta->setChecked(false);
        m_ui->optCApres->setChecked(false);
    } else if (objeto == m_vistaEspecie && evento->type() == QEvent::Show) {
        mostraLegenda(true);
    } else if (objeto == m_ui->cmbEspecie && evento->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
        mostraLegenda(false);
    }
    // The event is always passed on, so the watched widgets still receive it.
    return QWidget::eventFilter(objeto, evento);
}

void frmCadTitulos::closeEvent(QCloseEvent *evento)
{
    // The progress window is unloaded with this window, so it cannot outlive it.
    FrmAnima::descarrega();
    QWidget::closeEvent(evento);
}

// --------------------------------------------------------------------------------------- defaults

void frmCadTitulos::carregaPadroes()
{
    // Kept in m_padroes: the value reaction reads its percentages, and dados() reads its last seu
    // número.
    m_padroes = titulos::CarregaPadroes(Seq());
    const titulos::Padroes &p = m_padroes;
    const titulos::ParametrosTitulo &par = p.parametros;
    m_ui->lblLocalPgto->setText(p.localPgto);
    m_tpSeuNum = par.tpSeuNum;
    // Discount and fine days are copied into members because mostraPadroes can change them when
    // the rules fill them.
    m_diasDesconto = par.diasDesconto;
    m_diasMulta = par.diasMulta;
    // When interest is left to the bank, the label shows and the interest box and its labels are
    // hidden.
    m_ui->lbljurosTALVO->setVisible(par.jurosBanco);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->lblJuros, m_ui->mskJuros, m_ui->lbldia})
        w->setVisible(!par.jurosBanco);
    m_diasDev = par.pzRec;
    m_diasProt = p.diasProt;
    m_ui->txtDias->setText(QString::number(m_diasDev));
    QLineEdit *recibo[] = {m_ui->txtMens1, m_ui->txtMens2, m_ui->txtMens3, m_ui->txtMens4};
    for (size_t i = 0; i < 4; ++i)
        recibo[i]->setText(par.mensRec[i]);

    // Modality and instruction (each change runs its list's rule).
    m_ui->CmbTitulos0->setCurrentIndex(0);
    // The instruction follows the cedente's parameter, and its change runs regraProtesto, which
    // sets the days box.
    m_ui->CmbTitulos2->setCurrentIndex(par.protesto ? 1 : 0);
    if (titulos::EhCarne(modo()))
        m_ui->CmbTitulos0->setCurrentIndex(0);
    else if (par.tpCart)
        m_ui->CmbTitulos0->setCurrentIndex(*par.tpCart == 1 || *par.tpCart == 2 ? *par.tpCart - 1 : -1);

    {
        // The species list is refilled with its signals blocked. The parameter's species is
        // matched on the first two characters, and an empty parameter selects nothing.
        const QSignalBlocker bloqueio(m_ui->cmbEspecie);
        m_ui->cmbEspecie->clear();
        for (const titulos::Especie &e : p.especies)
            m_ui->cmbEspecie->addItem(e.item());
        m_ui->cmbEspecie->setCurrentIndex(-1);
        for (int i = 0; i < m_ui->cmbEspecie->count(); ++i)
            if (m_ui->cmbEspecie->itemText(i).left(2) == par.especie.left(2) && !par.especie.isEmpty()) {
                m_ui->cmbEspecie->setCurrentIndex(i);
                break;
            }
    }
    m_ui->txtMens6->setText(p.mensFicha[1]);
    m_ui->txtMens5->setText(p.mensFicha[0]);
    m_ui->txtCedente->setText(p.cedente.nome);
    // Only the individual mode gets the default seu número; the other modes start with the box
    // empty.
    m_ui->txtNumDoc->setText(modo() == Modo::Individual ? p.numDoc : QString());
    const QString hoje = FormataData(Hoje());
    m_ui->mskDataDoc->setText(hoje);
    m_ui->mskDataProc->setText(hoje);
    m_ui->txtAgCodCed->setText(p.agCodCed);
    m_ui->cmbtipoBloqueto->setCurrentIndex(0);
    {
        // Blocked while refilling, so the prefix connection does not run on a half-built list;
        // selecionaEntrega then emits normally.
        const QSignalBlocker bloqueio(m_ui->CmbTitulos1);
        m_ui->CmbTitulos1->clear();
        for (const titulos::FormaEntrega &f : p.entregas)
            m_ui->CmbTitulos1->addItem(f.item());
        m_ui->CmbTitulos1->setCurrentIndex(-1);
    }
    selecionaEntrega(par.tpFEnt.value_or(0));
    // The prefix is set again unconditionally, which covers the cases where no delivery matched or
    // the selection did not change.
    m_ui->TxtConsNossoNro->setText(titulos::PrefixoNossoNumero(
        m_ui->CmbTitulos0->currentIndex(), titulos::CodigoEntrega(m_ui->CmbTitulos1->currentText())));
}

void frmCadTitulos::selecionaEntrega(int codigo)
{
    // The first item whose code matches is selected. With no match the current selection stays,
    // which right after a refill means none.
    for (int i = 0; i < m_ui->CmbTitulos1->count(); ++i)
        if (titulos::CodigoEntrega(m_ui->CmbTitulos1->itemText(i)) == codigo) {
            m_ui->CmbTitulos1->setCurrentIndex(i);
            return;
        }
}

void frmCadTitulos::LimpaCampos()
{
    Protegido([this] {
        // The due date is cleared before the defaults run, so their derived dates start from an
        // empty due date.
        m_ui->mskDtVcto->clear();
        m_ui->optAVIsta->setChecked(false);
        m_ui->optCApres->setChecked(false);
        const QString hoje = FormataData(Hoje());
        m_ui->mskDataDoc->setText(hoje);
        m_ui->mskDataProc->setText(hoje);
        for (QLineEdit *e :
             {m_ui->txtNumDoc,   m_ui->txtNossoNumero, m_ui->TxtConsNossoNro, m_ui->mskValDoc,     m_ui->mskValDesc,
              m_ui->mskValDesc2, m_ui->mskValDesc3,    m_ui->mskValMulta,     m_ui->mskAbatimento, m_ui->mskJuros,
              m_ui->mskOutros,   m_ui->mskDtDesc,      m_ui->mskDtDesc2,      m_ui->mskDtDesc3,    m_ui->mskDtMulta,
              m_ui->txtNParc,    m_ui->txtMens1,       m_ui->txtMens2,        m_ui->txtMens3,      m_ui->txtMens4,
              m_ui->txtMens5,    m_ui->txtMens6,       m_ui->txtSacado,       m_ui->txtAvalista})
            e->clear();
        // Undoes the lock CarregaTitulo puts on a title of the old standard.
        m_ui->txtNossoNumero->setReadOnly(false);
        m_ui->txtNossoNumero->setMaxLength(15);
        m_ui->cmbEspecie->setCurrentIndex(m_ui->cmbEspecie->count() ? 0 : -1);
        m_ui->chkAceite->setChecked(false);
        // Room for the largest amount in its display format, so that the
        // 10-digit rule can name what is too large.
        m_ui->mskValDoc->setMaxLength(14);
        // Reset to -1 so that carregaPadroes' setCurrentIndex calls change the index and run each
        // list's rule.
        for (QComboBox *c : {m_ui->CmbTitulos0, m_ui->CmbTitulos1, m_ui->CmbTitulos2})
            c->setCurrentIndex(-1);
        carregaPadroes();
        // The focus goes to the due date only when the current mode leaves that box enabled.
        if (m_ui->mskDtVcto->isEnabled())
            m_ui->mskDtVcto->setFocus();
    });
}

// --------------------------------------------------------------------------------------- list rules

void frmCadTitulos::regraModalidade()
{
    // Everything is enabled first, so each change starts from a free state before the chosen
    // modality locks its part.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->mskDtDesc, m_ui->mskValDesc, m_ui->mskDtDesc2,
                                                       m_ui->mskValDesc2, m_ui->mskDtDesc3, m_ui->mskValDesc3,
                                                       m_ui->mskAbatimento, m_ui->CmbTitulos2, m_ui->cmbtipoBloqueto})
        w->setEnabled(true);
    // Index 1 forces the first model and locks that list, but leaves the instruction free.
    if (m_ui->CmbTitulos0->currentIndex() == 1) {
        m_ui->cmbtipoBloqueto->setCurrentIndex(0);
        m_ui->cmbtipoBloqueto->setEnabled(false);
        return;
    }
    // With no registration or no modality, the instruction is forced to its first item and locked;
    // a carnê mode also locks the model.
    if (titulos::EhCarne(modo())) {
        m_ui->cmbtipoBloqueto->setCurrentIndex(0);
        m_ui->cmbtipoBloqueto->setEnabled(false);
    }
    m_ui->CmbTitulos2->setCurrentIndex(0);
    m_ui->CmbTitulos2->setEnabled(false);
}

void frmCadTitulos::regraProtesto()
{
    // A change of instruction replaces the days typed with the default for that instruction: two
    // digits for protest, three for the other.
    if (m_ui->CmbTitulos2->currentIndex() == 1) {
        m_ui->Label7->setText(QStringLiteral("  Protestar após:"));
        m_ui->txtDias->setMaxLength(2);
        m_ui->txtDias->setText(QString::number(m_diasProt));
    } else {
        m_ui->Label7->setText(QStringLiteral("Não receber após:"));
        m_ui->txtDias->setMaxLength(3);
        m_ui->txtDias->setText(QString::number(m_diasDev));
    }
    // The label stands outside the days box's own panel: the box takes its text as its name.
    m_ui->txtDias->setAccessibleName(m_ui->Label7->text().trimmed());
}

void frmCadTitulos::regraDiaFixo()
{
    // A fixed day makes the interval meaningless, so the interval box is emptied and disabled.
    if (m_ui->chkParc->isChecked()) {
        m_ui->txtIntervalo->clear();
        m_ui->txtIntervalo->setEnabled(false);
    } else {
        m_ui->txtIntervalo->setEnabled(true);
    }
}

void frmCadTitulos::mostraLegenda(bool mostrar)
{
    if (!mostrar) {
        m_ui->lstEspecie->hide();
        return;
    }
    Protegido([this] {
        // The species are read again each time the popup opens, inside Protegido, and the legend
        // is raised above the boxes it overlaps.
        const QList<titulos::Especie> especies = titulos::Especies();
        m_ui->lstEspecie->clear();
        for (const titulos::Especie &e : especies)
            m_ui->lstEspecie->addItem(e.legenda());
        m_ui->lstEspecie->show();
        m_ui->lstEspecie->raise();
    });
}

// --------------------------------------------------------------------------------------- derived fields

void frmCadTitulos::aoMudarValor()
{
    // Muted while the rules' values are written back, so those values are not recomputed over.
    if (m_semReacao)
        return;
    DadosTitulo d = dados();
    // Discounts, fine and interest are recomputed from the typed value and the cedente's
    // percentages. The boxes written here have no reaction of their own.
    titulos::AoMudarValor(d, m_padroes.parametros.percDesconto, m_padroes.parametros.percMulta, m_padroes.percJuros);
    m_ui->mskValDesc->setText(d.valorDesc[0]);
    m_ui->mskValDesc2->setText(d.valorDesc[1]);
    m_ui->mskValDesc3->setText(d.valorDesc[2]);
    m_ui->mskValMulta->setText(d.valorMulta);
    m_ui->mskJuros->setText(d.juros);
}

void frmCadTitulos::aoMudarVencimento()
{
    if (m_semReacao)
        return;
    DadosTitulo d = dados();
    // A derived date that is invalid leaves its box empty, through PoeData.
    titulos::AoMudarVencimento(d);
    PoeData(m_ui->mskDtDesc, d.dataDesc[0]);
    PoeData(m_ui->mskDtDesc2, d.dataDesc[1]);
    PoeData(m_ui->mskDtDesc3, d.dataDesc[2]);
    PoeData(m_ui->mskDtMulta, d.dataMulta);
}

// --------------------------------------------------------------------------------------- fields

Modo frmCadTitulos::modo() const
{
    // With no mode option checked, the mode reads as individual.
    if (m_ui->optGrupo->isChecked())
        return Modo::Grupo;
    if (m_ui->optCarne->isChecked())
        return Modo::Carne;
    if (m_ui->optCarneGrupo->isChecked())
        return Modo::CarneGrupo;
    return Modo::Individual;
}

DadosTitulo frmCadTitulos::dados() const
{
    // A snapshot of the boxes as text, for the titulos functions to check. Dates are taken as
    // displayed, so an empty box reads "__/__/____".
    DadosTitulo d;
    d.modo = modo();
    d.sacado = m_ui->txtSacado->text();
    d.avalista = m_ui->txtAvalista->text();
    d.numDoc = m_ui->txtNumDoc->text();
    d.nossoNumero = m_ui->txtNossoNumero->text();
    d.dataDoc = Data(m_ui->mskDataDoc);
    d.dataProc = Data(m_ui->mskDataProc);
    d.vencimento = Data(m_ui->mskDtVcto);
    d.aVista = m_ui->optAVIsta->isChecked();
    d.cApres = m_ui->optCApres->isChecked();
    // A list with no selection gives an empty text or -1. The delivery is passed as its code;
    // modality and instruction are passed as indices.
    d.especie = m_ui->cmbEspecie->currentIndex() < 0 ? QString() : m_ui->cmbEspecie->currentText();
    d.aceite = m_ui->chkAceite->isChecked();
    d.modalidade = m_ui->CmbTitulos0->currentIndex();
    d.entrega = m_ui->CmbTitulos1->currentIndex() < 0 ? -1 : titulos::CodigoEntrega(m_ui->CmbTitulos1->currentText());
    d.protesto = m_ui->CmbTitulos2->currentIndex();
    d.dias = m_ui->txtDias->text();
    d.modelo = m_ui->cmbtipoBloqueto->currentIndex() < 0 ? QString() : m_ui->cmbtipoBloqueto->currentText();
    d.valorDoc = m_ui->mskValDoc->text();
    d.valorDesc = {m_ui->mskValDesc->text(), m_ui->mskValDesc2->text(), m_ui->mskValDesc3->text()};
    d.dataDesc = {Data(m_ui->mskDtDesc), Data(m_ui->mskDtDesc2), Data(m_ui->mskDtDesc3)};
    d.valorMulta = m_ui->mskValMulta->text();
    d.dataMulta = Data(m_ui->mskDtMulta);
    d.juros = m_ui->mskJuros->text();
    d.abatimento = m_ui->mskAbatimento->text();
    d.outros = m_ui->mskOutros->text();
    d.mensRec = {m_ui->txtMens1->text(), m_ui->txtMens2->text(), m_ui->txtMens3->text(), m_ui->txtMens4->text()};
    d.mensFicha = {m_ui->txtMens5->text(), m_ui->txtMens6->text()};
    d.nParc = m_ui->txtNParc->text();
    d.intervalo = m_ui->txtIntervalo->text();
    d.diaFixo = m_ui->chkParc->isChecked();
    d.proximoDia = m_ui->optProximoDia->isChecked();
    // These values come from members, not boxes, so values the rules filled on an earlier run go
    // back with the next one.
    d.tpSeuNum = m_tpSeuNum;
    d.ultSeuNum = m_padroes.parametros.ultSeuNum;
    d.diasDesconto = m_diasDesconto;
    d.diasMulta = m_diasMulta;
    return d;
}

void frmCadTitulos::mostraPadroes(const CaixasPreenchidas<Campo> &padroes)
{
    // Set for the whole write-back, so filling a value or due-date box does not derive fields over
    // the ones the rules chose.
    m_semReacao = true;
    MostraPadroes(padroes, [this](Campo c) { return campo(c); });
    // Fields with no box (campo gives nullptr for them) are kept in members; a text that is not a
    // number gives 0 days.
    for (const auto &[c, texto] : padroes)
        switch (c) {
        case Campo::UltSeuNum: m_padroes.parametros.ultSeuNum = texto; break;
        case Campo::DiasDesc1: m_diasDesconto[0] = texto.toInt(); break;
        case Campo::DiasDesc2: m_diasDesconto[1] = texto.toInt(); break;
        case Campo::DiasDesc3: m_diasDesconto[2] = texto.toInt(); break;
        default: break;
        }
    m_semReacao = false;
}

QWidget *frmCadTitulos::campo(Campo c) const
{
    // The rules name fields, and this maps each to its widget. Nenhum and the fields with no box
    // give nullptr, which foca ignores.
    switch (c) {
    case Campo::Nenhum: return nullptr;
    case Campo::PesqSacado: return m_ui->cmdPesqSacado;
    case Campo::NumDoc: return m_ui->txtNumDoc;
    case Campo::NossoNumero: return m_ui->txtNossoNumero;
    case Campo::DataDoc: return m_ui->mskDataDoc;
    case Campo::DtVcto: return m_ui->mskDtVcto;
    case Campo::ValDoc: return m_ui->mskValDoc;
    case Campo::ValDesc1: return m_ui->mskValDesc;
    case Campo::ValDesc2: return m_ui->mskValDesc2;
    case Campo::ValDesc3: return m_ui->mskValDesc3;
    case Campo::DtDesc1: return m_ui->mskDtDesc;
    case Campo::DtDesc2: return m_ui->mskDtDesc2;
    case Campo::DtDesc3: return m_ui->mskDtDesc3;
    case Campo::ValMulta: return m_ui->mskValMulta;
    case Campo::DtMulta: return m_ui->mskDtMulta;
    case Campo::Abatimento: return m_ui->mskAbatimento;
    case Campo::Juros: return m_ui->mskJuros;
    case Campo::Dias: return m_ui->txtDias;
    case Campo::Modalidade: return m_ui->CmbTitulos0;
    case Campo::Entrega: return m_ui->CmbTitulos1;
    case Campo::Protesto: return m_ui->CmbTitulos2;
    case Campo::Intervalo: return m_ui->txtIntervalo;
    case Campo::NParc: return m_ui->txtNParc;
    case Campo::Mens1: return m_ui->txtMens1;
    case Campo::Mens2: return m_ui->txtMens2;
    case Campo::Mens3: return m_ui->txtMens3;
    case Campo::Mens4: return m_ui->txtMens4;
    case Campo::Mens5: return m_ui->txtMens5;
    case Campo::Mens6: return m_ui->txtMens6;
    case Campo::UltSeuNum:
    case Campo::DiasDesc1:
    case Campo::DiasDesc2:
    case Campo::DiasDesc3: return nullptr;
    }
    return nullptr;
}

void frmCadTitulos::foca(Campo c)
{
    // A disabled widget cannot take the focus, so the focus stays where it is.
    if (QWidget *w = campo(c); w && w->isEnabled())
        w->setFocus();
}

// --------------------------------------------------------------------------------------- modes and panel

void frmCadTitulos::MudaModo(Modo m)
{
    const bool carne = titulos::EhCarne(m);
    QRadioButton *opcao = m == Modo::Individual ? m_ui->optIndividual
                          : m == Modo::Grupo    ? m_ui->optGrupo
                          : m == Modo::Carne    ? m_ui->optCarne
                                                : m_ui->optCarneGrupo;
    // The option is checked here too, for callers other than a click, such as CarregaTitulo.
    opcao->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->txtNParc, m_ui->chkParc, m_ui->txtIntervalo})
        w->setEnabled(carne);
    // The seu-número length depends on the mode: 11 for individual, 4 for carnê by group, and 7
    // for group and carnê.
    m_ui->txtNumDoc->setMaxLength(m == Modo::Individual ? 11 : m == Modo::CarneGrupo ? 4 : 7);
    m_ui->optAVIsta->setEnabled(!carne);
    m_ui->optCApres->setEnabled(!carne);
    // The clear comes after the enable states are set, so its focus rule sees them. It runs
    // carregaPadroes, which can enable the model list again, so the carnê lock is reapplied below.
    LimpaCampos();
    m_ui->optProximoDia->setEnabled(carne);
    m_ui->OptAnteriorDia->setEnabled(carne);
    if (carne)
        m_ui->optProximoDia->setChecked(true);
    m_ui->txtNossoNumero->clear();
    // In group mode the nosso número cannot be typed.
    m_ui->txtNossoNumero->setEnabled(m != Modo::Grupo);
    if (carne) {
        m_ui->cmbtipoBloqueto->setCurrentIndex(0);
        m_ui->cmbtipoBloqueto->setEnabled(false);
    }
}

void frmCadTitulos::Mensagens()
{
    // While the panel is open, a second call returns, so the remembered texts are not replaced by
    // edits in progress.
    if (m_ui->fraMensRecSac->isVisible())
        return;
    const modelos::Modelo *modelo = modelos::ModeloDoCodigo(m_ui->cmbtipoBloqueto->currentText().left(2));
    if (modelo && modelo->mensagensNoMenu()) {
        MsgInfo(kMensagensModelosGenericos);
        return;
    }
    // The four receipt messages are remembered so that VoltaMensagens can undo edits made in the
    // panel.
    m_mensagensLembradas = {m_ui->txtMens1->text(), m_ui->txtMens2->text(), m_ui->txtMens3->text(),
                            m_ui->txtMens4->text()};
    m_ui->fraMensagens->hide();
    m_ui->fraMensRecSac->show();
    AjustaAoConteudo(this);
    m_ui->txtMens1->setFocus();
}

void frmCadTitulos::ConfirmaMensagens()
{
    // Closing the panel keeps what was typed in it; Gravar calls this first, so an open panel is
    // closed before the save.
    m_ui->fraMensRecSac->hide();
    m_ui->fraMensagens->show();
    AjustaAoConteudo(this);
}

void frmCadTitulos::VoltaMensagens()
{
    QLineEdit *recibo[] = {m_ui->txtMens1, m_ui->txtMens2, m_ui->txtMens3, m_ui->txtMens4};
    // Restores the four texts remembered when the panel opened, then closes it.
    for (size_t i = 0; i < 4; ++i)
        recibo[i]->setText(m_mensagensLembradas[i]);
    ConfirmaMensagens();
}

// --------------------------------------------------------------------------------------- picks and loading

void frmCadTitulos::PesquisaSacado()
{
    // The group modes pick a payer group; the other modes pick a single payer.
    if (titulos::EhGrupo(modo()))
        sacados::ui::frmPesqGrupo::Escolhe(this,
                                           [this](const sacados::GrupoSacado &g) { CarregaGrupo(g.codigo, g.nome); });
    else
        // A title needs the payer's address: a payer without one is not handed over.
        sacados::ui::frmConsSacado::Escolhe(
            this, [this](const sacados::Sacado &s) { CarregaSacado(s.codigo, s.nome); }, true);
}

void frmCadTitulos::PesquisaAvalista()
{
    sacados::ui::frmConsSacAval::Escolhe(this, [this](const sacados::Avalista &a) { CargaAval(a.nome); });
}

void frmCadTitulos::Movimentar()
{
    Protegido([this] {
        const QString seuNumero = m_ui->txtNumDoc->text();
        std::optional<titulos::Titulo> titulo;
        // The title is read only for a non-blank seu número. AberturaInstrucao decides with or
        // without it, and a refusal ends the action.
        if (!seuNumero.trimmed().isEmpty())
            titulo = titulos::RepositorioTitulos().le(Seq(), seuNumero);
        const manutencao::PedidoInstrucao pedido{seuNumero, m_ui->txtNossoNumero->text(),
                                                 m_ui->CmbTitulos0->currentText()};
        const auto aberto = Conduz([&](const Respostas &) { return manutencao::AberturaInstrucao(pedido, titulo); });
        if (!aberto)
            return;
        // One movement window is shared. UniqueConnection keeps a reopened window from clearing
        // this form twice after a movement.
        manutencao::ui::frmMovimentar *instrucao = Unica<manutencao::ui::frmMovimentar>();
        instrucao->Carrega(*aberto);
        connect(instrucao, &manutencao::ui::frmMovimentar::movimentado, this, &frmCadTitulos::LimpaCampos,
                Qt::UniqueConnection);
        AtivaFilha(instrucao);
    });
}

void frmCadTitulos::CarregaGrupo(const QString &codigo, const QString &nome)
{
    // The code is padded to 15 characters before " - " and the name, the same layout CarregaSacado
    // and CarregaTitulo use.
    m_ui->txtSacado->setText(codigo.leftJustified(15) + QStringLiteral(" - ") + nome);
}

void frmCadTitulos::CarregaSacado(const QString &codigo, const QString &nome)
{
    Protegido([&] {
        // In individual mode, picking a payer proposes a seu número from the cedente's numbering
        // type, when it gives one.
        if (modo() == Modo::Individual)
            if (const auto seu = titulos::SeuNumeroDoSacado(m_tpSeuNum, codigo, Hoje()))
                m_ui->txtNumDoc->setText(*seu);
        m_ui->txtSacado->setText(codigo.leftJustified(15) + QStringLiteral(" - ") + nome);
        if (const auto s = sacados::LeSacado(Seq(), codigo))
            m_ui->txtAvalista->setText(s->nomeAval.trimmed());
    });
}

void frmCadTitulos::CargaAval(const QString &nome)
{
    // A pick whose name is that exact text leaves the guarantor box unchanged.
    if (nome != QLatin1String("Nome do Responsável"))
        m_ui->txtAvalista->setText(nome);
}

void frmCadTitulos::Pesquisar()
{
    // The form is cleared before the search, so a title that is picked loads into empty boxes.
    LimpaCampos();
    manutencao::ui::frmConsultaTitulos::Escolhe(
        this, [this](const manutencao::TituloEscolhido &t) { CarregaTitulo(t.seuNumero); });
}

void frmCadTitulos::SaiNumDoc() { CarregaTitulo(m_ui->txtNumDoc->text()); }

void frmCadTitulos::CarregaTitulo(const QString &seuNumero)
{
    Protegido([&] {
        const auto lido = titulos::RepositorioTitulos().le(Seq(), seuNumero);
        // An unknown seu número loads nothing and shows nothing.
        if (!lido)
            return;
        const titulos::Titulo t = *lido;
        // Another mode switches to individual first, which clears the form.
        if (modo() != Modo::Individual)
            MudaModo(Modo::Individual);
        if (const auto s = sacados::LeSacado(Seq(), t.codSacado.trimmed()))
            m_ui->txtSacado->setText(t.codSacado.leftJustified(15) + QStringLiteral(" - ") + s->nome);
        PoeData(m_ui->mskDtVcto, t.dtVcto);
        const int opcao = t.opcVcto.value_or(0);
        // A due-date option of kAVista checks the first option; any value other than kAVista and
        // kVencimento checks the second. The due date is kept only for kVencimento.
        m_ui->optAVIsta->setChecked(opcao == titulos::kAVista);
        m_ui->optCApres->setChecked(opcao != titulos::kVencimento && opcao != titulos::kAVista);
        if (opcao != titulos::kVencimento)
            m_ui->mskDtVcto->clear();
        if (t.dtDoc.isValid())
            PoeData(m_ui->mskDataDoc, t.dtDoc);
        // Seu números longer than 11 characters get room for 15.
        m_ui->txtNumDoc->setMaxLength(t.seuNumero.size() > 11 ? 15 : 11);
        m_ui->txtNumDoc->setText(t.seuNumero);
        m_ui->cmbEspecie->setCurrentIndex(m_ui->cmbEspecie->count() ? 0 : -1);
        m_ui->chkAceite->setChecked(t.aceite);
        if (t.dtProc.isValid())
            PoeData(m_ui->mskDataProc, t.dtProc);
        // For a current-standard title, the prefix is built from the stored modality and delivery.
        if (!t.nossoNumeroAntigo()) {
            m_ui->txtNossoNumero->setMaxLength(15);
            m_ui->txtNossoNumero->setReadOnly(false);
            m_ui->txtNossoNumero->setText(t.nossoNumero);
            m_ui->TxtConsNossoNro->setText(titulos::PrefixoNossoNumero(t.tpCart == titulos::kSemRegistro ? 0 : 1,
                                                                       t.tpFEnt == titulos::kEntregaCedente ? 0 : 1));
        } else {
            // A nosso número of the old standard is shown locked, with a dash before its last
            // digit: "1234567" shows "123456-7".
            const QString n = t.nossoNumero.trimmed();
            m_ui->TxtConsNossoNro->clear();
            m_ui->txtNossoNumero->setMaxLength(n.size() + 1);
            m_ui->txtNossoNumero->setReadOnly(true);
            m_ui->txtNossoNumero->setText(n.left(n.size() - 1) + u'-' + n.right(1));
            MsgInfo(QStringLiteral("Título no padrão antigo. Não pode ser alterado!"));
        }
        // The value first: its reaction derives discounts, fine and interest,
        // which the stored ones then replace.
        m_ui->mskValDoc->setText(FormataValor(t.valorDoc));
        QLineEdit *valores[] = {m_ui->mskValDesc, m_ui->mskValDesc2, m_ui->mskValDesc3};
        QLineEdit *datas[] = {m_ui->mskDtDesc, m_ui->mskDtDesc2, m_ui->mskDtDesc3};
        // Every discount is reset first. The stored ones are then shown up to the first invalid
        // date, skipping those that are not positive.
        for (size_t i = 0; i < 3; ++i) {
            valores[i]->setText(FormataValor(Centavos()));
            datas[i]->clear();
        }
        for (size_t i = 0; i < 3 && t.dtDesc[i].isValid(); ++i)
            if (t.valorDesc[i].positivo()) {
                valores[i]->setText(FormataValor(t.valorDesc[i]));
                PoeData(datas[i], t.dtDesc[i]);
            }
        m_ui->mskValMulta->setText(FormataValor(t.valorMulta));
        if (t.dtMulta.isValid())
            PoeData(m_ui->mskDtMulta, t.dtMulta);
        // A zero fine shows no fine date.
        if (t.valorMulta.zero())
            m_ui->mskDtMulta->clear();
        m_ui->mskAbatimento->setText(FormataValor(t.valorAbat));
        m_ui->txtNParc->setText(QString::number(t.totParcelas));
        m_ui->mskJuros->setText(FormataValor(t.valorJuros));
        QLineEdit *mensagens[] = {m_ui->txtMens1, m_ui->txtMens2, m_ui->txtMens3, m_ui->txtMens4};
        for (size_t i = 0; i < 4; ++i)
            if (!t.mensRec[i].isEmpty())
                mensagens[i]->setText(t.mensRec[i]);
        if (!t.fichaComp[0].isEmpty())
            m_ui->txtMens5->setText(t.fichaComp[0]);
        if (!t.fichaComp[1].isEmpty())
            m_ui->txtMens6->setText(t.fichaComp[1]);
        if (!t.nomeAval.isEmpty())
            m_ui->txtAvalista->setText(t.nomeAval);
        for (int i = 0; i < m_ui->cmbtipoBloqueto->count(); ++i)
            if (m_ui->cmbtipoBloqueto->itemText(i).left(2) == t.modelo && !t.modelo.isEmpty()) {
                m_ui->cmbtipoBloqueto->setCurrentIndex(i);
                break;
            }
        for (int i = 0; i < m_ui->cmbEspecie->count(); ++i)
            if (m_ui->cmbEspecie->itemText(i).left(2) == t.especie && !t.especie.isEmpty()) {
                m_ui->cmbEspecie->setCurrentIndex(i);
                break;
            }
        // Modality, delivery and instruction, each with its list's rule.
        const int modalidade = t.tpCart && (*t.tpCart == 1 || *t.tpCart == 2) ? *t.tpCart - 1 : -1;
        if (m_ui->CmbTitulos0->currentIndex() == modalidade)
            regraModalidade();
        else
            m_ui->CmbTitulos0->setCurrentIndex(modalidade);
        m_ui->CmbTitulos1->setCurrentIndex(-1);
        if (t.tpFEnt)
            selecionaEntrega(*t.tpFEnt);
        const int protesto = t.protesto ? 1 : 0;
        if (m_ui->CmbTitulos2->currentIndex() == protesto)
            regraProtesto();
        else
            m_ui->CmbTitulos2->setCurrentIndex(protesto);
        // Written after the instruction's rule, which would otherwise put the default days over
        // the title's stored days.
        m_ui->txtDias->setText(QString::number(t.pzProtDev));
    });
}

// --------------------------------------------------------------------------------------- save

void frmCadTitulos::mostra(const Aviso &aviso)
{
    // Only the discounts notice is handled here; all other notices are shown as they come.
    if (aviso.tipo != titulos::kTipoAvisoDescontos) {
        Mostra(aviso);
        return;
    }
    if (titulos::AvisoDescontosLigado()) {
        frmAlerta alerta(aviso.texto, frmAlerta::Escolha::Oferece, this);
        ExecutaModal(alerta);
        // The alert's don't-show-again choice is stored, and AvisoDescontosLigado reads it before
        // the next notice.
        titulos::GravaAvisoDescontos(alerta.NaoExibir());
    }
}

std::optional<titulos::TitulosGravados>
frmCadTitulos::executa(const std::function<titulos::ExecucaoTitulos(const Respostas &)> &corrida)
{
    return Conduz(
        [&](const Respostas &respostas) {
            // Each run's rewritten boxes are shown before its outcome is handled, so they appear
            // on refusals too.
            titulos::ExecucaoTitulos e = corrida(respostas);
            mostraPadroes(e.padroes());
            return e;
        },
        [this](Campo c) {
            // The progress window opened by the preparation is unloaded before the refused field
            // takes the focus.
            FrmAnima::descarrega();
            foca(c);
        },
        [this](const Aviso &a) { mostra(a); });
}

void frmCadTitulos::mostraAnimacao(const QString &texto)
{
    // One progress window is shared; a new run only changes its text.
    FrmAnima *anima = Unica<FrmAnima>(FrmAnima::Animacao::GeracaoTitulos);
    anima->defineTexto(texto);
    anima->show();
}

void frmCadTitulos::mostraRevisao(const titulos::FichaTitulo &f, const QList<titulos::LinhaRevisao> &linhas)
{
    frmErroCPFCNPJ lista(linhas, this);
    // A cancelled list writes nothing, and the form keeps its boxes.
    if (ExecutaModal(lista) != QDialog::Accepted)
        return;
    const QList<titulos::LinhaRevisao> confirmadas = lista.linhas();
    // Only the rows the list hands back are sent on; the form is cleared only once that run is
    // done.
    if (executa([&](const Respostas &r) { return titulos::ConfirmaRevisaoGrupo(Seq(), f, confirmadas, r); }))
        LimpaCampos();
}

void frmCadTitulos::Gravar()
{
    Protegido([this] {
        ConfirmaMensagens();
        const SeqCedente seq = Seq();
        const DadosTitulo d = dados();
        // A refused preparation shows its refusal and puts the focus on its field; a
        // prepared run shows its progress window behind its first question.
        const auto prepara = [this](const std::function<titulos::Preparo()> &preparo,
                                    const QString &texto) -> std::optional<QList<sacados::Sacado>> {
            // A refused preparation focuses its field and ends the save before any progress window
            // is opened.
            auto sacados = Conduz([&](const Respostas &) { return preparo(); }, [this](Campo c) { foca(c); });
            if (sacados)
                mostraAnimacao(texto);
            return sacados;
        };
        std::optional<titulos::TitulosGravados> feito;
        switch (d.modo) {
        case Modo::Individual:
            feito = executa([&](const Respostas &r) { return titulos::ExecutaIndividual(seq, d, r); });
            break;
        case Modo::Grupo: {
            const auto sacados =
                prepara([&] { return titulos::PreparaGrupo(seq, d); }, QStringLiteral("Gerando Títulos..."));
            if (!sacados)
                return;
            feito = executa([&](const Respostas &r) { return titulos::ExecutaGrupo(seq, d, *sacados, r); });
            break;
        }
        case Modo::Carne: {
            // The carnê preparation is only checked here; its payer list is not used by
            // ExecutaCarne.
            if (!prepara([&] { return titulos::PreparaCarne(d); }, QStringLiteral("Gerando Titulos...")))
                return;
            feito = executa([&](const Respostas &r) { return titulos::ExecutaCarne(seq, d, r); });
            break;
        }
        case Modo::CarneGrupo: {
            const auto sacados =
                prepara([&] { return titulos::PreparaCarneGrupo(seq, d); }, QStringLiteral("Gerando Titulos..."));
            if (!sacados)
                return;
            feito = executa([&](const Respostas &r) { return titulos::ExecutaCarneGrupo(seq, d, *sacados, r); });
            break;
        }
        }
        FrmAnima::descarrega();
        if (!feito)
            return;
        // A group run with protest ends in the CPF/CNPJ review instead of a clear.
        if (d.modo == Modo::Grupo && d.protesto > 0) {
            mostraRevisao(feito->aRever, feito->revisao);
            return;
        }
        LimpaCampos();
    });
    // Unloaded again after Protegido, so an error thrown during the save does not leave the
    // progress window open.
    FrmAnima::descarrega();
}

void frmCadTitulos::Excluir()
{
    const QString seuNumero = m_ui->txtNumDoc->text();
    // The form is cleared only when the deletion is done.
    if (Conduz([&](const Respostas &r) { return titulos::ExcluiCadastroTitulo(Seq(), seuNumero, r); }))
        LimpaCampos();
}

} // namespace praxo::titulos::ui
