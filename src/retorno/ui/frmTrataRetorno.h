#pragma once
// "Tratar Retorno": the user picks a return file of the bank, Tratar applies
// it (retorno/TratamentoRetorno.h) and the grid lists the titles it met;
// Capturar starts the cedente's transmission program, which fetches returns.
#include <QWidget>
#include <memory>

namespace Ui {
class frmTrataRetorno;
}

namespace praxo::retorno::ui {

class ModeloResultadoRetorno;

class frmTrataRetorno : public QWidget {
    Q_OBJECT
public:
    explicit frmTrataRetorno(QWidget *parent = nullptr);
    ~frmTrataRetorno() override;

    void cmdSelecionar_Click();
    void cmdTratar_Click();
    void cmdCapturar_Click();

    ModeloResultadoRetorno *grade() const { return m_modelo; }

private:
    void MontaGridRetorno();

    std::unique_ptr<Ui::frmTrataRetorno> m_ui;
    ModeloResultadoRetorno *m_modelo = nullptr;
};

} // namespace praxo::retorno::ui
