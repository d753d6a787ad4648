/*
 * Print jobs go through one replaceable PrintSeam, kept in a single static shared pointer;
 * AbreImpressora, ExisteImpressora and NomeImpressora all ask whichever seam is current. The
 * default seam makes a high-resolution A4 QPrinter in the asked orientation. When PastaPdf names a
 * folder, the printer writes a new numbered PDF there and no dialog is shown. Otherwise the print
 * dialog is shown when asked for. setPrintSeam swaps in another seam, and a null one brings back
 * the default.
 */
#include "comum/ui/Impressao.h"

#include "comum/NumeroLivre.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace praxo::inline comum::inline ui {

QString PastaPdf() { return qEnvironmentVariable("PRAXO_PDF_DIR"); }

QString NovoArquivoPdf(const QString &nomeTrabalho)
{
    QDir pasta(PastaPdf());
    // Creates the PDF folder, parents included, when it does not exist yet, so the numbered file
    // can be written at once.
    pasta.mkpath(QStringLiteral("."));
    // The job's name as the clerk reads it ("Relatório de Extrato"): only what no
    // file name may hold (a folder separator, a control character, and the
    // characters another system's files refuse) becomes "_".
    QString base = nomeTrabalho.trimmed();
    base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x{0}-\\x{1f}\\x{7f}]+")), QStringLiteral("_"));
    // Leading dots are dropped, so a job named ".." or ".x" gives neither a folder reference nor a
    // hidden file.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    // A name that was blank, or held only dots, still gets a usable base.
    if (base.isEmpty())
        base = QStringLiteral("impressao");
    const auto nome = [&](int n) {
        // The number is padded to three digits: 7 gives "Extrato-007.pdf", and 1234 simply grows
        // to four digits.
        return pasta.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n, 3, 10, QLatin1Char('0')));
    };
    // The predicate counts a number as taken when a file of that name already exists in the
    // folder.
    return nome(PrimeiroLivre([&](int n) { return QFileInfo::exists(nome(n)); }));
}

QString PrintSeam::nomeImpressora()
{
    const QString padrao = QPrinterInfo::defaultPrinterName();
    if (!padrao.isEmpty())
        return padrao;
    const QStringList instaladas = QPrinterInfo::availablePrinterNames();
    return instaladas.isEmpty() ? QString() : instaladas.first();
}

namespace {

class QtPrint final : public PrintSeam {
public:
    std::unique_ptr<QPrinter> abre(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                   bool perguntar) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(nomeTrabalho);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(orientacao);
        // PDF output wins over perguntar: the dialog never shows, so a run with no user cannot
        // block.
        if (!PastaPdf().isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(NovoArquivoPdf(nomeTrabalho));
            return printer;
        }
        if (perguntar) {
            QPrintDialog dialogo(printer.get(), QApplication::activeWindow());
            // A cancelled dialog yields nullptr; the printer made above is freed with its
            // unique_ptr.
            if (dialogo.exec() != QDialog::Accepted)
                return nullptr;
        }
        return printer;
    }
    bool existeImpressora() override
    {
        // With the PDF folder set, a machine with no printer installed still counts as able to
        // print.
        return !PastaPdf().isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
    }
};

std::shared_ptr<PrintSeam> &atual()
{
    // Built on first use, so a test can replace the seam before any print without a default
    // existing first.
    static std::shared_ptr<PrintSeam> seam = std::make_shared<QtPrint>();
    return seam;
}

} // namespace

void setPrintSeam(std::shared_ptr<PrintSeam> seam) { atual() = seam ? std::move(seam) : std::make_shared<QtPrint>(); }
PrintSeam &printSeam() { return *atual(); }

std::unique_ptr<QPrinter> AbreImpressora(const QString &nomeTrabalho, QPageLayout::Orientation orientacao,
                                         bool perguntar)
{
    return printSeam().abre(nomeTrabalho, orientacao, perguntar);
}

bool ExisteImpressora() { return printSeam().existeImpressora(); }

Desfecho<> ConfereImpressora()
{
    if (!ExisteImpressora())
        return Desfecho<>::recusado(QStringLiteral("Não há nenhuma impressora instalada. Impressão cancelada!"),
                                    SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<>::feito();
}

QString NomeImpressora() { return printSeam().nomeImpressora(); }

} // namespace praxo::inline comum::inline ui
