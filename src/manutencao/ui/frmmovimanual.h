#pragma once
// "Movimentação Manual de Títulos": records on the local base a movement the
// bank's return would bring (02 entry confirmed, 06 paid, 09 written off) for
// a title of the working cedente picked in the title pick list
// (manutencao/MovimentacaoManual.h). An MDI child, for administrators;
// after a save it clears itself and stays open for the next title.
#include <QWidget>
#include <memory>

namespace Ui {
class frmmovimanual;
}

namespace praxo::manutencao::ui {

class frmmovimanual : public QWidget {
    Q_OBJECT
public:
    explicit frmmovimanual(QWidget *parent = nullptr);
    ~frmmovimanual() override;

    // Clears the window and loads the working cedente's title of that seu
    // número (the pick list's choice); a seu número of no title leaves it cleared.
    void CargaMovimentacao(const QString &seuNumero);

    // Buttons and the movement list (public so that the flows can be driven without clicks).
    void Localizar();
    void EscolheMovimento();
    void Gravar();

private:
    void limpa();

    std::unique_ptr<Ui::frmmovimanual> m_ui;
    // The loaded title's nosso número as the window keeps it: the 17 characters
    // of the current form or the stored 19.
    QString m_nossoNumero;
};

} // namespace praxo::manutencao::ui
