// The fixed part of the boleto page: pictures, rules, boxes, grey fields, the
// cut line and the labels; and the drawing helpers of the page.
#include "ControleImprimeBoleto.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace praxo::quillet::plugin {

namespace {

const QString kArial = QStringLiteral("Liberation Sans");
const QString kArialNarrow = QStringLiteral("Liberation Sans Narrow");

// Pictures are painted at their natural size, 96 pixels to the inch.
constexpr double kMmPorPixel = 25.4 / 96;

// Pen widths: the 1 and 7 dots of a 600 dpi laser, whatever the printer.
constexpr double kFino = 25.4 / 600;
// The pen is 7 dots at 600 dpi, about 0.30 mm; the thin pen is one dot, about 0.04 mm. Both are
// scaled by m_porMmX when drawn.
constexpr double kGrosso = 7 * 25.4 / 600;

// A light grey used only to fill fields.
const QColor kCinza(224, 224, 224);

enum class Forma { Linha, Retangulo, Cinza };

// One entry of the frame tables, in millimetres from the top-left of the printable area; grosso
// picks the thick pen.
struct Traco {
    Forma forma;
    bool grosso;
    double x1, y1, x2, y2;
};

// Payer's receipt, from the header box down.
constexpr Traco kTracosRecibo[] = {
    {Forma::Retangulo, true, 143, 4.3, 195, 17}, // header box
    {Forma::Linha, true, 143, 7.5, 195, 7.5},      {Forma::Linha, true, 143, 10.7, 195, 10.7},
    {Forma::Linha, true, 143, 13.9, 195, 13.9},    {Forma::Linha, true, 169, 7.5, 169, 13.9},
    {Forma::Retangulo, false, 1, 18, 195, 25},     // cedente
    {Forma::Retangulo, false, 1, 25, 195, 32},     // cedente address
    {Forma::Retangulo, false, 1, 32.5, 195, 39.5}, // document
    {Forma::Retangulo, false, 1, 40, 195, 47},     // payer
    {Forma::Retangulo, false, 1, 47, 195, 54},     // payer address
    {Forma::Retangulo, false, 1, 54.5, 195, 61.5}, // guarantor
    {Forma::Retangulo, false, 1, 62, 195, 157.5},  // instructions
    {Forma::Retangulo, false, 1, 158, 69, 165},    // currency, quantity, value
    {Forma::Cinza, false, 69, 158, 145, 165},      // due date and value
    {Forma::Retangulo, false, 69, 158, 145, 165},  {Forma::Linha, false, 121, 18, 121, 25},
    {Forma::Linha, false, 158, 18, 158, 25},       {Forma::Linha, false, 148, 25, 148, 32},
    {Forma::Linha, false, 158, 25, 158, 32},       {Forma::Linha, false, 33, 32.5, 33, 39.5},
    {Forma::Linha, false, 68, 32.5, 68, 39.5},     {Forma::Linha, false, 108, 32.5, 108, 39.5},
    {Forma::Linha, false, 121, 32.5, 121, 39.5},   {Forma::Linha, false, 158, 32.5, 158, 39.5},
    {Forma::Linha, false, 158, 40, 158, 47},       {Forma::Linha, false, 148, 47, 148, 54},
    {Forma::Linha, false, 158, 47, 158, 54},       {Forma::Linha, false, 158, 54.5, 158, 61.5},
    {Forma::Linha, false, 15, 158, 15, 165},       {Forma::Linha, false, 35, 158, 35, 165},
    {Forma::Linha, false, 90, 158, 90, 165},
};

// Ficha de compensação.
constexpr Traco kTracosFicha[] = {
    {Forma::Cinza, false, 140, 195, 195, 202}, // due date
    {Forma::Cinza, false, 140, 214, 195, 220}, // document value
    {Forma::Linha, true, 1, 195, 195, 195},    {Forma::Linha, true, 1, 270, 195, 270},
    {Forma::Linha, false, 1, 202, 195, 202},   {Forma::Linha, false, 1, 208, 195, 208},
    {Forma::Linha, false, 1, 214, 195, 214},   {Forma::Linha, true, 1, 220, 140, 220},
    {Forma::Linha, false, 140, 220, 195, 220}, {Forma::Linha, false, 140, 227, 195, 227},
    {Forma::Linha, false, 140, 234, 195, 234}, {Forma::Linha, false, 140, 241, 195, 241},
    {Forma::Linha, false, 140, 248, 195, 248}, {Forma::Linha, true, 1, 256, 195, 256},
    {Forma::Linha, false, 41, 187, 41, 195},   {Forma::Linha, false, 57, 187, 57, 195},
    {Forma::Linha, true, 140, 195, 140, 256},  {Forma::Linha, false, 33, 208, 33, 220},
    {Forma::Linha, false, 51, 214, 51, 220},   {Forma::Linha, false, 67, 208, 67, 220},
    {Forma::Linha, false, 90, 208, 90, 214},   {Forma::Linha, false, 103, 202, 103, 220},
};

// One fixed label. The defaults give 7.5 pt, not bold and not centred, so most entries only give
// text and position.
struct Rotulo {
    const char *texto; // UTF-8
    double x, y;
    bool negrito = false;
    double centroEm = 0; // > 0: centred in [x, x + centroEm]
    double tamanho = 7.5;
};

// Drawn in table order. Each entry sets its own font through ImprimeRotulos, so the order does not
// change the result.
constexpr Rotulo kRotulos[] = {
    {"RECLAMAÇÕES E SUGESTÕES", 143, 4.4, true, 52},
    {"DISQUE TALVO", 143, 7.6, true, 26},
    {"OUVIDORIA", 143, 10.8, true, 26},
    {"Cedente", 3, 18.4},
    {"CPF/CNPJ", 123, 18.4},
    {"Agência / Código do Cedente", 160, 18.4},
    {"Endereço do cedente", 3, 25.4},
    {"UF", 150, 25.4},
    {"CEP", 160, 25.4},
    {"Data do documento", 3, 32.9},
    {"Nº do documento", 35, 32.9},
    {"Espécie documento", 70, 32.9},
    {"Carteira", 110, 32.9},
    {"Data do processamento", 123, 32.9},
    {"Nosso Número", 160, 32.9},
    {"Sacado", 3, 40.4},
    {"CPF/CNPJ", 160, 40.4},
    {"Endereço do sacado", 3, 47.4},
    {"UF", 150, 47.4},
    {"CEP", 160, 47.4},
    {"Sacador/avalista", 3, 54.9},
    {"CPF/CNPJ", 160, 54.9},
    {"Moeda", 3, 158.4},
    {"Quantidade", 17, 158.4},
    {"Valor", 37, 158.4},
    {"Vencimento", 71, 158.4, true},
    {"Valor do Documento", 92, 158.4, true},
    {"Autenticação Mecânica - ", 148, 158.4},
    {"Recibo do Sacado", 173, 158.4, true},
    {"Recebimento através do cheque n.", 1.5, 167},
    {"do Banco ", 54, 167},
    {".", 78, 167},
    {"Esta quitação só terá validade após pagamento do cheque pelo Banco Sacado.", 1.5, 171},
    {"907-0", 43.5, 187.5, true, 0, 15},
    {"Local de pagamento", 1, 195.4},
    {"Vencimento", 142, 195.4, true},
    {"Cedente", 1, 202.1},
    {"CPF/CNPJ", 104, 202.1},
    {"Agência / Código do Cedente", 142, 202.1},
    {"Data do documento", 1, 208.1},
    {"Nº do documento", 34, 208.1},
    {"Espécie de docto.", 68, 208.1},
    {"Aceite", 91, 208.1},
    {"Data do processamento", 104, 208.1},
    {"Nosso Número", 142, 208.1},
    {"Uso do Banco", 1, 214.15},
    {"Carteira", 34, 214.15},
    {"Moeda", 52, 214.15},
    {"Quantidade", 68, 214.15},
    {"Valor", 104, 214.15},
    {"(=) Valor do Documento", 142, 214.15, true},
    {"(-) Desconto", 142, 220.2},
    {"(-) Outras Deduções/Abatimentos", 142, 227.2},
    {"(+) Mora/Multa/Juros", 142, 234.2},
    {"(+) Outros Acréscimos", 142, 241.2},
    {"(=) Valor Cobrado", 142, 248.2},
    {"Sacado:", 1, 256.8},
    {"CPF/CNPJ:", 130, 257},
    {"UF:", 130, 261.2},
    {"CEP:", 145, 261.2},
    {"CPF/CNPJ:", 130, 266.2},
    {"Sacador/Avalista:", 1, 266.2},
    {"Autenticação Mecânica - ", 144.5, 271},
    {"Ficha de Compensação", 169.5, 271, true},
};

} // namespace

