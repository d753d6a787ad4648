#pragma once
// "Ocorrência de Erros": the payer-bank error list of a removal run. The run
// gathers its lines, then shows them as an MDI child, the list of an earlier run
// replaced:
//     FilhaCarregada<frmBcoSacadosMensagem>([&](frmBcoSacadosMensagem *j) { j->Carrega(linhas); });
// A run without errors shows none and closes the list of an earlier run.
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class frmBcoSacadosMensagem;
}

namespace praxo::sistema::ui {

class frmBcoSacadosMensagem : public QWidget {
    Q_OBJECT
public:
    explicit frmBcoSacadosMensagem(QWidget *parent = nullptr);
    ~frmBcoSacadosMensagem() override;

    // Replaces the text by these lines (line ends at their end dropped).
    void Carrega(const QStringList &linhas);
    // The lines written, one per line.
    QString texto() const;

private:
    std::unique_ptr<Ui::frmBcoSacadosMensagem> m_ui;
};

} // namespace praxo::sistema::ui
