#pragma once
// Reading back what was printed to PDF, as a reader would with pdftotext.
#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::teste {

// What a program (pdftotext, pdftoppm, zbarimg…) writes on its standard output,
// waited for up to a minute; "<programa falhou>" when it did not end normally.
QString SaidaDoPrograma(const QString &programa, const QStringList &argumentos);

// The PDF files of a folder, by name.
QStringList ArquivosPdf(const QString &pasta);
// The text of a PDF as `pdftotext -layout -fixed 6` gives it: the character width
// of Courier New 10 (6 points), so that report columns come out exact.
QString TextoPdf(const QString &arquivo);
// The pages of the only PDF in the folder (empty when there is not exactly one).
QStringList PaginasPdf(const QString &pasta);
// The non-empty lines of the only PDF in the folder, trimmed.
QStringList LinhasPdf(const QString &pasta);

// A word of a PDF as `pdftotext -bbox` gives it, in millimetres from the top left
// corner of its page (pagina from 1).
struct PalavraPdf {
    QString texto;
    double xMin, yMin, xMax, yMax;
    int pagina;
};
QList<PalavraPdf> PalavrasPdf(const QString &arquivo);

// A run of text of one weight as `pdftohtml -xml` gives it: the line it belongs to
// (top and left edge in millimetres from the top left corner of its page) and
// whether it is bold.
struct TrechoPdf {
    QString texto;
    bool negrito;
    double topo, esquerda, direita;
    int pagina;
};
QList<TrechoPdf> TrechosPdf(const QString &arquivo);

// The bar code read from the picture of the first page of a PDF, as the payer's
// bank would scan it (pdftoppm at 300 dpi, then zbarimg); `raiz` names the picture.
QString CodigoBarrasLido(const QString &pdf, const QString &raiz);
// Whether the linha digitável in a page's text belongs to the 44-digit bar code:
// its groups carry the code's digits in the bank's order, each of the first three
// closes with its modulo-10 digit, and the code's general digit is its modulo 11.
bool LinhaConfere(const QString &texto, const QString &codigo);

} // namespace praxo::teste
