#pragma once
// The message window: a list of error lines composed by its caller. The caller
// may clear txt_mens, appends its lines (acrescenta, or straight into txt_mens)
// and shows the window modeless; the text stays until the user closes it.
#include <QDialog>

class QPlainTextEdit;

namespace praxo {

class frmMens : public QDialog {
    Q_OBJECT
public:
    // Reached through janela(): one window at a time (Unica in shared/ui/Janelas.h).
    frmMens();
    // The one window, loaded on first touch.
    static frmMens *janela();
    static frmMens *aberta();

    QPlainTextEdit *txt_mens = nullptr;

    // Appends one line (a trailing CR LF is dropped).
    void acrescenta(const QString &linha);
    void limpa();
};

} // namespace praxo
