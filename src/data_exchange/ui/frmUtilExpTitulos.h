#pragma once
// "Exportação de títulos para banco de dados": writes the payers and titles of
// the working cedente, or of every cedente, into a new exchange database
// (auximp.mdb in Remessa unless the clerk names another file).
#include <QWidget>
#include <memory>

namespace Ui {
class frmUtilExpTitulos;
}

namespace praxo {

class PainelTransferencia;

class frmUtilExpTitulos : public QWidget {
    Q_OBJECT
public:
    explicit frmUtilExpTitulos(QWidget *parent = nullptr);
    ~frmUtilExpTitulos() override;

    void cmdDestino_Click();
    void cmdGerar_Click();

private:
    std::unique_ptr<Ui::frmUtilExpTitulos> m_ui;
    std::unique_ptr<PainelTransferencia> m_painel;
};

} // namespace praxo
