#pragma once
// "Seleção do Cedente de Trabalho": the list of the cedentes of the database.
//
// Opened from the menu, it makes the chosen cedente the working cedente:
//     FilhaCarregada<frmSelCedente>([](frmSelCedente *j) { j->EscolhaDoMenu(); });
// It is also the cedente picker of other windows, which hand over what to do
// with the pick:
//     frmSelCedente::Escolhe(this, [this](const cedentes::Cedente &c) { ... });
// The cedente register's pick stops there (Depois::Para); the export and import
// windows' pick then also makes the cedente the working cedente, without the
// address test (Depois::DefineTrabalho). A caller closed meanwhile receives
// nothing. Fechar, and a choice from the menu, end a pending pick: the next
// choice is a menu choice.
#include "cedentes/RepositorioCedentes.h"
#include "shared/ui/Devolucao.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmSelCedente;
}

namespace praxo {

namespace trabalho {
struct ResultadoEscolha;
}

class frmSelCedente : public QWidget {
    Q_OBJECT
public:
    explicit frmSelCedente(QWidget *parent = nullptr);
    ~frmSelCedente() override;

    // The window as the menu opens it: the list read again, a pending pick ended
    // (a choice from the menu is a menu choice, also while a picker is open).
    void EscolhaDoMenu();
    // What a pick does after it has been handed back.
    enum class Depois { Para, DefineTrabalho };
    // The picker of `dono`.
    static frmSelCedente *Escolhe(QWidget *dono, std::function<void(const cedentes::Cedente &)> devolve,
                                  Depois depois = Depois::Para);

    // Fills the list: the centralizer first, then the others by code.
    void CarregaLista();
    // "Acessar": the choice of the selected item. The window closes unless an
    // error was shown.
    void Acessar();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostraResultado(const trabalho::ResultadoEscolha &r);
    void fecha();

    std::unique_ptr<Ui::frmSelCedente> m_ui;
    Devolucao<cedentes::Cedente> m_devolucao;
    Depois m_depois = Depois::Para;
};

} // namespace praxo
