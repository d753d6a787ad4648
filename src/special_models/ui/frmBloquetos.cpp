/*
 * A window for entering the data of a special model for the cedente's titles. The combo picks a
 * model, the stack shows that model's page, and the page's list shows its titles with check marks.
 * Checking exactly one title loads its stored data into the boxes. Gravar validates the boxes with
 * the model's validator, then stores them for every checked title. The invoice page has a products
 * tab with its own grid and buttons, and the insurance page has carências and beneficiários tabs.
 * The m_situacao* strings ("NÃO", "OK", "ATU") record what was saved, so the form can warn when a
 * tab is left without products, carências or beneficiários.
 */
#include "special_models/ui/frmBloquetos.h"

#include "ui_frmBloquetos.h"

#include "shared/Dinheiro.h"
#include "shared/ui/CaixasErro.h"
#include "shared/ui/MsgBox.h"
#include "shared/Texto.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/ui/Janelas.h"
#include "shell/Sessao.h"
#include "shell/ui/frmMens.h"
#include "special_models/RegrasModelos.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QTableWidget>

namespace praxo {

using namespace modelos;

namespace {

// The working cedente's sequence, read from the session on every call.
int Seq() { return sessao().seqCedente(); }

// Item data roles that carry each title's seu número and payer name, so marcados() does not parse
// them back from the line text.
constexpr int kSeuNumero = Qt::UserRole;
constexpr int kSacado = Qt::UserRole + 1;

// A title's line: seu número in 15, the payer's name in 14, the due date, the value and whether it has data.
QString linhaTitulo(const TituloModelo &t)
{
    // Fixed widths line the columns up under the fixed-pitch font set in the constructor. For
    // example, seu número "123" is padded to 15, followed by two spaces and the name cut to 14.
    return t.seuNumero.left(15).leftJustified(15) + QStringLiteral("  ") +
           t.nomeSacado.left(14).trimmed().leftJustified(14) + QStringLiteral("  ") +
           FormataData(t.vencimento).rightJustified(10) + FormataValor(t.valor).rightJustified(18) +
           (t.temDados ? QStringLiteral(" SIM") : QStringLiteral(" NÃO"));
}

// The key filter of a box, from its kind.
int filtra(Tecla tecla, QWidget *w, int codigo)
{
    // NovaTecla() runs before every kind of box, including kinds that let the key through
    // unchanged.
    NovaTecla();
    switch (tecla) {
    case Tecla::Texto: {
        int t = codigo;
        FiltraCodigo(t, w);
        return t;
    }
    case Tecla::DigitosAvisado:
    case Tecla::DigitosSilencioso: {
        int t = codigo;
        FiltraCodigo(t, w);
        // Code 0 is a key already dropped by FiltraCodigo, and 8 is Backspace. Anything else
        // outside '0'..'9' is dropped; only DigitosAvisado boxes warn about it.
        if (t == 0 || t == 8 || (t >= '0' && t <= '9'))
            return t;
        if (tecla == Tecla::DigitosAvisado)
            AvisaUmaVez(QStringLiteral("O campo aceita apenas números."));
        return 0;
    }
    case Tecla::Valor: return FiltraTecla(w, codigo, QStringLiteral("IN9"), false, 13, 2);
    case Tecla::Percentual: return FiltraTecla(w, codigo, QStringLiteral("IN9"), false, 3, 2);
    case Tecla::Inscricao:
        // ASCII 46 to 57 are '.', '/' and the digits 0 to 9. Backspace passes, and any other key
        // is warned about and dropped.
        if (codigo == 8 || (codigo >= 46 && codigo <= 57))
            return codigo;
        AvisaUmaVez(QStringLiteral("Tecla inválida."));
        return 0;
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
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);

    // Every box from its row of the table: its keys and its Enter.
    for (const CampoModelo &c : CamposModelo()) {
        QLineEdit *e = caixa(QString::fromLatin1(c.caixa));
        if (!e || e->property("filtrada").toBool())
            continue;
        e->setProperty("filtrada", true);
        const CampoModelo *campo = &c;
        InstalaFiltro(e, [this, campo](QWidget *w, int codigo) {
            // Enter (13) is swallowed here and moves focus through enter(). Every other key goes
            // to the kind's filter, which returns 0 to drop it.
            if (codigo == 13) {
                enter(*campo, w);
                return 0;
            }
            return filtra(campo->tecla, w, codigo);
        });
    }
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QListWidget *l : findChildren<QListWidget *>()) {
        l->setFont(fixa);
        l->setAccessibleName(QStringLiteral("Títulos"));
        // Checking or unchecking a title reloads the page through TitulosMarcados. CarregaTitulos
        // blocks this signal while it fills the list.
        connect(l, &QListWidget::itemChanged, this, [this] { Protegido([this] { TitulosMarcados(); }); });
    }

