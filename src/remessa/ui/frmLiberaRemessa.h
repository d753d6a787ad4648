#pragma once
// "Liberação de Remessas": lists the working cedente's remittances by
// generation date and/or number; the ticked ones are released in one
// transaction, so that their titles go into the next remittance.
#include "comum/Intervalo.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace Ui {
class frmLiberaRemessa;
}

namespace praxo::inline comum::inline ui {
class ModeloLista;
}

namespace praxo::remessa::ui {

class frmLiberaRemessa : public QWidget {
    Q_OBJECT
public:
    explicit frmLiberaRemessa(QWidget *parent = nullptr);
    ~frmLiberaRemessa() override;

    void cmdLibRemConsultar_Click();
    void cmdLibRemLiberar_Click();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    // A date or number field left with text that is no date or number.
    void saiCampo(QLineEdit *campo);
    // The box a refusal of the criteria points at.
    QWidget *caixa(CampoSelecao campo) const;

    std::unique_ptr<Ui::frmLiberaRemessa> m_ui;
    ModeloLista *m_remessas = nullptr;
};

} // namespace praxo::remessa::ui
