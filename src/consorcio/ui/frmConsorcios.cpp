/*
 * The consortium window holds a list of the eligible titles with check boxes and four data pages
 * whose line edits are bound to the field table Campos(). Ticking titles runs SelecaoMudou, which
 * enables the pages from the topmost ticked title's data and, when exactly one title with data is
 * ticked, loads its rows into the boxes. Gravar and Excluir check the ticked titles and read the
 * current page. They then run GravaPagina or ExcluiPagina, send log lines to frmMens and reload
 * the list. m_carregando keeps itemChanged from acting while the list is being refilled.
 */
#include "consorcio/ui/frmConsorcios.h"

#include "ui_frmConsorcios.h"

#include "comum/Dinheiro.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmMens.h"
#include "sistema/Sessao.h"

#include <QFont>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace praxo::consorcio::ui {

using namespace praxo::consorcio;

namespace {

praxo::SeqCedente CedenteDaSessao() { return sistema::sessao().seqCedente(); }

// The key rule of a box of the field table. Enter first: to the field's own
// target (the save button) or to the next field; then the rule of its kind.
FiltroTecla FiltroDoCampo(const Campo &campo, QWidget *destinoEnter)
{
    const Tipo tipo = campo.tipo;
    return [tipo, destinoEnter](QWidget *c, int k) {
        // Enter (13) moves the focus to the save button for a field with enterGrava; otherwise it
        // sends a Tab to reach the next box in tab order. Returning 0 keeps the Enter from
        // reaching the box.
        if (k == 13) {
            NovaTecla();
            if (destinoEnter)
                destinoEnter->setFocus();
            else
                EnviaTab(c);
            return 0;
        }
        switch (tipo) {
        case Tipo::Codigo: FiltraCodigo(k, c); return k;
        case Tipo::Contagem:
        case Tipo::Hora:
            // A character codes refuse is warned about; one that is not a digit is dropped silently.
            FiltraCodigo(k, c);
            // The key passes only when it is non-zero and a digit. FiltraCodigo still runs first
            // so that its warning is given.
            return k != 0 && SoNumero(k) ? k : 0;
        case Tipo::Valor:
        case Tipo::Percentual: {
            int resultado = 0;
            // When Protegido returns false, the key is dropped (0) instead of returning a half-set
            // result.
            if (!Protegido([&] {
                    resultado = FiltraTecla(c, k, QStringLiteral("IN9"), true, DigitosInteiros(tipo), kDigitosDecimais);
                }))
                return 0;
            return resultado;
        }
        case Tipo::Data: return k;
        }
        return k;
    };
}

// These are the padded keys of the ticked titles; CarregaTitulosConsorcio trims them before
// matching.
QStringList SeusNumeros(const QList<TituloMarcado> &titulos)
{
    QStringList l;
    for (const TituloMarcado &t : titulos)
        l << t.seuNumero;
    return l;
}

// The text a box holds as the rules read it: a date box with its mask.
QString TextoDaCaixa(const Campo &campo, const QLineEdit *e)
{
    // displayText shows the mask with its placeholders, which is the form kDataVazia and the date
    // checks compare against.
    return campo.tipo == Tipo::Data ? e->displayText() : e->text();
}

} // namespace

