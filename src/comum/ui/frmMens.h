#pragma once
// The message window: a list of error lines composed by its caller. The caller
// takes the one window (Unica<frmMens>()), may clear it, appends its lines
// (acrescenta) and shows the window modeless;
// the text stays until the user closes it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmMens;
}

namespace praxo::inline comum::inline ui {

class frmMens : public QDialog {
    Q_OBJECT
public:
    // One window at a time: Unica<frmMens>() (comum/ui/Janelas.h), the open one
    // FilhaAberta<frmMens>().
    frmMens();
    ~frmMens() override;

    // Appends one line (a trailing CR LF is dropped).
    void acrescenta(const QString &linha);
    void limpa();
    // The lines shown, one per line.
    QString texto() const;

private:
    std::unique_ptr<Ui::frmMens> m_ui;
};

} // namespace praxo::inline comum::inline ui
