// Makes the animation clips delivered beside the program: printer.dll (boletos
// printing), bloq.dll (titles being generated), transfer.dll (imports and
// exports) and filedelr.dll (purge of titles). Each is an endlessly looping GIF
// of a few simple frames drawn here; the progress windows play any clip that
// QMovie reads, whatever the file's extension.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kLargura = 128;
constexpr int kAltura = 80;
constexpr int kQuadros = 12;
constexpr int kIntervaloCentesimos = 10; // 0.1 s a frame

// The sixteen colours every clip is drawn with (no anti-aliasing, so each pixel
// is one of them).
const QList<QRgb> &paleta()
{
    static const QList<QRgb> cores = {
        qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(192, 192, 192),
        qRgb(0, 0, 128),     qRgb(64, 96, 192), qRgb(192, 0, 0),     qRgb(255, 220, 0),
        qRgb(0, 128, 0),     qRgb(96, 192, 96), qRgb(240, 240, 240), qRgb(96, 64, 32),
        qRgb(224, 176, 96),  qRgb(64, 64, 64),  qRgb(160, 200, 255), qRgb(255, 128, 0),
    };
    return cores;
}
enum Cor {
    Branco,
    Preto,
    Cinza,
    Prata,
    Marinho,
    Azul,
    Vermelho,
    Amarelo,
    Verde,
    VerdeClaro,
    Gelo,
    Marrom,
    Palha,
    Grafite,
    Celeste,
    Laranja
};
QColor cor(Cor c) { return QColor(paleta()[c]); }

// ---- GIF writer (GIF89a, one global palette of 16 colours, LZW) ----

class Bits {
public:
    explicit Bits(QByteArray &saida) : m_saida(saida) {}
    void escreve(int codigo, int tamanho)
    {
        m_acumulado |= quint32(codigo) << m_bits;
        m_bits += tamanho;
        while (m_bits >= 8) {
            m_saida.append(char(m_acumulado & 0xFF));
            m_acumulado >>= 8;
            m_bits -= 8;
        }
    }
    void fecha()
    {
        if (m_bits > 0)
            m_saida.append(char(m_acumulado & 0xFF));
        m_acumulado = 0;
        m_bits = 0;
    }

private:
    QByteArray &m_saida;
    quint32 m_acumulado = 0;
    int m_bits = 0;
};

// The LZW code stream of one frame's palette indices.
QByteArray lzw(const QByteArray &indices, int tamanhoMinimo)
{
    QByteArray codigos;
    Bits bits(codigos);
    const int limpa = 1 << tamanhoMinimo;
    const int fim = limpa + 1;
    int tamanho = tamanhoMinimo + 1;
    int ultimo = fim; // the last code given to a sequence
    // Sequence (code, next index) -> its code; 0 = none yet.
    QList<quint16> tabela(4096 * 256, 0);
    bits.escreve(limpa, tamanho);
    int atual = quint8(indices[0]);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const int proximo = quint8(indices[i]);
        const quint16 seguinte = tabela[atual * 256 + proximo];
        if (seguinte) {
            atual = seguinte;
            continue;
        }
        bits.escreve(atual, tamanho);
        tabela[atual * 256 + proximo] = quint16(++ultimo);
        if (ultimo >= (1 << tamanho))
            ++tamanho;
        if (ultimo == 4095) { // the table is full: start afresh
            bits.escreve(limpa, tamanho);
            std::fill(tabela.begin(), tabela.end(), quint16(0));
            tamanho = tamanhoMinimo + 1;
            ultimo = fim;
        }
        atual = proximo;
    }
    bits.escreve(atual, tamanho);
    bits.escreve(fim, tamanho);
    bits.fecha();
    return codigos;
}

void le16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

QByteArray gif(const QList<QImage> &quadros)
{
    QByteArray b("GIF89a");
    le16(b, kLargura);
    le16(b, kAltura);
    b.append(char(0xF3)); // global palette of 2^(3+1) colours, 8 bits per primary
    b.append(char(0));    // background: colour 0
    b.append(char(0));
    for (QRgb c : paleta()) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // Loops for ever.
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    le16(b, 0);
    b.append(char(0));
    for (const QImage &q : quadros) {
        b.append("\x21\xF9\x04\x04", 4); // graphic control: the frame stays until the next
        le16(b, kIntervaloCentesimos);
        b.append(char(0));
        b.append(char(0));
        b.append(char(0x2C)); // image descriptor: the whole screen, no palette of its own
        le16(b, 0);
        le16(b, 0);
        le16(b, kLargura);
        le16(b, kAltura);
        b.append(char(0));
        const QImage indexada = q.convertToFormat(QImage::Format_Indexed8, paleta(), Qt::ThresholdDither);
        QByteArray indices;
        indices.reserve(kLargura * kAltura);
        for (int y = 0; y < kAltura; ++y)
            indices.append(reinterpret_cast<const char *>(indexada.constScanLine(y)), kLargura);
        constexpr int tamanhoMinimo = 4;
        b.append(char(tamanhoMinimo));
        const QByteArray codigos = lzw(indices, tamanhoMinimo);
        for (qsizetype i = 0; i < codigos.size(); i += 255) {
            const QByteArray bloco = codigos.mid(i, 255);
            b.append(char(bloco.size()));
            b.append(bloco);
        }
        b.append(char(0));
    }
    b.append(char(0x3B));
    return b;
}

// ---- the drawings ----

