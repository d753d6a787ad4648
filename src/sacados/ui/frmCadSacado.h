#pragma once
// "Cadastro de Sacado": the payers of the working cedente.
//
// Other windows put a payer or a guarantor into it:
//     Filha<frmCadSacado>()->CargaSacado(codigo);   // e.g. the review list of payers
//     janela->CargaAval(nome);                     // a guarantor of tabAvalista
// Its "..." buttons open the payer, group and guarantor lookups, which hand
// their choice back to this window only. "&Carteira" asks for the payer's
// position by the signal carteiraPedida.
#include "sacados/CadSacado.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmCadSacado;
}

namespace praxo::sacados::ui {

class frmCadSacado : public QWidget {
    Q_OBJECT
public:
    explicit frmCadSacado(QWidget *parent = nullptr);
    ~frmCadSacado() override;

    // Clears the payer fields, then loads the working cedente's payer of that
    // code. A code that is not stored leaves the window as it was.
    void CargaSacado(const QString &codigo);
    // Puts the working cedente's guarantor of that name into "Responsável".
    void CargaAval(const QString &nome);
    // Empties the window; the cedente's default city and state come back.
    void LimpaCamposSacado();

    // The fields' contents (masked boxes by their digits).
    sacados::DadosSacado dados() const;

    // Buttons (public so that the flows can be driven without clicks).
    bool Gravar();
    void Excluir();
    void Carteira();
    void PesquisaSacado();
    void PesquisaGrupo();
    void PesquisaAval();
    void ApagaAval();

signals:
    // "&Carteira" for a payer with titles in the portfolio, with the payer as the
    // window shows it: the main window, which connects every payer window it
    // shows, opens the payer's position.
    void carteiraPedida(const sacados::DadosSacado &sacado);

private:
    void carregaListas();
    void carregaSeries();
    void instalaFiltros();
    void mostraAval(bool fisica, const QString &cpfCnpj);
    void marcaSerie(bool marcado);
    void selecionaUF(const QString &uf);
    QWidget *campo(sacados::CampoSacado c) const;
    void foca(sacados::CampoSacado c);

    std::unique_ptr<Ui::frmCadSacado> m_ui;
};

} // namespace praxo::sacados::ui