    QTableWidget *g = m_ui->GRDProd;
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QStringLiteral("Discriminação"), QStringLiteral("Qtde"), QStringLiteral("Preço Unitário"),
                                  QStringLiteral("Preço Total")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->setAccessibleName(QStringLiteral("Produtos da nota"));
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int linha) { AlteraProduto(linha); });

    // Only one of the CPF and CNPJ boxes shows at a time. The CNPJ pair starts hidden to match the
    // CPF option, which limpaPagina checks.
    connect(m_ui->optCpfLoc, &QRadioButton::toggled, this, [this](bool cpf) {
        m_ui->mskCPFLoc->setVisible(cpf);
        m_ui->lbl_mskCPFLoc->setVisible(cpf);
        m_ui->mskCnpjLoc->setVisible(!cpf);
        m_ui->lbl_mskCnpjLoc->setVisible(!cpf);
    });
    m_ui->mskCnpjLoc->hide();
    m_ui->lbl_mskCnpjLoc->hide();
    // The products tab's display box follows the invoice number as it is typed.
    connect(m_ui->txtNF, &QLineEdit::textChanged, m_ui->txtNFCong, &QLineEdit::setText);
    // The total proposed from the unit price and the quantity.
    connect(m_ui->txtPrUni, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) {
            m_ui->txtPrTot->clear();
            return;
        }
        if (const auto unitario = LeValorDigitado(t.trimmed())) {
            const qint64 qtde = qint64(ValorNumerico(m_ui->txtQtde->text()));
            if (qtde == 0 || unitario->centavos() <= 999999999999999LL / qtde)
                m_ui->txtPrTot->setText(FormataValor(Centavos(unitario->centavos() * qtde), EstiloValor::SemMilhares));
            else
                MsgInfo(QStringLiteral("Valor não suportado."));
        }
    });
    connect(m_ui->tabNF, &QTabWidget::currentChanged, this, [this](int aba) { Protegido([=, this] { AbaNF(aba); }); });
    connect(m_ui->tabSeguro, &QTabWidget::currentChanged, this, [this](int aba) { Protegido([=, this] { AbaSeguro(aba); }); });
    // Lets eventFilter catch focus arriving at the type combo.
    m_ui->cmbTipoSolicita->installEventFilter(this);

    connect(m_ui->cmbTipoSolicita, &QComboBox::activated, this, [this](int i) { Protegido([=, this] { EscolheModelo(i); }); });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Protegido([this] { Gravar(); }); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Protegido([this] { Excluir(); }); });
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { Protegido([this] { Limpar(); }); });
    connect(m_ui->cmdGravarProd, &QPushButton::clicked, this, [this] { Protegido([this] { GravarProduto(); }); });
    connect(m_ui->cmdExcluirProd, &QPushButton::clicked, this, [this] { Protegido([this] { ExcluirProduto(); }); });
    connect(m_ui->cmdfechar, &QPushButton::clicked, this, [this] {
        if (VerificaNFSemProduto())
            close();
    });

    for (const Modelo *m : ModelosEspeciais())
        m_ui->cmbTipoSolicita->addItem(m->itemEspeciais, m->codigo);
    // Shows the first model straight away, so m_modelo is set before any button can be used.
    Protegido([this] { EscolheModelo(0); });
}

