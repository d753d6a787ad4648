#pragma once
// "Títulos do Cliente": the open position of one payer of the working cedente,
// opened by the payer window's "Carteira" with the payer as that window shows
// it. One grid row per title still in collection (to fall due or overdue, with
// the days overdue) and four summary rows; "Visualizar" prints the "Posição de
// Carteira" through the report window.
//
//     frmPosCarteira::Mostra(dadosDaJanelaDoSacado);   // or the message when it has no such title
#include "sacados/CadSacado.h"
#include "title_maintenance/RelatoriosCarteira.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmPosCarteira;
}

namespace praxo {

class frmPosCarteira : public QWidget {
    Q_OBJECT
public:
    explicit frmPosCarteira(QWidget *parent = nullptr);
    ~frmPosCarteira() override;

    // The position of the payer the payer window shows, in the one position
    // window (opened on first use); "Não existem títulos para o sacado!" and
    // nothing opened when the payer has no title in collection.
    static void Mostra(const cadsacado::DadosSacado &sacado);

    // Loads the payer's identification and titles; false (after the message)
    // when there is no such title, the window left as it was.
    bool CarregaPosCarteira(const QString &codigo, const manutencao::IdentificacaoSacado &sacado);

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

} // namespace praxo
