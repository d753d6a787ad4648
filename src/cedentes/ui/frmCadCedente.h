#pragma once
// "Cadastro de Cedente": the register of the installation's cedentes.
//
// The window starts locked: a cedente is brought in through the working-cedente
// window in pick mode ("Pesquisar"), whose hand-back runs LimpaCampos,
// preenchecampos and HabilitaParametros, or a new one is started with "Novo/Limpar". Code, person type, CPF/CNPJ and
// name of an existing cedente cannot be changed, nor its centralizer mark.
#include "cedentes/CadCedente.h"
#include "cedentes/RepositorioCedentes.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmCadCedente;
}

namespace praxo::cedentes::ui {

class frmCadCedente : public QWidget {
    Q_OBJECT
public:
    explicit frmCadCedente(QWidget *parent = nullptr);
    ~frmCadCedente() override;

    // Clears the window and locks the identity fields.
    void LimpaCampos();
    // Fills the window from a cedente.
    void preenchecampos(const cedentes::Cedente &cedente);
    // Enables "Parâmetros" (after a pick).
    void HabilitaParametros();

    // The fields' contents.
    cedentes::DadosCedente dados() const;

    // Buttons (public so that the flows can be driven without clicks).
    bool Gravar();
    void NovoLimpar();
    void Excluir();
    void Parametros();
    void PesquisaCedente();
    void PesquisaVan();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void carrega();
    void instalaFiltros();
    void regraSim();
    void regraNao();
    void regraConvencional();
    void regraInternet();
    // Centralizer present: Sim disabled and Não selected; none: Sim enabled.
    bool marcaCentralizadorExistente();
    QWidget *campo(cedentes::CampoCedente c) const;
    void foca(cedentes::CampoCedente c);
    void fecha();

    std::unique_ptr<Ui::frmCadCedente> m_ui;
    bool m_avisandoSaida = false;
};

} // namespace praxo::cedentes::ui
