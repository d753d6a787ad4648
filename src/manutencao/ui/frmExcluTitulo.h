#pragma once
// "Exclusão de Títulos" (Utilitários > Exclusão de Títulos): the working
// cedente's titles of one state, chosen by a period and/or a nosso-número
// range, listed one line each with a tick box; the ticked ones are deleted in
// one run (manutencao/ExclusaoTitulos.h).
#include "manutencao/ExclusaoTitulos.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmExcluTitulo;
}

namespace praxo::inline comum::inline ui {
class ModeloLista;
}

namespace praxo::manutencao::ui {

class frmExcluTitulo : public QWidget {
    Q_OBJECT
public:
    explicit frmExcluTitulo(QWidget *parent = nullptr);
    ~frmExcluTitulo() override;

    // "...": checks the choice and lists its titles.
    void Consultar();
    // "&Marcar" / "&Desmarcar": ticks or unticks every line.
    void Marcar();
    // "&Excluir": asks, then deletes the ticked titles.
    void Excluir();

    manutencao::SelecaoExclusao Selecao() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void foca(manutencao::CampoExclusao c);
    void limpaControles();
    void desmarcaOpcoes();
    void limpaLista();

    std::unique_ptr<Ui::frmExcluTitulo> m_ui;
    ModeloLista *m_titulos = nullptr; // each title's line, then its seu número as stored
};

} // namespace praxo::manutencao::ui