// A sheet of paper with a bar code at its foot and lines of text above it.
void folha(QPainter &p, const QRect &r, int linhas)
{
    p.setPen(cor(Preto));
    p.setBrush(cor(Branco));
    p.drawRect(r);
    p.setPen(cor(Azul));
    for (int i = 0; i < linhas; ++i) {
        const int y = r.top() + 4 + i * 4;
        if (y > r.bottom() - 10)
            break;
        p.drawLine(r.left() + 4, y, r.right() - 4 - (i % 3) * 5, y);
    }
    if (r.height() > 18) {
        p.setPen(cor(Preto));
        for (int x = r.left() + 4, i = 0; x < r.right() - 4; x += (i % 3 == 0 ? 3 : 2), ++i)
            p.drawLine(x, r.bottom() - 8, x, r.bottom() - 3);
    }
}

void impressora(QPainter &p, int q)
{
    // The sheet leaves the printer a little more at each frame.
    const int saiu = (q * 30) / (kQuadros - 1);
    folha(p, QRect(40, 48 + saiu - 42, 48, 42), 9);
    p.setPen(cor(Preto));
    p.setBrush(cor(Prata));
    p.drawRect(20, 18, 88, 30); // body
    p.setBrush(cor(Grafite));
    p.drawRect(34, 44, 60, 4); // slot
    p.setBrush(cor(Branco));
    p.drawRect(38, 4, 52, 14); // paper waiting at the back
    p.setBrush(q % 2 ? cor(Verde) : cor(VerdeClaro));
    p.drawRect(96, 24, 6, 4); // the busy light
}

void bloquetos(QPainter &p, int q)
{
    // Boletos pile up one by one; the pile starts again when it is full.
    const int pilha = q % 6;
    for (int i = 0; i <= pilha; ++i)
        folha(p, QRect(10 + i * 14, 14 + (i % 2) * 6, 34, 56), 8);
    p.setPen(cor(Vermelho));
    p.setBrush(cor(Amarelo));
    p.drawEllipse(QPoint(10 + pilha * 14 + 30, 16 + (pilha % 2) * 6), 5, 5); // the new one's mark
}

void pasta(QPainter &p, int x)
{
    p.setPen(cor(Preto));
    p.setBrush(cor(Palha));
    p.drawRect(x, 42, 36, 28);
    p.drawRect(x, 38, 14, 4);
}

void transferencia(QPainter &p, int q)
{
    pasta(p, 6);
    pasta(p, 86);
    // A document flies from the left folder to the right one along an arc.
    const double t = double(q) / (kQuadros - 1);
    const int x = 12 + int(t * 80);
    const int y = 40 - int(qSin(t * M_PI) * 34);
    folha(p, QRect(x, y, 16, 20), 3);
    p.setPen(cor(Azul));
    for (int i = 0; i < 3; ++i)
        p.drawLine(46 + i * 12, 74, 52 + i * 12, 74);
    p.drawLine(82, 74, 78, 72);
    p.drawLine(82, 74, 78, 76);
}

void lixeira(QPainter &p, int q)
{
    // A title drops into the waste bin, whose lid opens while it falls.
    const double t = double(q) / (kQuadros - 1);
    const int y = 2 + int(t * t * 44);
    const bool aberta = q > 2 && q < kQuadros - 1;
    if (q < kQuadros - 1)
        folha(p, QRect(54, y, 20, 26), 4);
    p.setPen(cor(Preto));
    p.setBrush(cor(Grafite));
    p.drawPolygon(QPolygon({QPoint(42, 44), QPoint(86, 44), QPoint(80, 78), QPoint(48, 78)}));
    p.setPen(cor(Prata));
    for (int x = 52; x <= 76; x += 8)
        p.drawLine(x, 50, x - (x - 64) / 8, 74);
    p.setPen(cor(Preto));
    p.setBrush(cor(Cinza));
    if (aberta)
        p.drawPolygon(QPolygon({QPoint(86, 42), QPoint(90, 40), QPoint(104, 6), QPoint(100, 6)}));
    else
        p.drawRect(40, 38, 48, 5);
}

QList<QImage> quadros(const std::function<void(QPainter &, int)> &desenha)
{
    QList<QImage> lista;
    for (int q = 0; q < kQuadros; ++q) {
        QImage img(kLargura, kAltura, QImage::Format_RGB32);
        img.fill(paleta()[Branco]);
        QPainter p(&img);
        desenha(p, q);
        p.end();
        lista << img;
    }
    return lista;
}

bool grava(const QString &caminho, const QByteArray &bytes)
{
    // Written under a temporary name and renamed, so a build never leaves half a clip.
    const QString temporario = caminho + QStringLiteral(".tmp");
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "praxo_mkclips: cannot write %s\n", qPrintable(temporario));
        return false;
    }
    f.close();
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho)) {
        std::fprintf(stderr, "praxo_mkclips: cannot rename %s\n", qPrintable(temporario));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: praxo_mkclips FOLDER\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char *nome;
        void (*desenha)(QPainter &, int);
    } clips[] = {
        {"printer.dll", impressora},
        {"bloq.dll", bloquetos},
        {"transfer.dll", transferencia},
        {"filedelr.dll", lixeira},
    };
    for (const auto &c : clips)
        if (!grava(pasta + QLatin1Char('/') + QLatin1String(c.nome), gif(quadros(c.desenha))))
            return 1;
    return 0;
}
