/*
 * A fixed-size window that reads a period from two masked date boxes. On "Visualizar" it hands
 * their displayed text, today's date and PainelCedente() to VisualizaAtividades. A refusal names a
 * CampoPeriodo, and the focus goes to that date box. An accepted period yields a report that
 * MostraRelatorio shows inside Protegido.
 */
#include "sistema/ui/frmAtividades.h"

#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "comum/ui/CaixasErro.h"
#include "comum/ui/Conduz.h"
#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/ListasPrincipal.h"
#include "comum/ui/MsgBox.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "sistema/RegistroAtividades.h"
#include "ui_frmAtividades.h"

#include <QLineEdit>
#include <QPushButton>

namespace praxo::sistema::ui {

frmAtividades::frmAtividades(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::frmAtividades>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Locks the window at the size its layout asks for, which is known only after setupUi has
    // built it.
    setFixedSize(sizeHint());
    QLineEdit *mskPerInicial = m_ui->mskPerInicial;
    QLineEdit *mskPerFinal = m_ui->mskPerFinal;

    // Initial date: Enter goes to the final date; digits only.
    UsaNumeroJanela(mskPerInicial, [mskPerFinal](QWidget *) { mskPerFinal->setFocus(); });
    // Final date: Enter moves on; the mask refuses the other non-digits.
    UsaCaracterValido(mskPerFinal);

    connect(m_ui->cmdImprimir, &QPushButton::clicked, this, &frmAtividades::cmdImprimir_Click);
    connect(m_ui->cmdFechar, &QPushButton::clicked, this, &frmAtividades::cmdFechar_Click);
}

frmAtividades::~frmAtividades() = default;

void frmAtividades::cmdImprimir_Click()
{
    // displayText is read rather than text, so the dates reach the rule as the mask shows them,
    // placeholders included.
    const QString inicial = m_ui->mskPerInicial->displayText();
    const QString final = m_ui->mskPerFinal->displayText();
    auto relatorio =
        Conduz([&](const Respostas &) { return VisualizaAtividades(inicial, final, Hoje(), PainelCedente()); },
               [this](CampoPeriodo c) {
                   switch (c) {
                   case CampoPeriodo::Inicial: m_ui->mskPerInicial->setFocus(); break;
                   case CampoPeriodo::Final: m_ui->mskPerFinal->setFocus(); break;
                   // A refusal tied to neither box leaves the focus where it is.
                   case CampoPeriodo::Nenhum: break;
                   }
               });
    if (relatorio)
        Protegido([&] { MostraRelatorio(std::move(*relatorio)); });
}

void frmAtividades::cmdFechar_Click() { close(); }

} // namespace praxo::sistema::ui
