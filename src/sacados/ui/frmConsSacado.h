#pragma once
// "Consulta de Sacados": the working cedente's payers by code, group, name or
// series; a pick list for other windows and, from the main menu, the list
// "Relação de Sacados".
//
// A window that wants a payer opens the lookup with what to do with it:
//     frmConsSacado::Escolhe(this, [this](const sacados::Sacado &s) { ... });
// "&Acessar" or a double click on a row hands the payer (as stored) back and
// closes the lookup; a caller closed in the meantime receives nothing. With
// exigeEndereco a double click on a payer without address (one the return
// processing included) warns and hands nothing; "&Acessar" does not check.
// Opening it while it is open brings it to the front and serves the latest
// caller.
#include "comum/ui/Devolucao.h"
#include "sacados/RepositorioSacados.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmConsSacado;
}

namespace praxo::sacados::ui {

class frmConsSacado : public QWidget {
    Q_OBJECT
public:
    explicit frmConsSacado(QWidget *parent = nullptr);
    ~frmConsSacado() override;

    // From the main menu (Filha<frmConsSacado>()): the consultation, with "&Visualizar".
    static frmConsSacado *Escolhe(QWidget *dono, std::function<void(const sacados::Sacado &)> devolve,
                                  bool exigeEndereco = false);

    // Buttons and the double click (public so that the flows can be driven without clicks).
    void Consultar();
    void Acessar();
    void DuploClique();
    void Visualizar();

private:
    void modoEscolha(bool escolha);
    void criterio();
    void carregaCombos();
    // The selection that the options and fields describe.
    sacados::Selecao selecao() const;
    // The payers of a selection handed to `linha`; false, after "Não há registros
    // para esta seleção!", when there are none.
    bool consulta(const sacados::Selecao &s, const std::function<void(const sacados::LinhaSacado &)> &linha);
    void devolve();

    std::unique_ptr<Ui::frmConsSacado> m_ui;
    Devolucao<sacados::Sacado> m_devolucao;
    bool m_exigeEndereco = false;
    bool m_consultaCarregada = false;
};

} // namespace praxo::sacados::ui