frmBloquetos::~frmBloquetos() = default;

void frmBloquetos::Abre() { Filha<frmBloquetos>(); }

QLineEdit *frmBloquetos::caixa(const QString &nome) const { return findChild<QLineEdit *>(nome); }

// Returns null only before a model is chosen. Imobiliaria and any other page share List1_22.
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

// Only the invoice and insurance pages have tabs. Every other page gives null, and the tab code
// skips it.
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
    // The item data holds the model's code. An unknown code leaves the page as it was.
    m_ui->cmbTipoSolicita->setCurrentIndex(indice);
    m_modelo = ModeloDoCodigo(m_ui->cmbTipoSolicita->itemData(indice).toString());
    if (!m_modelo)
        return;
    QWidget *pagina = m_ui->fraCondominio;
    switch (m_modelo->pagina) {
    case Pagina::NotaFiscal: pagina = m_ui->FraNFSimilar; break;
    case Pagina::Seguro: pagina = m_ui->fraSeguradora; break;
    case Pagina::Escola: pagina = m_ui->fraEscolas; break;
    case Pagina::Imobiliaria: pagina = m_ui->FraImobiliaria; break;
    default: break;
    }
    m_ui->pilhaModelos->setCurrentWidget(pagina);
    // The invoice states are reset before the tab moves to 0. AbaNF, fired by that move, then sees
    // no saved invoice and neither warns nor reloads.
    if (m_modelo->pagina == Pagina::NotaFiscal)
        m_situacaoNF = m_situacaoProduto = QStringLiteral("NÃO");
    m_ui->cmdGravar->setEnabled(true);
    m_ui->cmdExcluir->setEnabled(true);
    if (QTabWidget *t = abas())
        t->setCurrentIndex(0);
    habilitaAbas(false);
    CarregaTitulos();
    limpaPagina();
}

