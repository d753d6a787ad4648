/*
 * A window for filling in the special models' data on printed titles. The clerk picks a model in
 * the combo box, checks titles in that model's list, and saves or deletes the page's boxes for
 * them. Every box gets its key filter and Enter target from the CamposModelo table at
 * construction. Checking exactly one title loads its stored data into the boxes. On the invoice
 * and insurance pages, string states ("NÃO", "OK", "ATU") record what has been saved, and leaving
 * a tab checks them to warn about an invoice without products or insurance without waiting periods
 * or beneficiaries. m_trocaDaJanela marks tab changes the window makes itself, so those checks
 * stay silent for them.
 */
#include "modelos/ui/frmBloquetos.h"

#include "ui_frmBloquetos.h"

#include "comum/Dinheiro.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmMens.h"
#include "modelos/RegrasModelos.h"
#include "sistema/Sessao.h"
#include "titulos/RepositorioTitulosModelo.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSet>
#include <QTableWidget>
#include <utility>

namespace praxo::modelos::ui {

using namespace modelos;

namespace {

// The session's cedente, read anew on each call; every title list and repository call here uses
// it.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

// Item data roles for seu número and the payer's name; marcados reads them back. CarregaTitulos
// also stores temDados under UserRole + 2.
constexpr int kSeuNumero = Qt::UserRole;
constexpr int kSacado = Qt::UserRole + 1;

// A title's line: seu número in 15, the payer's name in 14, the due date, the value and whether it has data.
QString linhaTitulo(const TituloModelo &t)
{
    // Seu número "123" becomes "123" padded to 15 characters, and a payer's name is cut to 14
    // before trimming and padding. The date is right-aligned in 10 and the value in 18. These
    // widths only line up because the constructor gives every list the system fixed font.
    return t.seuNumero.left(15).leftJustified(15) + QStringLiteral("  ") +
           t.nomeSacado.left(14).trimmed().leftJustified(14) + QStringLiteral("  ") +
           FormataData(t.vencimento).rightJustified(10) + FormataValor(t.valor).rightJustified(18) +
           (t.temDados ? QStringLiteral(" SIM") : QStringLiteral(" NÃO"));
}

// The key filter of a box, from its kind.
int filtra(Tecla tecla, QWidget *w, int codigo)
{
    // Called for every key, before any of the warnings below.
    NovaTecla();
    switch (tecla) {
    case Tecla::Texto: {
        // FiltraCodigo may change the code through its reference; the code returned is the key
        // delivered, and 0 means the key is swallowed.
        int t = codigo;
        FiltraCodigo(t, w);
        return t;
    }
    case Tecla::DigitosAvisado:
    case Tecla::DigitosSilencioso: {
        int t = codigo;
        FiltraCodigo(t, w);
        // This accepts 0 (already swallowed by FiltraCodigo), 8 (backspace) and the digits. Any
        // other key is dropped, and only DigitosAvisado warns about it.
        if (t == 0 || t == 8 || (t >= '0' && t <= '9'))
            return t;
        if (tecla == Tecla::DigitosAvisado)
            AvisaUmaVez(QStringLiteral("O campo aceita apenas números."));
        return 0;
    }
    // Values and percentages share FiltraTecla and differ only in the limits passed.
    case Tecla::Valor: return FiltraTecla(w, codigo, QStringLiteral("IN9"), false, 13, 2);
    case Tecla::Percentual: return FiltraTecla(w, codigo, QStringLiteral("IN9"), false, 3, 2);
    case Tecla::Inscricao:
        // An inscription takes backspace, '.', '/' and the digits (ASCII 46 to 57); the hyphen is
        // not in that range.
        if (codigo == 8 || (codigo >= 46 && codigo <= 57))
            return codigo;
        AvisaUmaVez(QStringLiteral("Tecla inválida."));
        return 0;
    // Masked and display-only boxes get the key unchanged.
    case Tecla::Mascara:
    case Tecla::Exibe: break;
    }
    return codigo;
}

} // namespace

frmBloquetos::frmBloquetos(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmBloquetos>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmBloquetos"));
    // A fixed-size dialog whose only title-bar button is Close; the layout constraint below keeps
    // the size at what the visible page needs.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // With autoDefault, Enter on a focused button presses that button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);

    // Every box from its row of the table: its keys and its Enter. A row whose
    // box or Enter target the window does not hold stops it here, not later
    // when a refusal or an Enter would be lost.
    QSet<QLineEdit *> filtradas; // a box of several rows (one column in several tables) is filtered once
    // One pass over the field table. Because only the first row met for a box installs its filter,
    // a box shared by several rows uses that row's key kind and Enter target.
    for (const CampoModelo &c : CamposModelo()) {
        QLineEdit *e = caixa(c.caixa);
        if (!e || (c.enter != Caixa::Nenhuma && !caixa(c.enter)))
            throw Erro(5, QStringLiteral("A janela de boletos especiais não tem a caixa do campo %1.")
                              .arg(QString::fromUtf8(c.rotulo)));
        if (filtradas.contains(e))
            continue;
        filtradas.insert(e);
        // The filter keeps the address of this row of CamposModelo(), so that table has to outlive
        // the window.
        const CampoModelo *campo = &c;
        InstalaFiltro(e, [this, campo](QWidget *w, int codigo) {
            // Enter (13) is swallowed and moves focus through enter(); any other key goes through
            // filtra, according to the row's kind.
            if (codigo == 13) {
                enter(*campo, w);
                return 0;
            }
            return filtra(campo->tecla, w, codigo);
        });
    }
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed font keeps linhaTitulo's columns aligned. itemChanged fires when a check mark is
    // toggled; CarregaTitulos blocks it while it builds the list.
    for (QListWidget *l : findChildren<QListWidget *>()) {
        l->setFont(fixa);
        l->setAccessibleName(QStringLiteral("Títulos"));
        connect(l, &QListWidget::itemChanged, this, [this] { Protegido([this] { TitulosMarcados(); }); });
    }

    QTableWidget *g = m_ui->GRDProd;
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QStringLiteral("Discriminação"), QStringLiteral("Qtde"),
                                  QStringLiteral("Preço Unitário"), QStringLiteral("Preço Total")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Grid cells are never edited in place: a double click loads the line into the product boxes,
    // and saving goes through GravarProduto.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->setAccessibleName(QStringLiteral("Produtos da nota"));
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int linha) { AlteraProduto(linha); });

    // Exactly one of the CPF and CNPJ boxes, with its label, is visible, following the radio
    // button.
    connect(m_ui->optCpfLoc, &QRadioButton::toggled, this, [this](bool cpf) {
        m_ui->mskCPFLoc->setVisible(cpf);
        m_ui->lbl_mskCPFLoc->setVisible(cpf);
        m_ui->mskCnpjLoc->setVisible(!cpf);
        m_ui->lbl_mskCnpjLoc->setVisible(!cpf);
    });
    // The CNPJ box starts hidden because limpaPagina checks optCpfLoc, and toggled is not emitted
    // if that radio is already checked.
    m_ui->mskCnpjLoc->hide();
    m_ui->lbl_mskCnpjLoc->hide();
    // The invoice number typed is mirrored into txtNFCong.
    connect(m_ui->txtNF, &QLineEdit::textChanged, m_ui->txtNFCong, &QLineEdit::setText);
    // The total proposed from the unit price and the quantity. A refusal is
    // told under the price box, which keeps the keyboard; the edit that made
    // the total too large is taken back, so the keys typed next act on the
    // price as it was.
    connect(m_ui->txtPrUni, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_prUniAntes = std::exchange(m_prUniAgora, t); });
    // textEdited fires only for the clerk's edits, so the setText calls below do not run this
    // lambda again.
    connect(m_ui->txtPrUni, &QLineEdit::textEdited, this, [this](const QString &t) {
        const auto total = modelos::TotalProposto(t, m_ui->txtQtde->text());
        if (const QString *texto = total.resultado()) {
            m_ui->txtPrTot->setText(*texto);
            return;
        }
        NovaTecla();
        AvisaUmaVez(total.recusa()->mensagem);
        // Only the "total too large" rule takes the edit back; other refusals leave the price as
        // typed.
        if (total.recusa()->regra == modelos::kRegraTotalNaoSuportado) {
            // Qt tells the edit before the change (textEdited, then textChanged);
            // either order gives the text before it.
            const QString antes = m_prUniAgora == t ? m_prUniAntes : m_prUniAgora;
            QLineEdit *preco = m_ui->txtPrUni;
            // Example: the price goes from "12,5" to "12,55" with the cursor at 5. The cursor is
            // put back at 5 - (5 - 4) = 4, right after "12,5". The min below clamps it to the
            // restored text.
            const int cursor = std::max(0, preco->cursorPosition() - int(t.size() - antes.size()));
            preco->setText(antes);
            preco->setCursorPosition(std::min(cursor, int(preco->text().size())));
        }
    });
    // Tab changes pass through AbaNF and AbaSeguro, which read m_trocaDaJanela to tell the
    // window's own switches apart.
    connect(m_ui->tabNF, &QTabWidget::currentChanged, this, [this](int aba) { Protegido([=, this] { AbaNF(aba); }); });
    connect(m_ui->tabSeguro, &QTabWidget::currentChanged, this,
            [this](int aba) { Protegido([=, this] { AbaSeguro(aba); }); });
    // eventFilter watches focus entering the combo box, so the invoice-without-products question
    // comes up before another model can be picked.
    m_ui->cmbTipoSolicita->installEventFilter(this);

    // activated fires only for the clerk's choice, not for the setCurrentIndex in EscolheModelo.
    connect(m_ui->cmbTipoSolicita, &QComboBox::activated, this,
            [this](int i) { Protegido([=, this] { EscolheModelo(i); }); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Protegido([this] { Gravar(); }); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { Excluir(); }); });
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { Protegido([this] { Limpar(); }); });
    connect(m_ui->cmdGravarProd, &QPushButton::clicked, this, [this] { Protegido([this] { GravarProduto(); }); });
    connect(m_ui->cmdExcluirProd, &QPushButton::clicked, this, [this] { Protegido([this] { ExcluirProduto(); }); });
    // The window closes only when VerificaNFSemProduto lets it, that is, when there is no invoice
    // left without products or the clerk accepts that.
    connect(m_ui->cmdfechar, &QPushButton::clicked, this, [this] {
        if (VerificaNFSemProduto())
            close();
    });

    // Each item carries the model's code as data; EscolheModelo turns the code back into the model
    // with ModeloDoCodigo.
    for (const Modelo *m : ModelosEspeciais())
        m_ui->cmbTipoSolicita->addItem(m->itemEspeciais, m->codigo);
    // The window opens on the first model.
    Protegido([this] { EscolheModelo(0); });
}

