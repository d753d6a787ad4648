/*
 * Drives the series issue window: key filters on each box, a combo of the series codes the working
 * cedente uses, and a grid of the titles written. "&Gravar" runs three steps through Conduz.
 * Verifica checks the typed fields against the answers given so far and shows the boxes its
 * defaults rewrote. PreparaSerie finds the payers. gera writes their titles while the progress bar
 * follows. When the prepared parameters ask for protest, the frmErroCPFCNPJ list is shown modally
 * first, and only the payers it confirms are written.
 */
#include "titulos/ui/frmseriada.h"

#include "ui_frmseriada.h"

#include "comum/Dinheiro.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/Modal.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"
#include "titulos/CadTitulos.h"
#include "titulos/DatasCarne.h"
#include "titulos/ui/frmErroCPFCNPJ.h"

#include <QLayout>
#include <QLineEdit>

namespace praxo::titulos::ui {

namespace {

// The working cedente is read from the session at each call, so each step uses the cedente that is
// current when it runs.
SeqCedente Seq() { return sistema::sessao().seqCedente(); }

bool Digito(int k) { return k >= '0' && k <= '9'; }
bool Letra(int k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }

// A field that keeps the keys `mantem` accepts. A key that CaracterValido refuses
// gets "Caracter inválido !" when `avisoJanela`; any other refused key the shared
// warning when `avisoComum`, else it is dropped silently.
void Filtro(QWidget *campo, std::function<bool(int)> mantem, bool avisoJanela, bool avisoComum)
{
    // Enter (13) is turned into a Tab to the next box and consumed. Backspace (8) and accepted
    // keys pass through. Returning 0 drops the key.
    InstalaFiltro(campo, [mantem, avisoJanela, avisoComum](QWidget *c, int k) {
        if (k == 13) {
            EnviaTab(c);
            return 0;
        }
        NovaTecla();
        if (k == 8 || mantem(k))
            return k;
        // A key that CaracterValido rejects gets the window's own warning first, so the shared
        // warning below only covers valid characters the box refuses. For example, txtCodSerie has
        // avisoComum false, so it drops those keys silently.
        if (avisoJanela && !CaracterValido(k)) {
            AvisaUmaVez(kAvisoCaracterInvalidoJanela);
            return 0;
        }
        if (avisoComum)
            AvisaUmaVez(kAvisoCaracterInvalido);
        return 0;
    });
}

} // namespace

// The filters and the grid need the widgets that setupUi creates. The series list is loaded under
// Protegido, as Gravar's steps are.
frmseriada::frmseriada(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmseriada>())
{
    m_ui->setupUi(this);
    // Fixed-size dialog frame with only a close button; SetFixedSize keeps the window at the size
    // its contents ask for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ui->cmdOk, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    instalaFiltros();
    iniciaGrid();
    Protegido([this] { carregaSeries(); });
}

frmseriada::~frmseriada() = default;

// Each box accepts its own key set: txtValor takes both ',' and '.', txtAtu takes only ','.
// txtValor has both warnings off, so every refused key is dropped without a word.
void frmseriada::instalaFiltros()
{
    Filtro(
        m_ui->txtCodSerie, [](int k) { return Digito(k) || k == ' '; }, true, false);
    Filtro(
        m_ui->txtDia, [](int k) { return Digito(k) || k == ' '; }, true, true);
    Filtro(
        m_ui->txtValor, [](int k) { return Digito(k) || k == ' ' || k == ',' || k == '.'; }, false, false);
    Filtro(
        m_ui->txtAtu, [](int k) { return Digito(k) || k == ' ' || k == ','; }, true, true);
    Filtro(
        m_ui->txtSeuNumero,
        [](int k) { return Digito(k) || Letra(k) || k == ' ' || k == '-' || k == '.' || k == '/' || k == '_'; }, true,
        true);
    UsaSoNumero(m_ui->txtMesAno);
    // On either month option, Enter moves focus to cmdOk instead of passing through; every other
    // key passes.
    for (QRadioButton *o : {m_ui->optProx, m_ui->OptAnt})
        InstalaFiltro(o, [this](QWidget *, int k) {
            if (k != 13)
                return k;
            m_ui->cmdOk->setFocus();
            return 0;
        });
}

// The first entry is a single space, and it is the one LimpaSerie selects with index 0. One entry
// follows for each code that SeriesEmUso returns.
void frmseriada::carregaSeries()
{
    m_ui->txtCodSerie->clear();
    m_ui->txtCodSerie->addItem(QStringLiteral(" "));
    for (int codigo : sacados::SeriesEmUso(Seq()))
        m_ui->txtCodSerie->addItem(QString::number(codigo));
}

// This also empties the grid: Gravar and gera call it again before filling it.
void frmseriada::iniciaGrid()
{
    ListaDeEscolha(m_ui->GridGerado, {{QString(), 300},
                                      {QStringLiteral("Seu Num."), 1500},
                                      {QStringLiteral("Cod.Sacado"), 1500},
                                      {QStringLiteral("Valor"), 1500},
                                      {QStringLiteral("Vencimento"), 1500}});
}

// The month box is read by what it shows (displayText) rather than by text().
titulos::DadosSerie frmseriada::dados() const
{
    titulos::DadosSerie d;
    d.codSerie = m_ui->txtCodSerie->currentText();
    d.dia = m_ui->txtDia->text();
    d.valor = m_ui->txtValor->text();
    d.seuNumero = m_ui->txtSeuNumero->text();
    d.atualizacao = m_ui->txtAtu->text();
    d.mesAno = m_ui->txtMesAno->displayText();
    d.proximo = m_ui->optProx->isChecked();
    return d;
}

// txtAtu is reset to a single space rather than emptied, and the month options are left as they
// are.
void frmseriada::LimpaSerie()
{
    m_ui->txtCodSerie->setCurrentIndex(0);
    m_ui->txtDia->clear();
    m_ui->txtValor->clear();
    m_ui->txtSeuNumero->clear();
    m_ui->txtMesAno->clear();
    m_ui->txtAtu->setText(QStringLiteral(" "));
}

// The progress callback guards n of 0, so a run with no payers shows 0%; for example, i=3 of n=12
// sets 25. When Conduz gives nothing, the bar and cursor are reset and false is returned.
// Otherwise the grid is rebuilt with one row per title: seu número, payer code, formatted value
// and due date.
bool frmseriada::gera(const QStringList &codigos, const titulos::FichaSerie &ficha)
{
    const auto gerados = Conduz([&](const Respostas &) {
        return titulos::GeraTitulos(Seq(), codigos, ficha,
                                    [this](int i, int n) { m_ui->ProgressBar1->setValue(n ? i * 100 / n : 0); });
    });
    if (!gerados) {
        m_ui->ProgressBar1->setValue(0);
        unsetCursor();
        return false;
    }
    iniciaGrid();
    LinhasRelatorio linhas;
    for (const titulos::TituloGerado &g : *gerados)
        linhas.inclui({g.seuNumero, g.codSacado, FormataValor(g.valor), FormataData(g.vencimento)});
    MostraLinhas(m_ui->GridGerado, std::move(linhas), 1);
    return true;
}

// Maps a field named by the rules to its box, for focus and for showing rewritten values. Nenhum,
// and any value outside the switch, give nullptr, which the callers skip.
QWidget *frmseriada::campo(titulos::CampoSerie c) const
{
    switch (c) {
    case titulos::CampoSerie::Nenhum: return nullptr;
    case titulos::CampoSerie::CodSerie: return m_ui->txtCodSerie;
    case titulos::CampoSerie::Valor: return m_ui->txtValor;
    case titulos::CampoSerie::SeuNumero: return m_ui->txtSeuNumero;
    case titulos::CampoSerie::MesAno: return m_ui->txtMesAno;
    case titulos::CampoSerie::Atualizacao: return m_ui->txtAtu;
    }
    return nullptr;
}

void frmseriada::Gravar()
{
    Protegido([this] {
        // Each step stops the run when Conduz gives nothing; foca then puts focus on the box that
        // the failing step names, if it has one.
        const auto foca = [this](titulos::CampoSerie c) {
            if (QWidget *w = campo(c))
                w->setFocus();
        };
        const auto verificada = Conduz(
            [&](const Respostas &r) {
                auto v = titulos::Verifica(dados(), r, Hoje());
                // The boxes the rules rewrote show what the run uses.
                MostraPadroes(v.padroes(), [this](titulos::CampoSerie c) { return campo(c); });
                return v;
            },
            foca);
        if (!verificada)
            return;
        // d is taken once, so PreparaSerie, the review list and gera all work from the same
        // checked data.
        const titulos::FichaSerie d = *verificada;
        const auto preparada = Conduz([&](const Respostas &) { return titulos::PreparaSerie(Seq(), d); }, foca);
        if (!preparada)
            return;
        const QList<sacados::Sacado> &sacados = preparada->sacados;
        iniciaGrid();
        // Protest path: a rejected list writes nothing. Only the codes that ConfirmadosDaRevisao
        // takes from the returned rows are written, and the fields are not cleared afterwards. The
        // count is zero-padded to four digits, so 7 shows as "0007".
        if (preparada->parametros.protesto) {
            // The payers are reviewed first; the list's confirmation writes the titles.
            frmErroCPFCNPJ lista(titulos::LinhasRevisao(sacados, d), this);
            if (ExecutaModal(lista) != QDialog::Accepted)
                return;
            const QStringList confirmados = titulos::ConfirmadosDaRevisao(lista.linhas());
            if (gera(confirmados, d))
                MsgInfo(QStringLiteral("Foram criados %1 títulos para esta série.")
                            .arg(QString::number(confirmados.size()).rightJustified(4, u'0')));
            m_ui->ProgressBar1->setValue(0);
            return;
        }
        // Without protest, every payer that PreparaSerie found is written under the wait cursor,
        // and the fields are cleared on success.
        QStringList codigos;
        for (const sacados::Sacado &s : sacados)
            codigos << s.codigo;
        setCursor(Qt::WaitCursor);
        if (gera(codigos, d)) {
            MsgInfo(QStringLiteral("Foram criados :%1 títulos para esta série!").arg(codigos.size()));
            LimpaSerie();
        }
        m_ui->ProgressBar1->setValue(0);
        unsetCursor();
    });
    // Restores the cursor also when a step inside Protegido returned early.
    unsetCursor();
}

} // namespace praxo::titulos::ui
