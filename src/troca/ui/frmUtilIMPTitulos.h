#pragma once
// "Importação de títulos": copies the payers and then the titles of an exchange
// database into the main database, each to the cedente whose code it carries;
// every cedente of the file ("Todos") or one cedente code.
#include <QWidget>
#include <memory>

namespace Ui {
class frmUtilIMPTitulos;
}

namespace praxo::troca::ui {

class PainelTransferencia;

class frmUtilIMPTitulos : public QWidget {
    Q_OBJECT
public:
    explicit frmUtilIMPTitulos(QWidget *parent = nullptr);
    ~frmUtilIMPTitulos() override;

    void cmdOrigem_Click();
    void cmdConverter_Click();

private:
    std::unique_ptr<Ui::frmUtilIMPTitulos> m_ui;
    std::unique_ptr<PainelTransferencia> m_painel;
};

} // namespace praxo::troca::ui
