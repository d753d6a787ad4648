/*
 * Runs the consortium registration window: a list of the working cedente's titles with check
 * boxes, plus four data pages whose boxes come from the field table. Construction sets each box's
 * length, key filter and tab order from Campos(), then fills the list. Every tick change goes
 * through SelecaoMudou, which clears the boxes, enables pages and loads a single ticked title.
 * Gravar and Excluir read the current page, pass the ticked titles to GravaPagina or ExcluiPagina,
 * append the returned log to the message window and rebuild the list. m_carregando keeps the
 * itemChanged handler quiet while the list is rebuilt.
 */
#include "consortium/ui/frmConsorcios.h"

#include "ui_frmConsorcios.h"

#include "shared/Dinheiro.h"
#include "shared/ui/CaixasErro.h"
#include "shared/ui/MsgBox.h"
#include "shared/ui/FiltroTeclas.h"
#include "shell/Sessao.h"
#include "shell/ui/frmMens.h"

#include <QFont>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace praxo {

using namespace praxo::consorcio;

namespace {

// Read from the session at each call rather than kept in the window.
qint64 SeqCedente() { return sessao().seqCedente(); }

// The key rule of a box of the field table. Enter first: to the field's own
// target (the save button) or to the next field; then the rule of its kind.
FiltroTecla FiltroDoCampo(const Campo &campo, QWidget *destinoEnter)
{
    const Tipo tipo = campo.tipo;
    // The kind and the Enter target are captured by value, so the filter holds no reference to the
    // table entry. Returning 0 drops the key, and returning k lets it through.
    return [tipo, destinoEnter](QWidget *c, int k) {
        // Enter is consumed. Focus moves to the entry's target when it has one; otherwise a Tab is
        // sent, so focus follows the chain that instalaCampos builds.
        if (k == 13) {
            NovaTecla();
            if (destinoEnter)
                destinoEnter->setFocus();
            else
                EnviaTab(c);
            return 0;
        }
        switch (tipo) {
        case Tipo::Codigo:
            FiltraCodigo(k, c);
            return k;
        case Tipo::Contagem:
        case Tipo::Hora:
            // A character codes refuse is warned about; one that is not a digit is dropped silently.
            FiltraCodigo(k, c);
            // For example, "7" passes and "a" gives 0. A key already zeroed stays 0.
            return k != 0 && SoNumero(k) ? k : 0;
        case Tipo::Valor:
        case Tipo::Percentual: {
            int resultado = 0;
            // FiltraTecla runs inside Protegido. If Protegido reports a failure, the key is
            // dropped instead of being passed on.
            if (!Protegido([&] {
                    resultado = FiltraTecla(c, k, QStringLiteral("IN9"), true, DigitosInteiros(tipo), kDigitosDecimais);
                }))
                return 0;
            return resultado;
        }
        case Tipo::Data:
            // Date keys pass unchanged, and the box's mask governs what can be typed.
            return k;
        }
        return k;
    };
}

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
    // Date rules read the text as it is displayed, mask characters included, rather than the text
    // without them.
    return campo.tipo == Tipo::Data ? e->displayText() : e->text();
}

} // namespace