frmBloquetos::~frmBloquetos() = default;

// Maps a field's box enum to the window's line edit. Nenhuma and optCnpjLoc, a radio button, give
// nullptr; the constructor's check and enter() rely on that.
QLineEdit *frmBloquetos::caixa(Caixa c) const
{
    switch (c) {
    case Caixa::txtCondominio: return m_ui->txtCondominio;
    case Caixa::TXTDDD: return m_ui->TXTDDD;
    case Caixa::txtFoneCond: return m_ui->txtFoneCond;
    case Caixa::mskCnpjCond: return m_ui->mskCnpjCond;
    case Caixa::txtPredio: return m_ui->txtPredio;
    case Caixa::txtNumCond: return m_ui->txtNumCond;
    case Caixa::txtReciboCond: return m_ui->txtReciboCond;
    case Caixa::txtNF: return m_ui->txtNF;
    case Caixa::mskValNF: return m_ui->mskValNF;
    case Caixa::txtFoneNF: return m_ui->txtFoneNF;
    case Caixa::txtFoneCli: return m_ui->txtFoneCli;
    case Caixa::txtNota: return m_ui->txtNota;
    case Caixa::txtPraca: return m_ui->txtPraca;
    case Caixa::txtIM: return m_ui->txtIM;
    case Caixa::txtIE: return m_ui->txtIE;
    case Caixa::txtNFCong: return m_ui->txtNFCong;
    case Caixa::txtClienteCong: return m_ui->txtClienteCong;
    case Caixa::txtDisc: return m_ui->txtDisc;
    case Caixa::txtQtde: return m_ui->txtQtde;
    case Caixa::txtPrUni: return m_ui->txtPrUni;
    case Caixa::txtPrTot: return m_ui->txtPrTot;
    case Caixa::txtSegContrato: return m_ui->txtSegContrato;
    case Caixa::mskSegDtInscr: return m_ui->mskSegDtInscr;
    case Caixa::txtSegPlano: return m_ui->txtSegPlano;
    case Caixa::mskSegVencimento: return m_ui->mskSegVencimento;
    case Caixa::txtSegCobertura: return m_ui->txtSegCobertura;
    case Caixa::mskSegQtde: return m_ui->mskSegQtde;
    case Caixa::mskSegValor: return m_ui->mskSegValor;
    case Caixa::txtSegValidade: return m_ui->txtSegValidade;
    case Caixa::txtCarencia1: return m_ui->txtCarencia1;
    case Caixa::txtCarencia2: return m_ui->txtCarencia2;
    case Caixa::txtCarencia3: return m_ui->txtCarencia3;
    case Caixa::txtCarencia4: return m_ui->txtCarencia4;
    case Caixa::txtBen1: return m_ui->txtBen1;
    case Caixa::txtPerc1: return m_ui->txtPerc1;
    case Caixa::txtBen2: return m_ui->txtBen2;
    case Caixa::txtPerc2: return m_ui->txtPerc2;
    case Caixa::txtBen3: return m_ui->txtBen3;
    case Caixa::txtPerc3: return m_ui->txtPerc3;
    case Caixa::txtBen4: return m_ui->txtBen4;
    case Caixa::txtPerc4: return m_ui->txtPerc4;
    case Caixa::txtNomAlu: return m_ui->txtNomAlu;
    case Caixa::txtMatricula: return m_ui->txtMatricula;
    case Caixa::txtdddEscola: return m_ui->txtdddEscola;
    case Caixa::txtFone: return m_ui->txtFone;
    case Caixa::TxtAtiv: return m_ui->TxtAtiv;
    case Caixa::mskData: return m_ui->mskData;
    case Caixa::txtObs1: return m_ui->txtObs1;
    case Caixa::txtObs2: return m_ui->txtObs2;
    case Caixa::txtObs3: return m_ui->txtObs3;
    case Caixa::mskCPFLoc: return m_ui->mskCPFLoc;
    case Caixa::mskCnpjLoc: return m_ui->mskCnpjLoc;
    case Caixa::txtLocador: return m_ui->txtLocador;
    case Caixa::Nenhuma:
    case Caixa::optCnpjLoc: break;
    }
    return nullptr;
}

