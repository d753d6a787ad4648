#pragma once
// "Movimentação de Títulos": one instruction to the bank for the title of the
// title window, chosen in the "Ação" list; each instruction has its frame,
// confirmed by its own button (manutencao/InstrucaoBanco.h). A window of
// its own (not an MDI child), centred on the screen when it is made, and
// modeless. The title window loads it with the title and shows it:
//     frmMovimentar *instrucao = Unica<frmMovimentar>();
//     instrucao->Carrega(titulo);
//     connect(instrucao, &frmMovimentar::movimentado, this, &frmCadTitulos::LimpaCampos, Qt::UniqueConnection);
//     AtivaFilha(instrucao);
// The window works on the title as loaded (its key, value, due date and
// protest instruction), whatever the title window shows afterwards. After a
// stored instruction it emits movimentado and closes.
#include "manutencao/InstrucaoBanco.h"
#include "titulos/RepositorioTitulos.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmMovimentar;
}

class QLineEdit;

namespace praxo::manutencao::ui {

class frmMovimentar : public QWidget {
    Q_OBJECT
public:
    explicit frmMovimentar(QWidget *parent = nullptr);
    ~frmMovimentar() override;

    // The window on `titulo`: its value, due date and discounts shown; the frame
    // that was visible stays.
    void Carrega(const titulos::Titulo &titulo);

    // The instruction chosen in the list (its frame shown).
    void Escolhe(manutencao::Instrucao instrucao);
    // The confirm button of the frame shown; the refuse button.
    void Confirma();
    void Recusa();

signals:
    // An instruction was stored (the window closes next).
    void movimentado();

private:
    void mostraFrame();
    manutencao::FichaInstrucao ficha() const;
    QLineEdit *campo(manutencao::CampoInstrucao campo) const;

    std::unique_ptr<Ui::frmMovimentar> m_ui;
    titulos::Titulo m_titulo;
};

} // namespace praxo::manutencao::ui
