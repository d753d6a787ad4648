#pragma once
// The generic boletos of models 10 and 11, drawn by the program on one blank A4
// page each: the payer's receipt on top ("Recibo do Sacado"), a heavy cut rule,
// and the "Ficha de Compensação" with the bank code, the linha digitável, the
// instruction lines, the payer block and the bar code. The two models share the
// page set-up, the logos and the whole ficha; their receipts differ.
//
// Positions are millimetres from the top-left corner of the printable area,
// the top-left corner of each text; rules are laid on the printer's character
// cells (1/12 inch across, 1/6 inch down). Texts are Liberation Sans bold (the
// metrics of Arial). The painter draws on a device of at least 195 x 284 mm.
#include "impressao/CamposBoleto.h"

#include <QImage>
#include <QStringList>

class QPainter;

namespace praxo::impressao {

// The fixed part of the page: logos, rules and labels. `logoCedente` is the
// logo the user chose in the printing window (null: none); with one, the bank's
// logo moves up to the top left corner and the chosen one stands at the right.
void DesenhaModelo10(QPainter &painter, const QImage &logoCedente);
void DesenhaModelo11(QPainter &painter, const QImage &logoCedente);

// The title's values and the bar code, onto the page that the frame drew.
// `a10`: the model-10 messages of the receipt; `a11` and `b11`: the model-11
// message blocks of the receipt. False (with *erro) when the bar code was refused.
[[nodiscard]] bool ImprimeModelo10(QPainter &painter, const CamposBoleto &c, const QStringList &a10,
                                   QString *erro = nullptr);
[[nodiscard]] bool ImprimeModelo11(QPainter &painter, const CamposBoleto &c, const QStringList &a11,
                                   const QStringList &b11, QString *erro = nullptr);

// The bank's logo of the generic pages (27.8 x 6.9 mm), drawn with its top-left corner at (x, y) mm.
void DesenhaLogoBanco(QPainter &painter, double xMm, double yMm);

} // namespace praxo::impressao
