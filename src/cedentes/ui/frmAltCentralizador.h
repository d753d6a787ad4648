#pragma once
// "Alteração de Cedente Centralizador": moves the centralizer role and its
// transmission program path to another cedente. A top-level window, centred on
// the main window when it is made, shown by the main menu after the access code
// of the day: AtivaFilha(Unica<frmAltCentralizador>()).
#include <QWidget>
#include <memory>

namespace Ui {
class frmAltCentralizador;
}

namespace praxo::cedentes::ui {

class frmAltCentralizador : public QWidget {
    Q_OBJECT
public:
    explicit frmAltCentralizador(QWidget *parent = nullptr);
    ~frmAltCentralizador() override;

    // Fills the list: the centralizer first and selected, then the others by code.
    void CarregaCedentes();
    // "Gravar": refused until a line is selected; after the question, the move in
    // one transaction, the message, the working-cedente window, and this window closes.
    bool Gravar();

private:
    std::unique_ptr<Ui::frmAltCentralizador> m_ui;
};

} // namespace praxo::cedentes::ui
