#pragma once
// Drawing a boleto page that the program lays out itself (the generic models 10
// and 11, the carnê, the inkjet pre-printed form): texts placed by their
// top-left corner in millimetres from the top-left corner of the printable
// area, rules laid on the printer's character cells (1/12 inch across, 1/6 inch
// down), pictures at their natural size.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>
#include <tuple>

namespace praxo::impressao {

// The fonts of the pages: the metrics of Arial, Arial Narrow and Courier New.
inline const QString kFonteArial = QStringLiteral("Liberation Sans");
inline const QString kFonteArialNarrow = QStringLiteral("Liberation Sans Narrow");
inline const QString kFonteCourier = QStringLiteral("Liberation Mono");

// One character cell of the printer: 1/12 inch across, 1/6 inch down.
inline constexpr double kCelulaX = 25.4 / 12;
inline constexpr double kCelulaY = 25.4 / 6;
// Pen widths are given in dots of a 600 dpi laser, whatever the printer.
inline constexpr double kMmPorPonto = 25.4 / 600;

// A rule on the cell grid, with its pen in printer dots.
struct Regra {
    double x1, y1, x2, y2;
    int pena;
};

// A label: position in mm, size in points.
struct Rotulo {
    double x, y;
    double tamanho;
    const char *texto;
};

// Draws on a page in millimetres, whatever the painter's device. The painter's
// state is restored when the Pagina goes.
class Pagina {
public:
    explicit Pagina(QPainter &p)
        : m_p(p), m_porMmX(p.device()->logicalDpiX() / 25.4), m_porMmY(p.device()->logicalDpiY() / 25.4)
    {
        m_p.save();
        m_p.resetTransform();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        m_fonte.setFamily(kFonteArial);
        m_fonte.setBold(true);
        m_fonte.setItalic(false);
        m_fonte.setPointSizeF(8);
    }
    ~Pagina() { m_p.restore(); }
    Pagina(const Pagina &) = delete;
    Pagina &operator=(const Pagina &) = delete;

    // The painter itself: whoever draws on it may change its font, so the next
    // text sets the current one again.
    QPainter &painter()
    {
        m_fontePosta = false;
        return m_p;
    }
    double porMmX() const { return m_porMmX; }
    double porMmY() const { return m_porMmY; }

    void tamanho(double pontos)
    {
        if (m_fonte.pointSizeF() != pontos) {
            m_fonte.setPointSizeF(pontos);
            m_fontePosta = false;
        }
    }
    void fonte(const QString &familia, bool negrito)
    {
        m_fonte.setFamily(familia);
        m_fonte.setBold(negrito);
        m_fontePosta = false;
    }

    // A text with its top-left corner at (x, y) mm, in the current font. The
    // font goes to the painter, and its ascent is measured, once for the texts
    // that share it.
    void texto(const QString &t, double x, double y)
    {
        if (t.isEmpty())
            return;
        if (!m_fontePosta) {
            m_p.setFont(m_fonte);
            m_ascendente = QFontMetricsF(m_fonte, m_p.device()).ascent();
            m_fontePosta = true;
        }
        m_p.setPen(Qt::black);
        m_p.drawText(QPointF(x * m_porMmX, y * m_porMmY + m_ascendente), t);
    }
    void texto(const QString &t, double x, double y, double pontos)
    {
        tamanho(pontos);
        texto(t, x, y);
    }
    // A label of the page's tables (`utf8` lives as long as the program): where
    // texto() would draw it, the same glyphs at the same places, from its text
    // laid out once for the font and the device's resolution and kept, since
    // every page draws the same labels.
    void rotulo(const char *utf8, double x, double y, double pontos)
    {
        tamanho(pontos);
        const QPaintDevice *dispositivo = m_p.device();
        auto &composto = rotulosCompostos()[{utf8, m_fonte.family(), m_fonte.bold(), m_fonte.pointSizeF(),
                                             dispositivo->logicalDpiX(), dispositivo->logicalDpiY()}];
        if (!composto) {
            composto = std::make_unique<QTextLayout>(QString::fromUtf8(utf8), m_fonte, dispositivo);
            QTextOption opcao;
            opcao.setWrapMode(QTextOption::NoWrap);
            composto->setTextOption(opcao);
            composto->setCacheEnabled(true);
            composto->beginLayout();
            composto->createLine();
            composto->endLayout();
        }
        if (composto->text().isEmpty())
            return;
        m_p.setPen(Qt::black);
        composto->draw(&m_p, QPointF(x * m_porMmX, y * m_porMmY));
    }
    void rotulos(const Rotulo *inicio, const Rotulo *fim, double dy = 0)
    {
        for (const Rotulo *r = inicio; r != fim; ++r)
            rotulo(r->texto, r->x, r->y + dy, r->tamanho);
    }

    // A rule, `dy` cells lower than it is given.
    void regra(const Regra &r, double dy = 0)
    {
        QPen pena(Qt::black);
        pena.setWidthF(r.pena * kMmPorPonto * m_porMmX);
        pena.setCapStyle(Qt::FlatCap);
        m_p.setPen(pena);
        m_p.drawLine(QPointF(r.x1 * kCelulaX * m_porMmX, (r.y1 + dy) * kCelulaY * m_porMmY),
                     QPointF(r.x2 * kCelulaX * m_porMmX, (r.y2 + dy) * kCelulaY * m_porMmY));
    }

    // A picture at its natural size (its own dots per metre), top left at (x, y) mm.
    void figura(const QImage &img, double x, double y)
    {
        if (img.isNull())
            return;
        m_p.drawImage(QRectF(x * m_porMmX, y * m_porMmY, larguraMm(img) * m_porMmX, alturaMm(img) * m_porMmY), img);
    }

    static double larguraMm(const QImage &img)
    {
        const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
        return img.width() / dpm * 1000;
    }
    static double alturaMm(const QImage &img)
    {
        const double dpm = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
        return img.height() / dpm * 1000;
    }

private:
    // Labels laid out, by text, font family, bold, size and the device's resolution.
    using ChaveRotulo = std::tuple<const char *, QString, bool, double, int, int>;
    static std::map<ChaveRotulo, std::unique_ptr<QTextLayout>> &rotulosCompostos()
    {
        thread_local std::map<ChaveRotulo, std::unique_ptr<QTextLayout>> compostos;
        return compostos;
    }

    QPainter &m_p;
    double m_porMmX;
    double m_porMmY;
    QFont m_fonte;
    bool m_fontePosta = false; // m_fonte is the painter's font
    double m_ascendente = 0;   // of m_fonte on the painter's device, once put
};

} // namespace praxo::impressao
