#pragma once
// "Verificação de Impressão Pré-Impresso": after a run on pre-printed forms,
// the titles of the run with the nosso número each was given; the clerk marks
// each one "IMPRESSO" or "NÃO IMPRESSO" (a click on its row or Space on the
// current one, or all at once) and saves the marks (manutencao/CorrecaoImpressao.h).
// Tab leaves the grid for the buttons. Opened modally
// by the printing window, which says with which mark the rows start: printed,
// or not printed when the forms did not reach the printer.
//
// The window may be saved more than once: the first save writes every mark,
// a later one the marks turned since, each over the title as the last save
// left it, so that only a title another workstation changed in between is
// refused; after a save every row shows its title as stored (one another
// workstation changed: its number and printed state as it left them; one it
// deleted: out of the list).
//
// Closing before a save, or with a mark turned since the last one, asks
// whether to save; "Sim" saves and closes (a save that fails keeps the window
// open), "Não" keeps the window open. The window ends (finished) only once it
// may close. Shown through ExecutaModal.
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class frmCorrige;
}

namespace praxo::manutencao::ui {

class frmCorrige : public QDialog {
    Q_OBJECT
public:
    frmCorrige(SeqCedente seqCedente, const QStringList &seuNumeros, bool impressos, QWidget *parent = nullptr);
    ~frmCorrige() override;

    // The marks were saved since the window opened.
    bool Gravado() const { return m_gravado; }

    void cmdGravar_Click();
    void cmdFechar_Click();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void Carrega_grid_titulos();
    void Command1_Click();
    // Shows the titles, each row with its mark in `marcas`, the current row kept.
    void mostraTitulos(const QList<bool> &marcas);
    // Nothing saved yet, or a mark differs from what the last save stored.
    bool marcasPorGravar() const;
    // Saves the marks (all of them the first time, then those turned since);
    // false (after the error box) when the save failed. `aoFechar`: the window
    // is closing, the save asks first.
    bool grava(bool aoFechar = false);
    // Whether the window may close: no mark left to save, or once the question
    // was answered "Sim" and the save went through.
    bool podeFechar();

    std::unique_ptr<Ui::frmCorrige> m_ui;
    SeqCedente m_seqCedente;
    QStringList m_seuNumeros;
    bool m_impressos;
    // Each row's title: as read, then as the last save left it in the base.
    QList<titulos::Titulo> m_titulos;
    QList<bool> m_marcasGravadas; // each row's mark as the last save stored it
    // By seu número: the number the run gave each title, as read at opening.
    QHash<QString, QString> m_numerosDaImpressao;
    bool m_gravado = false;
    bool m_fechar = false; // the close was decided
};

} // namespace praxo::manutencao::ui
