#pragma once
// "Resumo de Carteira": the period of due dates typed, "Visualizar" shows
// the portfolio summary of the working cedente in the report window.
#include <QWidget>
#include <memory>

namespace Ui {
class frmResumoCartFluxoCaixa;
}

namespace praxo::manutencao::ui {

class frmResumoCartFluxoCaixa : public QWidget {
    Q_OBJECT
public:
    explicit frmResumoCartFluxoCaixa(QWidget *parent = nullptr);
    ~frmResumoCartFluxoCaixa() override;

    void cmdImprimir_Click();

private:
    std::unique_ptr<Ui::frmResumoCartFluxoCaixa> m_ui;
};

} // namespace praxo::manutencao::ui
