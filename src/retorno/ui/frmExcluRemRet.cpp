/*
 * Finds the working cedente's stored remittances and returns and deletes the ticked ones.
 * Consultar reads the two kind ticks and four boxes, runs ConsultaRemRet, and fills the tick list
 * from the items found. m_itens keeps those items in line order, so at deletion the ticked line
 * indexes map straight back to items. Excluir runs ExcluiRemRet on the ticked items, and on
 * success clears the ticks, the number boxes and the list. An event filter on the four boxes
 * selects their text on entry and checks each one as it is left, sending the focus back to it on a
 * refusal.
 */
#include "retorno/ui/frmExcluRemRet.h"

#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/ModeloLista.h"
#include "comum/ui/MsgBox.h"
#include "sacados/ExclusaoSacadosEmLote.h"
#include "sistema/Sessao.h"
#include "ui_frmExcluRemRet.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace praxo::retorno::ui {

namespace {
// Shown only while the list holds a search result; EsvaziaLista removes it.
const QString kDicaLista = QStringLiteral("Clique nas Remessas ou Retornos a serem excluídos");
} // namespace

frmExcluRemRet::frmExcluRemRet(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmExcluRemRet>())
{
    m_ui->setupUi(this);
    // Needs the list widget that setupUi has just built.
    m_lista = ListaDeMarcas(m_ui->lstRetRemDados);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    EncadeiaPeriodoENumeros(m_ui->mskRetRemDataIni, m_ui->mskRetRemDataFim, m_ui->txtRetRemNumeroIni,
                            m_ui->txtRetRemNumeroFim, m_ui->cmdRetRemConsultar);
    for (QLineEdit *campo :
         {m_ui->mskRetRemDataIni, m_ui->mskRetRemDataFim, m_ui->txtRetRemNumeroIni, m_ui->txtRetRemNumeroFim})
        campo->installEventFilter(this);
    // Clearing both kinds empties the list and the number boxes.
    for (QCheckBox *caixa : {m_ui->chkRetRemRemessa, m_ui->chkRetRemRetorno})
        connect(caixa, &QCheckBox::clicked, this, [this] {
            if (!m_ui->chkRetRemRemessa->isChecked() && !m_ui->chkRetRemRetorno->isChecked()) {
                EsvaziaLista();
                LimpaTextos();
            }
        });
    connect(m_ui->cmdRetRemConsultar, &QPushButton::clicked, this, &frmExcluRemRet::cmdRetRemConsultar_Click);
    connect(m_ui->cmdMarcar, &QPushButton::clicked, this, &frmExcluRemRet::cmdMarcar_Click);
    connect(m_ui->cmdRetRemExlcuir, &QPushButton::clicked, this, &frmExcluRemRet::cmdRetRemExlcuir_Click);
    connect(m_ui->cmdRetRemFechar, &QPushButton::clicked, this, &QWidget::close);
    // The number boxes start empty.
    LimpaTextos();
}

frmExcluRemRet::~frmExcluRemRet() = default;

void frmExcluRemRet::LimpaTextos()
{
    m_ui->txtRetRemNumeroIni->clear();
    m_ui->txtRetRemNumeroFim->clear();
}

void frmExcluRemRet::EsvaziaLista()
{
    m_lista->limpa();
    m_ui->lstRetRemDados->setToolTip(QString());
    // m_itens is cleared together with the list, so a tick index can never point at an item from
    // an earlier search.
    m_itens.clear();
}

retorno::CriteriosExclusao frmExcluRemRet::criterios() const
{
    // In order: the remittance and return ticks, then the start and end dates, then the start and
    // end numbers.
    return {m_ui->chkRetRemRemessa->isChecked(), m_ui->chkRetRemRetorno->isChecked(), m_ui->mskRetRemDataIni->text(),
            m_ui->mskRetRemDataFim->text(),      m_ui->txtRetRemNumeroIni->text(),    m_ui->txtRetRemNumeroFim->text()};
}

