#pragma once
// "Consulta de Responsáveis": the working cedente's guarantors by name, CPF or
// CNPJ; a pick list for other windows and, from the main menu, the list
// "Relação de Responsáveis".
//
// A window that wants a guarantor opens the lookup with what to do with it:
//     frmConsSacAval::Escolhe(this, [this](const sacados::Avalista &a) { ... });
// "&Acessar" or a double click hands the current row's guarantor back and
// closes the lookup; a caller closed in the meantime receives nothing, and
// "&Fechar" cancels the request. Opening it while it is open brings it to the
// front and serves the latest caller.
#include "comum/ui/Devolucao.h"
#include "sacados/RepositorioSacados.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmConsSacAval;
}

namespace praxo::sacados::ui {

class frmConsSacAval : public QWidget {
    Q_OBJECT
public:
    explicit frmConsSacAval(QWidget *parent = nullptr);
    ~frmConsSacAval() override;

    // From the main menu (Filha<frmConsSacAval>()): the consultation, with "&Visualizar".
    static frmConsSacAval *Escolhe(QWidget *dono, std::function<void(const sacados::Avalista &)> devolve);

    // Buttons (public so that the flows can be driven without clicks).
    void Consultar();
    void Acessar();
    void Visualizar();
    void Fechar();

private:
    void modoEscolha(bool escolha);
    void criterio(int opcao);
    sacados::CriterioAvalista criterioAtual(QString &texto) const;

    std::unique_ptr<Ui::frmConsSacAval> m_ui;
    Devolucao<sacados::Avalista> m_devolucao;
    bool m_gridCarregado = false;
    bool m_pesquisou = false;
    QString m_subTitulo2;
};

} // namespace praxo::sacados::ui
