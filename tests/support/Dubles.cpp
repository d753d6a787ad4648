#include "support/Dubles.h"

#include <QPrinter>

namespace praxo::teste {

std::unique_ptr<QPrinter> ImpressoraRoteiro::abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                                   bool)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(nomeTrabalho);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientacao);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(NovoArquivoPdf(nomeTrabalho));
    ++trabalhos;
    if (aoAbrir)
        aoAbrir(trabalhos);
    return printer;
}

int ModalRoteiro::trata(QDialog &dialogo)
{
    abertos << dialogo.windowTitle();
    if (respostas.isEmpty()) {
        qWarning("unscripted modal dialog: %s", qPrintable(dialogo.windowTitle()));
        return QDialog::Rejected;
    }
    return respostas.dequeue()(dialogo);
}

} // namespace praxo::teste
