#pragma once
// ImprimeCodBar: the interleaved 2 of 5 bar code of boletos, drawn with QPainter.
// Shared by the boleto library Quillet and the program; each passes its own bar
// height and narrow-bar width (the constants below).
#include <QString>

class QPainter;
class QPointF;

namespace praxo::codbarras {

// Bar sizes, in millimetres.
inline constexpr double kAlturaQuillet = 13.0; // the boleto page of the library
inline constexpr double kEstreitaQuillet = 0.33;
inline constexpr double kAlturaPrograma = 11.0; // the program's own layouts (carnê, models 10 and 11)
inline constexpr double kEstreitaPrograma = 0.34;

// A wide element is this many narrow ones.
inline constexpr int kRazaoLarga = 3;

// The modules of the interleaved 2 of 5 symbol of `digitos`, one character per
// narrow-bar width: '1' black, '0' white, starting with the start pattern (narrow
// bar, space, bar, space) and ending with the stop pattern (wide bar, narrow
// space, narrow bar). Each digit pair is one character: the first digit in the
// bars, the second in the spaces. No check digit is added.
// An empty code, an odd number of digits or a character other than 0-9 is
// refused: the result is empty and *erro says why.
QString ModulosI25(const QString &digitos, QString *erro = nullptr);

// Width in whole device dots of the narrow element at `dpi`: the number of dots
// nearest to `estreitaMm`, one at least (0.33 mm: 4 dots at 300 dpi, 8 at 600).
int ModuloEmPontos(double estreitaMm, int dpi);

// Draws the bar code of `digitos` with its top-left corner at `posicaoMm`
// (millimetres from the top-left corner of the painter's device: the printable
// area of a QPrinter), bars `alturaMm` high hanging down from there, the narrow
// bar `estreitaMm` wide as closely as whole dots of the device allow
// (ModuloEmPontos) and the wide one exactly kRazaoLarga times that; the code
// starts at the dot nearest to its x. The painter's
// transformation has no influence on where the bars land, and it is left as it
// was found. Returns false, drawing nothing, when the code is refused (see
// ModulosI25) or the painter is not active; *erro then says why.
[[nodiscard]] bool ImprimeCodBar(QPainter &painter, const QString &digitos, const QPointF &posicaoMm, double alturaMm,
                                 double estreitaMm, QString *erro = nullptr);

} // namespace praxo::codbarras
