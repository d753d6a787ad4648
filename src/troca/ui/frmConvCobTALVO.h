#pragma once
// "Conversão do Banco de Dados do CobTALVO 2.X": brings the groups and payers
// of one account of the earlier client's database into the working cedente.
#include <QWidget>
#include <memory>

namespace Ui {
class frmConvCobTALVO;
}

namespace praxo::troca::ui {

class PainelTransferencia;

class frmConvCobTALVO : public QWidget {
    Q_OBJECT
public:
    explicit frmConvCobTALVO(QWidget *parent = nullptr);
    ~frmConvCobTALVO() override;

    void cmdLocalizar_Click();
    void cmdConverter_Click();

private:
    std::unique_ptr<Ui::frmConvCobTALVO> m_ui;
    std::unique_ptr<PainelTransferencia> m_painel;
};

} // namespace praxo::troca::ui
