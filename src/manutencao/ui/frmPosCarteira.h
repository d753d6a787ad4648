#pragma once
// "Títulos do Cliente": the open position of one payer of the working cedente,
// opened by the payer window's "Carteira" with the payer as that window shows
// it. One grid row per title still in collection (to fall due or overdue, with
// the days overdue) and four summary rows; "Visualizar" prints the "Posição de
// Carteira" through the report window.
//
// The payer window asks for it by its signal carteiraPedida, which the main window
// answers with the one position window, loaded before it shows:
//     FilhaCarregada<frmPosCarteira>([&](frmPosCarteira *j) { return j->CarregaPosCarteira(sacado); });
// A payer without a title in collection gets the message and no window.
#include "manutencao/RelatoriosCarteira.h"
#include "sacados/CadSacado.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmPosCarteira;
}

namespace praxo::manutencao::ui {

class frmPosCarteira : public QWidget {
    Q_OBJECT
public:
    explicit frmPosCarteira(QWidget *parent = nullptr);
    ~frmPosCarteira() override;

    // Loads the payer as the payer window shows it (identification and titles);
    // false (after "Não existem títulos para o sacado!") when the payer has no
    // title in collection, the window left as it was.
    bool CarregaPosCarteira(const sacados::DadosSacado &sacado);

    void cmdVisualizar_Click();

    // The payer shown and the totals of the last load.
    QString Codigo() const { return m_codigo; }
    const manutencao::PosicaoCarteira &Posicao() const { return m_posicao; }

private:
    void carregaGrade();

    std::unique_ptr<Ui::frmPosCarteira> m_ui;
    QString m_codigo;
    manutencao::IdentificacaoSacado m_sacado;
    manutencao::PosicaoCarteira m_posicao;
};

} // namespace praxo::manutencao::ui
