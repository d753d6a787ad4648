/*
 * Turns a report and its settings into printed pages. Impressor wraps a painter on the printer and
 * keeps a current position in character units; each printed text moves that position down one
 * line. MolduraRelatorio builds each line's fixed-width text, draws the page header through
 * Impressor and breaks pages by line count. ImprimeRelatorio opens the printer, runs one
 * MolduraRelatorio over one Impressor and then shows the closing message. Page totals come from
 * the same per-page line counts that the printing loop breaks on.
 */
#include "comum/ui/MolduraRelatorio.h"

#include "comum/Erro.h"
#include "comum/ui/Impressao.h"
#include "comum/ui/MsgBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace praxo::inline comum::inline ui {

namespace {

constexpr double kErroImpressora = 482;
constexpr double kMmPorPolegada = 25.4;

// Geometry of the page header, in character units, for one orientation.
struct Geometria {
    double logoX, logoY;
    double caixaX1, caixaX2;     // header box from y 2 to y 6, body and sub-title boxes likewise wide
    double divisor1, divisor2;   // dividers of the header box
    double divisorSubTitulo;     // divider of the sub-title box
    double corpoY2;              // bottom of the body box
    double bancoX;               // the two bank lines
    int baseTitulo;              // centring base of the title, in characters
    double tituloXMm, tituloYMm; // title position, millimetres
    double dataX;                // date, time and page line
    double subTitulo1X, subTitulo2X;
};

// Values go by field order: in portrait the header box spans x 7 to 92, the title centres on base
// 30 and sits at 61 by 18 millimetres, and the date column starts at x 77.
constexpr Geometria kRetrato{8, 3, 7, 92, 23, 76, 50, 63, 35, 30, 61, 18, 77, 8, 51};
constexpr Geometria kPaisagem{5, 3, 1, 135, 20, 117, 60, 43, 55, 50, 86, 18, 120, 2, 61};

const Geometria &geometria(bool retrato) { return retrato ? kRetrato : kPaisagem; }

// Names are compared after trimming and lowering case, so " Arial " maps too; any other name comes
// back unchanged, with its own case and blanks.
QString familiaSubstituta(const QString &familia)
{
    const QString f = familia.trimmed().toLower();
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("arial"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("arial narrow"))
        return QStringLiteral("Liberation Sans Narrow");
    return familia;
}

} // namespace

int LinhasPorPagina(bool retrato) { return retrato ? kLinhasRetrato : kLinhasPaisagem; }

long long CalculaTotalPaginas(long long n, bool retrato)
{
    const long long porPagina = LinhasPorPagina(retrato);
    // 39 portrait lines give (39 + 37) / 38 = 2 pages; zero or negative counts give 0.
    return n <= 0 ? 0 : (n + porPagina - 1) / porPagina;
}

long long PaginasImpressas(long long linhasDados, bool retrato)
{
    const long long porPagina = LinhasPorPagina(retrato);
    // Negative counts are taken as 0 and at least one page is returned, so the header alone still
    // prints: 25 landscape lines give (25 + 23) / 24 = 2.
    return std::max(1LL, (std::max(0LL, linhasDados) + porPagina - 1) / porPagina);
}

QFont FonteImpressora(const QString &familia, double pontos, bool negrito)
{
    QFont f(familiaSubstituta(familia));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    const QString fam = f.family().toLower();
    // The hint follows the family after substitution: "Liberation Mono" gets TypeWriter,
    // "Liberation Serif" gets Serif, and "Liberation Sans" has no "serif" in it, so it falls to
    // SansSerif.
    if (fam.contains(QLatin1String("mono")))
        f.setStyleHint(QFont::TypeWriter);
    else if (fam.contains(QLatin1String("serif")) && !fam.contains(QLatin1String("sans")))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    f.setKerning(false);
    return f;
}

// ---------------------------------------------------------------- Impressor