// The checked-title list of the current page. Pages not named here, such as the rental page, share
// List1_22. Without a model it returns nullptr.
QListWidget *frmBloquetos::lista() const
{
    if (!m_modelo)
        return nullptr;
    switch (m_modelo->pagina) {
    case Pagina::Condominio: return m_ui->List1_12;
    case Pagina::NotaFiscal: return m_ui->List1_13;
    case Pagina::Seguro: return m_ui->List1_19;
    case Pagina::Escola: return m_ui->List1_21;
    default: return m_ui->List1_22;
    }
}

// Only the invoice and insurance pages have tabs; for the others it returns nullptr, and callers
// then skip all tab handling.
QTabWidget *frmBloquetos::abas() const
{
    if (!m_modelo)
        return nullptr;
    return m_modelo->pagina == Pagina::NotaFiscal ? m_ui->tabNF
           : m_modelo->pagina == Pagina::Seguro   ? m_ui->tabSeguro
                                                  : nullptr;
}

// ---- model, list and check marks ---------------------------------------------------------

void frmBloquetos::EscolheModelo(int indice)
{
    // Setting the index here as well lets the constructor call this with index 0.
    m_ui->cmbTipoSolicita->setCurrentIndex(indice);
    // An unknown code leaves m_modelo null and the page and list unchanged.
    m_modelo = ModeloDoCodigo(m_ui->cmbTipoSolicita->itemData(indice).toString());
    if (!m_modelo)
        return;
    // The condominium page is also used for any page not listed below.
    QWidget *pagina = m_ui->fraCondominio;
    switch (m_modelo->pagina) {
    case Pagina::NotaFiscal: pagina = m_ui->FraNFSimilar; break;
    case Pagina::Seguro: pagina = m_ui->fraSeguradora; break;
    case Pagina::Escola: pagina = m_ui->fraEscolas; break;
    case Pagina::Imobiliaria: pagina = m_ui->FraImobiliaria; break;
    default: break;
    }
    m_ui->pilhaModelos->setCurrentWidget(pagina);
    // A new invoice page starts with nothing saved.
    if (m_modelo->pagina == Pagina::NotaFiscal)
        m_situacaoNF = m_situacaoProduto = QStringLiteral("NÃO");
    m_ui->cmdGravar->setEnabled(true);
    m_ui->cmdExcluir->setEnabled(true);
    // The page opens on its first tab, with the later tabs off until a title with data is chosen.
    if (QTabWidget *t = abas())
        t->setCurrentIndex(0);
    habilitaAbas(false);
    CarregaTitulos();
    limpaPagina();
}

