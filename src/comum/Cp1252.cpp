#include "comum/Cp1252.h"

#include "comum/Gravacao.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace praxo::inline comum {

namespace {
// 0x80..0x9F; 0 marks the five unassigned codes.
constexpr char16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString decodifica(const QByteArray &bytes)
{
    // Every byte but 0x80..0x9F is the character of the same code (Latin-1),
    // which Qt widens in blocks; the few of that range are put right after.
    QString s = QString::fromLatin1(bytes);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time (most bank lines).
        if (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, b + i, 8);
            if (!(w & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        if (b[i] >= 0x80 && b[i] <= 0x9F && k80[b[i] - 0x80])
            s[i] = QChar(k80[b[i] - 0x80]);
        ++i;
    }
    return s;
}

int codigo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (k80[i] == u && u != 0)
            return 0x80 + i;
    return -1;
}

QByteArray codifica(const QString &texto)
{
    // Plain ASCII (most bank lines) is the same in both.
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return texto.toLatin1();
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const int code = codigo(c);
        b.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return b;
}

bool leLinhas(const QString &arquivo, QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = decodifica(f.readAll());
    linhas = texto.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return true;
}

bool gravaLinhas(const QString &arquivo, const QStringList &linhas, QString *falha)
{
    QSaveFile f(arquivo);
    bool ok = f.open(QIODevice::WriteOnly);
    for (qsizetype i = 0; ok && i < linhas.size(); ++i)
        ok = GravaBytes(f, codifica(linhas[i]) + "\r\n");
    if (ok && f.commit())
        return true;
    if (falha)
        *falha = comum::FalhaDeGravacao(f);
    return false;
}

} // namespace praxo::inline comum
