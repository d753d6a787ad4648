#pragma once
// Test doubles of the window layer's seams (modal dialogs, print jobs), beside
// those of the core (support/DublesNucleo.h).
#include "support/DublesNucleo.h"
#include "shared/ui/Impressao.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <memory>

namespace praxo::teste {

// Modal dialogs of the windows (shared/ui/Modal.h): each one is handed to the
// next scripted handler, which looks at it and answers it; none runs an event loop.
class ModalRoteiro {
public:
    int trata(QDialog &dialogo);
    QQueue<std::function<int(QDialog &)>> respostas;
    QStringList abertos; // window titles, in order
};

// Print jobs (shared/ui/Impressao.h): each one a new PDF file in PRAXO_PDF_DIR,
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
