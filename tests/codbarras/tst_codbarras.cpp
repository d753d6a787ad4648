// The interleaved 2 of 5 bar code: its module pattern and the bars drawn.
#include "codbarras/CodBarras.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace praxo::codbarras;

// Each test slot runs once per row added by its paired _data slot, with QFETCH reading that row's
// columns by name.
class TstCodBarras : public QObject {
    Q_OBJECT

private slots:
    void modulos_data();
    void modulos();
    void recusa_data();
    void recusa();
    void barras_data();
    void barras();
    void pontosInteiros_data();
    void pontosInteiros();
};

void TstCodBarras::modulos_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    // start 1010 | pair: first digit in the bars, second in the spaces (wide = 3 modules) | stop 11101
    QTest::newRow("12") << "12"
                        << "1010"
                           "111010001010111000"
                           "11101";
    // A pair of zeros puts the same pattern in bars and spaces, so each narrow element stays one
    // module and each wide one three.
    QTest::newRow("00") << "00"
                        << "1010"
                           "101011100011100010"
                           "11101";
    QTest::newRow("90") << "90"
                        << "1010"
                           "101110100011100010"
                           "11101";
    // Two pairs simply follow one another between start and stop: 4 + 2×18 + 5 = 45 modules.
    QTest::newRow("1290") << "1290"
                          << "1010"
                             "111010001010111000"
                             "101110100011100010"
                             "11101";
}

void TstCodBarras::modulos()
{
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QString erro;
    QCOMPARE(ModulosI25(digitos, &erro), esperado);
    // A valid code must leave the error text empty, not just return the pattern.
    QVERIFY(erro.isEmpty());
}

void TstCodBarras::recusa_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("vazio") << ""
                           << "vazio";
    QTest::newRow("impar") << "123"
                           << "número par de dígitos";
    QTest::newRow("letra") << "1a"
                           << "só são aceitos dígitos";
    QTest::newRow("espaco") << "12 4"
                            << "só são aceitos dígitos";
    // Full-width digits count as digits in Unicode but must still be refused, so the check cannot
    // rest on QChar::isDigit alone.
    QTest::newRow("digito largo") << QString::fromUtf8("１２") << "só são aceitos dígitos";
}