Impressor::Impressor(QPrinter &printer) : m_printer(printer), m_painter(std::make_unique<QPainter>())
{
    // The painter must be active before the font and pen are set on it; a failed start throws Erro
    // out of the constructor.
    if (!m_painter->begin(&m_printer))
        throw Erro(kErroImpressora, QStringLiteral("Erro de impressora"));
    m_fonte = FonteImpressora(QStringLiteral("Courier New"), 10);
    m_painter->setFont(m_fonte);
    QPen caneta(Qt::black);
    // Pen width grows with resolution, at least one pixel: 600 dpi gives 4 pixels, 96 dpi gives 1.
    caneta.setWidthF(std::max(1.0, m_printer.logicalDpiX() / 150.0));
    m_painter->setPen(caneta);
    m_painter->setBrush(Qt::NoBrush);
}

Impressor::~Impressor()
{
    // termina may already have ended the painter, so this end runs only when printing stopped
    // before it, as after a thrown Erro.
    if (m_painter->isActive())
        m_painter->end();
}

QPainter &Impressor::painter() { return *m_painter; }

void Impressor::fonte(const QString &familia, double pontos)
{
    // A new family keeps the current bold setting.
    m_fonte = FonteImpressora(familia, pontos, m_fonte.bold());
    m_painter->setFont(m_fonte);
}

void Impressor::negrito(bool negrito)
{
    m_fonte.setBold(negrito);
    m_painter->setFont(m_fonte);
}

void Impressor::tamanho(double pontos)
{
    m_fonte.setPointSizeF(pontos);
    m_painter->setFont(m_fonte);
}

// One unit across is a twelfth of an inch, 50 pixels at 600 dpi; py's unit down, a sixth of an
// inch, is 100 pixels there.
double Impressor::px(double unidades) const { return unidades * m_printer.logicalDpiX() / 12.0; }
double Impressor::py(double unidades) const { return unidades * m_printer.logicalDpiY() / 6.0; }

// Font height in device pixels over the pixels of one unit down: a font 50 pixels tall at 600 dpi
// measures 0.5 units.
double Impressor::alturaLinha() const { return QFontMetricsF(m_fonte, &m_printer).height() / py(1); }

void Impressor::imprime(const QString &texto)
{
    const QFontMetricsF fm(m_fonte, &m_printer);
    // drawText places the baseline, so adding the ascent puts the text's top at the current
    // position.
    m_painter->drawText(QPointF(px(m_x), py(m_y) + fm.ascent()), texto);
    novaLinha();
}

void Impressor::ImprimeTexto(const QString &texto, double x, double y)
{
    m_x = x;
    m_y = y;
    imprime(texto);
}

void Impressor::ImprimeTextoNaLargura(const QString &texto, double x, double y, double largura)
{
    const QFontMetricsF fm(m_fonte, &m_printer);
    const double ocupa = fm.horizontalAdvance(texto);
    const double cabe = px(x + largura) - px(x);
    // A text that fits goes through ImprimeTexto unchanged; otherwise it is squeezed across, so a
    // 600-pixel text in 400 pixels is drawn at scale 0.667 with its height kept.
    if (ocupa <= cabe) {
        ImprimeTexto(texto, x, y);
        return;
    }
    m_painter->save();
    // Translating to the baseline first makes the scale shrink the text towards its own start
    // rather than the page's left edge; save and restore keep the transform off later drawing.
    m_painter->translate(px(x), py(y) + fm.ascent());
    m_painter->scale(cabe / ocupa, 1);
    m_painter->drawText(QPointF(0, 0), texto);
    m_painter->restore();
    // The position is set and advanced as ImprimeTexto would, so the next line is the same either
    // way.
    m_x = x;
    m_y = y;
    novaLinha();
}

void Impressor::ImprimeTextoMm(const QString &texto, double xMm, double yMm)
{
    // 25.4 millimetres are one inch, 12 units across and 6 down: 50.8 mm across gives 24 units.
    ImprimeTexto(texto, xMm / kMmPorPolegada * 12.0, yMm / kMmPorPolegada * 6.0);
}

void Impressor::novaLinha()
{
    m_x = 0;
    m_y += alturaLinha();
}

void Impressor::desce(double unidades) { m_y += unidades; }