frmConsorcios::frmConsorcios(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmConsorcios>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // With autoDefault, Enter on a focused button presses it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::Monospace);
    fixa.setPointSizeF(8.25);
    m_ui->lstConsorcio->setFont(fixa);
    // The header widths follow LinhaDaLista: 16 is the 15-character key plus its blank, 18 is the
    // 17-character name plus its blank, "Vencimento " covers the 10-character date plus its blank,
    // 18 is for the value, and " Dados" sits over SIM/NÃO.
    m_ui->lblCabecalho->setFont(fixa);
    // The columns' titles over the lines' columns, past the check boxes.
    m_ui->lblCabecalho->setText(QStringLiteral("Seu Número").leftJustified(16) +
                                QStringLiteral("Sacado").leftJustified(18) + QStringLiteral("Vencimento ") +
                                QStringLiteral("Valor").rightJustified(18) + QStringLiteral(" Dados"));
    // The indent skips the list's frame, the check-box indicator and its focus margins, plus 4
    // pixels, so the header starts over the first character of each line.
    m_ui->lblCabecalho->setIndent(m_ui->lstConsorcio->frameWidth() + style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
    // instalaCampos throws on a missing box before any signal is connected.
    instalaCampos();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // setCheckState fires itemChanged for every item while the list is filled. m_carregando stops
    // each of those from running SelecaoMudou.
    connect(m_ui->lstConsorcio, &QListWidget::itemChanged, this, [this] {
        if (!m_carregando)
            Protegido([this] { SelecaoMudou(); });
    });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    // The window opens on the list page with empty boxes, and the titles are read last.
    m_ui->TabConsorcio->setCurrentIndex(kTitulos);
    LimpaTela();
    Protegido([this] { CarregaTitulosConsorcio(); });
}

frmConsorcios::~frmConsorcios() = default;

// Caixa::Nenhuma gives nullptr. LimpaTela and CarregaTitulo use the result unchecked and rely on
// instalaCampos having found a box for every field.
QLineEdit *frmConsorcios::caixa(Caixa c) const
{
    switch (c) {
    case Caixa::txtGrupo: return m_ui->txtGrupo;
    case Caixa::txtCota: return m_ui->txtCota;
    case Caixa::txtPrazo: return m_ui->txtPrazo;
    case Caixa::txtBem: return m_ui->txtBem;
    case Caixa::mskVrBem: return m_ui->mskVrBem;
    case Caixa::txtQtdeEntregue: return m_ui->txtQtdeEntregue;
    case Caixa::txtQtdeDistribuido: return m_ui->txtQtdeDistribuido;
    case Caixa::mskDtUltima: return m_ui->mskDtUltima;
    case Caixa::txtCotas1: return m_ui->txtCotas1;
    case Caixa::txtCotas2: return m_ui->txtCotas2;
    case Caixa::TXTnUMaTIVOS: return m_ui->TXTnUMaTIVOS;
    case Caixa::txtComtemplados: return m_ui->txtComtemplados;
    case Caixa::txtExcluidos: return m_ui->txtExcluidos;
    case Caixa::txtQuitados: return m_ui->txtQuitados;
    case Caixa::txtNComtemplados: return m_ui->txtNComtemplados;
    case Caixa::txtPrestacoes: return m_ui->txtPrestacoes;
    case Caixa::txtCotasCanc: return m_ui->txtCotasCanc;
    case Caixa::txtProzAssembleia: return m_ui->txtProzAssembleia;
    case Caixa::txtHora: return m_ui->txtHora;
    case Caixa::mskDataProx: return m_ui->mskDataProx;
    case Caixa::txtNumDoc: return m_ui->txtNumDoc;
    case Caixa::txtParcelas: return m_ui->txtParcelas;
    case Caixa::mskVencimento: return m_ui->mskVencimento;
    case Caixa::txtAmortiza: return m_ui->txtAmortiza;
    case Caixa::txtNaoContemplado: return m_ui->txtNaoContemplado;
    case Caixa::mskEmis: return m_ui->mskEmis;
    case Caixa::txtLocalAssembleia: return m_ui->txtLocalAssembleia;
    case Caixa::mskContribVal: return m_ui->mskContribVal;
    case Caixa::mskContribPerc: return m_ui->mskContribPerc;
    case Caixa::mskFundoVal: return m_ui->mskFundoVal;
    case Caixa::mskFundoPerc: return m_ui->mskFundoPerc;
    case Caixa::mskTaxaVal: return m_ui->mskTaxaVal;
    case Caixa::mskTaxaPerc: return m_ui->mskTaxaPerc;
    case Caixa::mskSeguroVal: return m_ui->mskSeguroVal;
    case Caixa::mskSeguroPerc: return m_ui->mskSeguroPerc;
    case Caixa::mskDifVal: return m_ui->mskDifVal;
    case Caixa::mskDifPerc: return m_ui->mskDifPerc;
    case Caixa::mskReajVal: return m_ui->mskReajVal;
    case Caixa::mskReajPerc: return m_ui->mskReajPerc;
    case Caixa::mslTotPagVal: return m_ui->mslTotPagVal;
    case Caixa::msktotPerc: return m_ui->msktotPerc;
    case Caixa::mslAcresVal: return m_ui->mslAcresVal;
    case Caixa::mskAcresPerc: return m_ui->mskAcresPerc;
    case Caixa::mskDeducVal: return m_ui->mskDeducVal;
    case Caixa::mskDeducPerc: return m_ui->mskDeducPerc;
    case Caixa::mskJurosVal: return m_ui->mskJurosVal;
    case Caixa::mskJurosPerc: return m_ui->mskJurosPerc;
    case Caixa::mskValor: return m_ui->mskValor;
    case Caixa::mskValorPerc: return m_ui->mskValorPerc;
    case Caixa::mskDispCaixa: return m_ui->mskDispCaixa;
    case Caixa::mskDepBanco: return m_ui->mskDepBanco;
    case Caixa::mskFinanc: return m_ui->mskFinanc;
    case Caixa::mskChequeCobr: return m_ui->mskChequeCobr;
    case Caixa::mskBens: return m_ui->mskBens;
    case Caixa::mskTxAdm: return m_ui->mskTxAdm;
    case Caixa::mskFundoRes: return m_ui->mskFundoRes;
    case Caixa::mskCustasJdc: return m_ui->mskCustasJdc;
    case Caixa::mskReemb: return m_ui->mskReemb;
    case Caixa::mskOutros: return m_ui->mskOutros;
    case Caixa::mskPremios: return m_ui->mskPremios;
    case Caixa::mskMultaJuros: return m_ui->mskMultaJuros;
    case Caixa::mskrendAplic: return m_ui->mskrendAplic;
    case Caixa::mskAqBens: return m_ui->mskAqBens;
    case Caixa::mskTaxa: return m_ui->mskTaxa;
    case Caixa::mskJurosMulta: return m_ui->mskJurosMulta;
    case Caixa::mskPremioSeg: return m_ui->mskPremioSeg;
    case Caixa::mskJuiz: return m_ui->mskJuiz;
    case Caixa::mskDeslig: return m_ui->mskDeslig;
    case Caixa::mskCobra: return m_ui->mskCobra;
    case Caixa::mskRegContr: return m_ui->mskRegContr;
    case Caixa::mskRenPago: return m_ui->mskRenPago;
    case Caixa::mskrecOutros: return m_ui->mskrecOutros;
    case Caixa::mskAplicFinanc: return m_ui->mskAplicFinanc;
    case Caixa::mskRecDisp: return m_ui->mskRecDisp;
    case Caixa::mskRecDep: return m_ui->mskRecDep;
    case Caixa::Nenhuma: break;
    }
    return nullptr;
}

void frmConsorcios::instalaCampos()
{
    // The tab order chains the list, then every box in the order of Campos(), then the four
    // buttons.
    QWidget *anterior = m_ui->lstConsorcio;
    for (const Campo &c : Campos()) {
        // A row whose box the window does not hold stops the window here, not
        // later when a refusal or a load would be lost.
        QLineEdit *e = caixa(c.caixa);
        if (!e)
            throw Erro(
                5,
                QStringLiteral("A janela de consórcio não tem a caixa do campo %1.").arg(QString::fromUtf8(c.rotulo)));
        // Date boxes keep their mask's length; the others are capped at the field's size.
        if (c.tipo != Tipo::Data)
            e->setMaxLength(c.tamanho);
        QWidget *destino = c.enterGrava ? m_ui->cmdGravar : nullptr;
        InstalaFiltro(e, FiltroDoCampo(c, destino));
        setTabOrder(anterior, e);
        anterior = e;
    }
    for (QWidget *b : {static_cast<QWidget *>(m_ui->cmdGravar), static_cast<QWidget *>(m_ui->cmdExcluir),
                       static_cast<QWidget *>(m_ui->cmdLimpar), static_cast<QWidget *>(m_ui->cmdFechar)}) {
        setTabOrder(anterior, b);
        anterior = b;
    }
    // The amortization is shown with points between thousands once left (1234,5 -> 1.234,50).
    QLineEdit *amortiza = m_ui->txtAmortiza;
    // Only a text that LeValorDigitado accepts is reformatted. Anything else is left as typed, for
    // LePagina to refuse at save.
    connect(amortiza, &QLineEdit::editingFinished, amortiza, [amortiza] {
        if (const std::optional<Centavos> v = LeValorDigitado(amortiza->text().trimmed()))
            amortiza->setText(FormataValor(*v));
    });
}

// ------------------------------------------------------------------------------------------ list

void frmConsorcios::CarregaTitulosConsorcio(const QStringList &titulos)
{
    // The seu números are compared trimmed, so the padded keys from marcados match the stored
    // ones.
    QStringList procurados;
    for (const QString &t : titulos)
        procurados << t.trimmed();
    m_carregando = true;
    bool marcou = false;
    m_ui->lstConsorcio->clear();
    m_titulos.clear();
    // On a read failure, the flag is cleared before rethrowing so later ticks are not ignored; the
    // list and m_titulos stay empty.
    try {
        m_titulos = consorcio::RepositorioConsorcio().titulos(CedenteDaSessao());
    } catch (...) {
        m_carregando = false;
        throw;
    }
    for (const TituloConsorcio &t : std::as_const(m_titulos)) {
        // Row i of the list and m_titulos[i] stay aligned, because marcados and SelecaoMudou index
        // one by the other.
        auto *item = new QListWidgetItem(LinhaDaLista(t), m_ui->lstConsorcio);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool marca = procurados.contains(t.seuNumero.trimmed());
        item->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
        marcou = marcou || marca;
    }
    m_carregando = false;
    // Ticking a title again runs the selection handling as a click on it would.
    if (marcou)
        SelecaoMudou();
}

QList<TituloMarcado> frmConsorcios::marcados() const
{
    QList<TituloMarcado> l;
    // The loop is bounded by both counts, so it never indexes past either one. The key is padded
    // to 15 here.
    for (int i = 0; i < m_ui->lstConsorcio->count() && i < m_titulos.size(); ++i)
        if (m_ui->lstConsorcio->item(i)->checkState() == Qt::Checked)
            l << TituloMarcado{ChaveSeuNumero(m_titulos[i].seuNumero), m_titulos[i].nomeSacado};
    return l;
}

void frmConsorcios::habilitaPaginas(bool bemCotas, bool demais)
{
    m_ui->TabConsorcio->setTabEnabled(kBemCotas, bemCotas);
    // The pages kDadosGerais through kDemonstrativos2 share one flag.
    for (int p = kDadosGerais; p <= kDemonstrativos2; ++p)
        m_ui->TabConsorcio->setTabEnabled(p, demais);
    // A page that can no longer be chosen is not left on the screen.
    if (!m_ui->TabConsorcio->isTabEnabled(m_ui->TabConsorcio->currentIndex()))
        m_ui->TabConsorcio->setCurrentIndex(kTitulos);
}

void frmConsorcios::SelecaoMudou()
{
    LimpaTela();
    // Each ticked row becomes current in turn, so the last ticked row is the current one at the
    // end.
    int primeiro = -1;
    int quantos = 0;
    for (int i = 0; i < m_ui->lstConsorcio->count(); ++i)
        if (m_ui->lstConsorcio->item(i)->checkState() == Qt::Checked) {
            if (primeiro < 0)
                primeiro = i;
            ++quantos;
            m_ui->lstConsorcio->setCurrentRow(i);
        }
    if (quantos == 0) {
        habilitaPaginas(false, false);
        return;
    }
    // The data pages follow the topmost ticked title: without its goods and
    // quotas, only "Bem e Cotas" can be filled.
    const bool temDados = primeiro < m_titulos.size() && m_titulos[primeiro].temDados;
    habilitaPaginas(true, temDados);
    // With several titles ticked, the boxes stay empty, so a save writes the same typed values for
    // each of them.
    if (quantos == 1 && temDados)
        CarregaTitulo(m_titulos[primeiro].seuNumero);
}

// Tables without a row for the title are skipped. A column whose TextoDaColuna is empty leaves its
// box as LimpaTela left it.
void frmConsorcios::CarregaTitulo(const QString &seuNumero)
{
    const consorcio::RepositorioConsorcio repo;
    for (int tabela = 1; tabela <= 5; ++tabela) {
        const std::optional<modelos::LinhaModelo> linha = repo.linha(tabela, CedenteDaSessao(), seuNumero);
        if (!linha)
            continue;
        for (const Campo &c : Campos())
            if (c.tabela == tabela) {
                const QString texto = TextoDaColuna(c, linha->valor(QLatin1String(c.coluna)));
                if (!texto.isEmpty())
                    caixa(c.caixa)->setText(texto);
            }
    }
}

// Every box of every page is cleared, not only the current page's.
void frmConsorcios::LimpaTela()
{
    for (const Campo &c : Campos())
        caixa(c.caixa)->clear(); // a date box shows its empty mask
}

// ------------------------------------------------------------------------------------------ buttons

consorcio::Textos frmConsorcios::textos(int pagina) const
{
    Textos t;
    for (const Campo *c : CamposDaPagina(pagina))
        t.insert(c->caixa, TextoDaCaixa(*c, caixa(c->caixa)));
    return t;
}

void frmConsorcios::vaiPara(int pagina, Caixa c)
{
    m_ui->TabConsorcio->setCurrentIndex(pagina);
    if (QLineEdit *e = caixa(c))
        e->setFocus();
}

void frmConsorcios::mostraAviso(const Aviso &aviso)
{
    // Log-line notices are appended to the frmMens that Unica returns, which is then shown and
    // raised. Every other notice goes through Mostra.
    if (aviso.tipo != kAvisoLinhaLog) {
        Mostra(aviso);
        return;
    }
    frmMens *mens = Unica<frmMens>();
    mens->acrescenta(aviso.texto);
    mens->show();
    mens->raise();
}

void frmConsorcios::foca(Caixa c)
{
    // Caixa::Nenhuma goes back to the list page. Any other box opens the page of its field's table
    // and takes the focus.
    if (c == Caixa::Nenhuma)
        m_ui->TabConsorcio->setCurrentIndex(kTitulos);
    else if (const Campo *campo = CampoDaCaixa(c))
        vaiPara(PaginaDaTabela(campo->tabela), c);
}

void frmConsorcios::Gravar()
{
    Protegido([this] {
        // The page is the tab shown when the button is pressed; ConfereGravacaoPagina refuses
        // kTitulos.
        const int pagina = m_ui->TabConsorcio->currentIndex();
        const QList<TituloMarcado> titulos = marcados();
        if (!Conduz([&](const Respostas &) { return ConfereGravacaoPagina(titulos, pagina); },
                    [this](Caixa c) { foca(c); }))
            return;
        // The page is read once, and the same rows are written for every ticked title.
        const LeituraPagina leitura = LePagina(pagina, textos(pagina));
        if (leitura.recusa) {
            QLineEdit *e = caixa(leitura.recusa->campo);
            Mostra(*leitura.recusa);
            if (e) {
                // A refused Bem e Cotas date is cleared back to its mask before the focus goes to
                // it.
                if (leitura.esvazia)
                    e->clear();
                e->setFocus();
            }
            return;
        }
        const auto r =
            Conduz([&](const Respostas &) { return GravaPagina(CedenteDaSessao(), titulos, leitura.linhas); }, {},
                   [this](const Aviso &a) { mostraAviso(a); });
        // No result, or any title kept as it was, leaves the window unchanged. The success message
        // and the reload follow only a run in which every title was written.
        if (!r || r->mantidos > 0)
            return;
        switch (pagina) {
        // After Bem e Cotas the data pages are enabled. The list reload below ticks the same
        // titles again, and its SelecaoMudou clears the boxes and, for a single title, loads the
        // saved rows back.
        case kBemCotas:
            habilitaPaginas(true, true);
            m_ui->cmdExcluir->setEnabled(true);
            if (MsgSimNao(QStringLiteral("Dados do Bem e Cotas gravados com sucesso!\rDeseja cadastrar Dados Gerais?")))
                vaiPara(kDadosGerais, Caixa::mskContribVal);
            // The list shows the new marks, the saved titles ticked again.
            CarregaTitulosConsorcio(SeusNumeros(titulos));
            break;
        case kDadosGerais:
            if (MsgSimNao(QStringLiteral("Dados gerais cadastrados com sucesso!\rDeseja cadastrar Demontrativos?")))
                vaiPara(kDemonstrativos, Caixa::mskDispCaixa);
            break;
        case kDemonstrativos:
            if (MsgSimNao(QStringLiteral("Dados de Demonstrativos cadastrados com sucesso!\r"
                                         "Deseja cadastrar Demonstrativos 2?")))
                vaiPara(kDemonstrativos2, Caixa::mskAqBens);
            break;
        // Demonstrativos 2 completes the title. The reload ticks nothing, and a reload that ticks
        // nothing does not run SelecaoMudou, so it is called here to disable the pages and clear
        // the boxes.
        default:
            MsgInfo(QStringLiteral("Dados de Demonstrativos 2 gravados com sucesso.\rCadastro completo do título."));
            m_ui->TabConsorcio->setCurrentIndex(kTitulos);
            CarregaTitulosConsorcio();
            SelecaoMudou();
            break;
        }
    });
}

void frmConsorcios::Excluir()
{
    Protegido([this] {
        const int pagina = m_ui->TabConsorcio->currentIndex();
        const QList<TituloMarcado> titulos = marcados();
        if (!Conduz([&](const Respostas &) { return ConfereExclusaoPagina(titulos); }, [this](Caixa c) { foca(c); }))
            return;
        const auto r = Conduz([&](const Respostas &) { return ExcluiPagina(CedenteDaSessao(), pagina, titulos); }, {},
                              [this](const Aviso &a) { mostraAviso(a); });
        if (!r || r->mantidos > 0)
            return;
        // A delete on the list page or on Bem e Cotas removes all five tables, so no tick is
        // restored. A later page keeps its titles ticked.
        if (pagina <= kBemCotas) {
            // Nothing of the titles is left to show: the list with no title ticked.
            CarregaTitulosConsorcio();
            // The reload without ticks does not run SelecaoMudou, hence the explicit call that
            // disables the pages and clears the boxes.
            SelecaoMudou();
        } else {
            // The titles ticked again show what they still have.
            CarregaTitulosConsorcio(SeusNumeros(titulos));
        }
        // The message appears only when excluiu is set, that is, when a row was deleted and
        // committed.
        if (r->excluiu)
            MsgInfo(QStringLiteral("Exclusão efetuada com sucesso!"));
    });
}

void frmConsorcios::Limpar()
{
    // On the list page Limpar does nothing; elsewhere it clears the boxes of all the pages.
    if (m_ui->TabConsorcio->currentIndex() != kTitulos)
        LimpaTela();
}

} // namespace praxo::consorcio::ui