void frmBloquetos::CarregaTitulos()
{
    QListWidget *l = lista();
    // The blocker keeps the new, unchecked items from reaching TitulosMarcados through
    // itemChanged.
    const QSignalBlocker bloqueio(l);
    l->clear();
    for (const TituloModelo &t : titulos::TitulosDoModelo(Seq(), *m_modelo)) {
        auto *item = new QListWidgetItem(linhaTitulo(t), l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kSeuNumero, t.seuNumero);
        item->setData(kSacado, t.nomeSacado);
        item->setData(Qt::UserRole + 2, t.temDados);
    }
}

QList<TituloEscolhido> frmBloquetos::marcados() const
{
    QList<TituloEscolhido> m;
    QListWidget *l = lista();
    // Checked titles in list order; empty when there is no list.
    for (int i = 0; l && i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            m.append({l->item(i)->data(kSeuNumero).toString(), l->item(i)->data(kSacado).toString()});
    return m;
}

void frmBloquetos::TitulosMarcados()
{
    // Any change of marks cancels the product line being changed, so the next product save inserts
    // a new line.
    m_produtoEmAlteracao = 0;
    const QList<TituloEscolhido> m = marcados();
    // Data is shown only for a single checked title; none or several clear the page.
    if (m.size() != 1) {
        limpaPagina();
        habilitaAbas(false);
        return;
    }
    // txtClienteCong holds the chosen seu número, and the product reads and writes take the title
    // from here.
    m_ui->txtClienteCong->setText(m.first().seuNumero);
    const auto f = CarregaModelo(*m_modelo, Seq(), m.first().seuNumero, m_repo);
    // When CarregaModelo returns a ficha, its texts fill the boxes. For an invoice, the invoice
    // number from the first table's CodNota and the product lines are loaded too.
    if (f) {
        mostra(*f);
        if (m_modelo->pagina == Pagina::NotaFiscal) {
            const auto nota = m_repo.linha(*m_modelo->tabelas.first(), Seq(), m.first().seuNumero);
            m_ui->txtNFCong->setText(nota ? nota->valor(QStringLiteral("CodNota")).toString() : QString());
            CarregaProdutos();
        }
    }
    // The later tabs are enabled only when the title has data.
    habilitaAbas(f.has_value());
    // A title with data starts as fully saved ("OK"), so leaving its tabs gives no warning; one
    // without data starts at "NÃO".
    const QString estado = f ? QStringLiteral("OK") : QStringLiteral("NÃO");
    if (m_modelo->pagina == Pagina::NotaFiscal)
        m_situacaoNF = m_situacaoProduto = estado;
    if (m_modelo->pagina == Pagina::Seguro)
        m_situacaoSeguro = m_situacaoCarencia = m_situacaoBeneficiario = estado;
}

void frmBloquetos::habilitaAbas(bool habilita)
{
    // Switching off the tab shown makes the tab bar show another one: the
    // window's doing, not the clerk leaving that tab, so nothing is said of it.
    const QScopedValueRollback semAviso(m_trocaDaJanela, true);
    // Only tabs after the first are toggled; the first tab stays enabled.
    if (QTabWidget *t = abas())
        for (int i = 1; i < t->count(); ++i)
            t->setTabEnabled(i, habilita);
}

// ---- boxes -------------------------------------------------------------------------------

FichaModelo frmBloquetos::ficha() const
{
    FichaModelo f;
    // The constructor's check guarantees that every field row's box exists, so caixa() is not null
    // here.
    for (const CampoModelo *c : CamposDaPagina(m_modelo->pagina))
        f.textos.insert(c->caixa, caixa(c->caixa)->text());
    // The radio button travels as "1" for CNPJ and empty for CPF, next to the current tab index.
    f.textos.insert(Caixa::optCnpjLoc, m_ui->optCnpjLoc->isChecked() ? QStringLiteral("1") : QString());
    if (QTabWidget *t = abas())
        f.aba = t->currentIndex();
    return f;
}

void frmBloquetos::mostra(const FichaModelo &f)
{
    // The radio button is set first; then each text goes to its box, and keys without a line edit,
    // such as optCnpjLoc, are skipped.
    if (f.textos.contains(Caixa::optCnpjLoc))
        (f.texto(Caixa::optCnpjLoc) == QLatin1String("1") ? m_ui->optCnpjLoc : m_ui->optCpfLoc)->setChecked(true);
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it)
        if (QLineEdit *e = caixa(it.key()))
            e->setText(it.value());
}

