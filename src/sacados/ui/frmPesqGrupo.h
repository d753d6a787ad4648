#pragma once
// "Consulta de Grupos": the working cedente's payer groups, to pick one.
//
// A window that wants a group opens the lookup with what to do with it:
//     frmPesqGrupo::Escolhe(this, [this](const sacados::GrupoSacado &g) { ... });
// "&Acessar" (the default button) or a double click hands the current row's
// group (exact stored code and name) back and closes the lookup. A caller
// closed in the meantime receives nothing. Opening it while it is open brings
// it to the front, and the latest caller is the one served.
#include "comum/ui/Devolucao.h"
#include "sacados/RepositorioSacados.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmPesqGrupo;
}

namespace praxo::sacados::ui {

class frmPesqGrupo : public QWidget {
    Q_OBJECT
public:
    explicit frmPesqGrupo(QWidget *parent = nullptr);
    ~frmPesqGrupo() override;

    static frmPesqGrupo *Escolhe(QWidget *dono, std::function<void(const sacados::GrupoSacado &)> devolve);

    // "&Acessar": hands the current group back (nothing when the list is empty)
    // and closes the window.
    void Acessar();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void carrega();

    std::unique_ptr<Ui::frmPesqGrupo> m_ui;
    Devolucao<sacados::GrupoSacado> m_devolucao;
};

} // namespace praxo::sacados::ui
