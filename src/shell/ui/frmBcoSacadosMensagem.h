#pragma once
// "Ocorrência de Erros": the payer-bank error list. The caller loads it without
// showing it (janela()), clears it, appends its lines as the payers are
// processed, and at the end calls mostraOuDescarrega(): shown as an MDI child
// when some line was written, unloaded when the text is empty.
#include <QWidget>
#include <memory>

namespace Ui {
class frmBcoSacadosMensagem;
}

namespace praxo {

class frmBcoSacadosMensagem : public QWidget {
    Q_OBJECT
public:
    // Reached through janela(): one window at a time (Unica in shared/ui/Janelas.h).
    frmBcoSacadosMensagem();
    ~frmBcoSacadosMensagem() override;
    static frmBcoSacadosMensagem *janela();
    static frmBcoSacadosMensagem *aberta();

    void acrescenta(const QString &linha);
    void limpa();
    void mostraOuDescarrega();
    // The lines written, one per line.
    QString texto() const;

private:
    std::unique_ptr<Ui::frmBcoSacadosMensagem> m_ui;
};

} // namespace praxo
