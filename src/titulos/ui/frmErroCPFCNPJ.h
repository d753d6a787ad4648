#pragma once
// "Lista de sacados": the payers of a group entry with a protest instruction,
// or of a series whose cedente protests, shown before any title is written.
// Payers without CPF/CNPJ are marked; "&Confirmar" hands the rows to the
// caller, which writes the titles of the payers that have one; "&Fechar"
// writes nothing; a click on a row opens that payer in the payer register.
//
//     frmErroCPFCNPJ lista(linhas, this);
//     if (ExecutaModal(lista) == QDialog::Accepted)
//         ... write the titles of lista.linhas() ...
//
// The list stays modal (comum/ui/Modal.h): it is the question in the middle of
// its caller's save. The rows it lists were judged on the caller's fields as they
// were, and the titles are written on its answer; while it is open the caller's
// fields must not change and no other save may start. Each run shows a list of
// its own rows only.
#include "titulos/Revisao.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmErroCPFCNPJ;
}

namespace praxo::titulos::ui {

class frmErroCPFCNPJ : public QDialog {
    Q_OBJECT
public:
    // The list of these rows, each marked when its payer has no CPF/CNPJ.
    explicit frmErroCPFCNPJ(const QList<titulos::LinhaRevisao> &linhas, QWidget *parent = nullptr);
    ~frmErroCPFCNPJ() override;

    const QList<titulos::LinhaRevisao> &linhas() const { return m_linhas; }

    // Buttons and the click on a row (public so that the flows can be driven without
    // clicks). "&Confirmar" accepts the list; "&Fechar" and a row clicked reject it.
    void Confirmar();
    void Fechar();
    void ClicaLinha(int linha);

private:
    std::unique_ptr<Ui::frmErroCPFCNPJ> m_ui;
    QList<titulos::LinhaRevisao> m_linhas;
};

} // namespace praxo::titulos::ui
