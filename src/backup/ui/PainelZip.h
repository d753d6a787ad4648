#pragma once
// What the backup and restore windows share: the folder tree beside the folder
// box, and the handler of the zip status lines that moves the progress bar.
#include <QCursor>
#include <QGuiApplication>
#include <QString>

class QLineEdit;
class QProgressBar;
class QTreeView;

namespace praxo {

// The tree shows the folders of the file system; a folder chosen in it is
// written in the box, and a folder typed in the box is shown in the tree. Both
// start at `inicial`.
void LigaPastas(QTreeView *arvore, QLineEdit *pasta, const QString &inicial);

// A line of compacting or extracting (codes 12, 14) moves the bar to its
// percentage; other lines leave it. The window repaints meanwhile (the clerk's
// input waits until the work ends).
void MostraStatusZip(QProgressBar *barra, const QString &linha);

// The hourglass while the zip work runs.
struct CursorEspera {
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace praxo
