#pragma once
// "Lista de sacados": the payers of a group entry with a protest instruction,
// or of a series whose cedente protests, shown before any title is written.
// Payers without CPF/CNPJ are marked; "&Confirmar" hands the rows to the
// caller, which writes the titles of the payers that have one; "&Fechar"
// writes nothing; a click on a row opens that payer in the payer register.
//
//     frmErroCPFCNPJ::Mostra(this, linhas, [..](const QList<titulos::LinhaRevisao> &l) { ... });
//
// The list is modal (shared/ui/Modal.h); its caller's save ends when it
// closes. Each run shows a list of its own rows only.
#include "titulos/Revisao.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

namespace Ui {
class frmErroCPFCNPJ;
}

namespace praxo {

class frmErroCPFCNPJ : public QDialog {
    Q_OBJECT
public:
    using Confirmacao = std::function<void(const QList<titulos::LinhaRevisao> &)>;

    explicit frmErroCPFCNPJ(QWidget *parent = nullptr);
    ~frmErroCPFCNPJ() override;

    // Shows the list of these rows, modal; "&Confirmar" calls `confirma` with them.
    static void Mostra(QWidget *dono, const QList<titulos::LinhaRevisao> &linhas, Confirmacao confirma);

    // Appends one row, marked when the payer has no CPF/CNPJ.
    void AdcionaGrid(const titulos::LinhaRevisao &linha);
    const QList<titulos::LinhaRevisao> &linhas() const { return m_linhas; }

    // Buttons and the click on a row (public so that the flows can be driven without clicks).
    void Confirmar();
    void Fechar();
    void ClicaLinha(int linha);

private:
    std::unique_ptr<Ui::frmErroCPFCNPJ> m_ui;
    QList<titulos::LinhaRevisao> m_linhas;
    Confirmacao m_confirma;
};

} // namespace praxo