QSvgRenderer &ControleImprimeBoleto::desenho(const QString &recurso)
{
    // operator[] inserts an empty entry on first use, which is then filled. Each resource path is
    // read once per control and kept for later pages.
    std::unique_ptr<QSvgRenderer> &lido = m_desenhos[recurso];
    if (!lido)
        lido = std::make_unique<QSvgRenderer>(recurso);
    return *lido;
}

void ControleImprimeBoleto::DesenhaLinhas(const Figura &logo)
{
    // The logo is drawn first at (1, 4) mm, either the caller's picture or the built-in drawing.
    figura(logo, 1, 4);
    figura(Figura{{}, QStringLiteral(":/quillet/imagens/CobrancaRecibo.svg")}, 44.4, 4.3);
    // Tables are drawn in their order. A Cinza entry placed before the Retangulo of the same box
    // is filled first, so the border stays on top of the grey.
    for (const Traco &t : kTracosRecibo) {
        switch (t.forma) {
        case Forma::Linha: linha(t.x1, t.y1, t.x2, t.y2, t.grosso); break;
        case Forma::Retangulo: retangulo(t.x1, t.y1, t.x2, t.y2, t.grosso); break;
        case Forma::Cinza: cinza(t.x1, t.y1, t.x2, t.y2); break;
        }
    }

    // The cut line: hyphens separated by blanks across the printable width.
    fonte(kArial, 10, false);
    // Usable width in millimetres, from the device width less 1 mm, the line's left start.
    const double disponivel = m_painter->device()->width() / m_porMmX - 1;
    const double traco = larguraMm(QStringLiteral("-"));
    const double passo = larguraMm(QStringLiteral(" -"));
    // The first hyphen takes traco, and each " -" adds passo. For example, 199 mm with 1.3 and 2.4
    // mm gives int(197.7 / 2.4) = 82 pairs. The count is kept between 0 and 123.
    const int pares = std::clamp(int((disponivel - traco) / passo), 0, 123);
    // As a fixed text, the cut line is laid out once per font and resolution and reused on later
    // pages.
    imprimeFixo(QStringLiteral("-") + QStringLiteral(" -").repeated(pares), 1, 174);

    figura(Figura{{}, QStringLiteral(":/quillet/imagens/LogoTALVOmenor.svg")}, 1, 187);
    for (const Traco &t : kTracosFicha) {
        switch (t.forma) {
        case Forma::Linha: linha(t.x1, t.y1, t.x2, t.y2, t.grosso); break;
        case Forma::Retangulo: retangulo(t.x1, t.y1, t.x2, t.y2, t.grosso); break;
        case Forma::Cinza: cinza(t.x1, t.y1, t.x2, t.y2); break;
        }
    }
}

