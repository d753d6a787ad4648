#include "codbarras/CodBarras.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace praxo::codbarras {

namespace {

// Wide (true) and narrow (false) elements of each digit, 2 of the 5 wide.
constexpr bool kLargos[10][5] = {
    {false, false, true, true, false}, // 0
    {true, false, false, false, true}, // 1
    {false, true, false, false, true}, // 2
    {true, true, false, false, false}, // 3
    {false, false, true, false, true}, // 4
    {true, false, true, false, false}, // 5
    {false, true, true, false, false}, // 6
    {false, false, false, true, true}, // 7
    {true, false, false, true, false}, // 8
    {false, true, false, true, false}, // 9
};

void acrescenta(QString &modulos, bool largo, QChar cor) { modulos.append(QString(largo ? kRazaoLarga : 1, cor)); }

void defineErro(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

} // namespace

QString ModulosI25(const QString &digitos, QString *erro)
{
    if (digitos.isEmpty()) {
        defineErro(erro, QStringLiteral("Código de barras vazio."));
        return {};
    }
    for (const QChar c : digitos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            defineErro(erro, QStringLiteral("O código de barras \"%1\" contém o caractere \"%2\"; "
                                            "só são aceitos dígitos de 0 a 9.")
                                 .arg(digitos, QString(c)));
            return {};
        }
    }
    if (digitos.size() % 2 != 0) {
        defineErro(erro, QStringLiteral("O código de barras \"%1\" tem %2 dígitos; o código 2 de 5 "
                                        "intercalado exige um número par de dígitos.")
                             .arg(digitos)
                             .arg(digitos.size()));
        return {};
    }

    const QChar preto = QLatin1Char('1');
    const QChar branco = QLatin1Char('0');
    QString modulos = QStringLiteral("1010"); // start
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const int barras = digitos.at(i).unicode() - '0';
        const int espacos = digitos.at(i + 1).unicode() - '0';
        for (int e = 0; e < 5; ++e) {
            acrescenta(modulos, kLargos[barras][e], preto);
            acrescenta(modulos, kLargos[espacos][e], branco);
        }
    }
    acrescenta(modulos, true, preto); // stop
    modulos.append(branco);
    modulos.append(preto);
    return modulos;
}

int ModuloEmPontos(double estreitaMm, int dpi)
{
    return std::max(1, static_cast<int>(std::lround(estreitaMm * dpi / 25.4)));
}

bool ImprimeCodBar(QPainter &painter, const QString &digitos, const QPointF &posicaoMm, double alturaMm,
                   double estreitaMm, QString *erro)
{
    if (!painter.isActive() || !painter.device()) {
        defineErro(erro, QStringLiteral("Não há página aberta para imprimir o código de barras."));
        return false;
    }
    if (alturaMm <= 0 || estreitaMm <= 0) {
        defineErro(erro, QStringLiteral("Altura e largura das barras do código de barras devem ser positivas."));
        return false;
    }
    const QString modulos = ModulosI25(digitos, erro);
    if (modulos.isEmpty())
        return false;

    // Device units per millimetre; the bars are placed on the device itself,
    // whatever coordinate system the caller has set on the painter.
    const double porMmX = painter.device()->logicalDpiX() / 25.4;
    const double porMmY = painter.device()->logicalDpiY() / 25.4;
    const double topo = posicaoMm.y() * porMmY;
    const double altura = alturaMm * porMmY;
    // Every edge falls on a whole device dot: the narrow element is the whole
    // number of dots nearest to its nominal width (one at least) and the wide one
    // exactly kRazaoLarga times that, so that every narrow bar and space has the
    // same width on paper.
    const qint64 modulo = ModuloEmPontos(estreitaMm, painter.device()->logicalDpiX());
    const qint64 x0 = std::llround(posicaoMm.x() * porMmX);

    painter.save();
    painter.resetTransform();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype i = 0; i < modulos.size();) {
        qsizetype fim = i;
        while (fim < modulos.size() && modulos.at(fim) == modulos.at(i))
            ++fim;
        if (modulos.at(i) == QLatin1Char('1'))
            painter.drawRect(QRectF(double(x0 + i * modulo), topo, double((fim - i) * modulo), altura));
        i = fim;
    }
    painter.restore();
    return true;
}

} // namespace praxo::codbarras
