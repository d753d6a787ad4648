/*
 * Builds the activity-log query window: a frame holding a pair of masked date boxes for the
 * period, and a frame holding Visualizar and Fechar. Visualizar passes the text shown in both
 * boxes and the cedente panel text to Visualiza. Visualiza validates the period through
 * ValidaPeriodo and shows each message it returns. It then either returns the box to refocus, or
 * builds the report and hands it to the report window. That work runs inside Protegido, and the
 * window's size is fixed to its layout's size hint.
 */
#include "shell/ui/frmAtividades.h"

#include "shared/Erro.h"
#include "shared/ui/FiltroTeclas.h"
#include "shared/ui/Janelas.h"
#include "shell/ui/ListasPrincipal.h"
#include "shell/RegistroAtividades.h"
#include "shared/MsgBox.h"
#include "shared/ui/frmVisualizaRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// Creates a date entry box. The mask 99/99/9999 accepts only digits in the day, month and year
// positions and shows blanks as underscores, so an empty box displays __/__/____.
QLineEdit *caixaData(QWidget *pai, const char *nome, const char *dica)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setInputMask(QStringLiteral("99/99/9999;_"));
    // Ten characters cover the mask's eight digits plus its two slashes.
    caixa->setMaxLength(10);
    caixa->setToolTip(QString::fromUtf8(dica));
    return caixa;
}

// "&Visualizar": checks the period, builds the report and shows it in the
// report window. Returns the box to focus after a refusal.
atividades::Campo Visualiza(const QString &textoInicial, const QString &textoFinal, const QString &painelCedente)
{
    using namespace atividades;
    const Periodo p = ValidaPeriodo(textoInicial, textoFinal);
    // Every message the validation produced is shown, even for a valid period, before the validity
    // test decides whether to go on.
    for (const QString &m : p.mensagens)
        MsgInfo(m);
    // An invalid period stops here and returns the box ValidaPeriodo chose, so the caller can move
    // the focus back to it.
    if (!p.valido)
        return p.foco;
    auto relatorio = MontaRelatorioAtividades(p.inicial, p.final, textoInicial.trimmed(),
                                                    textoFinal.trimmed(), painelCedente);
    // An empty result means no activities fell in the period: a notice is shown and no box is
    // refocused.
    if (!relatorio) {
        MsgInfo(QStringLiteral("Não existem atividades para o período selecionado."));
        return Campo::Nenhum;
    }
    // The report is moved into the viewer, not copied.
    MostraRelatorio(std::move(*relatorio));
    return Campo::Nenhum;
}

} // namespace

frmAtividades::frmAtividades(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Consulta Registro de Atividades"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto *fraPeriodo = new QGroupBox(QStringLiteral("Período (data de ocorrência)"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto *lblPerDe = new QLabel(QStringLiteral("De:"), fraPeriodo);
    lblPerDe->setObjectName(QStringLiteral("lblPerDe"));
    mskPerInicial = caixaData(fraPeriodo, "mskPerInicial", "Digite data inicial de consulta");
    auto *lblPerA = new QLabel(QStringLiteral("até:"), fraPeriodo);
    lblPerA->setObjectName(QStringLiteral("lblPerA"));
    mskPerFinal = caixaData(fraPeriodo, "mskPerFinal", "Digite data final de consulta");
    auto *periodo = new QHBoxLayout(fraPeriodo);
    periodo->addWidget(lblPerDe);
    periodo->addWidget(mskPerInicial);
    periodo->addWidget(lblPerA);
    periodo->addWidget(mskPerFinal);
    lblPerDe->setBuddy(mskPerInicial);
    lblPerA->setBuddy(mskPerFinal);

    auto *fraComandos = new QGroupBox(this);
    fraComandos->setObjectName(QStringLiteral("fraComandos"));
    cmdImprimir = new QPushButton(QStringLiteral("&Visualizar"), fraComandos);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), fraComandos);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    auto *comandos = new QHBoxLayout(fraComandos);
    comandos->addStretch();
    comandos->addWidget(cmdImprimir);
    comandos->addWidget(cmdFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraPeriodo);
    layout->addWidget(fraComandos);
    // Fixing the size to the finished layout's size hint keeps the user from resizing the window.
    setFixedSize(sizeHint());

    // Initial date: Enter goes to the final date; digits only.
    UsaNumeroJanela(mskPerInicial, [this](QWidget *) { mskPerFinal->setFocus(); });
    // Final date: Enter moves on; the mask refuses the other non-digits.
    UsaCaracterValido(mskPerFinal);

    connect(cmdImprimir, &QPushButton::clicked, this, &frmAtividades::cmdImprimir_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmAtividades::cmdFechar_Click);
}

void frmAtividades::cmdImprimir_Click()
{
    Protegido([&] {
        // displayText keeps the mask's underscores in blank positions, so a partly typed date such
        // as 01/0_/____ reaches the validation exactly as shown.
        const auto foco = Visualiza(mskPerInicial->displayText(), mskPerFinal->displayText(),
                                                PainelCedente());
        // Only the initial or final box is refocused; Campo::Nenhum leaves the focus where it is.
        if (foco == atividades::Campo::Inicial)
            mskPerInicial->setFocus();
        else if (foco == atividades::Campo::Final)
            mskPerFinal->setFocus();
    });
}

void frmAtividades::cmdFechar_Click() { close(); }

} // namespace praxo
