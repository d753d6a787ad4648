#pragma once
// "Consulta Registro de Atividades": asks for a period and lists the activity
// log of that period in the report window.
#include <QWidget>
#include <memory>

namespace Ui {
class frmAtividades;
}

namespace praxo::sistema::ui {

class frmAtividades : public QWidget {
    Q_OBJECT
public:
    explicit frmAtividades(QWidget *parent = nullptr);
    ~frmAtividades() override;

    void cmdImprimir_Click(); // "&Visualizar"
    void cmdFechar_Click();

private:
    std::unique_ptr<Ui::frmAtividades> m_ui;
};

} // namespace praxo::sistema::ui
