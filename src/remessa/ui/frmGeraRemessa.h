#pragma once
// "Gerar Arquivo de Remessa": the next remittance of the centralizer. The
// number, date, time and file name are fixed when the window opens; the
// preview lists (then prints) the pending items; Gerar writes the file.
#include "remessa/GeracaoRemessa.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmGeraRemessa;
}

namespace praxo::remessa::ui {

class frmGeraRemessa : public QWidget {
    Q_OBJECT
public:
    explicit frmGeraRemessa(QWidget *parent = nullptr);
    ~frmGeraRemessa() override;

    // The remittance this opening of the window writes (nullopt without parameters).
    const std::optional<remessa::ContextoRemessa> &contexto() const { return m_contexto; }

    void cmdVisualizar_Click();
    void cmdGerar_Click();

private:
    void FormataGradeEspelho();
    // The box of a field of the due-date interval.
    QWidget *caixa(CampoPeriodo campo) const;
    // The options of the window; nullopt when the typed interval was refused
    // (the preview does not compare the two dates).
    std::optional<remessa::OpcoesRemessa> opcoes(bool comparaDatas = true);

    std::unique_ptr<Ui::frmGeraRemessa> m_ui;
    std::optional<remessa::ContextoRemessa> m_contexto;
};

} // namespace praxo::remessa::ui
