#pragma once
// The windows' layouts are measured in twips (1440 to the inch); these turn a
// length or a size in twips into pixels at the resolution of the widget's screen
// (15 twips a pixel at 96 dots to the inch).
#include <QPaintDevice>
#include <QSize>

namespace praxo::inline comum::inline ui {

inline int TwipsX(const QPaintDevice *w, int twips) { return twips * w->logicalDpiX() / 1440; }
inline int TwipsY(const QPaintDevice *w, int twips) { return twips * w->logicalDpiY() / 1440; }
inline QSize TamanhoTwips(const QPaintDevice *w, int largura, int altura)
{
    return {TwipsX(w, largura), TwipsY(w, altura)};
}

} // namespace praxo::inline comum::inline ui
