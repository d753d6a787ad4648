/*
 * Lists every cedente with its display text and keeps each one's sequence number in the item's
 * UserRole data. The current item starts on the cedente marked centralizador. Gravar reads the
 * selected item's sequence back and hands it to TrocaCentralizador. If the change is refused over
 * the list, the list is reloaded. If it succeeds, the working-cedente choice is opened again and
 * this window closes.
 */
#include "cedentes/ui/frmAltCentralizador.h"

#include "ui_frmAltCentralizador.h"

#include "cedentes/CadCedente.h"
#include "cedentes/RepositorioCedentes.h"
#include "cedentes/ui/frmSelCedente.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/MsgBox.h"

#include <QPointer>

namespace praxo::cedentes::ui {

frmAltCentralizador::frmAltCentralizador(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmAltCentralizador>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    setObjectName(QStringLiteral("frmAltCentralizador"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(9.75);
    fonte.setBold(true);
    m_ui->lstCedente->setFont(fonte);
    for (QPushButton *b : {m_ui->cmdGravar, m_ui->cmdFechar})
        b->setAutoDefault(true); // Enter on a focused button presses it
    // Gravar runs inside Protegido, so what it throws ends at the click; its bool result is
    // dropped here.
    connect(m_ui->cmdGravar, &QPushButton::clicked, this, [this] { Protegido([this] { Gravar(); }); });
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    CarregaCedentes();
    adjustSize();
    CentraNaJanelaPrincipal(this);
}

frmAltCentralizador::~frmAltCentralizador() = default;

void frmAltCentralizador::CarregaCedentes()
{
    m_ui->lstCedente->clear();
    // Lines added before an error stay in the list.
    Protegido([this] {
        for (const cedentes::Cedente &c : cedentes::Cedentes()) {
            auto *item = new QListWidgetItem(c.item(), m_ui->lstCedente);
            // Gravar reads this value back as the SeqCedente to pass on, so the displayed text
            // never has to be parsed.
            item->setData(Qt::UserRole, c.seq.valor());
            // Each marked cedente becomes current in turn, so if several carry the mark, the last
            // one listed stays current.
            if (c.centralizador)
                m_ui->lstCedente->setCurrentItem(item);
        }
    });
}

bool frmAltCentralizador::Gravar()
{
    QListWidgetItem *item = m_ui->lstCedente->currentItem();
    // With no current item, or a current item that is not selected, nothing is passed, and
    // TrocaCentralizador decides the refusal.
    const std::optional<SeqCedente> seq =
        item && item->isSelected() ? std::optional<SeqCedente>(item->data(Qt::UserRole).toLongLong()) : std::nullopt;
    if (!Conduz([&](const Respostas &r) { return cedentes::TrocaCentralizador(seq, r); },
                [this](cedentes::CampoCentralizador c) {
                    // Only a refusal that names the list reloads it; any other field value leaves
                    // the window as it is.
                    if (c == cedentes::CampoCentralizador::Lista)
                        CarregaCedentes();
                }))
        return false;
    // The working cedente has to be chosen again.
    FilhaCarregada<frmSelCedente>([](frmSelCedente *j) { j->EscolhaDoMenu(); });
    // Reached only after TrocaCentralizador succeeded; every refusal returned false above.
    close();
    return true;
}

} // namespace praxo::cedentes::ui
