/*
 * Sends boletos to one of two outputs: the standard page goes through the loaded boleto control,
 * while each page the program draws opens its own print job through AbreImpressora. That job is
 * checked against the 195 x 284 mm area before the caller's function draws on it. When the printer
 * writes to a file, the page first goes to a name ending in .parcial and is renamed only after
 * painting ended without error. The refusals found here report through falha, which fills the
 * optional message and yields false.
 */
#include "impressao/ui/DestinoImpressora.h"

#include "comum/ui/Impressao.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace praxo::impressao::ui {

namespace {

// The printable area the boleto pages need, in millimetres.
constexpr double kLargura = 195;
constexpr double kAltura = 284;

// Stores the message only when the caller gave a place for it, since erro may be null, and yields
// false so each failure path can return it directly.
bool falha(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

} // namespace

DestinoImpressora::DestinoImpressora(quillet::ImprimeBoleto *controle, QString erroControle, QString nomeTrabalho)
    : m_controle(controle), m_erroControle(std::move(erroControle)), m_nomeTrabalho(std::move(nomeTrabalho))
{
}

bool DestinoImpressora::imprimePadrao(const quillet::ArgumentosBoleto &argumentos, QString *erro)
{
    // Without the control, the message given at construction is used; an empty one falls back to
    // the generic text.
    if (!m_controle)
        return falha(erro, m_erroControle.isEmpty()
                               ? QStringLiteral("A biblioteca de impressão de boletos não foi carregada.")
                               : m_erroControle);
    return m_controle->Boleto(argumentos, erro);
}

bool DestinoImpressora::imprimePagina(const std::function<bool(QPainter &, QString *)> &desenha, QString *erro)
{
    // A null printer is reported as a cancelled print.
    std::unique_ptr<QPrinter> impressora = AbreImpressora(m_nomeTrabalho, QPageLayout::Portrait, false);
    if (!impressora)
        return falha(erro, QStringLiteral("Impressão cancelada."));
    impressora->setPageSize(QPageSize(QPageSize::A4));
    // A4 is 210 x 297 mm, so 5 mm margins leave 200 x 287 mm, above the 195 x 284 required; the
    // page is refused only if the layout's paint rect ends up smaller than that.
    impressora->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QRectF area = impressora->pageLayout().paintRect(QPageLayout::Millimeter);
    if (area.width() < kLargura || area.height() < kAltura)
        return falha(erro, QStringLiteral("A área de impressão da impressora (%1 x %2 mm) é menor que a página do "
                                          "boleto (%3 x %4 mm).")
                               .arg(area.width(), 0, 'f', 0)
                               .arg(area.height(), 0, 'f', 0)
                               .arg(kLargura)
                               .arg(kAltura));

    // A PDF is written under a temporary name and takes its own only when whole.
    const QString arquivo = impressora->outputFileName();
    // An empty output name means a real printer, so no partial file is used and descarta does
    // nothing.
    const QString parcial = arquivo.isEmpty() ? QString() : arquivo + QStringLiteral(".parcial");
    if (!parcial.isEmpty())
        impressora->setOutputFileName(parcial);
    const auto descarta = [&] {
        if (!parcial.isEmpty())
            QFile::remove(parcial);
    };

    QPainter painter;
    if (!painter.begin(impressora.get())) {
        descarta();
        return falha(
            erro, arquivo.isEmpty()
                      ? QStringLiteral("Não foi possível iniciar a impressão na impressora %1.")
                            .arg(impressora->printerName())
                      : QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
    }
    QString erroDesenho;
    const bool desenhada = desenha(painter, &erroDesenho);
    // A failure of the drawing or of the printer aborts the job before the painter ends, then
    // removes the partial file; the drawing's own message is used, or the printer's when the
    // drawing succeeded.
    if (!desenhada || impressora->printerState() == QPrinter::Error) {
        impressora->abort();
        painter.end();
        descarta();
        return falha(erro, (desenhada ? QStringLiteral("Erro da impressora ao imprimir o boleto.") : erroDesenho) +
                               QStringLiteral(" A impressão foi cancelada."));
    }
    // end() finishes the page; a failure there or a printer error also discards the partial file.
    if (!painter.end() || impressora->printerState() == QPrinter::Error) {
        descarta();
        return falha(erro, QStringLiteral("Erro da impressora ao terminar a impressão do boleto."));
    }
    // The rename comes only after a whole page; QFile::rename does not overwrite an existing file,
    // so if the final name exists the partial file is removed and the page is refused.
    if (!parcial.isEmpty() && !QFile::rename(parcial, arquivo)) {
        descarta();
        return falha(erro,
                     QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
    }
    return true;
}

} // namespace praxo::impressao::ui
