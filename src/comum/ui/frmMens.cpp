/*
 * Implements the message window, a fixed-size dialog parented to the main widget that deletes
 * itself on close. Its monospaced box gets lines appended one call at a time, with line ends
 * stripped so that each call adds exactly one line.
 */
#include "comum/ui/frmMens.h"

#include "comum/ui/Janelas.h"
#include "ui_frmMens.h"

#include <QPlainTextEdit>

namespace praxo::inline comum::inline ui {

namespace {

QString semFimDeLinha(QString linha)
{
    // Drops any run of trailing CR and LF, so "erro\r\n" becomes "erro". A line of breaks only
    // becomes empty and still appends a blank line.
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    return linha;
}
} // namespace

frmMens::frmMens()
    : QDialog(WidgetPrincipal(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmMens>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        setWindowIcon(principal->widget()->windowIcon());
    QFont f = m_ui->txt_mens->font();
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    m_ui->txt_mens->setFont(f);
    setFixedSize(523, 216); // 7845 x 3240 twips
    CentraNaJanelaPrincipal(this);
}

frmMens::~frmMens() = default;

void frmMens::acrescenta(const QString &linha) { m_ui->txt_mens->appendPlainText(semFimDeLinha(linha)); }

void frmMens::limpa() { m_ui->txt_mens->clear(); }

QString frmMens::texto() const { return m_ui->txt_mens->toPlainText(); }

} // namespace praxo::inline comum::inline ui
