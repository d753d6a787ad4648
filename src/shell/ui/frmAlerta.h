#pragma once
// The alert window: a notice with an optional "do not show again" box, shown
// modal. A caller creates it, writes the notice into lblMensagem, hides
// chkMensagem when the notice offers no such choice, and calls exec(); then
// NaoExibir() is the answer: the box ticked and OK pressed (the close box
// answers nothing, false).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace praxo {

class frmAlerta : public QDialog {
    Q_OBJECT
public:
    explicit frmAlerta(QWidget *parent = nullptr);

    // OK was pressed with "do not show again" ticked.
    bool NaoExibir() const { return m_naoExibir; }

    QLabel *lblMensagem = nullptr;
    QLabel *Image1 = nullptr;
    QCheckBox *chkMensagem = nullptr;
    QPushButton *cmdOk = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_naoExibir = false;
};

} // namespace praxo
