#pragma once
// "Exportação de títulos para banco de dados": writes the payers and titles of
// every cedente, or of the cedente chosen with the picker (the working cedente
// until one is chosen), into a new exchange database (auximp.mdb in Remessa
// unless the clerk names another file).
#include "comum/SeqCedente.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmUtilExpTitulos;
}

namespace praxo::troca::ui {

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
    // The cedente the picker handed to this window; until then, with "Todos"
    // cleared, the working cedente.
    std::optional<SeqCedente> m_seqEscolhido;
};

} // namespace praxo::troca::ui
