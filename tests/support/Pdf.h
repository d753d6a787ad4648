#pragma once
// Reading back what was printed to PDF, as a reader would with pdftotext.
#include <QString>
#include <QStringList>

namespace praxo::teste {

// The PDF files of a folder, by name.
QStringList ArquivosPdf(const QString &pasta);
// The text of a PDF as `pdftotext -layout -fixed 6` gives it: the character width
// of Courier New 10 (6 points), so that report columns come out exact.
QString TextoPdf(const QString &arquivo);
// The pages of the only PDF in the folder (empty when there is not exactly one).
QStringList PaginasPdf(const QString &pasta);
// The non-empty lines of the only PDF in the folder, trimmed.
QStringList LinhasPdf(const QString &pasta);

} // namespace praxo::teste