void frmBloquetos::limpaPagina()
{
    // Clears the page's boxes and resets the radio button to CPF; on the invoice page the product
    // grid and product boxes are cleared as well.
    for (const CampoModelo *c : CamposDaPagina(m_modelo->pagina))
        caixa(c->caixa)->clear();
    m_ui->optCpfLoc->setChecked(true);
    if (m_modelo->pagina == Pagina::NotaFiscal)
        limpaProduto();
}

void frmBloquetos::enter(const CampoModelo &campo, QWidget *atual)
{
    // Without a target, Enter acts as an ordinary Tab.
    QLineEdit *alvo = caixa(campo.enter);
    if (!alvo) {
        EnviaTab(atual);
        return;
    }
    // A box on another tab: that tab, when the clerk may use it.
    if (QTabWidget *t = abas())
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(alvo) && t->currentIndex() != i) {
                // A target on a disabled tab is not reached; focus moves on as with Tab. This
                // switch is not marked as the window's, so AbaNF and AbaSeguro treat it as the
                // clerk's.
                if (!t->isTabEnabled(i)) {
                    EnviaTab(atual);
                    return;
                }
                t->setCurrentIndex(i);
            }
    alvo->setFocus();
}

void frmBloquetos::focaRecusa(Caixa c)
{
    QLineEdit *e = caixa(c);
    if (!e)
        return;
    if (QTabWidget *t = abas()) {
        // Showing the refused box counts as the window's switch, so leaving a tab this way
        // triggers no warning.
        const QScopedValueRollback mostraRecusa(m_trocaDaJanela, true);
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(e))
                t->setCurrentIndex(i);
    }
    // The box may be the hidden one of the CPF/CNPJ pair; it is made visible so the refusal can be
    // seen.
    e->setVisible(true);
    e->setFocus();
}

void frmBloquetos::mostraAviso(const Aviso &aviso)
{
    // Log-line notices accumulate in the single frmMens window; every other notice is shown
    // directly.
    if (aviso.tipo != kAvisoLinhaLog) {
        Mostra(aviso);
        return;
    }
    frmMens *m = Unica<frmMens>();
    m->acrescenta(aviso.texto);
    m->show();
}

// ---- the buttons -------------------------------------------------------------------------

bool frmBloquetos::confereEscolha(const QList<TituloEscolhido> &titulos, bool umSo)
{
    // A refusal that concerns the list puts focus on it. umSo asks for exactly one title.
    return Conduz([&](const Respostas &) { return modelos::ConfereEscolha(titulos, umSo); },
                  [this](modelos::CampoEscolha c) {
                      if (c == modelos::CampoEscolha::Lista)
                          lista()->setFocus();
                  })
        .has_value();
}

