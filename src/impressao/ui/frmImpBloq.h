#pragma once
// "Impressão de Bloquetos": the window from which the boletos of the working
// cedente are printed. It gathers the choices of a run (blank paper or
// pre-printed forms, single boletos or carnês, reprint, modality, the payers'
// criterion, the logo) and hands the run to one of its three procedures:
// single boletos on blank paper (ImprimeLaser), carnês (ImprimeCarne) and
// pre-printed forms (ImprimePreImpresso).
#include "comum/Desfecho.h"
#include "comum/Relatorio.h"
#include "impressao/PreImpresso.h"
#include "impressao/ReservaImpressao.h"
#include "impressao/TitulosImpressao.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmImpBloq;
}

namespace praxo::inline comum::inline ui {
class FrmAnima;
}

namespace praxo::impressao::ui {

class frmImpBloq : public QWidget {
    Q_OBJECT
public:
    explicit frmImpBloq(QWidget *parent = nullptr);
    ~frmImpBloq() override;

    // The selection of the window's choices. A refused period has shown its
    // messages and put the focus on its box: the result is then not ok.
    impressao::ConsultaImpressao MontaQuery();

    // The logo file last loaded by "Escolher Logo" ("" until then).
    const QString &sDirImgLogo() const { return m_sDirImgLogo; }
    // Whether a chosen logo prints ("Escolher Logo" marked).
    bool logoEscolhido() const;

    void cmdVisualizar_Click();
    void cmdImprimir_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreencheGrupos();
    void CarregaGrid(LinhasRelatorio linhas);
    void optLaser_Click();
    void optMatricial_Click();
    void cmbModalidade_Click();
    void criterio_Click();
    void Option1_Click();
    void Option1_DblClick();
    void Option2_Click();
    void cmdlogo_Click();
    void fechaGrade();
    void ajustaTamanho();
    // The typed first nosso número of a pre-printed run; false after its refusal.
    bool ConfereNossoNumero();
    // The box of a refusal of the pre-printed run.
    void focaPreImpresso(impressao::CampoPreImpresso campo);
    // The date box of a refused period (none for a selection of no title).
    void focaPeriodo(impressao::CampoImpressao campo);

    // The common start of a run: the titles of the window's choices ("Não existem
    // títulos a imprimir!" and an empty list when there are none).
    QList<impressao::TituloImpressao> TitulosAImprimir();
    // Shows the progress window, behind the run's question.
    FrmAnima *IniciaAnimacao(bool cancelavel);
    // Runs `executa(progresso)` with the progress bar following it and the
    // progress window's "Cancelar" stopping it; the progress window is unloaded
    // when it ends, however it ends, unless it stopped at its question.
    template <typename Execucao>
    auto ExecutaComAnimacao(FrmAnima *anima, Execucao executa);
    // A laser or carnê run through Conduz: the closing box when it went to its
    // end, then its notices. What it did, or nullopt when it failed.
    std::optional<impressao::BoletosImpressos> ConduzImpressao(
        FrmAnima *anima,
        const std::function<Desfecho<impressao::BoletosImpressos>(const Respostas &, const impressao::ProgressoLaser &)>
            &executa);

    void ImprimeLaser();
    void ImprimeCarne();
    void ImprimePreImpresso();

    impressao::CriteriosImpressao criterios() const;

    std::unique_ptr<Ui::frmImpBloq> m_ui;
    QString m_sDirImgLogo;
    QImage m_logo;               // the picture of LogoCabec2
    QObject *m_boleto = nullptr; // the boleto control of the Quillet library (none: not found)
};

} // namespace praxo::impressao::ui
