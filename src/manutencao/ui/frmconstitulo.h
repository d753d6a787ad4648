#pragma once
// "Consulta de Títulos" (Consultas/Relatórios > Títulos): the criteria of the
// title report. "&Visualizar" checks them, reads the titles and shows the
// "Relatório de Títulos" in the report window (manutencao/RelatorioTitulos.h).
#include "manutencao/ConsultasTitulos.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmconstitulo;
}

namespace praxo::manutencao::ui {

class frmconstitulo : public QWidget {
    Q_OBJECT
public:
    explicit frmconstitulo(QWidget *parent = nullptr);
    ~frmconstitulo() override;

    // "&Visualizar".
    void cmdAbrir_Click();
    // The criteria as the window holds them.
    manutencao::CriteriosRelatorio Criterios() const;

private:
    void carregaComboGrupo();
    void mostraCriterioSacado(manutencao::SacadoRelatorio criterio);

    std::unique_ptr<Ui::frmconstitulo> m_ui;
};

} // namespace praxo::manutencao::ui