void frmBloquetos::Gravar()
{
    // The invoice is saved for exactly one title; the other models accept several.
    const bool nota = m_modelo->pagina == Pagina::NotaFiscal;
    const QList<TituloEscolhido> titulos = marcados();
    if (!confereEscolha(titulos, nota))
        return;
    FichaModelo f = ficha();
    // The model's validator judges the page's boxes; on refusal nothing is written and the
    // offending box gets focus.
    if (const auto recusa = m_modelo->validador(f)) {
        Mostra(*recusa);
        focaRecusa(recusa->campo);
        return;
    }
    mostra(f); // the defaults given to empty boxes stay visible
    const auto r = Conduz(
        [&](const Respostas &) {
            // ElegivelAoModelo is passed so that GravaModelo can recheck each title's eligibility.
            return GravaModelo(*m_modelo, f, Seq(), titulos, m_repo, praxo::titulos::ElegivelAoModelo);
        },
        {}, [this](const Aviso &a) { mostraAviso(a); });
    // When the save failed, or some title was kept, the list and boxes stay as they are.
    if (!r || r->mantidos > 0)
        return;
    // Invoice saved with no products yet ("OK"/"NÃO"). The products tab opens, and leaving it
    // without a product makes AbaNF warn.
    if (nota) {
        MsgInfo(QStringLiteral("Gravação da Nota Fiscal efetuada com sucesso!\rGravar Produtos."));
        m_situacaoNF = QStringLiteral("OK");
        m_situacaoProduto = QStringLiteral("NÃO");
        habilitaAbas(true);
        m_ui->tabNF->setCurrentIndex(1);
        CarregaProdutos();
        m_ui->txtDisc->setFocus();
        return;
    }
    if (m_modelo->pagina == Pagina::Seguro) {
        // Insurance data is saved by the tab that was current: 0 is the insurance itself, 1 the
        // waiting periods, anything else the beneficiaries.
        switch (f.aba) {
        case 0:
            m_situacaoSeguro = QStringLiteral("OK");
            if (MsgSimNao(
                    QStringLiteral("Gravação dos Dados do Seguro efetuada com sucesso!\rDeseja cadastrar Carências "
                                   "ou Beneficiários?"))) {
                habilitaAbas(true);
                m_ui->tabSeguro->setCurrentIndex(1);
                m_ui->txtCarencia1->setFocus();
            } else {
                // The list is reloaded without marks, but with its signals blocked the boxes keep
                // what was typed.
                CarregaTitulos();
            }
            return;
        case 1:
            m_situacaoCarencia = QStringLiteral("ATU");
            if (MsgSimNao(
                    QStringLiteral("Gravação das Carências efetuada com sucesso!\rDeseja cadastrar Beneficiários?"))) {
                m_ui->tabSeguro->setCurrentIndex(2);
                m_ui->txtBen1->setFocus();
            } else {
                limpaPagina();
                CarregaTitulos();
            }
            return;
        default:
            m_situacaoBeneficiario = QStringLiteral("ATU");
            MsgInfo(QStringLiteral("Gravação dos Beneficiários efetuada com sucesso!"));
            // This return to tab 0 is not marked as the window's, so AbaSeguro may still warn that
            // waiting periods are missing.
            m_ui->tabSeguro->setCurrentIndex(0);
            limpaPagina();
            CarregaTitulos();
            return;
        }
    }
    MsgInfo(QStringLiteral("Gravação efetuada com sucesso!"));
    CarregaTitulos();
    limpaPagina();
}

void frmBloquetos::Excluir()
{
    const QList<TituloEscolhido> titulos = marcados();
    // Deletion accepts any number of checked titles.
    if (!confereEscolha(titulos, false))
        return;
    if (frmMens *m = FilhaAberta<frmMens>())
        m->limpa();
    // The current tab goes to ExcluiModelo. On the insurance page, the messages below name the
    // waiting periods for tab 1 and the beneficiaries for tab 2.
    const int aba = abas() ? abas()->currentIndex() : 0;
    const auto r = Conduz(
        [&](const Respostas &) {
            return ExcluiModelo(*m_modelo, aba, Seq(), titulos, m_repo, praxo::titulos::ElegivelAoModelo);
        },
        {}, [this](const Aviso &a) { mostraAviso(a); });
    m_produtoEmAlteracao = 0;
    // Done for every title, and some title had data.
    const bool excluido = r && r->mantidos == 0 && r->excluiu;
    if (excluido) {
        if (m_modelo->pagina == Pagina::Seguro && aba == 1)
            MsgInfo(QStringLiteral("Exclusão das Carências efetuada com sucesso!"));
        else if (m_modelo->pagina == Pagina::Seguro && aba == 2)
            MsgInfo(QStringLiteral("Exclusão dos Beneficiários efetuada com sucesso!"));
        else
            MsgInfo(QStringLiteral("Exclusão efetuada com sucesso"));
        limpaPagina();
    }
    // After deleting on insurance tabs 1 and 2, the list, marks and tabs stay as they are.
    // Otherwise the list is reloaded, and the tabs are turned off if something was deleted.
    if (!(m_modelo->pagina == Pagina::Seguro && aba > 0)) {
        if (excluido)
            habilitaAbas(false);
        CarregaTitulos();
    }
}