void frmBloquetos::CarregaTitulos()
{
    QListWidget *l = lista();
    // The blocker stops itemChanged from calling TitulosMarcados once per item during clear and
    // fill. All check marks start unchecked.
    const QSignalBlocker bloqueio(l);
    l->clear();
    for (const TituloModelo &t : m_repo.titulos(Seq(), *m_modelo)) {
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
    // The null check on l covers the case where no model is chosen, which gives an empty list.
    for (int i = 0; l && i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            m.append({l->item(i)->data(kSeuNumero).toString(), l->item(i)->data(kSacado).toString()});
    return m;
}

void frmBloquetos::TitulosMarcados()
{
    m_produtoEmAlteracao = 0;
    const QList<TituloEscolhido> m = marcados();
    // With none or several titles checked, no single title's data can be shown, so the boxes are
    // cleared and the extra tabs are locked.
    if (m.size() != 1) {
        limpaPagina();
        habilitaAbas(false);
        return;
    }
    m_ui->txtClienteCong->setText(m.first().seuNumero);
    // CarregaModelo gives no ficha when the title has no stored data. In that case the boxes keep
    // what limpaPagina or the user left in them.
    const auto f = CarregaModelo(*m_modelo, Seq(), m.first().seuNumero, m_repo);
    if (f) {
        mostra(*f);
        if (m_modelo->pagina == Pagina::NotaFiscal) {
            const auto nota = m_repo.linha(*m_modelo->tabelas.first(), Seq(), m.first().seuNumero);
            m_ui->txtNFCong->setText(nota ? nota->value(QStringLiteral("CodNota")).toString() : QString());
            CarregaProdutos();
        }
    }
    // The extra tabs open only for a title that already has data. The tab states become "OK" when
    // data was found and "NÃO" when it was not.
    habilitaAbas(f.has_value());
    const QString estado = f ? QStringLiteral("OK") : QStringLiteral("NÃO");
    if (m_modelo->pagina == Pagina::NotaFiscal)
        m_situacaoNF = m_situacaoProduto = estado;
    if (m_modelo->pagina == Pagina::Seguro)
        m_situacaoSeguro = m_situacaoCarencia = m_situacaoBeneficiario = estado;
}

void frmBloquetos::habilitaAbas(bool habilita)
{
    // Tab 0 is never disabled; only the tabs after it are toggled.
    if (QTabWidget *t = abas())
        for (int i = 1; i < t->count(); ++i)
            t->setTabEnabled(i, habilita);
}

// ---- boxes -------------------------------------------------------------------------------

FichaModelo frmBloquetos::ficha() const
{
    FichaModelo f;
    for (const CampoModelo *c : CamposDaPagina(m_modelo->pagina))
        if (const QLineEdit *e = caixa(QString::fromLatin1(c->caixa)))
            f.textos.insert(e->objectName(), e->text());
    // optCnpjLoc is always present, as "1" or empty, so that conta and ValidaImobiliaria can read
    // the option whichever page is shown.
    f.textos.insert(QStringLiteral("optCnpjLoc"), m_ui->optCnpjLoc->isChecked() ? QStringLiteral("1") : QString());
    if (QTabWidget *t = abas())
        f.aba = t->currentIndex();
    return f;
}

void frmBloquetos::mostra(const FichaModelo &f)
{
    // The option is restored before the boxes, and only when the ficha carries it. Keys without a
    // box of that name are skipped.
    if (f.textos.contains(QStringLiteral("optCnpjLoc")))
        (f.texto(QStringLiteral("optCnpjLoc")) == QLatin1String("1") ? m_ui->optCnpjLoc : m_ui->optCpfLoc)->setChecked(true);
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it)
        if (QLineEdit *e = caixa(it.key()))
            e->setText(it.value());
}

void frmBloquetos::limpaPagina()
{
    for (const CampoModelo *c : CamposDaPagina(m_modelo->pagina))
        if (QLineEdit *e = caixa(QString::fromLatin1(c->caixa)))
            e->clear();
    // Checking the CPF option also swaps the visible document box back through its toggled
    // connection.
    m_ui->optCpfLoc->setChecked(true);
    if (m_modelo->pagina == Pagina::NotaFiscal)
        limpaProduto();
}

void frmBloquetos::enter(const CampoModelo &campo, QWidget *atual)
{
    // A row with no Enter target, or a target box not found, makes Enter act as Tab.
    QLineEdit *alvo = *campo.enter ? caixa(QString::fromLatin1(campo.enter)) : nullptr;
    if (!alvo) {
        EnviaTab(atual);
        return;
    }
    // A box on another tab: that tab, when the clerk may use it.
    if (QTabWidget *t = abas())
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(alvo) && t->currentIndex() != i) {
                if (!t->isTabEnabled(i)) {
                    EnviaTab(atual);
                    return;
                }
                t->setCurrentIndex(i);
            }
    alvo->setFocus();
}

void frmBloquetos::focaRecusa(const QString &nome)
{
    QLineEdit *e = caixa(nome);
    if (!e)
        return;
    if (QTabWidget *t = abas())
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(e))
                t->setCurrentIndex(i);
    // The box is made visible before focus, in case the CPF/CNPJ option had hidden it.
    e->setVisible(true);
    e->setFocus();
}

void frmBloquetos::mostraLog(const QStringList &log)
{
    if (log.isEmpty())
        return;
    // Log lines are appended to the shared message window, which is then shown; an empty log opens
    // nothing.
    frmMens *m = frmMens::janela();
    for (const QString &l : log)
        m->acrescenta(l);
    m->show();
}

// ---- the buttons -------------------------------------------------------------------------