void Impressor::caixa(double x1, double y1, double x2, double y2)
{
    m_painter->drawRect(QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))));
}

void Impressor::linha(double x1, double y1, double x2, double y2)
{
    m_painter->drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
}

void Impressor::imagem(const QImage &img, double x, double y)
{
    if (img.isNull())
        return;
    // An image with no recorded resolution is taken as 96 dots per inch, so a 96-pixel-wide one
    // prints one inch wide.
    const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
    const double larguraPol = img.width() / dpmX / 0.0254;
    const double alturaPol = img.height() / dpmY / 0.0254;
    // The target rectangle is the image's size in inches times the printer's dots per inch, so its
    // physical size is the same on any printer.
    m_painter->drawImage(
        QRectF(px(x), py(y), larguraPol * m_printer.logicalDpiX(), alturaPol * m_printer.logicalDpiY()), img);
}

void Impressor::novaPagina()
{
    if (!m_printer.newPage())
        throw Erro(kErroImpressora, QStringLiteral("Erro de impressora"));
    // Each page starts at the top left of the printable area.
    m_x = 0;
    m_y = 0;
}

void Impressor::termina()
{
    if (m_painter->isActive())
        m_painter->end();
    // The state is read after end has finished the document, so failures found while finishing are
    // reported too.
    if (m_printer.printerState() == QPrinter::Error)
        throw Erro(kErroImpressora, QStringLiteral("Erro de impressora"));
}

// ---------------------------------------------------------------- logo