void frmBloquetos::Limpar()
{
    limpaPagina();
    // Only tabbed pages go back to the first tab and drop the marks; there the return counts as
    // the clerk's for AbaNF and AbaSeguro. Other pages keep their marks.
    if (abas()) {
        abas()->setCurrentIndex(0);
        habilitaAbas(false);
        CarregaTitulos(); // the check marks go with the data
    }
}

// ---- products ----------------------------------------------------------------------------

void frmBloquetos::CarregaProdutos()
{
    // Reloading cancels any line being changed.
    m_produtoEmAlteracao = 0;
    // The key is the seu número in txtClienteCong and the invoice number in txtNF.
    m_produtos = m_repo.produtos(Seq(), m_ui->txtClienteCong->text(), m_ui->txtNF->text());
    QTableWidget *g = m_ui->GRDProd;
    // Setting the count to 0 first drops the old items before the new rows are sized.
    g->setRowCount(0);
    g->setRowCount(int(m_produtos.size()));
    for (int i = 0; i < m_produtos.size(); ++i) {
        const ProdutoModelo &p = m_produtos[i];
        const QStringList celulas{p.descricao, QString::number(p.quantidade), FormataValor(p.unitario),
                                  FormataValor(p.total)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignTop);
            g->setItem(i, c, item);
        }
    }
    // The last line is selected after loading.
    if (!m_produtos.isEmpty())
        g->selectRow(int(m_produtos.size()) - 1);
}

void frmBloquetos::limpaProduto()
{
    m_produtoEmAlteracao = 0;
    m_produtos.clear();
    m_ui->GRDProd->setRowCount(0);
    // The title and invoice boxes are cleared too, so product operations have no title until one
    // is chosen again.
    for (QLineEdit *e :
         {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot, m_ui->txtNFCong, m_ui->txtClienteCong})
        e->clear();
}

void frmBloquetos::GravarProduto()
{
    const FichaModelo f = ficha();
    // Product lines have their own validation over the same ficha.
    if (const auto recusa = ValidaProduto(f)) {
        Mostra(*recusa);
        focaRecusa(recusa->campo);
        return;
    }
    ProdutoModelo p;
    // A rowid of 0 inserts a new line; a rowid set by AlteraProduto changes that line.
    p.rowid = m_produtoEmAlteracao;
    p.quantidade = qint64(ValorNumerico(m_ui->txtQtde->text()));
    p.descricao = m_ui->txtDisc->text();
    // These dereferences depend on ValidaProduto having accepted the price and total boxes.
    p.unitario = *LeValorDigitado(m_ui->txtPrUni->text().trimmed());
    p.total = *LeValorDigitado(m_ui->txtPrTot->text().trimmed());
    bool linhaAusente = false;
    const auto feito = Conduz([&](const Respostas &) {
        auto d = modelos::GravaProduto(*m_modelo, Seq(), m_ui->txtClienteCong->text(), m_ui->txtNF->text(), p, m_repo,
                                       titulos::ElegivelAoModelo);
        // A refusal with kRegraLinhaAusente means the line being changed is no longer stored.
        linhaAusente = d.recusa() && d.recusa()->regra == kRegraLinhaAusente;
        return d;
    });
    if (!feito) {
        // Nothing was saved and the typed line stays in its boxes. The line deleted
        // meanwhile (another workstation): the products are not marked updated, the
        // grid shows the lines left, and the typed line is saved as a new one.
        if (linhaAusente)
            CarregaProdutos();
        return;
    }
    // "ATU" marks the products as updated, so leaving the products tab resets silently instead of
    // warning.
    m_situacaoNF = QStringLiteral("OK");
    m_situacaoProduto = QStringLiteral("ATU");
    // Reloading clears m_produtoEmAlteracao, so the next product save inserts a new line.
    CarregaProdutos();
    for (QLineEdit *e : {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot})
        e->clear();
}

void frmBloquetos::AlteraProduto(int linha)
{
    // A double click outside the loaded lines does nothing.
    if (linha < 0 || linha >= m_produtos.size())
        return;
    const ProdutoModelo &p = m_produtos[linha];
    m_ui->txtDisc->setText(p.descricao);
    m_ui->txtQtde->setText(QString::number(p.quantidade));
    // Prices appear without thousands separators, in the form the boxes take when typed.
    m_ui->txtPrUni->setText(FormataValor(p.unitario, EstiloValor::SemMilhares));
    m_ui->txtPrTot->setText(FormataValor(p.total, EstiloValor::SemMilhares));
    // The next GravarProduto changes this row instead of inserting one.
    m_produtoEmAlteracao = p.rowid;
}

void frmBloquetos::ExcluirProduto()
{
    const int linha = m_ui->GRDProd->currentRow();
    // The chosen row is checked against the loaded lines before m_produtos is indexed.
    if (!Conduz([&](const Respostas &) { return modelos::ConfereProdutoEscolhido(m_produtos.size(), linha); }))
        return;
    const qint64 rowid = m_produtos[linha].rowid;
    // The line is deleted by its rowid, under the title in txtClienteCong.
    if (!Conduz([&](const Respostas &) {
            return modelos::ExcluiProduto(*m_modelo, Seq(), m_ui->txtClienteCong->text(), rowid, m_repo,
                                          titulos::ElegivelAoModelo);
        }))
        return;
    CarregaProdutos();
    for (QLineEdit *e : {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot})
        e->clear();
}

