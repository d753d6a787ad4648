/*
 * Wraps the Designer-built error window, whose text box collects one line per acrescenta call. A
 * single instance is obtained through Unica and is deleted when closed. mostraOuDescarrega deletes
 * the window when nothing was written; otherwise it shows it as an MDI child, or activates it if
 * already shown.
 */
#include "shell/ui/frmBcoSacadosMensagem.h"

#include "shared/ui/Janelas.h"
#include "ui_frmBcoSacadosMensagem.h"

#include <QPlainTextEdit>

namespace praxo {

frmBcoSacadosMensagem::frmBcoSacadosMensagem() : m_ui(std::make_unique<Ui::frmBcoSacadosMensagem>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The icon is copied from the main window only when one exists.
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        setWindowIcon(principal->widget()->windowIcon());
    setFixedSize(512, 151); // 7680 x 2265 twips
}

frmBcoSacadosMensagem::~frmBcoSacadosMensagem() = default;

frmBcoSacadosMensagem *frmBcoSacadosMensagem::janela()
{
    return Unica<frmBcoSacadosMensagem>();
}

frmBcoSacadosMensagem *frmBcoSacadosMensagem::aberta() { return FilhaAberta<frmBcoSacadosMensagem>(); }

void frmBcoSacadosMensagem::acrescenta(const QString &linha)
{
    QString l = linha;
    // Trailing CR and LF are stripped because appendPlainText already starts a new paragraph, so
    // "erro\r\n" is appended as "erro".
    while (l.endsWith(QLatin1Char('\n')) || l.endsWith(QLatin1Char('\r')))
        l.chop(1);
    m_ui->txtOcorrenciaErros->appendPlainText(l);
}

void frmBcoSacadosMensagem::limpa() { m_ui->txtOcorrenciaErros->clear(); }

QString frmBcoSacadosMensagem::texto() const { return m_ui->txtOcorrenciaErros->toPlainText(); }

void frmBcoSacadosMensagem::mostraOuDescarrega()
{
    if (texto().isEmpty()) {
        // delete this ends the object, so the function returns at once without touching any
        // member.
        delete this;
        return;
    }
    if (qobject_cast<QMdiSubWindow *>(parentWidget()) || isVisible()) // shown already
        AtivaFilha(this);
    else
        MostraNovaFilha(this);
}

} // namespace praxo