// A refused code gives no pattern and draws nothing.
void TstCodBarras::recusa()
{
    QFETCH(QString, digitos);
    QFETCH(QString, mensagem);
    QString erro;
    QVERIFY(ModulosI25(digitos, &erro).isEmpty());
    QVERIFY2(erro.contains(mensagem), qPrintable(erro));

    QImage imagem(200, 200, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    // Cleared so the message checked next can only have come from ImprimeCodBar.
    erro.clear();
    QVERIFY(!ImprimeCodBar(painter, digitos, QPointF(0, 0), 1, 0.33, &erro));
    painter.end();
    QVERIFY(erro.contains(mensagem));
    QImage branca(200, 200, QImage::Format_RGB32);
    branca.fill(Qt::white);
    // Comparing against a freshly filled white image proves the refused draw left every pixel
    // untouched.
    QCOMPARE(imagem, branca);
}

void TstCodBarras::barras_data()
{
    QTest::addColumn<double>("altura");
    QTest::addColumn<double>("estreita");
    QTest::newRow("Quillet 13 mm / 0,33 mm") << kAlturaQuillet << kEstreitaQuillet;
    QTest::newRow("programa 11 mm / 0,34 mm") << kAlturaPrograma << kEstreitaPrograma;
}

// Drawn at 100 pixels per millimetre: the runs of one row are the modules times
// the narrow width, the bars hang from the given point, and the painter's own
// transformation does not move them.
void TstCodBarras::barras()
{
    QFETCH(double, altura);
    QFETCH(double, estreita);
    const QString digitos = QStringLiteral("1290");
    const QString modulos = ModulosI25(digitos);
    const double porMm = 100;
    const double x0 = 2, y0 = 3;

    // Width is the margin x0, the 45 modules and 2 mm spare, in pixels; at 0.33 mm a narrow module
    // is 33 px, so the image is 1885 px wide.
    QImage imagem(int((x0 + modulos.size() * estreita + 2) * porMm), int((y0 + altura + 2) * porMm),
                  QImage::Format_RGB32);
    imagem.setDotsPerMeterX(int(porMm * 1000));
    imagem.setDotsPerMeterY(int(porMm * 1000));
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.translate(37, 11);
    painter.scale(3.5, 0.25);
    QString erro;
    QVERIFY2(ImprimeCodBar(painter, digitos, QPointF(x0, y0), altura, estreita, &erro), qPrintable(erro));
    QCOMPARE(painter.transform(), QTransform(3.5, 0, 0, 0.25, 37, 11));
    painter.end();

    auto preto = [&](int x, int y) { return qGray(imagem.pixel(x, y)) < 128; };

    // One row across the middle of the bars, as runs of black and white.
    const int linha = int((y0 + altura / 2) * porMm);
    // Runs are recorded only from the first black pixel on: the leading white is skipped because
    // inicio is still -1 at the first change, and the trailing white is never pushed because no
    // change follows it.
    QList<int> corridas;
    bool cor = false;
    int inicio = -1, comprimento = 0;
    for (int x = 0; x < imagem.width(); ++x) {
        if (preto(x, linha) != cor) {
            if (cor || inicio >= 0)
                corridas << comprimento;
            if (inicio < 0)
                inicio = x;
            cor = !cor;
            comprimento = 0;
        }
        ++comprimento;
    }
    // The first bar must start within a pixel of x0, 200 px.
    QVERIFY(qAbs(inicio - x0 * porMm) <= 1);
    QList<int> esperadas;
    // Collapses the module string into runs of equal characters, so start "1010" gives four 33 px
    // runs and "111" one of 99 px at 0.33 mm.
    for (qsizetype i = 0; i < modulos.size();) {
        qsizetype fim = i;
        while (fim < modulos.size() && modulos.at(fim) == modulos.at(i))
            ++fim;
        esperadas << int(std::lround((fim - i) * estreita * porMm));
        i = fim;
    }
    QCOMPARE(corridas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        QVERIFY2(
            qAbs(corridas[i] - esperadas[i]) <= 1,
            qPrintable(QStringLiteral("corrida %1: %2 px, esperado %3").arg(i).arg(corridas[i]).arg(esperadas[i])));

    // The first bar: top edge at y0, altura high.
    const int coluna = int(x0 * porMm) + 5;
    int topo = -1, fundo = -1;
    for (int y = 0; y < imagem.height(); ++y) {
        if (preto(coluna, y)) {
            if (topo < 0)
                topo = y;
            // One past the last black row, so fundo − topo is the bar's height in pixels.
            fundo = y + 1;
        }
    }
    QVERIFY(qAbs(topo - y0 * porMm) <= 1);
    QVERIFY(qAbs((fundo - topo) - altura * porMm) <= 1);
}

void TstCodBarras::pontosInteiros_data()
{
    QTest::addColumn<double>("estreita");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pontos"); // of the narrow element
    QTest::newRow("Quillet, 300 dpi") << kEstreitaQuillet << 300 << 4;
    QTest::newRow("programa, 300 dpi") << kEstreitaPrograma << 300 << 4;
    QTest::newRow("Quillet, 600 dpi") << kEstreitaQuillet << 600 << 8;
    QTest::newRow("Quillet, 203 dpi") << kEstreitaQuillet << 203 << 3;
    QTest::newRow("Quillet, 96 dpi") << kEstreitaQuillet << 96 << 1;
}

// On a printer's raster every narrow element is the same whole number of dots
// and every wide one three times that, wherever the code starts.
void TstCodBarras::pontosInteiros()
{
    QFETCH(double, estreita);
    QFETCH(int, dpi);
    QFETCH(int, pontos);
    // The expected dots follow the narrow width times dpi/25.4: 0.33 mm is 3.9 dots at 300 dpi
    // (4), 7.8 at 600 (8), 2.6 at 203 (3) and 1.2 at 96 (1).
    QCOMPARE(ModuloEmPontos(estreita, dpi), pontos);
    const QString digitos = QStringLiteral("90791234500000123457000010200000000000000015");
    const QString modulos = ModulosI25(digitos);
    const double porMm = dpi / 25.4;
    // At 300 dpi this is 12.64 dots, so the drawing must snap the start to a whole dot.
    const double x0 = 1.07; // not on a whole dot

    QImage imagem(int((x0 + 2) * porMm) + modulos.size() * pontos, int(20 * porMm), QImage::Format_RGB32);
    imagem.setDotsPerMeterX(qRound(dpi / 0.0254));
    imagem.setDotsPerMeterY(qRound(dpi / 0.0254));
    QCOMPARE(imagem.logicalDpiX(), dpi);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    QVERIFY(ImprimeCodBar(painter, digitos, QPointF(x0, 2), kAlturaQuillet, estreita));
    painter.end();

    // The runs of one row, from the first black dot to the last.
    const int y = int(8 * porMm);
    int primeiro = -1, ultimo = -1;
    for (int x = 0; x < imagem.width(); ++x)
        if (qGray(imagem.pixel(x, y)) < 128) {
            if (primeiro < 0)
                primeiro = x;
            ultimo = x;
        }
    // The code must start at the rounded dot, 13 at 300 dpi.
    QCOMPARE(primeiro, qRound(x0 * porMm));
    QString lidos;
    for (int x = primeiro; x <= ultimo;) {
        const bool preto = qGray(imagem.pixel(x, y)) < 128;
        int fim = x;
        while (fim <= ultimo && (qGray(imagem.pixel(fim, y)) < 128) == preto)
            ++fim;
        const int largura = fim - x;
        // Any run that is not exactly one or three narrow dot widths means a module was rounded
        // differently from the rest.
        QVERIFY2(largura == pontos || largura == 3 * pontos,
                 qPrintable(QStringLiteral("corrida de %1 pontos em x %2").arg(largura).arg(x)));
        lidos += QString(largura / pontos, preto ? QLatin1Char('1') : QLatin1Char('0'));
        x = fim;
    }
    QCOMPARE(lidos, modulos);
}

QTEST_GUILESS_MAIN(TstCodBarras)
#include "tst_codbarras.moc"