// ---- tab states ----------------------------------------------------------------------------

void frmBloquetos::AbaNF(int aba)
{
    // The previous tab is kept so that only leaving the products tab (1) is judged.
    const int anterior = m_abaNF;
    m_abaNF = aba;
    // This applies only when the clerk leaves the products tab of a saved invoice. With no product
    // ("NÃO"), the clerk is warned once and the states become "OK". After adding products ("ATU"),
    // the states reset to "NÃO". Either way, the list is reloaded and the page cleared.
    if (anterior == 1 && aba != 1 && !m_trocaDaJanela && m_situacaoNF == QLatin1String("OK") &&
        (m_situacaoProduto == QStringLiteral("NÃO") || m_situacaoProduto == QLatin1String("ATU"))) {
        if (m_situacaoProduto == QStringLiteral("NÃO")) {
            MsgInfo(
                QStringLiteral("Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "));
            m_situacaoNF = m_situacaoProduto = QStringLiteral("OK");
        } else {
            m_situacaoNF = m_situacaoProduto = QStringLiteral("NÃO");
        }
        CarregaTitulos();
        limpaPagina();
        habilitaAbas(false);
    }
    // Saving and deleting the invoice itself are allowed only on its first tab.
    m_ui->cmdGravar->setEnabled(m_ui->tabNF->currentIndex() == 0);
    m_ui->cmdExcluir->setEnabled(m_ui->tabNF->currentIndex() == 0);
}

void frmBloquetos::AbaSeguro(int aba)
{
    // Only the clerk's return to tab 0, after the insurance itself was saved, is judged.
    if (aba != 0 || m_trocaDaJanela || !m_modelo || m_modelo->pagina != Pagina::Seguro ||
        m_situacaoSeguro != QLatin1String("OK"))
        return;
    const bool semCarencia = m_situacaoCarencia == QStringLiteral("NÃO");
    const bool semBeneficiario = m_situacaoBeneficiario == QStringLiteral("NÃO");
    QString aviso;
    // Example: a title without data starts at "NÃO" for everything, and saving on tab 0 makes the
    // insurance "OK". Coming back to tab 0 then warns that both waiting periods and beneficiaries
    // are missing. If both are "ATU", or one is "OK", there is no warning and nothing is reset.
    if (semCarencia && semBeneficiario)
        aviso = QStringLiteral("Não foram gravadas informações de Carências e de Beneficiários para o Seguro. ");
    else if (semCarencia && m_situacaoBeneficiario == QLatin1String("ATU"))
        aviso = QStringLiteral("Não foram gravadas informações de Carências para o Seguro. ");
    else if (semBeneficiario && m_situacaoCarencia == QLatin1String("ATU"))
        aviso = QStringLiteral("Não foram gravadas informações de Beneficiários para o Seguro. ");
    if (aviso.isEmpty())
        return;
    MsgInfo(aviso);
    // After the warning the states become "OK", so it is not repeated.
    m_situacaoSeguro = m_situacaoCarencia = m_situacaoBeneficiario = QStringLiteral("OK");
    CarregaTitulos();
    limpaPagina();
    habilitaAbas(false);
}

bool frmBloquetos::VerificaNFSemProduto()
{
    // ProssegueSemProduto decides from the page (Nenhuma without a model), the invoice states and
    // the clerk's answers.
    const auto segue = Conduz([this](const Respostas &r) {
        return modelos::ProssegueSemProduto(m_modelo ? m_modelo->pagina : Pagina::Nenhuma, m_situacaoNF,
                                            m_situacaoProduto, r);
    });
    if (segue) {
        if (segue->semProdutoAceito)
            m_situacaoNF = m_situacaoProduto = QStringLiteral("OK");
        // True lets the caller go on: close the window, or let the combo box take focus.
        return true;
    }
    // The invoice's title is unchecked (its boxes cleared, its products tab
    // switched off); the products tab stays in front of the clerk, and the
    // question comes again until it is answered Yes or that tab is left.
    QListWidget *l = lista();
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            l->item(i)->setCheckState(Qt::Unchecked);
    // The products tab and its save button are put back in front of the clerk.
    m_ui->tabNF->setCurrentIndex(1);
    m_ui->cmdGravarProd->setFocus();
    return false;
}

bool frmBloquetos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus entering the combo box asks the same question as closing; once both invoice states are
    // "OK", the list is reloaded.
    if (objeto == m_ui->cmbTipoSolicita && evento->type() == QEvent::FocusIn)
        Protegido([this] {
            VerificaNFSemProduto();
            if (m_situacaoNF == QLatin1String("OK") && m_situacaoProduto == QLatin1String("OK") && m_modelo)
                CarregaTitulos();
        });
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(objeto, evento);
}

} // namespace praxo::modelos::ui
