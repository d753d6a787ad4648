#pragma once
// What a report builder hands to the report window: title, orientation,
// frame, sub-titles, columns (title, width on screen, printed width and
// format) and the report lines. The window shows it in its grid and sets the
// report settings of the application state from it; the page frame prints it.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace praxo {

struct ColunaRelatorio {
    QString titulo;
    int larguraTela = 0; // twips; 0 hides the column on screen
    int tamanho = 0;     // printed width in characters (0 without format: a single blank)
    QString formato;     // "" or a run of "@" that right-aligns the text in that many characters
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

struct Relatorio {
    QString titulo;  // centred in the printed header (lblNome)
    QString legenda; // caption of the report window; "" = the title
    bool retrato = true;
    bool moldura = false;
    QString subTitulo1; // left sub-title of every page ("" = none)
    QString subTitulo2; // right sub-title of every page ("" = none)
    int larguraColuna0 = 0;    // twips; column 0 is never printed, 0 hides it
    bool numeraLinhas = false; // column 0 shows the line number 1, 2, 3 …
    QColor corTexto;           // text colour of the grid (invalid: the default)
    QList<ColunaRelatorio> colunas; // grid columns 1, 2, …; only the first 8 are printed
    QList<QStringList> linhas;      // one per report line: the cells of columns 1, 2, …
};

// Dark blue of the report grids.
inline QColor CorTextoRelatorio() { return QColor(0, 0, 0xC0); }

} // namespace praxo
