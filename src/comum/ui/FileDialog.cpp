/*
 * Two function-static shared pointers hold the file-dialog seams. The default one starts as a seam
 * that cancels every dialog, and the current one starts as the default. EscolheArquivo always goes
 * through the current seam. FiltroQt turns the pipe-separated description/pattern pairs of a
 * classic filter into Qt's filter string.
 */
#include "comum/ui/FileDialog.h"

#include <QStringList>

namespace praxo::inline comum::inline ui {
namespace {

// Without a window layer no dialog can be shown: every dialog is cancelled.
class SemJanelas final : public FileDialogSeam {
public:
    QString escolhe(const DialogoArquivo &) override { return QString(); }
};

std::shared_ptr<FileDialogSeam> &padrao()
{
    static std::shared_ptr<FileDialogSeam> seam = std::make_shared<SemJanelas>();
    return seam;
}

std::shared_ptr<FileDialogSeam> &atual()
{
    // It is taken from padrao() on first use only; a later default reaches it only through
    // setFileDialogPadrao.
    static std::shared_ptr<FileDialogSeam> seam = padrao();
    return seam;
}

} // namespace

// nullptr resets to the default rather than leaving no seam.
void setFileDialogSeam(std::shared_ptr<FileDialogSeam> seam) { atual() = seam ? std::move(seam) : padrao(); }
void setFileDialogPadrao(std::shared_ptr<FileDialogSeam> seam)
{
    // The current seam follows a new default only if it was the default, so an override set
    // earlier survives.
    const bool eraPadrao = atual() == padrao();
    padrao() = seam ? std::move(seam) : std::make_shared<SemJanelas>();
    if (eraPadrao)
        atual() = padrao();
}
FileDialogSeam &fileDialogSeam() { return *atual(); }

QString EscolheArquivo(const DialogoArquivo &dialogo) { return fileDialogSeam().escolhe(dialogo); }

QString FiltroQt(const QString &filtroClassico)
{
    const QStringList partes = filtroClassico.split('|');
    QStringList filtros;
    // Parts are read two at a time; a trailing description without a pattern is dropped.
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString descricao = partes[i].trimmed();
        const QString padrao = QString(partes[i + 1]).replace(';', ' ');
        // For example, "Banco (x)|*.mdb;*.ldb" gives "Banco (*.mdb *.ldb)": any text from the
        // first parenthesis on is replaced by the pattern.
        if (!descricao.contains('('))
            descricao += QStringLiteral(" (%1)").arg(padrao);
        else
            descricao = descricao.left(descricao.indexOf('(')).trimmed() + QStringLiteral(" (%1)").arg(padrao);
        filtros << descricao;
    }
    return filtros.join(QStringLiteral(";;"));
}

} // namespace praxo::inline comum::inline ui
