#pragma once
// "Cadastro de Parâmetros do Cedente": the collection parameters of one cedente.
//
// The window edits the cedente it was loaded for (lcedeSeqCedente()), which need
// not be the working cedente; it is opened by FilhaCarregada (comum/ui/Janelas.h):
//   - the cedente register's "Parâmetros" loads it for the cedente shown:
//         FilhaCarregada<frmCadParCedente>([&](frmCadParCedente *j) { j->CarregaCedente(seq); });
//     the working cedente, its rows, the menus and the status bar stay as they are;
//   - the choice of the working cedente loads it with CarregaForcado(seq) when the
//     cedente's last nosso número is not 15 characters long: the nosso-número box
//     is empty, Limpar, Excluir and Voltar are disabled, and neither the window nor
//     the program closes until a save ends sessao().parametrosPendentes().
// After the switch to production the window reloads its row.
#include "cedentes/ParCedente.h"
#include "comum/SeqCedente.h"

#include <QWidget>
#include <memory>

class QComboBox;

namespace Ui {
class frmCadParCedente;
}

namespace praxo::cedentes::ui {

class frmCadParCedente : public QWidget {
    Q_OBJECT
public:
    explicit frmCadParCedente(QWidget *parent = nullptr);
    ~frmCadParCedente() override;

    // Loads the window for cedente `seqCedente`. A number above 255 is refused with
    // the overflow error (Erro) before anything changes. While the forced mode
    // lasts the window stays on its cedente as it is.
    void CarregaCedente(SeqCedente seqCedente);
    // Loads it in forced mode on the working cedente `seqCedente`.
    void CarregaForcado(SeqCedente seqCedente);

    SeqCedente lcedeSeqCedente() const { return m_seqCedente; }
    bool forcado() const { return m_forcado; }

    // Puts the cedente's row into the controls (no row: nothing changes).
    void CarregaParametros();
    // Clears the controls.
    void LimpaParametros();

    // The controls' contents, and back.
    cedentes::DadosParametros dados() const;
    void poeDados(const cedentes::DadosParametros &d);

    // Buttons (public so that the flows can be driven without clicks).
    bool Gravar();
    bool Excluir();
    void Limpar() { LimpaParametros(); }
    // Click of optProducao: the switch to production while the environment frame is enabled.
    void optProducaoClick();

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QComboBox *CmbParCed(int i) const;
    void carregaPara(SeqCedente seqCedente);
    void CarregaCombos();
    void instalaFiltros();
    void desbloqueia(QWidget *campo);
    void cmbParCedClick();
    // The box of a field of the rules (nullptr for none).
    QWidget *campo(cedentes::CampoParametros c) const;
    void foca(cedentes::CampoParametros c);
    void fecha(); // closes the window (its MDI frame with it)
    void chkBancoClick();

    std::unique_ptr<Ui::frmCadParCedente> m_ui;
    SeqCedente m_seqCedente;
    // The counters of the row as loaded (nullopt: no row when the window was filled).
    std::optional<cedentes::Contadores> m_carregados;
    bool m_forcado = false;
    bool m_carregando = false;
};

} // namespace praxo::cedentes::ui
