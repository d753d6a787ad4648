#pragma once
// "Visualiza Relatório": the one window in which reports are shown and from
// which they are printed. A report builder describes its report (Relatorio)
// and hands it to MostraRelatorio; the print button prints the grid through
// the page frame and closes the window.
#include "shared/ui/MolduraRelatorio.h"
#include "shared/Relatorio.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmVisualizaRelatorio;
}

namespace praxo {

class frmVisualizaRelatorio : public QWidget {
    Q_OBJECT
public:
    explicit frmVisualizaRelatorio(QWidget *parent = nullptr);
    ~frmVisualizaRelatorio() override;

    // Fills the window with a new report: the report settings of the application
    // state, the grid (row 0 the column titles), the labels and the caption.
    // Nothing of the previous report stays, and the print button prints normally.
    void Carrega(const Relatorio &relatorio);

    // Another print for the report shown: the print button takes `legenda` as its
    // caption and runs `imprime`; the window stays open. Carrega ends this mode.
    void DefineImpressaoPropria(const QString &legenda, std::function<void()> imprime);

    // What the page frame prints: the grid's texts and the header labels.
    ConteudoRelatorio Conteudo() const;

    // Handlers of the two buttons.
    void cmdExcluir_Click();
    void cmdFechar_Click();

    QLabel *Picture1 = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *lblData = nullptr;
    QLabel *lblHora = nullptr;
    QLabel *lblPagInicial = nullptr;
    QLabel *lblPagFinal = nullptr;
    QTableWidget *grdVisualiza = nullptr;
    QPushButton *cmdExcluir = nullptr;
    QPushButton *cmdFechar = nullptr;

private:
    std::unique_ptr<Ui::frmVisualizaRelatorio> ui;
    std::function<void()> m_imprimePropria;
    QImage m_logo;
};

// Shows a report in the report window (opened on first use, else refilled and
// brought to the front) and returns the window.
frmVisualizaRelatorio *MostraRelatorio(const Relatorio &relatorio);

} // namespace praxo
