#pragma once
// "Espelho do Retorno": the returns processed for the working cedente;
// "Abrir" (or a double click) shows the mirror of the chosen one in the report
// window, whose print button then prints the mirror in its own layout.
#include "retorno/EspelhoRetorno.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmEspRetorno;
}

namespace praxo::retorno::ui {

class frmEspRetorno : public QWidget {
    Q_OBJECT
public:
    explicit frmEspRetorno(QWidget *parent = nullptr);
    ~frmEspRetorno() override;

    // Fills the list; with no return it says so and the window closes.
    void CarregaRetornos();
    // The mirror of the return of the current row.
    void cmdAbrir_Click();

private:
    std::unique_ptr<Ui::frmEspRetorno> m_ui;
    QList<retorno::RetornoTratado> m_retornos;
};

} // namespace praxo::retorno::ui
