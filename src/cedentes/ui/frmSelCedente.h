#pragma once
// "Seleção do Cedente de Trabalho": the list of the cedentes of the database.
//
// Opened from the menu, it makes the chosen cedente the working cedente:
//     FilhaCarregada<frmSelCedente>([](frmSelCedente *j) { j->EscolhaDoMenu(); });
// It is also the cedente picker of other windows, which hand over what to do
// with the pick:
//     frmSelCedente::Escolhe(this, [this](const cedentes::Cedente &c) { ... });
// A pick is handed to the window that asked, and only to it; the working
// cedente stays as it was (the cedente register, the export and import windows
// work on the cedente they were handed). A caller closed meanwhile receives
// nothing. Fechar, and a choice from the menu, end a pending pick: the next
// choice is a menu choice.
#include "cedentes/RepositorioCedentes.h"
#include "comum/ui/Devolucao.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmSelCedente;
}

namespace praxo::cedentes::ui {

class frmSelCedente : public QWidget {
    Q_OBJECT
public:
    explicit frmSelCedente(QWidget *parent = nullptr);
    ~frmSelCedente() override;

    // The window as the menu opens it: the list read again, a pending pick ended
    // (a choice from the menu is a menu choice, also while a picker is open).
    void EscolhaDoMenu();
    // The picker of `dono`.
    static frmSelCedente *Escolhe(QWidget *dono, std::function<void(const cedentes::Cedente &)> devolve);

    // Fills the list: the centralizer first, then the others by code.
    void CarregaLista();
    // "Acessar": the choice of the selected item. The window closes unless an
    // error was shown.
    void Acessar();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void fecha();

    std::unique_ptr<Ui::frmSelCedente> m_ui;
    Devolucao<cedentes::Cedente> m_devolucao;
};

} // namespace praxo::cedentes::ui
