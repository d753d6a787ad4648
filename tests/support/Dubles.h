#pragma once
// Test doubles of the window layer's seams (message boxes, file dialogs, modal
// dialogs, print jobs): they record what the program showed and answer with
// what the test scripted; beside
// those of the core (support/DublesNucleo.h).
#include "comum/ui/FileDialog.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/MsgBox.h"
#include "support/DublesNucleo.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::teste {

struct Mensagem {
    Icone icone;
    QString texto;
    QString titulo;
    BotaoPadrao padrao = BotaoPadrao::Sim; // of a question
};

class MsgBoxRoteiro : public MsgBoxSeam {
public:
    void mostra(Icone icone, const QString &texto, const QString &titulo) override;
    bool pergunta(const QString &texto, const QString &titulo, Icone icone, BotaoPadrao padrao) override;
    std::optional<QString> entrada(const QString &prompt, const QString &titulo, const QString &padrao,
                                   bool senha) override;

    // Scripted answers, used in order. A question without an answer fails the test.
    QQueue<bool> respostas;
    QQueue<std::optional<QString>> entradas;
    QList<Mensagem> mostradas; // every box, questions and input boxes included
    // Run when a message box shows (the test looks at the state at that moment).
    std::function<void()> aoMostrar;
    // Run when a question shows, before its answer (another workstation acts while the clerk thinks).
    std::function<void()> aoPerguntar;

    QStringList textos() const;
    QString ultimo() const { return mostradas.isEmpty() ? QString() : mostradas.last().texto; }
    void limpa() { mostradas.clear(); }
};

class FileDialogRoteiro : public FileDialogSeam {
public:
    QString escolhe(const DialogoArquivo &dialogo) override;
    QQueue<QString> respostas; // "" = cancel
    QList<DialogoArquivo> abertos;
};

// Modal dialogs of the windows (comum/ui/Modal.h): each one is handed to the
// next scripted handler, which looks at it and answers it; none runs an event loop,
// but the one `executa` scripts.
class ModalRoteiro {
public:
    int trata(QDialog &dialogo);
    // The next dialog runs for real, as the program runs it: shown modal in its own
    // event loop over the window that opened it, and the active window. There `age`
    // works it through real events (the keys the clerk types, on the focused widget)
    // and normally ends it; a dialog it leaves open is rejected.
    void executa(std::function<void(QDialog &)> age);
    QQueue<std::function<int(QDialog &)>> respostas;
    QStringList abertos; // window titles, in order
};

// Print jobs (comum/ui/Impressao.h): each one a new PDF file in PRAXO_PDF_DIR,
// as the program's own seam writes them; `aoAbrir` runs as a job opens, with the
// job's number from 1 (the test acts at that moment, on a progress window say).
class ImpressoraRoteiro : public PrintSeam {
public:
    std::unique_ptr<QPrinter> abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                   bool perguntar) override;
    bool existeImpressora() override { return true; }
    std::function<void(int)> aoAbrir;
    int trabalhos = 0;
};

} // namespace praxo::teste
