#pragma once
// "Visualiza Relatório": the one window in which reports are shown and from
// which they are printed. A report builder describes its report (Relatorio,
// see comum/Relatorio.h) and hands it over to MostraRelatorio; the window
// keeps it, shows its lines through a model (cells formatted when painted),
// and the print button prints the same lines through the page frame and
// closes the window.
#include "comum/Relatorio.h"
#include "comum/ui/MolduraRelatorio.h"

#include <QWidget>
#include <functional>
#include <memory>

class QTableView;

namespace Ui {
class frmVisualizaRelatorio;
}

namespace praxo::inline comum::inline ui {

class ModeloRelatorio;

class frmVisualizaRelatorio : public QWidget {
    Q_OBJECT
public:
    explicit frmVisualizaRelatorio(QWidget *parent = nullptr);
    ~frmVisualizaRelatorio() override;

    QSize sizeHint() const override;

    // Fills the window with a new report, which it keeps: its report settings, the grid (the column titles as its
    // header), the labels and the caption. Nothing of the previous report stays, and the print button prints normally.
    void Carrega(Relatorio relatorio);

    // Another print for the report shown: the print button takes `legenda` as its
    // caption and runs `imprime`; the window stays open. Carrega ends this mode.
    void DefineImpressaoPropria(const QString &legenda, std::function<void()> imprime);

    // The report shown (its lines are what a print of its own reads).
    const Relatorio &RelatorioAtual() const { return m_relatorio; }

    // The grid as the report fills it: row 0 the column titles, then one row per
    // line; column 0 the line number, then the report's columns.
    qsizetype LinhasGrade() const { return m_relatorio.linhas.size() + 1; }
    int ColunasGrade() const { return int(m_relatorio.colunas.size()) + 1; }
    QString TextoGrade(qsizetype linha, int coluna) const;

    // What the page frame prints: the report, its settings and the header labels.
    ConteudoRelatorio Conteudo() const;
    // The settings the report is printed with (only what the report sets).
    const ConfiguracaoRelatorio &Configuracao() const { return m_cfg; }

    // The header as shown: title (lblNome), date, time, first and last page.
    QString Titulo() const;
    QString Data() const;
    QString Hora() const;
    QString PaginaInicial() const;
    QString PaginaFinal() const;
    // A report whose caller prints it its own way shows its own time text or page
    // count (the page count becomes that of its settings).
    void DefineHora(const QString &hora);
    void DefinePaginaFinal(long long pagina);
    // The caption of the print button ("&Imprimir" or that of a print of its own).
    QString LegendaImpressao() const;
    // The grid (its model, hidden columns and scrolling).
    const QTableView *Grade() const;
    friend frmVisualizaRelatorio *MostraRelatorio(Relatorio relatorio);

    // Handlers of the two buttons: print (cmdExcluir) and close (cmdFechar).
    void cmdExcluir_Click();
    void cmdFechar_Click();

private:
    std::unique_ptr<Ui::frmVisualizaRelatorio> m_ui;
    Relatorio m_relatorio;
    ConfiguracaoRelatorio m_cfg;
    ModeloRelatorio *m_modelo = nullptr;
    std::function<void()> m_imprimePropria;
    QImage m_logo;
};

// Shows a report in the report window (opened on first use, else refilled and
// brought to the front), which takes the report over; returns the window.
//     MostraRelatorio(MontaRelatorio(...));      // a report just built: moved
//     MostraRelatorio(std::move(*opcional));     // from a std::optional<Relatorio>
frmVisualizaRelatorio *MostraRelatorio(Relatorio relatorio);

} // namespace praxo::inline comum::inline ui
