#pragma once
// "Consulta Banco de Sacados": the pick list of the working cedente's payer banks.
// The window that opens it hands over the banks to offer and what to do with the
// chosen code:
//     frmPesqBcoSac::abre(this, repo.bancosAtivos(),
//                         [this](int codigo) { CargaBanco(QString::number(codigo)); });
// The request lasts until the list closes; a caller closed in the meantime
// receives nothing.
#include "shared/ui/Devolucao.h"
#include "solicitacoes/RepositorioBancoSacados.h"

#include <QWidget>
#include <functional>
#include <memory>


namespace Ui {
class frmPesqBcoSac;
}

namespace praxo {

class frmPesqBcoSac : public QWidget {
    Q_OBJECT
public:
    explicit frmPesqBcoSac(QWidget *parent = nullptr);
    ~frmPesqBcoSac() override;

    // Shows the one pick list for `chamador` (an earlier caller loses its turn).
    static frmPesqBcoSac *abre(QWidget *chamador, const QList<BancoSacado> &bancos,
                               std::function<void(int codigo)> devolve);
    // The payer-bank search of the request and payer-bank windows: the working
    // cedente's banks in use, or "Não há banco de sacados cadastrado para o
    // cedente!" when it has none.
    static void pesquisa(QWidget *chamador, std::function<void(int codigo)> devolve);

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

} // namespace praxo