void frmBloquetos::Gravar()
{
    const bool nota = m_modelo->pagina == Pagina::NotaFiscal;
    const QList<TituloEscolhido> titulos = marcados();
    // An invoice is saved for a single title only. The other models save the same ficha for every
    // checked title.
    if (nota && titulos.size() > 1) {
        MsgCritico(QStringLiteral("Opção disponível para apenas um título"));
        lista()->setFocus();
        return;
    }
    if (titulos.isEmpty()) {
        MsgInfo(QStringLiteral("O título deve ser selecionado."));
        return;
    }
    FichaModelo f = ficha();
    // The validator may fill defaults into f. A refusal shows its message and focuses its box, on
    // its tab.
    if (const auto recusa = m_modelo->validador(f)) {
        MsgInfo(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    // The stored ficha is shown again so the boxes match what is saved.
    mostra(f); // the defaults given to empty boxes stay visible
    const ResultadoMotor r = GravaModelo(*m_modelo, f, Seq(), titulos, m_repo);
    // A warning from GravaModelo stops here without the log. A failure with no warning shows the
    // log instead.
    if (!r.aviso.isEmpty()) {
        MsgInfo(r.aviso);
        return;
    }
    if (!r.ok) {
        mostraLog(r.log);
        return;
    }
    // After the invoice is saved, its products are still missing ("NÃO"). AbaNF and
    // VerificaNFSemProduto warn if the products tab is left in that state.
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
        // The saved ficha's tab decides the step. Each later step marks its part "ATU". Setting
        // these states before moving to tab 0 lets AbaSeguro judge them when the move fires it.
        switch (f.aba) {
        case 0:
            m_situacaoSeguro = QStringLiteral("OK");
            if (MsgSimNao(QStringLiteral("Gravação dos Dados do Seguro efetuada com sucesso!\rDeseja cadastrar Carências "
                                         "ou Beneficiários?"))) {
                habilitaAbas(true);
                m_ui->tabSeguro->setCurrentIndex(1);
                m_ui->txtCarencia1->setFocus();
            } else {
                CarregaTitulos();
            }
            return;
        case 1:
            m_situacaoCarencia = QStringLiteral("ATU");
            if (MsgSimNao(QStringLiteral("Gravação das Carências efetuada com sucesso!\rDeseja cadastrar Beneficiários?"))) {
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
    if (titulos.isEmpty()) {
        MsgInfo(QStringLiteral("O título deve ser selecionado."));
        return;
    }
    // The message window is emptied first so it shows only this deletion's log.
    if (frmMens *m = frmMens::aberta())
        m->limpa();
    // The current tab tells ExcluiModelo which part to delete. Pages without tabs use 0.
    const int aba = abas() ? abas()->currentIndex() : 0;
    const ResultadoMotor r = ExcluiModelo(*m_modelo, aba, Seq(), titulos, m_repo);
    mostraLog(r.log);
    m_produtoEmAlteracao = 0;
    if (r.ok) {
        if (m_modelo->pagina == Pagina::Seguro && aba == 1)
            MsgInfo(QStringLiteral("Exclusão das Carências efetuada com sucesso!"));
        else if (m_modelo->pagina == Pagina::Seguro && aba == 2)
            MsgInfo(QStringLiteral("Exclusão dos Beneficiários efetuada com sucesso!"));
        else
            MsgInfo(QStringLiteral("Exclusão efetuada com sucesso"));
        limpaPagina();
    }
    // Deleting carências or beneficiários keeps the check marks and tabs, so the user stays on the
    // same title. Any other deletion reloads the list, which unchecks everything, and a successful
    // one also locks the tabs.
    if (!(m_modelo->pagina == Pagina::Seguro && aba > 0)) {
        if (r.ok)
            habilitaAbas(false);
        CarregaTitulos();
    }
}

void frmBloquetos::Limpar()
{
    limpaPagina();
    // On tabbed pages the tab goes back to 0, which can fire AbaNF or AbaSeguro and their
    // warnings.
    if (abas()) {
        abas()->setCurrentIndex(0);
        habilitaAbas(false);
        CarregaTitulos(); // the check marks go with the data
    }
}

// ---- products ----------------------------------------------------------------------------

void frmBloquetos::CarregaProdutos()
{
    m_produtoEmAlteracao = 0;
    m_produtos = m_repo.produtos(Seq(), m_ui->txtClienteCong->text(), m_ui->txtNF->text());
    QTableWidget *g = m_ui->GRDProd;
    // Setting the count to 0 first drops every old item before the new rows are built.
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
    // The last product is left selected.
    if (!m_produtos.isEmpty())
        g->selectRow(int(m_produtos.size()) - 1);
}

void frmBloquetos::limpaProduto()
{
    m_produtoEmAlteracao = 0;
    m_produtos.clear();
    m_ui->GRDProd->setRowCount(0);
    for (QLineEdit *e : {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot, m_ui->txtNFCong,
                         m_ui->txtClienteCong})
        e->clear();
}

void frmBloquetos::GravarProduto()
{
    const FichaModelo f = ficha();
    if (const auto recusa = ValidaProduto(f)) {
        MsgInfo(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    ProdutoModelo p;
    p.rowid = m_produtoEmAlteracao;
    p.quantidade = qint64(ValorNumerico(m_ui->txtQtde->text()));
    p.descricao = m_ui->txtDisc->text();
    // Both texts were read successfully by ValidaProduto moments before, which is why the
    // optionals are dereferenced directly.
    p.unitario = *LeValorDigitado(m_ui->txtPrUni->text().trimmed());
    p.total = *LeValorDigitado(m_ui->txtPrTot->text().trimmed());
    const QString seu = m_ui->txtClienteCong->text();
    // A rowid of 0 means a new product. A rowid set by AlteraProduto updates that product; if it
    // no longer exists, the user is told and nothing changes.
    if (p.rowid == 0)
        m_repo.insereProduto(Seq(), seu, m_ui->txtNF->text(), p);
    else if (!m_repo.alteraProduto(Seq(), seu, p))
        MsgInfo(QStringLiteral("O produto não está mais cadastrado; nada foi alterado."));
    m_situacaoNF = QStringLiteral("OK");
    m_situacaoProduto = QStringLiteral("ATU");
    CarregaProdutos();
    // Only the entry boxes are cleared. The title and note boxes stay, so further products go to
    // the same invoice.
    for (QLineEdit *e : {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot})
        e->clear();
}

void frmBloquetos::AlteraProduto(int linha)
{
    if (linha < 0 || linha >= m_produtos.size())
        return;
    const ProdutoModelo &p = m_produtos[linha];
    m_ui->txtDisc->setText(p.descricao);
    m_ui->txtQtde->setText(QString::number(p.quantidade));
    // The values are written without thousands separators, in the same style the proposed total
    // uses.
    m_ui->txtPrUni->setText(FormataValor(p.unitario, EstiloValor::SemMilhares));
    m_ui->txtPrTot->setText(FormataValor(p.total, EstiloValor::SemMilhares));
    m_produtoEmAlteracao = p.rowid;
}

void frmBloquetos::ExcluirProduto()
{
    if (m_produtos.isEmpty()) {
        MsgInfo(QStringLiteral("Não existem itens para serem excluídos."));
        return;
    }
    // The grid's current row picks the product to delete; a missing row is refused.
    const int linha = m_ui->GRDProd->currentRow();
    if (linha < 0 || linha >= m_produtos.size()) {
        MsgInfo(QStringLiteral("Selecione um produto."));
        return;
    }
    m_repo.excluiProduto(Seq(), m_ui->txtClienteCong->text(), m_produtos[linha].rowid);
    CarregaProdutos();
    for (QLineEdit *e : {m_ui->txtDisc, m_ui->txtQtde, m_ui->txtPrUni, m_ui->txtPrTot})
        e->clear();
}

// ---- tab states ----------------------------------------------------------------------------

void frmBloquetos::AbaNF(int aba)
{
    // currentChanged gives only the new tab, so the previous one is kept here to detect leaving
    // the products tab.
    const int anterior = m_abaNF;
    m_abaNF = aba;
    // This applies only when the products tab is left after an invoice was saved. With no product
    // ("NÃO"), the user is warned and the states become "OK". With products saved ("ATU"), the
    // states return to "NÃO". Either way the list reloads and the page clears.
    if (anterior == 1 && aba != 1 && m_situacaoNF == QLatin1String("OK") &&
        (m_situacaoProduto == QStringLiteral("NÃO") || m_situacaoProduto == QLatin1String("ATU"))) {
        if (m_situacaoProduto == QStringLiteral("NÃO")) {
            MsgInfo(QStringLiteral("Foi gravada uma Nota Fiscal e não foi acrescentado nenhum produto para Nota Fiscal. "));
            m_situacaoNF = m_situacaoProduto = QStringLiteral("OK");
        } else {
            m_situacaoNF = m_situacaoProduto = QStringLiteral("NÃO");
        }
        CarregaTitulos();
        limpaPagina();
        habilitaAbas(false);
    }
    // The main buttons act only on tab 0. The products tab has its own buttons.
    m_ui->cmdGravar->setEnabled(m_ui->tabNF->currentIndex() == 0);
    m_ui->cmdExcluir->setEnabled(m_ui->tabNF->currentIndex() == 0);
}

void frmBloquetos::AbaSeguro(int aba)
{
    if (aba != 0 || !m_modelo || m_modelo->pagina != Pagina::Seguro || m_situacaoSeguro != QLatin1String("OK"))
        return;
    // Back on tab 0 after saving the insurance, the user is warned when both parts are missing, or
    // when one is missing and the other was saved. When both were saved, nothing changes.
    const bool semCarencia = m_situacaoCarencia == QStringLiteral("NÃO");
    const bool semBeneficiario = m_situacaoBeneficiario == QStringLiteral("NÃO");
    QString aviso;
    if (semCarencia && semBeneficiario)
        aviso = QStringLiteral("Não foram gravadas informações de Carências e de Beneficiários para o Seguro. ");
    else if (semCarencia && m_situacaoBeneficiario == QLatin1String("ATU"))
        aviso = QStringLiteral("Não foram gravadas informações de Carências para o Seguro. ");
    else if (semBeneficiario && m_situacaoCarencia == QLatin1String("ATU"))
        aviso = QStringLiteral("Não foram gravadas informações de Beneficiários para o Seguro. ");
    if (aviso.isEmpty())
        return;
    MsgInfo(aviso);
    m_situacaoSeguro = m_situacaoCarencia = m_situacaoBeneficiario = QStringLiteral("OK");
    CarregaTitulos();
    limpaPagina();
    habilitaAbas(false);
}

bool frmBloquetos::VerificaNFSemProduto()
{
    // Returns true, letting the caller go on, unless an invoice was saved without any product. In
    // that case the user chooses.
    if (!m_modelo || m_modelo->pagina != Pagina::NotaFiscal || m_situacaoProduto != QStringLiteral("NÃO") ||
        m_situacaoNF != QLatin1String("OK"))
        return true;
    if (MsgSimNao(QStringLiteral("Foi incluída uma NF e não foi incluído nenhum produto para NF. "
                                 "Deseja prosseguir sem cadastrar nenhum produto?"))) {
        m_situacaoNF = m_situacaoProduto = QStringLiteral("OK");
        return true;
    }
    // The invoice's title is unchecked; the products stay in front of the clerk.
    QListWidget *l = lista();
    // Each uncheck fires itemChanged and with it TitulosMarcados. Returning false keeps the window
    // open.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            l->item(i)->setCheckState(Qt::Unchecked);
    m_ui->tabNF->setCurrentIndex(1);
    return false;
}

bool frmBloquetos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus reaching the type combo first checks for an invoice without products. Once both
    // invoice states are "OK", the list is reloaded. The event is always passed on.
    if (objeto == m_ui->cmbTipoSolicita && evento->type() == QEvent::FocusIn)
        Protegido([this] {
            VerificaNFSemProduto();
            if (m_situacaoNF == QLatin1String("OK") && m_situacaoProduto == QLatin1String("OK") && m_modelo)
                CarregaTitulos();
        });
    return QWidget::eventFilter(objeto, evento);
}

} // namespace praxo