QImage LogoRelatorio()
{
    // Built once, on the first call; later calls return the same image.
    static const QImage logo = [] {
        // 1845 x 465 twips, drawn at 288 dots per inch.
        constexpr int dpi = 288;
        // At 1440 twips per inch and 288 dpi, 1845 × 465 twips is 369 × 93 pixels; the dots per
        // metre set below make imagem print it 1845/1440 inches wide.
        QImage img(1845 * dpi / 1440, 465 * dpi / 1440, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // A two-pixel inset keeps the antialiased rounded edge inside the image; the corner radius
        // is a quarter of the height.
        const QRectF caixa = QRectF(img.rect()).adjusted(2, 2, -2, -2);
        QPainterPath fundo;
        fundo.addRoundedRect(caixa, caixa.height() / 4, caixa.height() / 4);
        p.fillPath(fundo, QColor(0x10, 0x2F, 0x7A));
        QFont f = FonteImpressora(QStringLiteral("Arial"), 1, true);
        // A pixel size rather than a point size makes the text 62 per cent of the box's height,
        // whatever the image's resolution.
        f.setPixelSize(qRound(caixa.height() * 0.62));
        f.setLetterSpacing(QFont::PercentageSpacing, 115);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(caixa, Qt::AlignCenter, QStringLiteral("TALVO"));
        return img;
    }();
    return logo;
}

// ---------------------------------------------------------------- page frame

MolduraRelatorio::MolduraRelatorio(const ConfiguracaoRelatorio &config) : m_cfg(config) {}

// The line text from a source of cells: celula(c, reserva) gives the text of
// column c (0 = column 1), using `reserva` when it has to build it.
template <typename Celula>
static QString montaLinha(const ConfiguracaoRelatorio &cfg, int margem, qsizetype colunas, Celula celula)
{
    // The settings hold 8 columns, so at most 8 print; a negative count prints none.
    const int ultima = int(std::clamp<qsizetype>(colunas, 0, 8));
    QString linha;
    linha.reserve(margem + 8 + std::accumulate(cfg.gTamColuna.begin(), cfg.gTamColuna.end(), 0));
    linha.fill(QLatin1Char(' '), margem);
    QString reserva;
    for (int c = 0; c < ultima; ++c) {
        const int largura = std::max(0, cfg.gTamColuna[c]);
        // The view may point into reserva, which only the next column's call rebuilds, so it stays
        // valid while this column is appended.
        const QStringView texto = celula(c, reserva).left(largura);
        qsizetype escrito = texto.size();
        if (!cfg.gFormatoColuna[c].isEmpty()) {
            const QString formatado = FormataArroba(texto.toString(), cfg.gFormatoColuna[c]);
            linha += formatado;
            escrito = formatado.size();
        } else {
            linha += texto;
        }
        // Padding to the width plus one leaves a blank between columns: width 5 and "abc" give
        // "abc" and 3 blanks. A formatted text longer than that gets no padding and moves the
        // later columns right.
        const qsizetype brancos = largura + 1 - escrito;
        if (brancos > 0)
            linha.resize(linha.size() + brancos, QLatin1Char(' '));
    }
    return linha;
}

QString MolduraRelatorio::textoLinha(const QStringList &celulas, int colunasGrade) const
{
    return montaLinha(m_cfg, margem(), colunasGrade - 1, [&](int c, QString &) -> QStringView {
        // Grid column 0, the line number, is skipped, so printed column c reads cell c + 1; a row
        // with fewer cells prints blanks there.
        return c + 1 < celulas.size() ? QStringView(celulas.at(c + 1)) : QStringView();
    });
}

QString MolduraRelatorio::textoLinha(const Relatorio &r, qsizetype linha) const
{
    return montaLinha(m_cfg, margem(), r.colunas.size(), [&](int c, QString &reserva) -> QStringView {
        // The stored cell text, passed through the column's exibe function when it has one, is
        // what prints.
        reserva = r.linhas.celula(linha, c);
        if (r.colunas[c].exibe)
            reserva = r.colunas[c].exibe(reserva);
        return reserva;
    });
}

QString MolduraRelatorio::textoTitulos(const Relatorio &r) const
{
    return montaLinha(m_cfg, margem(), r.colunas.size(),
                      [&](int c, QString &) -> QStringView { return r.colunas[c].titulo; });
}

QString MolduraRelatorio::linhaPagina(long long pagina, long long total)
{
    // Field width 2 with zero fill: page 3 of 12 gives "Pág.: 03 de 12"; three-digit numbers print
    // whole.
    return QStringLiteral("Pág.: %1 de %2").arg(pagina, 2, 10, QLatin1Char('0')).arg(total, 2, 10, QLatin1Char('0'));
}

QString MolduraRelatorio::tituloCentrado(const QString &titulo) const
{
    const int base = geometria(m_cfg.gRetrato).baseTitulo;
    // base - length/2, halves going to the even number
    const long long dobro = 2LL * base - titulo.size();
    long long brancos = dobro / 2;
    if (dobro % 2 != 0 && brancos % 2 != 0)
        ++brancos;
    return QString(std::max(0LL, brancos), QLatin1Char(' ')) + titulo;
}

void MolduraRelatorio::cabecalho(Impressor &imp, const ConteudoRelatorio &c, long long pagina, long long total) const
{
    const Geometria &g = geometria(m_cfg.gRetrato);
    // Bold is set first so every header text is bold; it is turned off at the end for the body.
    imp.negrito(true);
    imp.imagem(c.logo, g.logoX, g.logoY);

    imp.tamanho(10);
    imp.caixa(g.caixaX1, 2, g.caixaX2, 6);
    imp.linha(g.divisor1, 2, g.divisor1, 6);
    imp.linha(g.divisor2, 2, g.divisor2, 6);
    if (m_cfg.gMoldura) {
        imp.caixa(g.caixaX1, 7, g.caixaX2, 8);
        imp.linha(g.divisorSubTitulo, 7, g.divisorSubTitulo, 8);
    }
    // The body box starts under the sub-title box when that is drawn, else at y 7, one unit under
    // the header box.
    imp.caixa(g.caixaX1, m_cfg.gMoldura ? 8 : 7, g.caixaX2, g.corpoY2);

    imp.fonte(QStringLiteral("Times New Roman"), 12);
    imp.ImprimeTexto(QStringLiteral("TALVO"), g.bancoX, 2);
    imp.ImprimeTexto(QStringLiteral("        COBRANÇA TALVO    "), g.bancoX, 3);
    imp.ImprimeTextoMm(tituloCentrado(c.titulo), g.tituloXMm, g.tituloYMm);

    imp.fonte(QStringLiteral("Courier New"), 10);
    // arg with field width 14 pads on the left, right-aligning date, time and page line in a
    // 14-character field.
    imp.ImprimeTexto(QStringLiteral("%1").arg(c.data, 14), g.dataX, 2);
    imp.ImprimeTexto(QStringLiteral("%1").arg(c.hora, 14), g.dataX, 3);
    imp.ImprimeTexto(QStringLiteral("%1").arg(linhaPagina(pagina, total), 14), g.dataX, 5);
    if (!m_cfg.gSubTitulo1.isEmpty())
        imp.ImprimeTexto(m_cfg.gSubTitulo1, g.subTitulo1X, 7);
    if (!m_cfg.gSubTitulo2.isEmpty())
        imp.ImprimeTexto(m_cfg.gSubTitulo2, g.subTitulo2X, 7);
    // Each ImprimeTexto already ended its line, so this leaves the position two line heights below
    // the last text printed, where the first body line goes.
    imp.novaLinha();
    imp.negrito(false);
}

void MolduraRelatorio::imprime(Impressor &imp, const ConteudoRelatorio &c) const
{
    // Line 0 is the column titles, then the report's lines.
    const long long linhas = c.relatorio ? c.relatorio->linhas.size() + 1 : 0;
    // Without a report linhas is 0, so linhas - 1 is -1 and the header alone prints on 1 page.
    const long long total = PaginasImpressas(linhas - 1, m_cfg.gRetrato);
    // A page holds the title line plus linhasPorPagina data lines: in portrait rows 0 to 38 fill
    // page 1, and row 39 finds contador at 39 and starts page 2.
    const long long quebra = linhasPorPagina() + 1;

    imp.fonte(QStringLiteral("Courier New"), 10);
    long long pagina = 1;
    long long contador = 0;
    cabecalho(imp, c, pagina, total);
    QString linhaTitulos;
    for (long long r = 0; r < linhas; ++r) {
        // Row 0 is the title line; row r prints report line r - 1.
        const QString texto = r == 0 ? textoTitulos(*c.relatorio) : textoLinha(*c.relatorio, r - 1);
        // contador is 0 only for row 0, so the saved line is always the report's titles, reprinted
        // at each page break.
        if (contador == 0) {
            linhaTitulos = texto;
            imp.negrito(true);
        } else {
            imp.negrito(false);
        }
        if (contador == quebra) {
            ++pagina;
            imp.novaPagina();
            cabecalho(imp, c, pagina, total);
            imp.negrito(true);
            imp.tamanho(10);
            imp.desce(0.4);
            imp.imprime(linhaTitulos);
            imp.negrito(false);
            // The reprinted title counts as the page's first line, so every later page also holds
            // 38 data lines in portrait.
            contador = 1;
        }
        // Size and a 0.4-unit gap are set before each line, so every line starts 0.4 units plus
        // one line height below the one before.
        imp.tamanho(10);
        imp.desce(0.4);
        imp.imprime(texto);
        ++contador;
    }
    // termina runs only after every line has printed; an Erro thrown earlier leaves ending the
    // painter to Impressor's destructor.
    imp.termina();
}

bool ImprimeRelatorio(const ConteudoRelatorio &c)
{
    const ConfiguracaoRelatorio &cfg = c.configuracao;
    const auto orientacao = cfg.gRetrato ? QPageLayout::Portrait : QPageLayout::Landscape;
    // A null printer means the choice was cancelled, so nothing prints and false is returned; an
    // empty title gives the name "Relatorio".
    auto printer = AbreImpressora(c.titulo.isEmpty() ? QStringLiteral("Relatorio") : c.titulo, orientacao);
    if (!printer)
        return false;
    printer->setPageOrientation(orientacao);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    {
        Impressor imp(*printer);
        MolduraRelatorio(cfg).imprime(imp, c);
    }
    MsgInfo(QStringLiteral("Final de Impressão!"));
    return true;
}

} // namespace praxo::inline comum::inline ui