frmConsorcios::frmConsorcios(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmConsorcios>())
{
    // setupUi must create the boxes before instalaCampos looks them up by name.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // With autoDefault, Enter presses a focused button, which is where mskFundoRes and mskCobra
    // send focus.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(true);
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::Monospace);
    fixa.setPointSizeF(8.25);
    m_ui->lstConsorcio->setFont(fixa);
    m_ui->lblCabecalho->setFont(fixa);
    // The columns' titles over the lines' columns, past the check boxes.
    m_ui->lblCabecalho->setText(QStringLiteral("Seu Número").leftJustified(16) + QStringLiteral("Sacado").leftJustified(18) +
                                QStringLiteral("Vencimento ") + QStringLiteral("Valor").rightJustified(18) +
                                QStringLiteral(" Dados"));
    // The indent moves the header right by the list's frame, the check box indicator, its two
    // focus margins and 4 more pixels. This lines the column titles up with the item text, which
    // uses the same fixed-width font.
    m_ui->lblCabecalho->setIndent(m_ui->lstConsorcio->frameWidth() +
                                  style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
    instalaCampos();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Changes made while CarregaTitulosConsorcio fills the list are ignored through m_carregando.
    // An error raised in SelecaoMudou is handled by Protegido and does not leave the slot.
    connect(m_ui->lstConsorcio, &QListWidget::itemChanged, this, [this] {
        if (!m_carregando)
            Protegido([this] { SelecaoMudou(); });
    });
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(m_ui->cmdLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);

    m_ui->TabConsorcio->setCurrentIndex(kTitulos);
    LimpaTela();
    // Boxes are emptied before the first load, so only the data of a single ticked title can
    // appear in them.
    Protegido([this] { CarregaTitulosConsorcio(); });
}

frmConsorcios::~frmConsorcios() = default;

// Looks a box up by object name. A name the form lacks raises Erro instead of returning nullptr,
// so a table entry without a matching box already fails when instalaCampos runs in the
// constructor.
QLineEdit *frmConsorcios::caixa(const char *nome) const
{
    auto *e = findChild<QLineEdit *>(QString::fromLatin1(nome));
    if (!e)
        throw Erro(5, QStringLiteral("A janela de consórcio não tem a caixa %1.").arg(QString::fromLatin1(nome)));
    return e;
}

