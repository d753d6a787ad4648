#pragma once
// "Espelho da Remessa": the remittances generated for the working cedente;
// "Abrir" (or a double click) shows the mirror of the chosen one in the
// report window.
#include "remessa/EspelhoRemessa.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmEspRemessa;
}

namespace praxo::remessa::ui {

class frmEspRemessa : public QWidget {
    Q_OBJECT
public:
    explicit frmEspRemessa(QWidget *parent = nullptr);
    ~frmEspRemessa() override;

    // Fills the list; with no remittance it says so and the window closes.
    void ListaRemessas();
    void MostraEspelhoRemessa();

private:
    std::unique_ptr<Ui::frmEspRemessa> m_ui;
    QList<remessa::RemessaCriada> m_remessas;
    bool m_fechando = false;
};

} // namespace praxo::remessa::ui
