#pragma once
// "Seleção do Cedente de Trabalho": the list of the cedentes of the database.
//
// From the menu (abre()) it makes the chosen cedente the working cedente. It is
// also the cedente picker of other windows: abrePara(chamador) sets that caller's
// flag in the application state (clearing the others) and opens the window; the
// pick is handed to the caller (the cedente register: LimpaCampos, preenchecampos,
// HabilitaParametros). Closing the window clears every caller flag, so the next
// choice from the menu is a menu choice.
#include "shell/ui/CedenteTrabalho.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace praxo {

class frmSelCedente : public QWidget {
    Q_OBJECT
public:
    explicit frmSelCedente(QWidget *parent = nullptr);

    // The choice of the working cedente from the menu (any caller flag is cleared).
    static frmSelCedente *abre();
    // The picker of `chamador`.
    static frmSelCedente *abrePara(trabalho::Chamador chamador);

    // Fills the list: the centralizer first, then the others by code.
    void CarregaLista();
    // "Acessar": the choice of the selected item. The window closes unless an
    // error was shown.
    void Acessar();

    QComboBox *cmbCedentes = nullptr;
    QPushButton *cmdAcessar = nullptr;
    QPushButton *cmdFechar = nullptr;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // Shows the one window (created on first use, else its list reloaded).
    static frmSelCedente *mostra();
    void fecha();
};

} // namespace praxo