void frmConsorcios::instalaCampos()
{
    // The tab chain starts at the list, runs through the boxes in table order and ends with the
    // four buttons in the order listed.
    QWidget *anterior = m_ui->lstConsorcio;
    for (const Campo &c : Campos()) {
        QLineEdit *e = caixa(c.caixa);
        if (c.tipo != Tipo::Data)
            e->setMaxLength(c.tamanho);
        // Only an Enter target of "cmdGravar" is resolved. Every other entry gets nullptr, and its
        // Enter tabs on.
        QWidget *destino = QLatin1String(c.enter) == QLatin1String("cmdGravar") ? m_ui->cmdGravar : nullptr;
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
    connect(amortiza, &QLineEdit::editingFinished, amortiza, [amortiza] {
        // Text that LeValorDigitado cannot read is left exactly as typed.
        if (const std::optional<Centavos> v = LeValorDigitado(amortiza->text().trimmed()))
            amortiza->setText(FormataValor(*v));
    });
}

// ------------------------------------------------------------------------------------------ list

void frmConsorcios::CarregaTitulosConsorcio(const QStringList &titulos)
{
    // The names to tick again and the titles' numbers are both trimmed before comparing, so " 123
    // " ticks the title "123".
    QStringList procurados;
    for (const QString &t : titulos)
        procurados << t.trimmed();
    // While the flag is set, creating items and setting their ticks does not run SelecaoMudou once
    // per row. If the query throws, the flag is reset before the error is rethrown.
    m_carregando = true;
    bool marcou = false;
    m_ui->lstConsorcio->clear();
    m_titulos.clear();
    try {
        // The list and m_titulos were cleared first, so they stay row-aligned even when this query
        // fails and leaves both empty.
        m_titulos = consorcio::RepositorioConsorcio().titulos(SeqCedente());
    } catch (...) {
        m_carregando = false;
        throw;
    }
    for (const TituloConsorcio &t : std::as_const(m_titulos)) {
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

bool frmConsorcios::TituloSelecionado() const
{
    for (int i = 0; i < m_ui->lstConsorcio->count(); ++i)
        if (m_ui->lstConsorcio->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

QList<TituloMarcado> frmConsorcios::marcados() const
{
    QList<TituloMarcado> l;
    // Bounded by both counts, so a list row without a title is skipped. Each ticked title is keyed
    // by ChaveSeuNumero, and SeusNumeros later hands those keys back to re-tick the titles.
    for (int i = 0; i < m_ui->lstConsorcio->count() && i < m_titulos.size(); ++i)
        if (m_ui->lstConsorcio->item(i)->checkState() == Qt::Checked)
            l << TituloMarcado{ChaveSeuNumero(m_titulos[i].seuNumero), m_titulos[i].nomeSacado};
    return l;
}

void frmConsorcios::habilitaPaginas(bool bemCotas, bool demais)
{
    m_ui->TabConsorcio->setTabEnabled(kBemCotas, bemCotas);
    for (int p = kDadosGerais; p <= kDemonstrativos2; ++p)
        m_ui->TabConsorcio->setTabEnabled(p, demais);
    // A page that can no longer be chosen is not left on the screen.
    if (!m_ui->TabConsorcio->isTabEnabled(m_ui->TabConsorcio->currentIndex()))
        m_ui->TabConsorcio->setCurrentIndex(kTitulos);
}

void frmConsorcios::SelecaoMudou()
{
    LimpaTela();
    int primeiro = -1;
    int quantos = 0;
    // For example, with rows 2 and 5 ticked, primeiro is 2, quantos is 2 and the current row ends
    // at 5. The pages follow row 2's temDados, and nothing is loaded because two titles are
    // ticked.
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
    if (quantos == 1 && temDados)
        CarregaTitulo(m_titulos[primeiro].seuNumero);
}

void frmConsorcios::CarregaTitulo(const QString &seuNumero)
{
    // Each of the five tables is read on its own. A table with no row for the title leaves its
    // boxes as LimpaTela left them.
    const consorcio::RepositorioConsorcio repo;
    for (int tabela = 1; tabela <= 5; ++tabela) {
        const std::optional<QSqlRecord> linha = repo.linha(tabela, SeqCedente(), seuNumero);
        if (!linha)
            continue;
        for (const Campo &c : Campos())
            if (c.tabela == tabela) {
                const QString texto = TextoDaColuna(c, linha->value(QLatin1String(c.coluna)));
                // Empty texts are skipped, so null columns and invalid dates keep the box cleared.
                if (!texto.isEmpty())
                    caixa(c.caixa)->setText(texto);
            }
    }
}

void frmConsorcios::LimpaTela()
{
    for (const Campo &c : Campos())
        caixa(c.caixa)->clear(); // a date box shows its empty mask
}

// ------------------------------------------------------------------------------------------ buttons

consorcio::Textos frmConsorcios::textos(int pagina) const
{
    // Keys are box names and values are the text as the page's rules read it. Only the boxes of
    // the given page are included.
    Textos t;
    for (const Campo *c : CamposDaPagina(pagina))
        t.insert(QString::fromLatin1(c->caixa), TextoDaCaixa(*c, caixa(c->caixa)));
    return t;
}

void frmConsorcios::vaiPara(int pagina, const char *nomeCaixa)
{
    m_ui->TabConsorcio->setCurrentIndex(pagina);
    // A null name only switches the page.
    if (nomeCaixa)
        caixa(nomeCaixa)->setFocus();
}

void frmConsorcios::mostraLog(const QStringList &linhas)
{
    // An empty log opens nothing. Otherwise the lines are appended to the shared message window,
    // which is then shown and raised.
    if (linhas.isEmpty())
        return;
    frmMens *mens = frmMens::janela();
    for (const QString &l : linhas)
        mens->acrescenta(l);
    mens->show();
    mens->raise();
}

bool frmConsorcios::exigeTitulo(const QString &mensagem)
{
    if (TituloSelecionado())
        return true;
    MsgInfo(mensagem);
    m_ui->TabConsorcio->setCurrentIndex(kTitulos);
    return false;
}

void frmConsorcios::Gravar()
{
    Protegido([this] {
        if (!exigeTitulo(QStringLiteral("Título deve ser selecionado.")))
            return;
        const int pagina = m_ui->TabConsorcio->currentIndex();
        // Saving from the list page writes nothing and moves to the first Bem e Cotas box instead.
        if (pagina == kTitulos) {
            MsgInfo(QStringLiteral("Cadastre os dados de Bem e Cotas ."));
            vaiPara(kBemCotas, "txtGrupo");
            return;
        }
        // LePagina checks the page's texts. A refusal names a box, a message and whether to empty
        // the box, and in that case nothing is written.
        const LeituraPagina leitura = LePagina(pagina, textos(pagina));
        if (leitura.recusa) {
            QLineEdit *e = caixa(leitura.recusa->caixa.toLatin1().constData());
            MsgInfo(leitura.recusa->mensagem);
            if (leitura.recusa->esvazia)
                e->clear();
            e->setFocus();
            return;
        }
        const QList<TituloMarcado> titulos = marcados();
        const ResultadoConsorcio r = GravaPagina(SeqCedente(), titulos, leitura.linhas);
        mostraLog(r.log);
        // After a failure, the log is already shown and the pages, ticks and boxes stay as they
        // were.
        if (!r.ok)
            return;
        switch (pagina) {
        case kBemCotas:
            // Once Bem e Cotas is saved, the other data pages and the delete button are enabled.
            // The rebuild below reruns SelecaoMudou, which clears the boxes, reloads a single
            // ticked title and keeps Dados Gerais open only if that title now has data.
            habilitaPaginas(true, true);
            m_ui->cmdExcluir->setEnabled(true);
            if (MsgSimNao(QStringLiteral("Dados do Bem e Cotas gravados com sucesso!\rDeseja cadastrar Dados Gerais?")))
                vaiPara(kDadosGerais, "mskContribVal");
            // The list shows the new marks, the saved titles ticked again.
            CarregaTitulosConsorcio(SeusNumeros(titulos));
            break;
        case kDadosGerais:
            if (MsgSimNao(QStringLiteral("Dados gerais cadastrados com sucesso!\rDeseja cadastrar Demontrativos?")))
                vaiPara(kDemonstrativos, "mskDispCaixa");
            break;
        case kDemonstrativos:
            if (MsgSimNao(QStringLiteral("Dados de Demonstrativos cadastrados com sucesso!\r"
                                         "Deseja cadastrar Demonstrativos 2?")))
                vaiPara(kDemonstrativos2, "mskAqBens");
            break;
        // Dados Gerais and Demonstrativos only offer the next page, but the last page ends the
        // flow. The list is rebuilt with nothing ticked, and SelecaoMudou then disables every data
        // page.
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
        if (!exigeTitulo(QStringLiteral("O Título deve ser selecionado.")))
            return;
        const int pagina = m_ui->TabConsorcio->currentIndex();
        const QList<TituloMarcado> titulos = marcados();
        // The current page index is passed on as it is, so which tables are deleted follows the
        // page the clerk is on.
        const ResultadoConsorcio r = ExcluiPagina(SeqCedente(), pagina, titulos);
        mostraLog(r.log);
        if (!r.ok)
            return;
        if (pagina <= kBemCotas) {
            // Nothing of the titles is left to show: the list with no title ticked.
            CarregaTitulosConsorcio();
            SelecaoMudou();
        } else {
            // The titles ticked again show what they still have.
            CarregaTitulosConsorcio(SeusNumeros(titulos));
        }
        // The success message depends on r.excluiu, so an ok result that deleted nothing reloads
        // the list without a message.
        if (r.excluiu)
            MsgInfo(QStringLiteral("Exclusão efetuada com sucesso!"));
    });
}

void frmConsorcios::Limpar()
{
    // On the list page Limpar does nothing. On any data page it empties the boxes of all four data
    // pages, not only the current one.
    if (m_ui->TabConsorcio->currentIndex() != kTitulos)
        LimpaTela();
}

} // namespace praxo
