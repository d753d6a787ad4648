#pragma once
// The page frame of the reports: page count, the text of each report line
// (fixed-width columns, "@" right-alignment), the page header repeated on
// every page with the column-title line, and the printing itself.
//
// Positions are in the printer's character scale: one unit is 1/12 inch
// across (one Courier New 10 character) and 1/6 inch down, from the top left
// of the printable area. Only the report title is placed in millimetres.
#include "comum/Relatorio.h"
#include "comum/Texto.h" // FormataArroba

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QPainter;
class QPrinter;

namespace praxo::inline comum::inline ui {

// The settings a report is printed with, taken from the report when the report
// window loads it and kept by that window (ConteudoRelatorio carries them).
struct ConfiguracaoRelatorio {
    std::array<int, 8> gTamColuna{};         // print width of report columns 1..8
    std::array<QString, 8> gFormatoColuna{}; // "" or a run of "@" (right-aligned field)
    long long gTotalPaginas = 0;
    bool gRetrato = false; // portrait (38 rows) or landscape (24)
    bool gMoldura = false; // sub-title line boxed with a divider
    QString gSubTitulo1;
    QString gSubTitulo2;
};

constexpr int kLinhasRetrato = 38;  // data lines of a portrait page
constexpr int kLinhasPaisagem = 24; // data lines of a landscape page

int LinhasPorPagina(bool retrato);

// Pages that n report lines fill: n divided by the lines of a page (38 portrait,
// 24 landscape), rounded up; 0 for 0.
long long CalculaTotalPaginas(long long n, bool retrato);

// Pages that a grid of `linhasDados` data lines under its title line prints on:
// the page total of the header. A grid with the title line alone prints one page.
long long PaginasImpressas(long long linhasDados, bool retrato);

// The printer font that stands in for a Windows font: Courier New, Arial and
// Times New Roman are printed with the Liberation families of the same metrics.
QFont FonteImpressora(const QString &familia, double pontos, bool negrito = false);

// Writes on a printer in the character scale, like the printer object of the
// reports: a current position that each printed text moves to the next line.
class Impressor {
public:
    // Starts painting on the printer; throws Erro when the printer cannot start.
    explicit Impressor(QPrinter &printer);
    ~Impressor();
    Impressor(const Impressor &) = delete;
    Impressor &operator=(const Impressor &) = delete;

    QPainter &painter();
    void fonte(const QString &familia, double pontos);
    void negrito(bool negrito);
    void tamanho(double pontos);
    const QFont &fonteAtual() const { return m_fonte; }

    // Moves to (x, y) (character units), prints the text and ends the line.
    void ImprimeTexto(const QString &texto, double x, double y);
    // The same within `largura` units across: a longer text is printed narrower
    // (condensed across, its height kept) so that it ends there.
    void ImprimeTextoNaLargura(const QString &texto, double x, double y, double largura);
    // The same with the position in millimetres.
    void ImprimeTextoMm(const QString &texto, double xMm, double yMm);
    // Prints at the current position and ends the line.
    void imprime(const QString &texto);
    // Ends the line: the current position goes to the left edge, one line down.
    void novaLinha();
    void desce(double unidades);
    double x() const { return m_x; }
    double y() const { return m_y; }
    // Height of one line of the current font, in units down.
    double alturaLinha() const;

    void caixa(double x1, double y1, double x2, double y2);
    void linha(double x1, double y1, double x2, double y2);
    // Draws an image at its own physical size (its dots per metre), top left at (x, y).
    void imagem(const QImage &img, double x, double y);

    void novaPagina();
    // Ends the document; throws Erro when the printer reports a failure.
    void termina();

    double px(double unidades) const; // across, in device pixels
    double py(double unidades) const; // down, in device pixels

private:
    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_fonte;
    double m_x = 0;
    double m_y = 0;
};

// What the page frame prints: the report shown in the report window (its
// column titles and lines, read where they are held), its settings and the
// header texts.
struct ConteudoRelatorio {
    const Relatorio *relatorio = nullptr; // the lines printed; none: the header alone
    ConfiguracaoRelatorio configuracao;   // widths, formats, orientation, sub-titles
    QString data;                         // date text of the header
    QString hora;                         // time text of the header
    QString titulo;                       // report title
    QImage logo;                          // drawn at the top left of each header (none when null)
};

// The logo of the printed headers.
QImage LogoRelatorio();

class MolduraRelatorio {
public:
    explicit MolduraRelatorio(const ConfiguracaoRelatorio &config);

    int margem() const { return m_cfg.gRetrato ? 9 : 2; }
    int linhasPorPagina() const { return LinhasPorPagina(m_cfg.gRetrato); }

    // Text of one printed line of report `r` (0 = its first line): the margin,
    // then each printed column (1 to the smaller of 8 and the report's column
    // count) with the text shown, cut to its width, formatted, and padded with
    // blanks to its width plus one.
    QString textoLinha(const Relatorio &r, qsizetype linha) const;
    // The same for the report's column titles (the first line of every page).
    QString textoTitulos(const Relatorio &r) const;
    // The same for one row of a grid: `celulas` from grid column 0 (never
    // printed), `colunasGrade` the grid's column count with column 0.
    QString textoLinha(const QStringList &celulas, int colunasGrade) const;
    // "Pág.: 03 de 12" (page and total with two digits at least).
    static QString linhaPagina(long long pagina, long long total);
    // The title preceded by its centring blanks.
    QString tituloCentrado(const QString &titulo) const;

    // Prints the whole report (one document): header of each page, the column-title
    // line in bold at the top of each page, then the lines of c.relatorio.
    void imprime(Impressor &imp, const ConteudoRelatorio &c) const;
    void cabecalho(Impressor &imp, const ConteudoRelatorio &c, long long pagina, long long total) const;

private:
    ConfiguracaoRelatorio m_cfg;
};

// Prints a report with its settings (c.configuracao) on the printer the user picks (a PDF file when PRAXO_PDF_DIR is
// set), then shows "Final de Impressão!". False when the user cancelled the choice of printer; printer failures throw
// Erro.
bool ImprimeRelatorio(const ConteudoRelatorio &c);

} // namespace praxo::inline comum::inline ui
