/*
 * Shared helpers of the backup windows. LigaPastas keeps a folder tree and a folder box on the
 * same folder, and MostraStatusZip moves a progress bar from each status line while the window
 * repaints.
 */
#include "copia/ui/PainelZip.h"

#include "copia/StatusZip.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeView>

namespace praxo::copia::ui {

void LigaPastas(QTreeView *arvore, QLineEdit *pasta, const QString &inicial)
{
    // The tree owns the model, which lists only folders and drives, without the "." and ".."
    // entries.
    auto *modelo = new QFileSystemModel(arvore);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo->setRootPath(QDir::rootPath());
    arvore->setModel(modelo);
    for (int c = 1; c < modelo->columnCount(); ++c)
        arvore->hideColumn(c);
    const auto mostra = [arvore, modelo](const QString &caminho) {
        const QModelIndex i = modelo->index(caminho);
        // A path the model gives no valid index for leaves the tree's selection as it was.
        if (i.isValid()) {
            arvore->setCurrentIndex(i);
            arvore->scrollTo(i);
        }
    };
    QObject::connect(arvore, &QTreeView::clicked, pasta, [pasta, modelo](const QModelIndex &i) {
        pasta->setText(QDir::toNativeSeparators(modelo->filePath(i)));
    });
    QObject::connect(pasta, &QLineEdit::editingFinished, arvore, [pasta, mostra] {
        // Only a text naming an existing folder moves the tree; any other text leaves the tree as
        // it is.
        if (QFileInfo(pasta->text()).isDir())
            mostra(QFileInfo(pasta->text()).absoluteFilePath());
    });
    pasta->setText(QDir::toNativeSeparators(inicial));
    mostra(inicial);
}

void MostraStatusZip(QProgressBar *barra, const QString &linha)
{
    const QString nome = copia::NomeAcao(copia::CodigoAcao(linha));
    if (nome == QLatin1String("Compactando") || nome == QLatin1String("Descompactando") ||
        nome == QLatin1String("Copiando"))
        barra->setValue(copia::PercentualAcao(linha));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace praxo::copia::ui
