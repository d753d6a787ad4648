#pragma once
// "Exclusão de Remessa e Retorno": the working cedente's stored remittances
// and returns searched by kind, dates and numbers; the ticked ones are deleted
// in one transaction (retorno/ExclusaoRemRet.h).
#include "retorno/ExclusaoRemRet.h"

#include <QWidget>
#include <memory>

class QLineEdit;

namespace Ui {
class frmExcluRemRet;
}

namespace praxo::inline comum::inline ui {
class ModeloLista;
}

namespace praxo::retorno::ui {

class frmExcluRemRet : public QWidget {
    Q_OBJECT
public:
    explicit frmExcluRemRet(QWidget *parent = nullptr);
    ~frmExcluRemRet() override;

    void cmdRetRemConsultar_Click();
    void cmdMarcar_Click();
    void cmdRetRemExlcuir_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void LimpaTextos();
    void EsvaziaLista();
    retorno::CriteriosExclusao criterios() const;
    // The box a refusal of the criteria points at.
    QWidget *caixa(CampoSelecao campo) const;

    std::unique_ptr<Ui::frmExcluRemRet> m_ui;
    ModeloLista *m_lista = nullptr;     // each item's line and tick
    QList<retorno::ItemRemRet> m_itens; // the items of the lines, in order
};

} // namespace praxo::retorno::ui
