#pragma once
// "Consulta Fluxo de Caixa": the period of due dates typed, "Visualizar"
// shows the cash flow of the working cedente in the report window.
#include <QWidget>
#include <memory>

namespace Ui {
class frmFluxoCaixa;
}

namespace praxo::manutencao::ui {

class frmFluxoCaixa : public QWidget {
    Q_OBJECT
public:
    explicit frmFluxoCaixa(QWidget *parent = nullptr);
    ~frmFluxoCaixa() override;

    void cmdImprimir_Click();

private:
    std::unique_ptr<Ui::frmFluxoCaixa> m_ui;
};

} // namespace praxo::manutencao::ui
