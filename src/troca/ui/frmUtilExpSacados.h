#pragma once
// "Exportação de sacados para arquivo texto": the payers of every cedente, or
// of the cedente chosen with the picker, written as 299-column lines; "Layout"
// shows the file's layout as a sheet to print.
#include "comum/SeqCedente.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmUtilExpSacados;
}

namespace praxo::troca::ui {

class PainelTransferencia;

class frmUtilExpSacados : public QWidget {
    Q_OBJECT
public:
    explicit frmUtilExpSacados(QWidget *parent = nullptr);
    ~frmUtilExpSacados() override;

    void cmdPesDir_Click();
    void cmdGerar_Click();
    void cmdParametros_Click();

private:
    std::unique_ptr<Ui::frmUtilExpSacados> m_ui;
    std::unique_ptr<PainelTransferencia> m_painel;
    // The cedente the picker handed to this window; until then, with "Todos"
    // cleared, the working cedente.
    std::optional<SeqCedente> m_seqEscolhido;
};

} // namespace praxo::troca::ui
