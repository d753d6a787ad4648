#pragma once
// The control ImprimeBoleto of the library Quillet: prints the standard boleto
// page (payer's receipt, cut line, "Ficha de Compensação").
#include "quillet/ImprimeBoleto.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextLayout>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class QPainter;

namespace praxo::quillet::plugin {

// A picture of the page: a picture file, or one of the control's own drawings.
struct Figura {
    QImage imagem;   // loaded from a file
    QString recurso; // or a built-in SVG resource
};

class ControleImprimeBoleto final : public QObject, public ImprimeBoleto {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Quillet.ImprimeBoleto" FILE "Quillet.json")
    Q_INTERFACES(praxo::quillet::ImprimeBoleto)
    Q_PROPERTY(QString sDirImgLogo READ sDirImgLogo WRITE setSDirImgLogo)

public:
    QString sDirImgLogo() const override { return m_sDirImgLogo; }
    void setSDirImgLogo(const QString &caminho) override { m_sDirImgLogo = caminho; }

    bool Boleto(const ArgumentosBoleto &argumentos, QString *erro = nullptr) override;
    bool Imprime(const QVariant &sString, double pX, double pY, const QString &pAlinhamento = QString()) override;

private:
    struct Textos;

    bool preparaTextos(const ArgumentosBoleto &a, Textos &t, QString *erro);
    bool imprimePagina(const Textos &t, QString *erro);
    bool desenhaPagina(const Textos &t, QString *erro);

    // The fixed part of the page (frame first, labels second).
    void DesenhaLinhas(const Figura &logo);
    void ImprimeRotulos();

    // Drawing helpers, in millimetres from the top-left of the printable area.
    void fonte(const QString &familia, double tamanho, bool negrito);
    void linha(double x1, double y1, double x2, double y2, bool grosso);
    void retangulo(double x1, double y1, double x2, double y2, bool grosso);
    void cinza(double x1, double y1, double x2, double y2);
    void figura(const Figura &f, double x, double y);
    // A built-in drawing, read the first time a page needs it.
    QSvgRenderer &desenho(const QString &recurso);
    // The current font's metrics on the page's device, measured once for the
    // texts that share the font.
    const QFontMetricsF &metricas() const;
    double larguraMm(const QString &texto) const;
    // A text that every page draws the same (the labels, the cut line): as
    // Imprime() draws it, from its layout made once for the font and the
    // device's resolution; `centroEm` > 0 centres it in [x, x + centroEm].
    void imprimeFixo(const QString &texto, double x, double y, double centroEm = 0);
    void centraliza(const QString &texto, double x, double largura, double y);
    // Prints at (x, y) in a smaller size of the current font when the text would
    // run past `largura` millimetres.
    void imprimeNaLargura(const QString &texto, double x, double y, double largura);
    void imprimeLinhas(const QStringList &linhas, double x, double y, double passo);

    QString m_sDirImgLogo;
    std::map<QString, std::unique_ptr<QSvgRenderer>> m_desenhos;

    // State of the page being drawn.
    QPainter *m_painter = nullptr;
    double m_porMmX = 0;
    double m_porMmY = 0;
    QFont m_fonte;
    mutable std::optional<QFontMetricsF> m_metricas; // of m_fonteMedida on the page's device
    mutable QFont m_fonteMedida;
    std::optional<QFont> m_fontePintor; // the font last given to the painter, while it keeps it
    // The fixed texts laid out, by text, font family, bold, size and the device's resolution.
    struct TextoFixo {
        std::unique_ptr<QTextLayout> composto;
        double larguraMm = 0;
    };
    std::map<std::tuple<QString, QString, bool, double, int, int>, TextoFixo> m_textosFixos;
};

} // namespace praxo::quillet::plugin
