/*
 * Searches the session cedente's titles by state, a due-date period and a nosso-número range,
 * lists them in a two-column ticked list, and deletes the ticked ones. Consultar reads the boxes
 * through Selecao, has the choice checked, then fills the list; Excluir rebuilds each ticked row
 * from its two columns and hands the rows to ExcluiMarcados. A refusal from either step names a
 * field, and foca puts the focus there. The event filter works on the date and number boxes,
 * selecting their text on entry and checking a date box on leaving.
 */
#include "manutencao/ui/frmExcluTitulo.h"

#include "ui_frmExcluTitulo.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "sistema/Sessao.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace praxo::manutencao::ui {

namespace {

// Scoped to the body handed to Conduz, so the cursor is already back before any question or
// message that follows.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

frmExcluTitulo::frmExcluTitulo(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluTitulo>())
{
    m_ui->setupUi(this);
    // Column 0 holds the line's text and column 1 its seu número, in the order Consultar fills
    // them.
    m_titulos = ListaDeMarcas(m_ui->lstExcluTituloDados, 2);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(m_ui->cmdExcluTituloConsultar, &QPushButton::clicked, this, &frmExcluTitulo::Consultar);
    connect(m_ui->cmdMarcar, &QPushButton::clicked, this, &frmExcluTitulo::Marcar);
    connect(m_ui->cmdExcluTituloExlcuir, &QPushButton::clicked, this, &frmExcluTitulo::Excluir);
    connect(m_ui->cmdExcluTituloFechar, &QPushButton::clicked, this, &QWidget::close);

    // The nosso-número boxes take digits; Enter moves on.
    UsaFiltraTecla(m_ui->txtExcluTituloNumeroIni, QStringLiteral("X"), true);
    UsaFiltraTecla(m_ui->txtExcluTituloNumeroFim, QStringLiteral("X"), true);
    // A date complete and valid hands the focus on; leaving a box with a date that
    // is not one says so and comes back to it.
    const std::pair<QLineEdit *, QWidget *> datas[] = {{m_ui->mskExcluTituloDtIni, m_ui->mskExcluTituloDtFim},
                                                       {m_ui->mskExcluTituloDtFim, m_ui->txtExcluTituloNumeroIni}};
    // The first date box hands on to the second, and the second to the first number box.
    for (const auto &[caixa, proxima] : datas) {
        connect(caixa, &QLineEdit::textEdited, this, [caixa, proxima] {
            if (LeData(caixa->text()).isValid())
                proxima->setFocus();
        });
        // Both date boxes and both number boxes go through eventFilter.
        caixa->installEventFilter(this);
    }
    for (QLineEdit *caixa : {m_ui->txtExcluTituloNumeroIni, m_ui->txtExcluTituloNumeroFim})
        caixa->installEventFilter(this);
    // Opens with every box empty.
    limpaControles();
}

frmExcluTitulo::~frmExcluTitulo() = default;

bool frmExcluTitulo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Null for any object that is not a line edit, so only the box events below act.
    auto *caixa = qobject_cast<QLineEdit *>(objeto);
    if (caixa && evento->type() == QEvent::FocusIn) {
        // The whole text selected, once the click that gave the focus is over.
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
    } else if (evento->type() == QEvent::FocusOut &&
               (caixa == m_ui->mskExcluTituloDtIni || caixa == m_ui->mskExcluTituloDtFim)) {
        // The two date boxes are the only ones checked on leaving; the number boxes only get the
        // selection on entry.
        const auto campo = caixa == m_ui->mskExcluTituloDtIni ? manutencao::CampoExclusao::DataInicial
                                                              : manutencao::CampoExclusao::DataFinal;
        // The focus comes back once the focus change under way is over.
        Conduz([&](const Respostas &) { return manutencao::ConfereDataDeixada(caixa->displayText(), campo); },
               [caixa](manutencao::CampoExclusao) { QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(); }); });
    }
    // The event is never swallowed: the box still gets its own focus handling.
    return QWidget::eventFilter(objeto, evento);
}

