#pragma once
// "Cadastro de Títulos": the working cedente's titles, entered one by one,
// for every payer of a group, as a carnê, or as a carnê for every payer of a
// group. The rules live in titulos/CadTitulos.h; this window moves its
// fields in and out of a titulos::DadosTitulo and shows the outcome.
//
// Other windows reach it through its public members:
//     Filha<frmCadTitulos>()->CarregaTitulo(seuNumero); // e.g. the remittance preview
// "Mo&vimentar" opens the instruction window (manutencao/ui/
// frmMovimentar.h) on the title loaded, once it may take an instruction.
#include "titulos/CadTitulos.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmCadTitulos;
}

class QLineEdit;

namespace praxo::titulos::ui {

class frmCadTitulos : public QWidget {
    Q_OBJECT
public:
    explicit frmCadTitulos(QWidget *parent = nullptr);
    ~frmCadTitulos() override;

    // Clears the window and loads the working cedente's defaults again; the
    // generation mode, "Dia Fixo" and the interval stay.
    void LimpaCampos();
    // Shows the working cedente's title of that seu número (in individual
    // entry); a seu número without a title changes nothing.
    void CarregaTitulo(const QString &seuNumero);
    // The payer line shows a group (group modes).
    void CarregaGrupo(const QString &codigo, const QString &nome);
    // The payer line shows a payer; in individual entry the seu número follows
    // the cedente's mode; the payer's guarantor comes with it.
    void CarregaSacado(const QString &codigo, const QString &nome);
    // The guarantor box shows this name.
    void CargaAval(const QString &nome);

    // The fields as the rules read them.
    titulos::DadosTitulo dados() const;
    titulos::Modo modo() const;

    // Buttons and options (public so that the flows can be driven without clicks).
    void Gravar();
    void Excluir();
    void Mensagens();
    void ConfirmaMensagens();
    void VoltaMensagens();
    void MudaModo(titulos::Modo modo);
    // "&Pesquisar": clears the window and opens the title lookup, whose choice
    // this window loads.
    void Pesquisar();
    void PesquisaSacado();
    void PesquisaAvalista();
    // "Mo&vimentar": the instruction window on the title loaded, or why not.
    void Movimentar();
    // Leaving the seu-número box loads the title typed there.
    void SaiNumDoc();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void instalaFiltros();
    void carregaPadroes();
    // The fields and window variables a run leaves, without their reactions.
    void mostraPadroes(const CaixasPreenchidas<titulos::CampoTitulo> &padroes);
    void regraModalidade();
    void regraProtesto();
    void regraDiaFixo();
    void aoMudarValor();
    void aoMudarVencimento();
    void mostraLegenda(bool mostrar);
    void selecionaEntrega(int codigo);
    void foca(titulos::CampoTitulo campo);
    QWidget *campo(titulos::CampoTitulo campo) const;
    // Runs a save run through Conduz, its fields put into the window after each
    // pass, the discount notice in the alert window; what it did, or nullopt.
    std::optional<titulos::TitulosGravados>
    executa(const std::function<titulos::ExecucaoTitulos(const Respostas &)> &corrida);
    void mostra(const Aviso &aviso);
    void mostraRevisao(const titulos::FichaTitulo &f, const QList<titulos::LinhaRevisao> &linhas);
    // The progress window of a group or carnê run, shown behind its first question.
    void mostraAnimacao(const QString &texto);

    std::unique_ptr<Ui::frmCadTitulos> m_ui;
    titulos::Padroes m_padroes;
    // Window variables the defaults fill and the carnê runs change.
    int m_tpSeuNum = 0;
    std::array<int, 3> m_diasDesconto{};
    int m_diasMulta = 0;
    int m_diasDev = 0;
    int m_diasProt = 5;
    std::array<QString, 4> m_mensagensLembradas;
    bool m_semReacao = false;          // fields being written by the window itself
    QObject *m_vistaEspecie = nullptr; // the species list's drop-down
};

} // namespace praxo::titulos::ui
