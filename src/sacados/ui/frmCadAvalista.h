#pragma once
// "Cadastro Responsável/Sacador/Avalista": the guarantors of the working
// cedente. A double click on the grid loads one; a save decides between insert
// and change by the name alone.
#include "sacados/CadAvalista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmCadAvalista;
}

namespace praxo::sacados::ui {

class frmCadAvalista : public QWidget {
    Q_OBJECT
public:
    explicit frmCadAvalista(QWidget *parent = nullptr);
    ~frmCadAvalista() override;

    sacados::DadosAvalista dados() const;
    // Loads the guarantor of that name; nothing changes when there is none.
    void CarregaAvalista(const QString &nome);
    // Empties the fields, reloads the grid and selects the cedente's state.
    void LimpaAvalista();

    // Buttons (public so that the flows can be driven without clicks).
    bool Gravar();
    void Excluir();

private:
    void carregaGrade();
    void instalaFiltros();
    void tipo(bool fisica);
    void selecionaUFPadrao();
    QWidget *campo(sacados::CampoAvalista c) const;
    void foca(sacados::CampoAvalista c);

    std::unique_ptr<Ui::frmCadAvalista> m_ui;
};

} // namespace praxo::sacados::ui
