#pragma once
// "Movimentação de Títulos": one instruction to the bank for the title of the
// title window, chosen in the "Ação" list; each instruction has its frame,
// confirmed by its own button (title_maintenance/InstrucaoBanco.h). A window of
// its own (not an MDI child), centred on the screen and modeless:
//     frmMovimentar::Abre(titulo, [janela] { if (janela) janela->LimpaCampos(); });
// The window works on the title as read when it was opened (its key, value,
// due date and protest instruction), whatever the title window shows
// afterwards. After a stored instruction it calls `aoMovimentar` and closes.
#include "title_maintenance/InstrucaoBanco.h"
#include "titulos/RepositorioTitulos.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmMovimentar;
}

class QLineEdit;

namespace praxo {

class frmMovimentar : public QWidget {
    Q_OBJECT
public:
    explicit frmMovimentar(QWidget *parent = nullptr);
    ~frmMovimentar() override;

    // The one instruction window, on `titulo`: the discount frame filled from it,
    // shown (or brought to the front with the frame that was visible).
    static frmMovimentar *Abre(const titulos::Titulo &titulo, std::function<void()> aoMovimentar = {});

    // The instruction chosen in the list (its frame shown).
    void Escolhe(manutencao::Instrucao instrucao);
    // The confirm button of the frame shown; the refuse button.
    void Confirma();
    void Recusa();

private:
    void carrega(const titulos::Titulo &titulo);
    void mostraFrame();
    manutencao::FichaInstrucao ficha() const;
    QLineEdit *campo(manutencao::CampoInstrucao campo) const;

    std::unique_ptr<Ui::frmMovimentar> m_ui;
    titulos::Titulo m_titulo;
    std::function<void()> m_aoMovimentar;
};

} // namespace praxo
