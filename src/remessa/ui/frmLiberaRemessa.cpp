/*
 * Lets the clerk look up the cedente's remittances by date and number ranges and release the
 * ticked ones. Consultar builds CriteriosLiberacao from the four boxes and fills a checkable list
 * model; each row's column 1 holds the remittance number. Liberar collects the numbers of the
 * ticked rows and passes them to LiberaRemessas. An event filter on the same four boxes selects
 * their text on entry and checks it on exit, but ignores focus lost to another window or to a
 * popup.
 */
#include "remessa/ui/frmLiberaRemessa.h"

#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "remessa/EscolhaLiberacao.h"
#include "remessa/LiberacaoRemessa.h"
#include "sistema/Sessao.h"
#include "ui_frmLiberaRemessa.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace praxo::remessa::ui {

frmLiberaRemessa::frmLiberaRemessa(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmLiberaRemessa>())
{
    m_ui->setupUi(this);
    m_remessas = ListaDeMarcas(m_ui->lstLibRemDados, 2); // each remittance's line, then its number
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    EncadeiaPeriodoENumeros(m_ui->mskLibRemDataIni, m_ui->mskLibRemDataFim, m_ui->txtLibRemNumeroIni,
                            m_ui->txtLibRemNumeroFim, m_ui->cmdLibRemConsultar);
    connect(m_ui->cmdLibRemConsultar, &QPushButton::clicked, this, &frmLiberaRemessa::cmdLibRemConsultar_Click);
    connect(m_ui->cmdLibRemLiberar, &QPushButton::clicked, this, &frmLiberaRemessa::cmdLibRemLiberar_Click);
    connect(m_ui->cmdLibRemFechar, &QPushButton::clicked, this, &QWidget::close);
    // The filter is installed only on these four boxes, which is what saiCampo's mapping relies
    // on.
    for (QLineEdit *campo :
         {m_ui->mskLibRemDataIni, m_ui->mskLibRemDataFim, m_ui->txtLibRemNumeroIni, m_ui->txtLibRemNumeroFim})
        campo->installEventFilter(this);
    // A monospaced font keeps the remittance lines aligned in columns.
    QFont lista(QStringLiteral("Liberation Mono"));
    lista.setPointSize(9);
    m_ui->lstLibRemDados->setFont(lista);
    if (QWidget *principal = WidgetPrincipal())
        setWindowIcon(principal->windowIcon());
}

frmLiberaRemessa::~frmLiberaRemessa() = default;

QWidget *frmLiberaRemessa::caixa(CampoSelecao campo) const
{
    switch (campo) {
    // There is no kind box here, so Tipo falls through to the initial date. Nenhum returns null,
    // so no focus moves. The last return covers a value outside the enumeration.
    case CampoSelecao::Tipo: // no kind to choose here
    case CampoSelecao::DataInicial: return m_ui->mskLibRemDataIni;
    case CampoSelecao::DataFinal: return m_ui->mskLibRemDataFim;
    case CampoSelecao::NumeroInicial: return m_ui->txtLibRemNumeroIni;
    case CampoSelecao::NumeroFinal: return m_ui->txtLibRemNumeroFim;
    case CampoSelecao::Nenhum: return nullptr;
    }
    return m_ui->mskLibRemDataIni;
}

void frmLiberaRemessa::cmdLibRemConsultar_Click()
{
    const remessa::CriteriosLiberacao c{m_ui->mskLibRemDataIni->text(), m_ui->mskLibRemDataFim->text(),
                                        m_ui->txtLibRemNumeroIni->text(), m_ui->txtLibRemNumeroFim->text()};
    const auto lista = Conduz(
        [&](const Respostas &) {
            auto d = remessa::ConsultaLiberacao(sistema::sessao().seqCedente(), c);
            // Criteria that pass empty the list, whatever they find.
            if (SelecaoPassou(d)) {
                m_remessas->limpa();
                m_ui->lstLibRemDados->setToolTip(QString());
            }
            return d;
        },
        [this](CampoSelecao campo) {
            if (QWidget *w = caixa(campo))
                w->setFocus();
        });
    if (!lista)
        return;
    LinhasRelatorio linhas;
    // The line text is what the list shows; the number goes into column 1, where Liberar reads it
    // back.
    for (const remessa::RemessaLiberavel &r : *lista)
        linhas.inclui({r.texto, r.numero});
    m_remessas->define(std::move(linhas));
    m_ui->lstLibRemDados->setToolTip(QStringLiteral("Clique nas Remessass a serem liberadas"));
}

void frmLiberaRemessa::cmdLibRemLiberar_Click()
{
    QStringList marcadas;
    // The numbers come from column 1 of the ticked rows. With nothing ticked the click does
    // nothing and shows no message.
    for (const int i : m_remessas->marcadas())
        marcadas << m_remessas->texto(i, 1);
    if (marcadas.isEmpty())
        return;
    // A notice (the activity log not written) comes after the summary.
    QList<Aviso> avisos;
    const auto feito = Conduz(
        [&](const Respostas &) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            auto d = remessa::LiberaRemessas(marcadas);
            QApplication::restoreOverrideCursor();
            return d;
        },
        detalhe::SemFoco{}, [&avisos](const Aviso &a) { avisos << a; });
    if (!feito)
        return; // nothing of this click stays: the list and the fields are kept as they were
    // On success the number boxes and the list are cleared, but the date boxes keep their text.
    m_ui->txtLibRemNumeroIni->clear();
    m_ui->txtLibRemNumeroFim->clear();
    m_remessas->limpa();
    // The summary is built from three counts: released, refused and without titles.
    MsgInfo(remessa::ResumoLiberacao(feito->liberadas, feito->recusadas, feito->semTitulos));
    for (const Aviso &aviso : std::as_const(avisos))
        comum::ui::Mostra(aviso);
}

bool frmLiberaRemessa::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Entering a field selects its text: what is typed replaces it.
        if (auto *campo = qobject_cast<QLineEdit *>(alvo))
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
    } else if (evento->type() == QEvent::FocusOut) {
        // Leaving for a message box is not leaving the field.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            saiCampo(qobject_cast<QLineEdit *>(alvo));
    }
    // The event is never consumed here, so the box still handles it normally.
    return QWidget::eventFilter(alvo, evento);
}

void frmLiberaRemessa::saiCampo(QLineEdit *campo)
{
    if (!campo)
        return;
    // Any box other than the first three counts as the final number. This holds because only the
    // four boxes carry the filter.
    const CampoSelecao qual = campo == m_ui->mskLibRemDataIni     ? CampoSelecao::DataInicial
                              : campo == m_ui->mskLibRemDataFim   ? CampoSelecao::DataFinal
                              : campo == m_ui->txtLibRemNumeroIni ? CampoSelecao::NumeroInicial
                                                                  : CampoSelecao::NumeroFinal;
    // When the text is refused, the focus goes back to the same box.
    Conduz([&](const Respostas &) { return remessa::ConfereCaixaLiberacao(qual, campo->text()); },
           [campo](CampoSelecao) { campo->setFocus(); });
}

} // namespace praxo::remessa::ui
