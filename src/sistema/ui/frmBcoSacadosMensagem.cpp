/*
 * A fixed-size error-list window that closes on Esc and takes the main window's icon when there is
 * a main window. Carrega rewrites the list from the given lines, and texto reads it back.
 */
#include "sistema/ui/frmBcoSacadosMensagem.h"

#include "comum/ui/FiltroTeclas.h"
#include "comum/ui/Janelas.h"
#include "ui_frmBcoSacadosMensagem.h"

#include <QPlainTextEdit>

namespace praxo::sistema::ui {

frmBcoSacadosMensagem::frmBcoSacadosMensagem(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmBcoSacadosMensagem>())
{
    m_ui->setupUi(this);
    FechaComEsc(this);
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        setWindowIcon(principal->widget()->windowIcon());
    setFixedSize(512, 151); // 7680 x 2265 twips
}

frmBcoSacadosMensagem::~frmBcoSacadosMensagem() = default;

void frmBcoSacadosMensagem::Carrega(const QStringList &linhas)
{
    m_ui->txtOcorrenciaErros->clear();
    for (QString l : linhas) {
        // Strips every trailing CR and LF, so "x" followed by CR LF is appended as "x" and
        // appendPlainText adds no blank line after it.
        while (l.endsWith(QLatin1Char('\n')) || l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        m_ui->txtOcorrenciaErros->appendPlainText(l);
    }
}

QString frmBcoSacadosMensagem::texto() const { return m_ui->txtOcorrenciaErros->toPlainText(); }

} // namespace praxo::sistema::ui
