#pragma once
// "Transferência de Sacados entre Grupos": the payers of an initial and a
// final group (either may be "Nenhum grupo") side by side; the user moves
// payers between the lists and "&Gravar" gives every listed payer the group
// of its list, in one transaction. Opened from the group register. Each list
// keeps its lines in the order of their texts, as a sorted list box.
#include <QWidget>
#include <memory>

class QComboBox;
class QListView;

namespace Ui {
class frmTransferencia;
}

namespace praxo::sacados::ui {

class frmTransferencia : public QWidget {
    Q_OBJECT
public:
    explicit frmTransferencia(QWidget *parent = nullptr);
    ~frmTransferencia() override;

    // A group chosen in one of the combos: that side's list is reloaded.
    void EscolheGrupo(QComboBox *combo);
    // Moves the selected payers (todos: every payer) from one list to the other.
    void Move(QListView *origem, bool todos);
    // A double click in a list: its first selected payer goes to the other list.
    void DuploClique(QListView *origem);
    // "&Gravar".
    void Gravar();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void carregaCombos();
    QListView *outra(QListView *lista) const;

    std::unique_ptr<Ui::frmTransferencia> m_ui;
    bool m_alterado = false;
};

} // namespace praxo::sacados::ui
