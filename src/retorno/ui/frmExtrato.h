#pragma once
// "Consulta Extrato": the period typed, "Imprimir" builds the statement of
// credits and debits of the working cedente and shows it in the report window.
#include <QWidget>
#include <memory>

namespace Ui {
class frmExtrato;
}

namespace praxo::retorno::ui {

class frmExtrato : public QWidget {
    Q_OBJECT
public:
    explicit frmExtrato(QWidget *parent = nullptr);
    ~frmExtrato() override;

    void cmdImprimir_Click();

private:
    std::unique_ptr<Ui::frmExtrato> m_ui;
};

} // namespace praxo::retorno::ui