manutencao::SelecaoExclusao frmExcluTitulo::Selecao() const
{
    manutencao::SelecaoExclusao s;
    // The radio buttons are read in this order; none checked gives Nenhum, left for ConfereSelecao
    // to judge.
    s.estado = m_ui->optExcluTituloAberto->isChecked()      ? manutencao::EstadoExclusao::Aberto
               : m_ui->optExcluTituloRejeitado->isChecked() ? manutencao::EstadoExclusao::Rejeitado
               : m_ui->optExcluTituloPago->isChecked()      ? manutencao::EstadoExclusao::Pago
                                                            : manutencao::EstadoExclusao::Nenhum;
    // Dates are taken as the box shows them, numbers as typed.
    s.dataInicial = m_ui->mskExcluTituloDtIni->displayText();
    s.dataFinal = m_ui->mskExcluTituloDtFim->displayText();
    s.numeroInicial = m_ui->txtExcluTituloNumeroIni->text();
    s.numeroFinal = m_ui->txtExcluTituloNumeroFim->text();
    return s;
}

void frmExcluTitulo::foca(manutencao::CampoExclusao c)
{
    switch (c) {
    // No field named: the focus stays where it is.
    case manutencao::CampoExclusao::Nenhum: break;
    case manutencao::CampoExclusao::DataInicial: m_ui->mskExcluTituloDtIni->setFocus(); break;
    case manutencao::CampoExclusao::DataFinal: m_ui->mskExcluTituloDtFim->setFocus(); break;
    case manutencao::CampoExclusao::NumeroInicial: m_ui->txtExcluTituloNumeroIni->setFocus(); break;
    case manutencao::CampoExclusao::NumeroFinal: m_ui->txtExcluTituloNumeroFim->setFocus(); break;
    }
}

void frmExcluTitulo::Consultar()
{
    const manutencao::SelecaoExclusao s = Selecao();
    const auto foco = [this](manutencao::CampoExclusao c) { foca(c); };
    // The choice is checked before anything else; a refusal moves the focus to the field it names
    // and the list is kept.
    if (!Conduz([&](const Respostas &) { return manutencao::ConfereSelecao(s); }, foco))
        return;
    // Emptied before the search, so a failed search leaves an empty list, not the previous result.
    limpaLista();
    LinhasRelatorio achadas;
    const auto linhas = Conduz(
        [&](const Respostas &) {
            Ampulheta ampulheta;
            // Emptied at each run of the body, so if Conduz runs it again the rows are not added
            // twice.
            achadas.clear();
            return manutencao::ProcuraParaExclusao(sistema::sessao().seqCedente(), s,
                                                   [&achadas](const manutencao::LinhaExclusao &l) {
                                                       achadas.inclui({l.texto, l.seuNumero});
                                                   });
        },
        foco);
    if (!linhas)
        return;
    // The rows reach the list only once the search went through.
    m_titulos->define(std::move(achadas));
    m_ui->lstExcluTituloDados->setToolTip(QStringLiteral("Clique nos Títulos a serem excluídos"));
}

void frmExcluTitulo::Marcar() { MarcaOuDesmarcaTodas(m_ui->cmdMarcar, m_titulos); }

void frmExcluTitulo::Excluir()
{
    QList<manutencao::LinhaExclusao> marcadas;
    for (const int i : m_titulos->marcadas())
        marcadas << manutencao::LinhaExclusao{m_titulos->texto(i, 1), m_titulos->texto(i, 0)};
    // With nothing ticked nothing is asked or deleted.
    if (marcadas.isEmpty())
        return;
    // The hourglass while the titles go, never over the question.
    const auto feito = Conduz(
        [&](const Respostas &r) {
            Ampulheta ampulheta;
            return manutencao::ExcluiMarcados(sistema::sessao().seqCedente(), marcadas, sistema::sessao().usuario(), r);
        },
        [this](manutencao::CampoExclusao c) { foca(c); });
    if (!feito)
        return; // nothing was deleted: the list stays as it was
    // After the deletion the form starts over: boxes, state and list all empty.
    limpaControles();
    desmarcaOpcoes();
    limpaLista();
}

void frmExcluTitulo::limpaLista()
{
    // The tooltip goes with the rows, since it only makes sense over a listed result.
    m_titulos->limpa();
    m_ui->lstExcluTituloDados->setToolTip(QString());
}

void frmExcluTitulo::limpaControles()
{
    for (QLineEdit *caixa : {m_ui->mskExcluTituloDtIni, m_ui->mskExcluTituloDtFim, m_ui->txtExcluTituloNumeroIni,
                             m_ui->txtExcluTituloNumeroFim})
        caixa->clear();
}

void frmExcluTitulo::desmarcaOpcoes()
{
    for (QRadioButton *o : {m_ui->optExcluTituloAberto, m_ui->optExcluTituloRejeitado, m_ui->optExcluTituloPago}) {
        // An auto-exclusive radio button that is checked will not uncheck itself, so exclusivity
        // is turned off for the change and back on after it.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace praxo::manutencao::ui
