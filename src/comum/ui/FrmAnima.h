#pragma once
// "Gerando": the progress window shown while a long loop runs. A caller takes
// the one window, Unica<FrmAnima>(kind) (a new one is loaded with the clip of
// that kind: printing, title generation or none; the open one keeps its clip),
// writes its own text with defineTexto(), shows it, writes the text again as the
// loop goes and unloads it with FrmAnima::descarrega().
//
// A loop that may be stopped between its steps calls permiteCancelar() before
// showing the window: a "Cancelar" button appears, the other windows take no
// input while it is shown, and the loop asks cancelado() after letting events
// run (QCoreApplication::processEvents()) between two steps.
//
// The clips beside the program (printer.dll, bloq.dll, made by the build) are
// looping GIFs whatever their extension; any clip that QMovie reads plays, and
// runs whenever events run. A clip QMovie cannot read (an AVI clip, say) gets a
// busy bar in its place; a missing clip shows the error box and no animation.
#include <QWidget>
#include <memory>

class QMovie;

namespace Ui {
class FrmAnima;
}

namespace praxo::inline comum::inline ui {

class FrmAnima : public QWidget {
    Q_OBJECT
public:
    // The clip a window loads with.
    enum class Animacao { Impressao, GeracaoTitulos, Nenhuma };
    // One window at a time: Unica<FrmAnima>(tipo) (comum/ui/Janelas.h), the open
    // one FilhaAberta<FrmAnima>(). Loaded (centred, with the clip of `tipo`) when made.
    explicit FrmAnima(Animacao tipo = Animacao::Nenhuma);
    ~FrmAnima() override;
    // Unloads the window when it is loaded.
    static void descarrega();

    // The text under the clip, the caller's own ("Aguarde Imprimindo...").
    void defineTexto(const QString &texto);
    QString texto() const;
    // Draws the text now, without waiting for the event loop (after a message
    // box shown over the window, say).
    void redesenhaTexto();

    // Shows "Cancelar" and makes the window modal to the application.
    void permiteCancelar();
    // True once the user pressed "Cancelar".
    bool cancelado() const { return m_cancelado; }

    // True while a clip (or the busy bar in its place) is running.
    bool animando() const { return m_animando; }

protected:
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Widens the window, about its centre, until the text shows whole: the
    // callers write texts of their own ("Aguarde Imprimindo...", "Conferindo
    // cedentes... 100%") that the drawn width cuts. It never narrows again, so
    // that a running count does not make it jump.
    void ajustaLargura();

    void carrega(Animacao tipo);
    // False (after the error box) when the clip file is missing.
    bool abreClip(const QString &arquivo);

    std::unique_ptr<Ui::FrmAnima> m_ui;
    QMovie *m_filme = nullptr;
    bool m_animando = false;
    bool m_cancelado = false;
};

} // namespace praxo::inline comum::inline ui
