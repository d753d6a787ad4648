#pragma once
// The one seam for printing. A print job goes to the printer the user picks,
// or, when the environment variable PRAXO_PDF_DIR names a folder, to a new PDF
// file in that folder (headless use and tests).
#include "comum/Desfecho.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class QPrinter;

namespace praxo::inline comum::inline ui {

class PrintSeam {
public:
    virtual ~PrintSeam() = default;
    // A printer ready for QPainter, or nullptr when the user cancelled.
    // perguntar: show the print dialog (ignored when printing to PDF).
    virtual std::unique_ptr<QPrinter> abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                           bool perguntar) = 0;
    virtual bool existeImpressora() = 0;
    // The printer a job goes to when no dialog asks (the system's default, or
    // else the first one installed); "" when there is none.
    virtual QString nomeImpressora();
};

void setPrintSeam(std::shared_ptr<PrintSeam> seam);
PrintSeam &printSeam();

std::unique_ptr<QPrinter> AbreImpressora(const QString &nomeTrabalho,
                                         QPageLayout::Orientation orientacao = QPageLayout::Portrait,
                                         bool perguntar = true);
// True when a printer is installed or PRAXO_PDF_DIR is set.
bool ExisteImpressora();
// A print's first check: without a printer (ExisteImpressora) it is refused
// "Não há nenhuma impressora instalada. Impressão cancelada!" (information icon).
Desfecho<> ConfereImpressora();
// The printer the jobs opened without a dialog go to (PrintSeam::nomeImpressora).
QString NomeImpressora();

// The PDF folder named by PRAXO_PDF_DIR ("" when unset).
QString PastaPdf();
// A new, unused file name in the PDF folder for a job of that name:
// "<name>-NNN.pdf", NNN the first free number after those of the run. The name
// keeps its letters, accents and blanks ("Relatório de Extrato-001.pdf").
QString NovoArquivoPdf(const QString &nomeTrabalho);

} // namespace praxo::inline comum::inline ui
