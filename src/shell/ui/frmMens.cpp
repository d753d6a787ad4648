/*
 * Builds the modeless message dialog, parented to the main widget, which shows error lines in a
 * fixed-pitch, unwrapped text box with a permanent vertical scroll bar. A single instance is
 * obtained through Unica and deletes itself on close. acrescenta appends each line with its
 * trailing line breaks removed.
 */
#include "shell/ui/frmMens.h"

#include "shared/ui/Janelas.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace praxo {

namespace {

QString semFimDeLinha(QString linha)
{
    // CR and LF are chopped in any order, so "a\r\n", "a\n\r" and "a\n\n" all become "a". A string
    // made only of line breaks becomes empty and appends a blank line.
    while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
        linha.chop(1);
    return linha;
}
} // namespace

frmMens::frmMens()
    : QDialog(WidgetPrincipal(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                                | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMens"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (JanelaPrincipal *principal = JanelaPrincipal::atual())
        setWindowIcon(principal->widget()->windowIcon());
    txt_mens = new QPlainTextEdit(this);
    txt_mens->setObjectName(QStringLiteral("txt_mens"));
    txt_mens->setAccessibleName(QStringLiteral("Mensagens"));
    txt_mens->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No wrapping plus a fixed-pitch font keeps the columns of each line aligned.
    txt_mens->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    txt_mens->setFont(f);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(txt_mens);
    setFixedSize(523, 216); // 7845 x 3240 twips
    // Centring comes after the size is fixed, so the position is computed from the final size.
    CentraNaJanelaPrincipal(this);
}

frmMens *frmMens::janela()
{
    return Unica<frmMens>();
}

frmMens *frmMens::aberta() { return FilhaAberta<frmMens>(); }

void frmMens::acrescenta(const QString &linha) { txt_mens->appendPlainText(semFimDeLinha(linha)); }

void frmMens::limpa() { txt_mens->clear(); }

} // namespace praxo
