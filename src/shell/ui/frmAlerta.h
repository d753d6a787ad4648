#pragma once
// The alert window: a notice with an optional "do not show again" box, shown
// modal. A caller creates it, writes the notice into lblMensagem, hides
// chkMensagem when the notice offers no such choice, and calls exec(). OK
// stores the box's answer in app().gNaoExibirAlerta; the close box leaves it
// as it was.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace praxo {

class frmAlerta : public QDialog {
    Q_OBJECT
public:
    explicit frmAlerta(QWidget *parent = nullptr);

    QLabel *lblMensagem = nullptr;
    QLabel *Image1 = nullptr;
    QCheckBox *chkMensagem = nullptr;
    QPushButton *cmdOk = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
};

} // namespace praxo
