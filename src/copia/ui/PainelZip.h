#pragma once
// What the backup and restore windows share: the folder tree beside the folder
// box, and the handler of the zip status lines that moves the progress bar.
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QTreeView;

namespace praxo::copia::ui {

// The tree shows the folders of the file system; a folder chosen in it is
// written in the box, and a folder typed in the box is shown in the tree. Both
// start at `inicial`.
void LigaPastas(QTreeView *arvore, QLineEdit *pasta, const QString &inicial);

// A line of compacting, extracting or copying (codes 12, 14, 25) moves the bar to its
// percentage; other lines leave it. The window repaints meanwhile (the clerk's
// input waits until the work ends).
void MostraStatusZip(QProgressBar *barra, const QString &linha);

// While the zip work runs: the hourglass, and the window's buttons disabled
// (given back however the work ends, unless the window is gone).
class TrabalhoZip {
public:
    explicit TrabalhoZip(QWidget *botoes) : m_botoes(botoes)
    {
        m_botoes->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TrabalhoZip()
    {
        QGuiApplication::restoreOverrideCursor();
        if (m_botoes)
            m_botoes->setEnabled(true);
    }
    TrabalhoZip(const TrabalhoZip &) = delete;
    TrabalhoZip &operator=(const TrabalhoZip &) = delete;

private:
    QPointer<QWidget> m_botoes;
};

} // namespace praxo::copia::ui
