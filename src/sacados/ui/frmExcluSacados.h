#pragma once
// "Exclusão Múltipla de Sacados": lists the working cedente's payers (all, by
// code or by name), and deletes the marked ones that have no titles, all in
// one transaction; the day's deletion log and the activity log get one record
// per deleted payer once the deletion is committed.
#include <QWidget>
#include <memory>

namespace Ui {
class frmExcluSacados;
}

namespace praxo::inline comum::inline ui {
class ModeloLista;
}

namespace praxo::sacados::ui {

class frmExcluSacados : public QWidget {
    Q_OBJECT
public:
    explicit frmExcluSacados(QWidget *parent = nullptr);
    ~frmExcluSacados() override;

    // Buttons (public so that the flows can be driven without clicks).
    void Pesquisar();
    void MarcarDesmarcar();
    void Excluir();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void criterio();
    void limpaLista();
    void limpaTextos();

    std::unique_ptr<Ui::frmExcluSacados> m_ui;
    ModeloLista *m_sacados = nullptr; // each payer's line, then its exact stored code
    bool m_avisando = false;
};

} // namespace praxo::sacados::ui