bool frmExcluRemRet::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *campo = qobject_cast<QLineEdit *>(objeto);
    if (campo && evento->type() == QEvent::FocusIn) {
        // The selection is deferred to the event loop, so it is made after the focus-in handling
        // has finished.
        QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
    } else if (campo && evento->type() == QEvent::FocusOut) {
        // A date that names no day, a number that is not one: refused as the box is left.
        const CampoSelecao qual = campo == m_ui->mskRetRemDataIni     ? CampoSelecao::DataInicial
                                  : campo == m_ui->mskRetRemDataFim   ? CampoSelecao::DataFinal
                                  : campo == m_ui->txtRetRemNumeroIni ? CampoSelecao::NumeroInicial
                                                                      : CampoSelecao::NumeroFinal;
        // Any box that is not one of the first three counts as the final number; the refusal puts
        // the focus back on the box, deferred until the current focus change ends.
        Conduz([&](const Respostas &) { return ConfereCaixaSelecao(qual, campo->text()); },
               [campo](CampoSelecao) { QTimer::singleShot(0, campo, [campo] { campo->setFocus(); }); });
    }
    // Events always continue on to the base class; the filter never consumes one.
    return QWidget::eventFilter(objeto, evento);
}

QWidget *frmExcluRemRet::caixa(CampoSelecao campo) const
{
    switch (campo) {
    // A refusal on the kind points at the remittance tick box.
    case CampoSelecao::Tipo: return m_ui->chkRetRemRemessa;
    case CampoSelecao::DataInicial: return m_ui->mskRetRemDataIni;
    case CampoSelecao::DataFinal: return m_ui->mskRetRemDataFim;
    case CampoSelecao::NumeroInicial: return m_ui->txtRetRemNumeroIni;
    case CampoSelecao::NumeroFinal: return m_ui->txtRetRemNumeroFim;
    // No field to point at: the caller leaves the focus where it is.
    case CampoSelecao::Nenhum: return nullptr;
    }
    // A value outside the listed cases also yields the remittance box.
    return m_ui->chkRetRemRemessa;
}

void frmExcluRemRet::cmdRetRemConsultar_Click()
{
    const retorno::CriteriosExclusao c = criterios();
    auto itens = Conduz(
        [&](const Respostas &) {
            // The wait cursor covers only the query and is restored before any box appears.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            auto d = retorno::ConsultaRemRet(sistema::sessao().seqCedente(), c);
            QApplication::restoreOverrideCursor();
            // Criteria that pass empty the list, whatever they find.
            if (SelecaoPassou(d))
                EsvaziaLista();
            return d;
        },
        [this](CampoSelecao campo) {
            // Nenhum gives null and the focus stays put.
            if (QWidget *w = caixa(campo))
                w->setFocus();
        });
    // With no items the list stays as the run left it: emptied when the criteria passed, untouched
    // otherwise.
    if (!itens)
        return;
    // Each line takes the item's `texto`, in the same order as m_itens.
    m_itens = std::move(*itens);
    LinhasRelatorio linhas;
    for (const retorno::ItemRemRet &i : std::as_const(m_itens))
        linhas.inclui({i.texto()});
    m_lista->define(std::move(linhas));
    m_ui->lstRetRemDados->setToolTip(kDicaLista);
}

void frmExcluRemRet::cmdMarcar_Click() { MarcaOuDesmarcaTodas(m_ui->cmdMarcar, m_lista); }

void frmExcluRemRet::cmdRetRemExlcuir_Click()
{
    QList<retorno::ItemRemRet> marcados;
    // QList::value returns a default-built item for an index outside m_itens.
    for (const int i : m_lista->marcadas())
        marcados << m_itens.value(i);
    // Nothing ticked: no question and no deletion.
    if (marcados.isEmpty())
        return;
    // The window starts again once the deletion is done, before its boxes show.
    Conduz([&](const Respostas &r) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto d = retorno::ExcluiRemRet(sistema::sessao().seqCedente(), marcados, r);
        QApplication::restoreOverrideCursor();
        // On success the ticks are cleared as well, so the list cannot be refilled until a kind is
        // ticked again.
        if (d.resultado()) {
            LimpaTextos();
            m_ui->chkRetRemRemessa->setChecked(false);
            m_ui->chkRetRemRetorno->setChecked(false);
            EsvaziaLista();
        }
        return d;
    });
}

} // namespace praxo::retorno::ui
