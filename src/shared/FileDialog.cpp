/*
 * Chooses files through a replaceable seam whose default shows a QFileDialog over the active
 * window; FiltroQt turns "description|pattern" filters into Qt's form.
 */
#include "shared/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace praxo {
namespace {

class QtFileDialog final : public FileDialogSeam {
public:
    QString escolhe(const DialogoArquivo &d) override
    {
        QFileDialog dlg(QApplication::activeWindow(), d.titulo, d.pastaInicial, FiltroQt(d.filtro));
        dlg.setAcceptMode(d.tipo == DialogoArquivo::Tipo::Abrir ? QFileDialog::AcceptOpen
                                                                : QFileDialog::AcceptSave);
        dlg.setFileMode(d.arquivoDeveExistir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!d.extensaoPadrao.isEmpty())
            dlg.setDefaultSuffix(QString(d.extensaoPadrao).remove('*').remove('.'));
        if (!d.nomeInicial.isEmpty())
            dlg.selectFile(d.nomeInicial);
        // A cancelled dialog, or one with nothing selected, yields an empty string.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return dlg.selectedFiles().constFirst();
    }
};

std::shared_ptr<FileDialogSeam> &atual()
{
    static std::shared_ptr<FileDialogSeam> seam = std::make_shared<QtFileDialog>();
    return seam;
}

} // namespace

void setFileDialogSeam(std::shared_ptr<FileDialogSeam> seam)
{
    // A null seam restores the Qt dialog, so fileDialogSeam always has an object to return.
    atual() = seam ? std::move(seam) : std::make_shared<QtFileDialog>();
}
FileDialogSeam &fileDialogSeam() { return *atual(); }

QString EscolheArquivo(const DialogoArquivo &dialogo) { return fileDialogSeam().escolhe(dialogo); }

QString FiltroQt(const QString &filtroClassico)
{
    const QStringList partes = filtroClassico.split('|');
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString descricao = partes[i].trimmed();
        const QString padrao = QString(partes[i + 1]).replace(';', ' ');
        if (!descricao.contains('('))
            descricao += QStringLiteral(" (%1)").arg(padrao);
        else
            descricao = descricao.left(descricao.indexOf('(')).trimmed() + QStringLiteral(" (%1)").arg(padrao);
        filtros << descricao;
    }
    return filtros.join(QStringLiteral(";;"));
}

} // namespace praxo
