#pragma once
// "Consulta de Títulos": the working cedente's titles found by one criterion
// (seu número, due date, payer name, payer group or situation), to pick one.
//
// A window that wants a title opens the lookup with what to do with it:
//     frmConsultaTitulos::Escolhe(this, [this](const manutencao::TituloEscolhido &t) { ... t.seuNumero ... });
// "&Acessar" or a double click hands the current row's title to that window,
// and only to it, and closes the lookup. Opening it while it is open brings it
// to the front with its list as it was, and the latest caller is the one
// served. When no caller waits any more (it was closed), the lookup stays open.
#include "comum/Relatorio.h"
#include "comum/ui/Devolucao.h"
#include "manutencao/ConsultasTitulos.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmConsultaTitulos;
}

namespace praxo::inline comum::inline ui {
class ModeloRelatorio;
}

namespace praxo::manutencao::ui {

class frmConsultaTitulos : public QWidget {
    Q_OBJECT
public:
    explicit frmConsultaTitulos(QWidget *parent = nullptr);
    ~frmConsultaTitulos() override;

    static frmConsultaTitulos *Escolhe(QWidget *dono, std::function<void(const manutencao::TituloEscolhido &)> devolve);

    // "&Consultar": searches by the option chosen and fills the grid.
    void Consultar();
    // "&Acessar": hands the current row's title back (nothing without a row).
    void Acessar();

private:
    void carregaComboGrupo();
    void mostraOpcao(manutencao::CriterioConsulta criterio);
    manutencao::CriterioConsulta criterio() const;
    void exibeConsulta(LinhasRelatorio linhas);

    std::unique_ptr<Ui::frmConsultaTitulos> m_ui;
    Devolucao<manutencao::TituloEscolhido> m_devolucao;
    Relatorio m_lista; // the grid's rows
    ModeloRelatorio *m_modelo = nullptr;
};

} // namespace praxo::manutencao::ui