void ControleImprimeBoleto::ImprimeRotulos()
{
    for (const Rotulo &r : kRotulos) {
        fonte(kArialNarrow, r.tamanho, r.negrito);
        imprimeFixo(QString::fromUtf8(r.texto), r.x, r.y, r.centroEm);
    }
    // Leaves 7.5 pt regular as the current font after the labels.
    fonte(kArialNarrow, 7.5, false);
}

void ControleImprimeBoleto::fonte(const QString &familia, double tamanho, bool negrito)
{
    // A whole new font replaces the current one, so underline and any size change made directly on
    // m_fonte are dropped.
    QFont f(familia);
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    if (f != m_fonte)
        m_fonte = f;
}

void ControleImprimeBoleto::linha(double x1, double y1, double x2, double y2, bool grosso)
{
    // A square cap extends each line by half the pen width, so lines meeting at corners close
    // without gaps.
    m_painter->setPen(QPen(Qt::black, (grosso ? kGrosso : kFino) * m_porMmX, Qt::SolidLine, Qt::SquareCap));
    m_painter->drawLine(QPointF(x1 * m_porMmX, y1 * m_porMmY), QPointF(x2 * m_porMmX, y2 * m_porMmY));
}

void ControleImprimeBoleto::retangulo(double x1, double y1, double x2, double y2, bool grosso)
{
    m_painter->setPen(
        QPen(Qt::black, (grosso ? kGrosso : kFino) * m_porMmX, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // No brush, so the rectangle does not cover a grey field drawn before it.
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(QPointF(x1 * m_porMmX, y1 * m_porMmY), QPointF(x2 * m_porMmX, y2 * m_porMmY)));
}

void ControleImprimeBoleto::cinza(double x1, double y1, double x2, double y2)
{
    // Filled without a border; any border comes from a separate table entry.
    m_painter->fillRect(QRectF(QPointF(x1 * m_porMmX, y1 * m_porMmY), QPointF(x2 * m_porMmX, y2 * m_porMmY)), kCinza);
}

void ControleImprimeBoleto::figura(const Figura &f, double x, double y)
{
    // A picture is used when it was loaded; otherwise the built-in drawing named by recurso is
    // used.
    QSvgRenderer *svg = f.imagem.isNull() ? &desenho(f.recurso) : nullptr;
    // Natural size at 96 px per inch: a 96 px picture covers 25.4 mm.
    const QSizeF tamanho = QSizeF(svg ? svg->defaultSize() : f.imagem.size()) * kMmPorPixel;
    const QRectF destino(x * m_porMmX, y * m_porMmY, tamanho.width() * m_porMmX, tamanho.height() * m_porMmY);
    if (svg) {
        svg->render(m_painter, destino);
        // The painter's font cache is cleared, so the next Imprime sets its font again.
        m_fontePintor.reset(); // the drawing may have left its own font
    } else {
        m_painter->drawImage(destino, f.imagem);
    }
}

const QFontMetricsF &ControleImprimeBoleto::metricas() const
{
    // Metrics are rebuilt only when the current font differs from the measured one; the members
    // are mutable because metricas is const.
    if (!m_metricas || m_fonteMedida != m_fonte) {
        // Measured on the page's device, so widths match the printer's resolution rather than the
        // screen's.
        m_metricas.emplace(m_fonte, m_painter->device());
        m_fonteMedida = m_fonte;
    }
    return *m_metricas;
}

double ControleImprimeBoleto::larguraMm(const QString &texto) const
{
    // Converts device units to millimetres with the horizontal scale.
    return metricas().horizontalAdvance(texto) / m_porMmX;
}

void ControleImprimeBoleto::imprimeFixo(const QString &texto, double x, double y, double centroEm)
{
    const QPaintDevice *dispositivo = m_painter->device();
    // The key holds family, bold and size but not underline. Two fonts that differ only in
    // underline share one layout.
    TextoFixo &fixo = m_textosFixos[{texto, m_fonte.family(), m_fonte.bold(), m_fonte.pointSizeF(),
                                     dispositivo->logicalDpiX(), dispositivo->logicalDpiY()}];
    // The first call for a key lays out the text as one unwrapped line and records its width in
    // millimetres; later calls only draw.
    if (!fixo.composto) {
        fixo.composto = std::make_unique<QTextLayout>(texto, m_fonte, dispositivo);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::NoWrap);
        fixo.composto->setTextOption(opcao);
        fixo.composto->setCacheEnabled(true);
        fixo.composto->beginLayout();
        fixo.composto->createLine();
        fixo.composto->endLayout();
        fixo.larguraMm = larguraMm(texto);
    }
    // An empty text still gets its entry but draws nothing.
    if (texto.isEmpty())
        return;
    // Centring uses the stored width. For example, an 18 mm text in a 26 mm box moves 4 mm right.
    if (centroEm > 0)
        x += (centroEm - fixo.larguraMm) / 2;
    m_painter->setPen(Qt::black);
    // The layout's one line starts at its origin, so (x, y) is the top-left of the text, as in
    // Imprime.
    fixo.composto->draw(m_painter, QPointF(x * m_porMmX, y * m_porMmY));
}

