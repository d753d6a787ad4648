#pragma once
// "Consulta Banco de Sacados": the pick list of the working cedente's payer banks.
// The payer-bank search of the request and payer-bank windows hands over what to
// do with the chosen code:
//     frmPesqBcoSac::Escolhe(this, [this](int codigo) { CargaBanco(QString::number(codigo)); });
// The request lasts until the list closes; a caller closed in the meantime
// receives nothing.
#include "comum/ui/Devolucao.h"
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmPesqBcoSac;
}

namespace praxo::solicitacoes::ui {

class frmPesqBcoSac : public QWidget {
    Q_OBJECT
public:
    explicit frmPesqBcoSac(QWidget *parent = nullptr);
    ~frmPesqBcoSac() override;

    // The one pick list of the working cedente's banks in use, for `dono` (an
    // earlier caller loses its turn); "Não há banco de sacados cadastrado para o
    // cedente!" and no list (nullptr) when it has none.
    static frmPesqBcoSac *Escolhe(QWidget *dono, std::function<void(int codigo)> devolve);

    // Acessar, Enter and a double click: the current row's code goes to the caller;
    // the list closes whether or not a caller waits.
    void Acessar();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void CarregaBancos(const QList<BancoSacado> &bancos);

    std::unique_ptr<Ui::frmPesqBcoSac> m_ui;
    Devolucao<int> m_devolucao;
};

} // namespace praxo::solicitacoes::ui
