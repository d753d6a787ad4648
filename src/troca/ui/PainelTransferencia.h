#pragma once
// The running part of the transfer windows (export, import, conversion): the
// clip transfer.dll of the program folder playing in the window's frame, the
// progress bar, the status line, and "Cancelar", which stops the run between
// two rows. While a run goes on the window's other controls take no input,
// no window closes, and the clerk's input reaches "Cancelar" only.
#include "comum/ui/FileDialog.h"
#include "troca/ExportacaoTroca.h" // Progresso

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class QWidget;

namespace praxo::troca::ui {

class PainelTransferencia : public QObject {
public:
    PainelTransferencia(QWidget *janela, QWidget *fraAnima, QLabel *animacao, QProgressBar *barra,
                        QPushButton *cancelar, QLabel *status = nullptr);

    // The status line's text, repainted at once.
    void status(const QString &texto);
    // Starts a run: the clip plays, the other controls are locked.
    void inicia();
    // Ends it: the clip stops and hides, the controls come back.
    void encerra();
    bool rodando() const { return m_rodando; }
    // What the run calls before each row: moves the bar (and the status line,
    // with the pass's text when given) and lets the window's events run now and
    // then; false once the clerk pressed "Cancelar".
    troca::Progresso progresso(std::function<QString(troca::Fase)> textoDaFase = {});

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *m_janela;
    QWidget *m_fraAnima;
    QLabel *m_animacao;
    QProgressBar *m_barra;
    QPushButton *m_cancelar;
    QLabel *m_status;
    QPointer<QMovie> m_filme;
    QList<QPointer<QWidget>> m_travados;
    QElapsedTimer m_relogio;
    bool m_rodando = false;
    bool m_cancelado = false;
};

// The status line of a pass: "Copiando sacados..." or "Copiando títulos...".
QString TextoDaFase(troca::Fase fase);

// Runs `corpo` as a transfer: started before, ended after, however it ends.
template <typename F>
auto ComTransferencia(PainelTransferencia &painel, F &&corpo)
{
    struct Fim {
        PainelTransferencia &p;
        ~Fim() { p.encerra(); }
    } fim{painel};
    painel.inicia();
    return corpo();
}

} // namespace praxo::troca::ui

class QLineEdit;
class QRadioButton;

namespace praxo::cedentes {
struct Cedente;
}

namespace praxo::troca::ui {

// The "Cedentes" frame of the export and import windows: "Todos", or the
// cedente chosen with the picker, handed back to this window only (its code
// shown, then given to `escolhido` when set); the working cedente stays as it
// was. The code box takes digits and the comma.
void LigaEscolhaCedente(QWidget *janela, QRadioButton *optTodos, QLineEdit *txtCodCedente, QPushButton *cmdPesqCedente,
                        std::function<void(const cedentes::Cedente &)> escolhido = {});

// The opening of a transfer window: a fixed frame with the main window's icon,
// and the exchange file's usual place (auximp.mdb in Remessa) in `arquivo` when given.
void PreparaJanelaTransferencia(QWidget *janela, QLineEdit *arquivo = nullptr);

// A file chosen with the shared dialog into a path box (shown with native
// separators); a cancelled dialog leaves the box as it was.
void EscolheArquivoPara(QLineEdit *caixa, DialogoArquivo dialogo);
// The path a box shows, as the core takes it.
QString CaminhoDaCaixa(const QLineEdit *caixa);

} // namespace praxo::troca::ui