void ControleImprimeBoleto::centraliza(const QString &texto, double x, double largura, double y)
{
    // Centred from the current font's width. For example, a 20 mm text in a 26 mm box at 169
    // starts at 172 mm.
    Imprime(texto, x + (largura - larguraMm(texto)) / 2, y);
}

void ControleImprimeBoleto::imprimeNaLargura(const QString &texto, double x, double y, double largura)
{
    // The font is saved so the smaller size applies to this text only.
    const QFont fonte = m_fonte;
    const double ocupa = larguraMm(texto);
    if (ocupa > largura) {
        // First a proportional guess. For example, 8 pt text 24 mm wide in 18 mm becomes 6 pt; the
        // loop then steps down 0.25 pt while still too wide, stopping at 1 pt.
        m_fonte.setPointSizeF(m_fonte.pointSizeF() * largura / ocupa);
        // The widths do not shrink quite in proportion with the size.
        while (larguraMm(texto) > largura && m_fonte.pointSizeF() > 1)
            m_fonte.setPointSizeF(m_fonte.pointSizeF() - 0.25);
    }
    // Drawn even when 1 pt is still too wide.
    Imprime(texto, x, y);
    // Restores the saved font, including any underline it had.
    m_fonte = fonte;
}

void ControleImprimeBoleto::imprimeLinhas(const QStringList &linhas, double x, double y, double passo)
{
    // Each line moves down by passo, empty lines included, so blank parts between "|" leave gaps.
    for (const QString &l : linhas) {
        Imprime(l, x, y);
        y += passo;
    }
}

} // namespace praxo::quillet::plugin
