#include "registro/Registro.h"

#include "comum/Cp1252.h"
#include "comum/Gravacao.h"
#include "comum/Texto.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace praxo::registro {

namespace {

bool enchePorZeros(const Campo &c)
{
    if (c.preenche != Preenche::Padrao)
        return c.preenche == Preenche::Zeros;
    return c.tipo == Tipo::Numerico || c.tipo == Tipo::Data;
}

// Whether a file's text is UTF-8 or Windows-1252 is told by its multi-byte
// UTF-8 characters (valid ones, RFC 3629: no overlong form, no surrogate,
// nothing past U+10FFFF). The bytes of Windows-1252 text form one where a byte
// 0xC2..0xDF ("Â".."ß": the accented capitals, "×" and "ß") is followed by one
// of 0x80..0xBF (the symbols "€".."¿" and the no-break space 0xA0). In real
// text that is a capital ending a word before a no-break space ("JOSÉ" and a
// no-break space: C9 A0). The other symbols hardly follow a letter ("Ã©",
// "Ã‡", "Âº", "Ð‘", "Î–", "È˜", "Å»" are how UTF-8's é, Ç, º, Б, Ζ, Ș, Ż read as
// Windows-1252, not text of it; a closing quote or an ellipsis right after an
// accented capital, "Ã”", "Ä…", is rarer than UTF-8's Ô and ą, which read so),
// and a character of three or four bytes would be a lower-case accent and two
// symbols ("â€‹", "ï¬", "â„–"). So a character:
//  - of two bytes ending with 0xA0 says Windows-1252 when UTF-8 reads it as a
//    letter of phonetic notation (U+0250..U+02FF, IPA Extensions and Spacing
//    Modifier Letters, which no name or address holds: "ɠ" from "É", "ʠ"
//    from "Ê", "ˠ" from "Ë"), and either reading otherwise ("à" from "Ã", a
//    no-break space from "Â", "Š" from "Å", a Cyrillic "Ӡ" from "Ó");
//  - of two bytes, an accented capital and a sign, says Windows-1252 where
//    UTF-8 reads it as no text holds, a C1 control or a letter of phonetic
//    notation ("É—", "ɗ"; "É®", "ɮ"; "Â…", U+0085), as in a line of any
//    other file (JulgaNoArquivo);
//  - of any other bytes says UTF-8, whatever its script or block (Ș, Ж, Ζ, ſ,
//    a combining accent, a zero-width space, "№", "ﬁ").
// The byte order mark at the start of the file is UTF-8's signature: it says
// UTF-8 of a file that is UTF-8 from end to end. So a file valid as UTF-8 as a
// whole is judged; a line of a file that is not, where Windows-1252 text is
// known to be, is judged more closely (JulgaNaLinha).
enum class Indicio { Utf8, Ambas, Windows1252 };

// A character UTF-8 reads as no text holds: a C1 control (U+0080..U+009F,
// from "Â") or a letter of phonetic notation (U+0250..U+02FF, IPA Extensions
// and Spacing Modifier Letters, from "É", "Ê" and "Ë").
inline bool ForaDoTexto(char32_t ponto)
{
    return (ponto >= 0x80 && ponto <= 0x9F) || (ponto >= 0x250 && ponto <= 0x2FF);
}

// What the character `ponto`, of `n` bytes ending with `ultimo`, says (a
// capital and a no-break space is never read as a C1 control).
inline Indicio Julga(char32_t ponto, int n, unsigned char ultimo)
{
    if (n != 2 || ultimo != 0xA0)
        return Indicio::Utf8;
    return ForaDoTexto(ponto) ? Indicio::Windows1252 : Indicio::Ambas;
}

// Reads UTF-8 a byte at a time: the first byte of a sequence gives its length
// and the range of the next byte (no overlong form, no surrogate, nothing past
// U+10FFFF).
struct Sequencia {
    int faltam = 0;             // continuation bytes still due
    int bytes = 0;              // the sequence's length
    unsigned char inicial = 0;  // its first byte
    unsigned char menor = 0x80; // the range of the next one
    unsigned char maior = 0xBF;
    char32_t ponto = 0; // the code point read so far

    // A first byte: false when no sequence begins with it.
    bool comeca(unsigned char c)
    {
        inicial = c;
        menor = 0x80;
        maior = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            faltam = 1;
            ponto = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            faltam = 2;
            ponto = c & 0x0F;
            if (c == 0xE0)
                menor = 0xA0;
            else if (c == 0xED)
                maior = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            faltam = 3;
            ponto = c & 0x07;
            if (c == 0xF0)
                menor = 0x90;
            else if (c == 0xF4)
                maior = 0x8F;
        } else {
            faltam = 0;
            return false;
        }
        bytes = faltam + 1;
        return true;
    }
    // A continuation byte: false when it does not continue the sequence.
    bool continua(unsigned char c)
    {
        if (c < menor || c > maior) {
            faltam = 0;
            return false;
        }
        menor = 0x80;
        maior = 0xBF;
        ponto = (ponto << 6) | (c & 0x3F);
        --faltam;
        return true;
    }
};

// Where the plain ASCII from `i` on ends, eight bytes at a time.
inline qint64 PassaAscii(const unsigned char *b, qint64 i, qint64 n)
{
    while (i + 8 <= n) {
        quint64 w;
        std::memcpy(&w, b + i, 8);
        if (w & 0x8080808080808080ULL)
            break;
        i += 8;
    }
    return i;
}

// A line of a file that is not UTF-8 text as a whole is judged on its own,
// with what the rest of the file shows: Windows-1252 text is there. Read as
// Windows-1252, a UTF-8 character of two bytes is a letter of "Â".."ß" (or
// "×") followed by one of the 64 bytes 0x80..0xBF, each of which is one of:
//  - a sign (Sinal): every character Windows-1252 puts there but its letters
//    and the no-break space: the punctuation, quotes, dashes and bullet, the
//    currency signs, the marks (™ © ® ° § ¶ †), the spacing accents, the
//    superscripts and fractions, the soft hyphen;
//  - among the signs, one that closes a word (SinalDeFecho): an ellipsis, a
//    closing quote or guillemet (0x85 "…", 0x92 "’", 0x94 "”", 0x9B "›",
//    0xBB "»");
//  - the no-break space (0xA0);
//  - a letter (0x83 "ƒ", 0x8A "Š", 0x8C "Œ", 0x8E "Ž", 0x9A "š", 0x9C "œ",
//    0x9E "ž", 0x9F "Ÿ", 0xAA "ª", 0xB5 "µ", 0xBA "º") or one of the five
//    codes Windows-1252 leaves unassigned (0x81 0x8D 0x8F 0x90 0x9D), which
//    no text holds: no sign.
// The accented capitals taken (MaiusculaAcentuada) are those of Portuguese
// that begin a UTF-8 character: Â Ã Ç É Ê Í Ó Ô Õ Ú Ü (À and Á, 0xC0 and
// 0xC1, begin none); and Ë, every pair of which UTF-8 reads as a letter of
// phonetic notation, as it reads those of Ê.
//
// Among the signs, those text writes right after a word (SinalAposPalavra):
// the ones that close it and the dashes (0x96 "–", 0x97 "—").
//
// A line valid as UTF-8 is judged by its multi-byte characters
// (JulgaNaLinha). An accented capital followed by a sign or the no-break
// space that UTF-8 reads as no text holds (ForaDoTexto) is Windows-1252: "ZÉ”"
// ("Zɔ"), "CAFÉ—BAR" ("CAFɗBAR"), "Â€" (a C1 control), "JOSÉ" and a no-break
// space ("JOSɠ"). Where UTF-8 reads text it may be either reading when
// Windows-1252 reads a capital and a sign written right after a word ("ATÉ…":
// "ATɅ"; "AVÓ—SILVA": "AVӗSILVA"; "AVÔ" in UTF-8 is "AVÃ”", "×" is "Ã—")
// or a letter and a no-break space ("à" from "Ã"). Any other character says
// UTF-8: "Ã‰" is UTF-8's "É", "AVÓ•" its "AVӕ" (a bullet hardly follows a
// word), "Å»" its "Ż" (Å is no capital of Portuguese). So every pair of an
// accented capital and a sign or the no-break space that a line that is not
// UTF-8 reads as Windows-1252 (below) is, in a line valid as UTF-8, either
// Windows-1252 or refused with both readings, never told as UTF-8 alone. A
// capital and a letter or an unassigned code that UTF-8 reads as no text
// ("ÊŠ", "ʊ") is text of neither: each line goes by what it is, UTF-8 when
// valid, Windows-1252 when not.
//
// A line that is not valid UTF-8 (a byte that begins no UTF-8 character, a
// character cut short) is Windows-1252, whatever characters of three or four
// bytes UTF-8 would find in it (a small letter and signs: "ação até…”", E7
// E3 6F … E9 85 94; "café™®", E9 99 AE; "ð•™®", F0 95 99 AE), unless it
// holds a character of two bytes that UTF-8 reads as text and Windows-1252 as
// no pair its text makes (MisturaUtf8): neither a letter and a sign written
// right after a word ("AVÓ—", D3 97, UTF-8's "ӗ"; "IRMÃ–", C3 96, its "Ö")
// nor a letter and a no-break space. Such a character ("Ã‰", "Ã§", "Ã£",
// "Âº": every UTF-8 accented letter of Portuguese but "Ô" and "à") is UTF-8
// amid Windows-1252 text: a UTF-8 name beside a Windows-1252 address, a UTF-8
// line cut inside a character by a field's width. "ATÉ…", "AVÓ”", "AVÓ—",
// "ZÉ”" and "«JOSÉ»" stay Windows-1252 there.
enum class LeituraDoPar { Utf8, Ambas, AmbasComSinal, Windows1252, Windows1252ComSinal };

inline bool MaiusculaAcentuada(unsigned char c)
{
    static constexpr unsigned char kMaiusculas[] = {0xC2, 0xC3, 0xC7, 0xC9, 0xCA, 0xCB,
                                                    0xCD, 0xD3, 0xD4, 0xD5, 0xDA, 0xDC}; // Â Ã Ç É Ê Ë Í Ó Ô Õ Ú Ü
    return std::find(std::begin(kMaiusculas), std::end(kMaiusculas), c) != std::end(kMaiusculas);
}

inline bool Sinal(unsigned char c)
{
    // ƒ Š Œ Ž š œ ž Ÿ ª µ º
    static constexpr unsigned char kLetras[] = {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA};
    static constexpr unsigned char kSemCaractere[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    const auto em = [c](const auto &lista) {
        return std::find(std::begin(lista), std::end(lista), c) != std::end(lista);
    };
    return c >= 0x80 && c <= 0xBF && c != 0xA0 && !em(kLetras) && !em(kSemCaractere);
}

inline bool SinalDeFecho(unsigned char c) { return c == 0x85 || c == 0x92 || c == 0x94 || c == 0x9B || c == 0xBB; }

// A sign that text writes right after a word: one that closes it, or a dash.
inline bool SinalAposPalavra(unsigned char c) { return SinalDeFecho(c) || c == 0x96 || c == 0x97; }

// What the character `ponto`, of `n` bytes from `primeiro` to `ultimo`, says
// in a line valid as UTF-8 of a file that is not UTF-8 as a whole.
inline LeituraDoPar JulgaNaLinha(char32_t ponto, int n, unsigned char primeiro, unsigned char ultimo)
{
    if (n == 2 && MaiusculaAcentuada(primeiro)) {
        if (ForaDoTexto(ponto) && Sinal(ultimo))
            return LeituraDoPar::Windows1252ComSinal;
        if (SinalAposPalavra(ultimo))
            return LeituraDoPar::AmbasComSinal;
    }
    switch (Julga(ponto, n, ultimo)) {
    case Indicio::Utf8: return LeituraDoPar::Utf8;
    case Indicio::Ambas: return LeituraDoPar::Ambas;
    case Indicio::Windows1252: return LeituraDoPar::Windows1252;
    }
    return LeituraDoPar::Utf8;
}

// Whether the character `ponto`, of `n` bytes ending with `ultimo`, is UTF-8
// amid the Windows-1252 text of a line that is not valid UTF-8.
inline bool MisturaUtf8(char32_t ponto, int n, unsigned char ultimo)
{
    return n == 2 && !ForaDoTexto(ponto) && !SinalAposPalavra(ultimo) && ultimo != 0xA0;
}

// What the character `ponto`, of `n` bytes from `primeiro` to `ultimo`, says
// in a file valid as UTF-8 from end to end: Windows-1252 where a line of any
// other file takes it for Windows-1252 (a capital and a sign or a no-break
// space that UTF-8 reads as no text holds: "TAUBATÉ—SP", UTF-8's
// "TAUBATɗSP"), either reading for a capital and a no-break space that UTF-8
// reads as text; UTF-8 otherwise, a capital and a sign written right after a
// word that UTF-8 reads as text too ("ATÉ…", "ATɅ": in a file whose bytes
// UTF-8 reads whole, its reading).
inline Indicio JulgaNoArquivo(char32_t ponto, int n, unsigned char primeiro, unsigned char ultimo)
{
    switch (JulgaNaLinha(ponto, n, primeiro, ultimo)) {
    case LeituraDoPar::Windows1252:
    case LeituraDoPar::Windows1252ComSinal: return Indicio::Windows1252;
    case LeituraDoPar::Ambas: return Indicio::Ambas;
    case LeituraDoPar::AmbasComSinal:
    case LeituraDoPar::Utf8: return Indicio::Utf8;
    }
    return Indicio::Utf8;
}

// A file checked as UTF-8 block after block (ConfereUtf8): whether it is valid
// UTF-8 so far (a sequence cut by the end of a block goes on in the next; at
// the end of the file a sequence still waiting for its bytes makes it no
// UTF-8), where its first multi-byte character not taken for Windows-1252
// begins (-1: none yet), and what its characters say.
struct Utf8 {
    Sequencia s;
    qint64 inicio = -1;   // offset of the sequence being read
    qint64 primeiro = -1; // offset of the first multi-byte character not taken for Windows-1252
    bool valido = true;
    bool soUtf8 = false; // a character that says UTF-8
    bool ambas = false;  // one that either reading may be
};

// The next `n` bytes of the file, found at offset `base`.
void ConfereUtf8(const char *dados, qint64 n, qint64 base, Utf8 &e)
{
    const auto *b = reinterpret_cast<const unsigned char *>(dados);
    qint64 i = 0;
    while (i < n && e.valido) {
        if (e.s.faltam == 0) {
            i = PassaAscii(b, i, n);
            if (i >= n)
                break;
            if (b[i] < 0x80) {
                ++i;
                continue;
            }
            if (!e.s.comeca(b[i])) {
                e.valido = false;
                break;
            }
            e.inicio = base + i;
            ++i;
            continue;
        }
        if (!e.s.continua(b[i])) {
            e.valido = false;
            break;
        }
        if (e.s.faltam == 0) {
            const bool bom = e.s.ponto == 0xFEFF && e.inicio == 0; // the byte order mark
            const Indicio d = bom ? Indicio::Utf8 : JulgaNoArquivo(e.s.ponto, e.s.bytes, e.s.inicial, b[i]);
            if (d != Indicio::Windows1252 && e.primeiro < 0)
                e.primeiro = e.inicio;
            if (d == Indicio::Utf8)
                e.soUtf8 = true;
            else if (d == Indicio::Ambas)
                e.ambas = true;
        }
        ++i;
    }
}

// One line judged: whether it is valid UTF-8, and where its first character
// of each kind begins (-1: none). Valid (JulgaNaLinha): one that says UTF-8,
// a capital and a no-break space that either reading may be, a capital and a
// sign written right after a word that either may be, a capital and a sign
// that is Windows-1252. Not valid: a character of UTF-8 amid Windows-1252 text
// (MisturaUtf8).
struct JuizoDaLinha {
    bool valida = true;
    qint64 utf8 = -1;
    qint64 ambas = -1;
    qint64 sinal = -1;
    qint64 sinalWindows1252 = -1;
    qint64 mistura = -1;
};

JuizoDaLinha JulgaLinha(const char *dados, qint64 n)
{
    const auto *b = reinterpret_cast<const unsigned char *>(dados);
    JuizoDaLinha j;
    Sequencia s;
    const auto marca = [](qint64 &primeiro, qint64 i) {
        if (primeiro < 0)
            primeiro = i;
    };
    for (qint64 i = 0; i < n;) {
        i = PassaAscii(b, i, n);
        if (i >= n)
            break;
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        // The bytes of a character; where one is missing or out of its range
        // the line is no UTF-8, and the reading goes on from that byte.
        qint64 k = i + 1;
        bool inteira = s.comeca(b[i]);
        while (inteira && s.faltam > 0) {
            inteira = k < n && s.continua(b[k]);
            if (inteira)
                ++k;
        }
        if (!inteira) {
            j.valida = false;
            i = k;
            continue;
        }
        if (MisturaUtf8(s.ponto, s.bytes, b[k - 1]))
            marca(j.mistura, i);
        switch (JulgaNaLinha(s.ponto, s.bytes, b[i], b[k - 1])) {
        case LeituraDoPar::Utf8: marca(j.utf8, i); break;
        case LeituraDoPar::Ambas: marca(j.ambas, i); break;
        case LeituraDoPar::AmbasComSinal: marca(j.sinal, i); break;
        case LeituraDoPar::Windows1252ComSinal: marca(j.sinalWindows1252, i); break;
        case LeituraDoPar::Windows1252: break;
        }
        i = k;
    }
    return j;
}

inline bool LetraOuNaoAscii(unsigned char c) { return c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The stretch of a line around its character at `de`, as UTF-8 and as
// Windows-1252 read it: from the first letter of its word (letters and bytes
// beyond ASCII, at most 20 bytes back: never the digits of a field before
// it) to the end of its field (two blanks) or 40 bytes on. The byte order
// mark, no character of the text, is left out of the UTF-8 reading.
std::pair<QString, QString> DuasLeituras(const char *linha, qint64 tamanho, qint64 de)
{
    const auto *b = reinterpret_cast<const unsigned char *>(linha);
    qint64 inicio = de;
    while (inicio > 0 && de - inicio < 20 && LetraOuNaoAscii(b[inicio - 1]))
        --inicio;
    while (inicio < de && (b[inicio] & 0xC0) == 0x80)
        ++inicio; // not the middle of a character
    qint64 fim = de + 1;
    while (fim < tamanho && fim - de < 40 && linha[fim] != '\r' && linha[fim] != '\n' &&
           !(linha[fim] == ' ' && fim + 1 < tamanho && linha[fim + 1] == ' '))
        ++fim;
    while (fim < tamanho && (b[fim] & 0xC0) == 0x80)
        ++fim; // the whole of its last character
    const QByteArray trecho = QByteArray::fromRawData(linha + inicio, fim - inicio);
    return {QString::fromUtf8(trecho).remove(QChar(0xFEFF)).simplified(), comum::decodifica(trecho).simplified()};
}

// The checks of a record's fields run on every line of a file: these small
// ones stay in this unit, inlined in the loops.
inline bool digito(char16_t c) { return c >= u'0' && c <= u'9'; }

inline bool soDigitos(QStringView v)
{
    if (v.isEmpty())
        return false;
    for (QChar c : v)
        if (!digito(c.unicode()))
            return false;
    return true;
}

inline bool controle(char16_t u)
{
    return u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

// Whether every character is printable ASCII (0x20 to 0x7E), as nearly all of
// a bank line is: four characters at a time, each 16-bit lane's top bit set
// when its character is outside that range.
inline bool soAsciiVisivel(QStringView v)
{
    constexpr quint64 kTopo = 0x8000800080008000ULL, kResto = 0x7FFF7FFF7FFF7FFFULL;
    const QChar *p = v.data();
    const qsizetype n = v.size();
    quint64 fora = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        const quint64 resto = w & kResto;
        fora |= (w & kTopo) | (resto + 0x7F817F817F817F81ULL) | ~(resto + 0x7FE07FE07FE07FE0ULL);
    }
    if (fora & kTopo)
        return false;
    for (; i < n; ++i)
        if (char16_t(p[i].unicode() - 0x20) >= 0x5F)
            return false;
    return true;
}

inline bool temControle(QStringView v)
{
    if (soAsciiVisivel(v))
        return false;
    for (QChar c : v)
        if (controle(c.unicode()))
            return true;
    return false;
}

// Whether 8 digits DDMMYYYY are a real calendar date (the one QDate takes:
// years 1 to 9999 here, the Gregorian leap years).
inline bool dataReal(QStringView v)
{
    if (v.size() != 8 || !soDigitos(v))
        return false;
    const auto d2 = [&](int i) { return (v[i].unicode() - u'0') * 10 + (v[i + 1].unicode() - u'0'); };
    const int dia = d2(0), mes = d2(2), ano = d2(4) * 100 + d2(6);
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1)
        return false;
    static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

} // namespace

QString Falha::texto() const
{
    if (campo.isEmpty())
        return QStringLiteral("Linha %1: %2").arg(linha).arg(motivo);
    return QStringLiteral("Linha %1, %2: %3").arg(linha).arg(campo, motivo);
}

bool CaractereDeControle(QChar c) { return controle(c.unicode()); }

bool CodigoSemData(const Campo &c, QStringView texto)
{
    if (!c.codigosSemData || texto.size() != 8)
        return false;
    const QLatin1StringView codigos(c.codigosSemData);
    for (qsizetype i = 0; i + 8 <= codigos.size(); i += 9)
        if (texto == codigos.sliced(i, 8))
            return true;
    return false;
}

std::optional<QDate> DataDDMMAAAA(QStringView texto)
{
    if (texto.size() != 8 || !SoAlgarismos(texto))
        return std::nullopt;
    const auto d2 = [&](int i) { return (texto[i].unicode() - u'0') * 10 + (texto[i + 1].unicode() - u'0'); };
    const QDate d(d2(4) * 100 + d2(6), d2(2), d2(0));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// ---------------------------------------------------------------------------- Politica

const Politica &Politica::Banco()
{
    static const Politica p;
    return p;
}

Politica Politica::Texto(int tamanho)
{
    Politica p;
    p.tamanho = tamanho;
    p.curtas = Curtas::Mantidas;
    p.longasAceitas = true;
    p.aceitaLf = true;
    p.limiteLinha = qMax<qint64>(4096, tamanho * 4);
    p.foraDoFormato = kTextoForaDoFormato;
    p.emUtf8 = kTextoEmUtf8;
    p.linhaEmUtf8 = kTextoLinhaEmUtf8;
    p.duasLeituras = kTextoEmDuasLeituras;
    p.linhaEmDuasLeituras = kTextoLinhaEmDuasLeituras;
    p.linhaMisturada = kTextoLinhaMisturada;
    return p;
}

// ---------------------------------------------------------------------------- Layout

Layout::Layout(QString nome, Politica politica)
    : m_nome(std::move(nome)), m_politica(std::move(politica)), m_modelo(m_politica.tamanho, u' ')
{
}

const Campo &Layout::proprio(const Campo &c) const
{
    if (c.layout == this)
        return c;
    Q_ASSERT_X(m_base && c.layout == m_base, "Layout", "field of another layout");
    return m_campos[size_t(c.indice)];
}

const Campo &Layout::campo(Campo c)
{
    // A fault of the declaration itself: the program cannot run with it.
    if (!c.nome || !c.rotulo)
        qFatal("%s: a field without its names", qPrintable(m_nome));
    if (c.inicio < 1 || c.tamanho < 1 || c.inicio + c.tamanho - 1 > tamanho())
        qFatal("%s: field %s outside the record", qPrintable(m_nome), c.nome);
    if (c.tipo == Tipo::Fixo && (!c.fixo || static_cast<int>(qstrlen(c.fixo)) > c.tamanho))
        qFatal("%s: constant of field %s longer than the field", qPrintable(m_nome), c.nome);
    if (c.tipo == Tipo::Fixo)
        m_modelo.replace(c.inicio - 1, c.tamanho, QString::fromLatin1(c.fixo).leftJustified(c.tamanho));
    else if (enchePorZeros(c))
        m_modelo.replace(c.inicio - 1, c.tamanho, QString(c.tamanho, u'0'));
    c.layout = this;
    c.indice = int(m_campos.size());
    return m_campos.emplace_back(c);
}

// ---------------------------------------------------------------------------- LayoutDeslocado

std::unique_ptr<LayoutDeslocado> LayoutDeslocado::cria(const Layout &base, const QList<int> &inicios, Falha *falha)
{
    const Layout &origem = base.base();
    if (inicios.size() != qsizetype(origem.campos().size())) {
        if (falha)
            *falha = Falha{0, QString(),
                           QStringLiteral("%1: %2 colunas iniciais para %3 campos.")
                               .arg(origem.nome())
                               .arg(inicios.size())
                               .arg(origem.campos().size())};
        return nullptr;
    }
    for (const Campo &c : origem.campos()) {
        const int inicio = inicios.at(c.indice);
        // Far enough for any line read: the start boxes take three digits.
        if (inicio < 1 || inicio > 9999) {
            if (falha)
                *falha = Falha{0, c.texto(), QStringLiteral("a posição inicial deve estar entre 1 e 9999.")};
            return nullptr;
        }
    }
    return std::unique_ptr<LayoutDeslocado>(new LayoutDeslocado(origem, inicios));
}

namespace {
Politica PoliticaDeslocada(const Layout &base, const QList<int> &inicios)
{
    Politica p = base.politica();
    for (const Campo &c : base.campos())
        p.tamanho = qMax(p.tamanho, inicios.at(c.indice) + c.tamanho - 1);
    return p;
}
} // namespace

LayoutDeslocado::LayoutDeslocado(const Layout &base, const QList<int> &inicios)
    : Layout(base.nome(), PoliticaDeslocada(base, inicios))
{
    for (Campo c : base.campos()) {
        c.inicio = inicios.at(c.indice);
        campo(c);
    }
    m_base = &base;
}

bool Layout::reconhece(const QString &linha) const
{
    for (const Campo &c : m_campos) {
        if (c.tipo != Tipo::Fixo || (c.inicio != 8 && c.inicio != 14))
            continue;
        if (linha.mid(c.inicio - 1, c.tamanho) != QString::fromLatin1(c.fixo).leftJustified(c.tamanho))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------- Registro

Registro::Registro(const Layout &layout, QString linha, qint64 numeroLinha)
    : m_layout(&layout), m_linha(std::move(linha)), m_numeroLinha(numeroLinha)
{
}

bool Registro::tamanhoCorreto() const
{
    const Politica &p = m_layout->politica();
    const qsizetype n = m_linha.size();
    if (n < p.tamanho)
        return p.curtas == Politica::Curtas::Mantidas;
    return n == p.tamanho || p.longasAceitas;
}

QStringView Registro::trecho(const Campo &campo) const
{
    const Campo &c = m_layout->proprio(campo);
    return QStringView(m_linha).mid(c.inicio - 1, c.tamanho);
}

qint64 Registro::numero(const Campo &c) const
{
    const QStringView v = trecho(c);
    if (!soDigitos(v))
        return 0;
    qint64 n = 0;
    for (QChar d : v)
        n = n * 10 + (d.unicode() - u'0');
    return n;
}

QDate Registro::data(const Campo &c) const { return DataDDMMAAAA(trecho(c)).value_or(QDate()); }

namespace {

// The check of one of the record's own fields; `podeTerControle` false: the
// line holds no control character (its text fields pass).
std::optional<Falha> confereCampo(const Registro &r, const Campo &c, bool podeTerControle)
{
    const QStringView v = QStringView(r.linha()).mid(c.inicio - 1, c.tamanho);
    auto falha = [&](const QString &motivo) { return Falha{r.numeroLinha(), c.texto(), motivo}; };
    if (c.brancosPermitidos && v.size() == c.tamanho && v.trimmed().isEmpty())
        return std::nullopt;
    // A short line where short lines are kept: a field it ends in holds what
    // the line reaches (digits for a number), one it does not reach nothing.
    if (v.size() < c.tamanho && r.layout().politica().curtas == Politica::Curtas::Mantidas) {
        if (podeTerControle && temControle(v))
            return falha(QStringLiteral("contém caractere de controle."));
        if (c.tipo == Tipo::Numerico && !v.isEmpty() && !soDigitos(v))
            return falha(QStringLiteral("não é numérico."));
        return std::nullopt;
    }
    switch (c.tipo) {
    case Tipo::Numerico:
        if (!soDigitos(v) || v.size() != c.tamanho)
            return falha(QStringLiteral("não é numérico."));
        break;
    case Tipo::Data:
        if (dataReal(v))
            break;
        if (c.zerosPermitidos && v.size() == c.tamanho && v.count(u'0') == c.tamanho)
            break;
        if (CodigoSemData(c, v))
            break;
        return falha(QStringLiteral("não é uma data válida."));
    case Tipo::Alfa:
        if (podeTerControle && temControle(v))
            return falha(QStringLiteral("contém caractere de controle."));
        break;
    case Tipo::Fixo: {
        const QLatin1StringView fixo(c.fixo);
        // The constant, then blanks up to the field's width.
        bool igual = v.size() == c.tamanho && v.left(fixo.size()) == fixo;
        for (qsizetype i = fixo.size(); igual && i < v.size(); ++i)
            igual = v.at(i) == u' ';
        if (!igual)
            return falha(QStringLiteral("diferente de \"%1\".").arg(fixo));
        break;
    }
    }
    return std::nullopt;
}

} // namespace

std::optional<Falha> Registro::confere(const Campo &campo) const
{
    return confereCampo(*this, m_layout->proprio(campo), true);
}

std::optional<Falha> Registro::confere() const
{
    if (!tamanhoCorreto())
        return Falha{m_numeroLinha, QString(),
                     QStringLiteral("%1 com %2 caracteres em vez de %3.")
                         .arg(m_layout->nome())
                         .arg(m_linha.size())
                         .arg(m_layout->tamanho())};
    // A line without a control character anywhere has none in its text
    // fields: they need no look of their own (the one pass is the quick one).
    const bool podeTerControle = temControle(m_linha);
    for (const Campo &c : m_layout->campos())
        if (auto f = confereCampo(*this, c, podeTerControle))
            return f;
    return std::nullopt;
}

// ---------------------------------------------------------------------------- Montador

Montador::Montador(const Layout &layout) : m_layout(&layout), m_linha(layout.m_modelo) {}

void Montador::recusa(const Campo &c, const QString &motivo)
{
    if (!m_falha)
        m_falha = Falha{0, c.texto(), motivo};
}

void Montador::escreve(const Campo &c, QStringView valor)
{
    QChar *campo = m_linha.data() + (c.inicio - 1);
    const qsizetype resto = c.tamanho - valor.size();
    if (enchePorZeros(c)) {
        std::fill(campo, campo + resto, QChar(u'0'));
        std::copy(valor.begin(), valor.end(), campo + resto);
    } else {
        std::copy(valor.begin(), valor.end(), campo);
        std::fill(campo + valor.size(), campo + c.tamanho, QChar(u' '));
    }
}

Montador &Montador::poe(const Campo &campo, const QString &texto)
{
    if (m_falha)
        return *this;
    const Campo *c = &m_layout->proprio(campo);
    if (texto.size() > c->tamanho) {
        recusa(
            *c,
            QStringLiteral("\"%1\" tem %2 caracteres; o campo tem %3.").arg(texto).arg(texto.size()).arg(c->tamanho));
        return *this;
    }
    if (c->brancosPermitidos && !texto.isEmpty() && texto.trimmed().isEmpty()) {
        m_linha.replace(c->inicio - 1, c->tamanho, QString(c->tamanho, u' '));
        return *this;
    }
    switch (c->tipo) {
    case Tipo::Numerico:
        if (!texto.isEmpty() && !SoAlgarismos(texto)) {
            recusa(*c, QStringLiteral("\"%1\" não é numérico.").arg(texto));
            return *this;
        }
        break;
    case Tipo::Data:
        if (!texto.isEmpty() && !(c->zerosPermitidos && texto == QString(8, u'0')) && !CodigoSemData(*c, texto) &&
            !DataDDMMAAAA(texto)) {
            recusa(*c, QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
            return *this;
        }
        break;
    case Tipo::Fixo:
        if (texto.leftJustified(c->tamanho) != QString::fromLatin1(c->fixo).leftJustified(c->tamanho)) {
            recusa(*c, QStringLiteral("diferente de \"%1\".").arg(QString::fromLatin1(c->fixo)));
            return *this;
        }
        break;
    case Tipo::Alfa: break;
    }
    // Printable ASCII, as nearly every value is, needs no look character by character.
    for (QChar ch : soAsciiVisivel(texto) ? QStringView() : QStringView(texto)) {
        if (CaractereDeControle(ch)) {
            recusa(*c, QStringLiteral("contém caractere de controle."));
            return *this;
        }
        if (comum::codigo(ch) < 0) {
            recusa(*c, QStringLiteral("contém o caractere \"%1\", que não existe no Windows-1252.").arg(ch));
            return *this;
        }
    }
    escreve(*c, texto);
    return *this;
}

Montador &Montador::poe(const Campo &campo, qint64 numero)
{
    if (m_falha)
        return *this;
    const Campo *c = &m_layout->proprio(campo);
    if (numero < 0) {
        recusa(*c, QStringLiteral("%1 é negativo.").arg(numero));
        return *this;
    }
    if (c->tipo != Tipo::Numerico)
        return poe(campo, QString::number(numero));
    // A whole number straight into its zero-filled field.
    char16_t digitos[20];
    int n = 0;
    do {
        digitos[19 - n++] = char16_t(u'0' + numero % 10);
        numero /= 10;
    } while (numero > 0);
    const QStringView valor(digitos + 20 - n, n);
    if (n > c->tamanho) {
        recusa(
            *c,
            QStringLiteral("\"%1\" tem %2 caracteres; o campo tem %3.").arg(valor.toString()).arg(n).arg(c->tamanho));
        return *this;
    }
    escreve(*c, valor);
    return *this;
}

Montador &Montador::poe(const Campo &campo, Centavos valor)
{
    if (m_falha)
        return *this;
    const Campo &c = m_layout->proprio(campo);
    // An amount is told in reais, never as its cents.
    if (valor.centavos() < 0) {
        recusa(c, QStringLiteral("%1 é negativo.").arg(FormataValor(valor)));
        return *this;
    }
    if (c.tipo == Tipo::Numerico && valor.positivo() && c.tamanho < 19) {
        qint64 maior = 1;
        for (int i = 0; i < c.tamanho; ++i)
            maior *= 10;
        if (valor.centavos() >= maior) {
            // An amount held at the limit stands for one at or beyond it.
            const QString figura = valor == kCentavosNoLimite
                                       ? QStringLiteral("mais de ") + FormataValor(Centavos(valor.centavos() - 1))
                                       : FormataValor(valor);
            recusa(c, QStringLiteral("%1 não cabe no campo (até %2).").arg(figura, FormataValor(Centavos(maior - 1))));
            return *this;
        }
    }
    return poe(campo, valor.centavos());
}

Montador &Montador::poe(const Campo &campo, const QDate &data)
{
    if (data.isNull())
        return poe(campo, QString(8, u'0'));
    if (!data.isValid()) {
        recusa(campo, QStringLiteral("não é uma data válida."));
        return *this;
    }
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) // as Qt writes it, for the length check to refuse
        return poe(campo, data.toString(QStringLiteral("ddMMyyyy")));
    // Written by hand: a run writes several dates per record.
    char16_t t[8];
    t[0] = char16_t(u'0' + dia / 10);
    t[1] = char16_t(u'0' + dia % 10);
    t[2] = char16_t(u'0' + mes / 10);
    t[3] = char16_t(u'0' + mes % 10);
    for (int i = 7; i >= 4; --i, ano /= 10)
        t[i] = char16_t(u'0' + ano % 10);
    return poe(campo, QString(reinterpret_cast<const QChar *>(t), 8));
}

// ---------------------------------------------------------------------------- ArquivoSaida

ArquivoSaida::ArquivoSaida(const QString &caminho) : m_arquivo(caminho) {}

bool ArquivoSaida::abre()
{
    if (m_arquivo.open(QIODevice::WriteOnly))
        return true;
    m_falha = Falha{0, QString(), MotivoFalhaGravacao(m_arquivo)};
    m_falhaDeGravacao = true;
    return false;
}

bool ArquivoSaida::grava(const Montador &registro)
{
    if (m_falha)
        return false;
    if (registro.falha()) {
        m_falha = *registro.falha();
        m_falha->linha = m_registros + 1;
        m_arquivo.cancelWriting();
        return false;
    }
    // Only what the reader accepts is written (a date left unset, for one).
    if (auto f = Registro(registro.layout(), registro.linha(), m_registros + 1).confere()) {
        m_falha = *f;
        m_arquivo.cancelWriting();
        return false;
    }
    const QByteArray bytes = comum::codifica(registro.linha()) + "\r\n";
    if (!GravaBytes(m_arquivo, bytes)) {
        m_falha = Falha{m_registros + 1, QString(), MotivoFalhaGravacao(m_arquivo)};
        m_falhaDeGravacao = true;
        m_arquivo.cancelWriting();
        return false;
    }
    ++m_registros;
    if (registro.layout().tamanho() == kTamanho && registro.linha().at(7) == u'1') {
        ++m_lotes;
        m_registrosLote = 0;
    }
    ++m_registrosLote;
    return true;
}

bool ArquivoSaida::conclui()
{
    if (m_falha)
        return false;
    if (m_arquivo.commit())
        return true;
    m_falha = Falha{0, QString(), MotivoFalhaGravacao(m_arquivo)};
    m_falhaDeGravacao = true;
    return false;
}

// ---------------------------------------------------------------------------- LeitorArquivo

LeitorArquivo::LeitorArquivo(const QString &caminho, const Politica &politica)
    : m_arquivo(caminho), m_politica(politica)
{
}

bool LeitorArquivo::abre()
{
    if (!m_arquivo.open(QIODevice::ReadOnly)) {
        m_falha = Falha{0, QString(), m_arquivo.errorString()};
        m_situacao = Lido::Falha;
        return false;
    }
    m_tamanho = m_arquivo.size();
    // The closing line ends, empty lines and end-of-file bytes are no record.
    m_fim = m_tamanho;
    constexpr qint64 kBloco = 4096;
    while (m_fim > 0) {
        const qint64 de = qMax<qint64>(0, m_fim - kBloco);
        if (!m_arquivo.seek(de)) {
            m_falha = Falha{0, QString(), m_arquivo.errorString()};
            m_situacao = Lido::Falha;
            return false;
        }
        const QByteArray bloco = m_arquivo.read(m_fim - de);
        qsizetype i = bloco.size();
        while (i > 0 && (bloco.at(i - 1) == '\r' || bloco.at(i - 1) == '\n' || bloco.at(i - 1) == '\x1A'))
            --i;
        m_fim = de + i;
        if (i > 0 || bloco.isEmpty())
            break;
    }
    // A file valid as UTF-8 from end to end is UTF-8 text when any of its
    // characters says so (ConfereUtf8): then every one of them is UTF-8. Any
    // other file is judged line by line as it is read (JulgaLinha).
    if (!m_arquivo.seek(0)) {
        m_falha = Falha{0, QString(), m_arquivo.errorString()};
        m_situacao = Lido::Falha;
        return false;
    }
    Utf8 utf8;
    QByteArray bloco;
    for (qint64 de = 0; de < m_fim && utf8.valido;) {
        bloco = m_arquivo.read(qMin<qint64>(m_fim - de, qint64(1) << 20));
        if (bloco.isEmpty()) {
            m_falha = Falha{0, QString(), m_arquivo.errorString()};
            m_situacao = Lido::Falha;
            return false;
        }
        if (de == 0)
            m_bom = bloco.startsWith("\xEF\xBB\xBF");
        ConfereUtf8(bloco.constData(), bloco.size(), de, utf8);
        de += bloco.size();
    }
    const bool valido = utf8.valido && utf8.s.faltam == 0;
    m_utf8 = valido && utf8.soUtf8 ? utf8.primeiro : -1;
    // A valid file whose characters all say Windows-1252 (or that has none)
    // needs no look at its lines.
    m_julgaLinhas = !valido || (m_utf8 < 0 && utf8.ambas);
    if (!m_arquivo.seek(0)) {
        m_falha = Falha{0, QString(), m_arquivo.errorString()};
        m_situacao = Lido::Falha;
        return false;
    }
    return true;
}

LeitorArquivo::Lido LeitorArquivo::recusaFormato(const QString &motivo)
{
    m_foraDoFormato = true;
    m_falha = Falha{m_numero, QString(), motivo};
    m_parado = true;
    return m_situacao = Lido::Falha;
}

LeitorArquivo::Lido LeitorArquivo::proxima()
{
    if (m_devolvida) {
        m_devolvida = false;
        return m_situacao = Lido::Linha;
    }
    if (m_excedida) {
        m_excedida = false;
        m_falha =
            Falha{m_numero, QString(), QStringLiteral("linha com mais de %1 caracteres.").arg(m_politica.limiteLinha)};
        m_parado = true;
        return m_situacao = Lido::Falha;
    }
    if (m_parado || !m_arquivo.isOpen())
        return m_situacao;
    const qint64 inicio = m_arquivo.pos();
    if (inicio >= m_fim) {
        m_parado = true;
        m_lidos = m_tamanho;
        return m_situacao = Lido::Fim;
    }
    // The longest line and its CR LF (readLine keeps one byte for its own end),
    // read into room of this call: only the line's text is kept.
    QVarLengthArray<char, 4096> lido(m_politica.limiteLinha + 3);
    const qint64 n = m_arquivo.readLine(lido.data(), lido.size());
    if (n <= 0 && m_arquivo.error() != QFileDevice::NoError) {
        m_falha = Falha{m_numero + 1, QString(), m_arquivo.errorString()};
        m_parado = true;
        return m_situacao = Lido::Falha;
    }
    const char *bytes = lido.constData();
    qint64 tamanho = qMax<qint64>(n, 0);
    m_lidos += tamanho;
    // The last line: what follows it (its line end, empty lines, 0x1A) is not read.
    const bool ultima = inicio + tamanho >= m_fim;
    if (ultima)
        tamanho = m_fim - inicio;
    ++m_numero;
    // The line where a UTF-8 file's first multi-byte character stands, its
    // pairs taken for Windows-1252 passed over; a byte order mark before text
    // that is not UTF-8 is no text of either kind.
    const auto recusaEm = [&](const QString &motivo, qint64 de) {
        const auto [utf8, cp1252] = DuasLeituras(bytes, tamanho, de);
        return recusaFormato(motivo.arg(utf8, cp1252));
    };
    if (m_utf8 >= inicio && m_utf8 < inicio + tamanho)
        return recusaEm(m_politica.emUtf8, m_utf8 - inicio);
    if (m_numero == 1 && m_bom)
        return recusaFormato(m_politica.foraDoFormato);
    // A line judged on its own (JulgaLinha). Not valid UTF-8, it is
    // Windows-1252 unless a character of UTF-8 stands amid its text: refused
    // there. Valid, it is refused for its first pair that either reading may
    // be: a capital and a sign written right after a word (the advice: a
    // blank between them), else a capital and a no-break space; then for its
    // first character that says UTF-8: as UTF-8 where no capital and sign of
    // the line is taken for Windows-1252, else as either reading at the first
    // such pair, whose parting makes the line no UTF-8 and lets the rest be
    // judged so. A line whose multi-byte characters all say Windows-1252 is
    // Windows-1252. In a file valid as UTF-8 as a whole (judged by lines when
    // it holds a pair of either reading), every line is valid and none holds a
    // character that says UTF-8 or a capital and a sign of either reading; a
    // capital and a sign there are Windows-1252, as in any other file.
    if (m_julgaLinhas) {
        const JuizoDaLinha j = JulgaLinha(bytes, tamanho);
        if (!j.valida) {
            if (j.mistura >= 0)
                return recusaEm(m_politica.linhaMisturada, j.mistura);
        } else if (j.sinal >= 0) {
            return recusaEm(m_politica.linhaEmDuasLeituras, j.sinal);
        } else if (j.ambas >= 0) {
            return recusaEm(m_politica.duasLeituras, j.ambas);
        } else if (j.utf8 >= 0) {
            if (j.sinalWindows1252 >= 0)
                return recusaEm(m_politica.linhaEmDuasLeituras, j.sinalWindows1252);
            return recusaEm(m_politica.linhaEmUtf8, j.utf8);
        }
    }
    const auto terminaEm = [&](char c) { return tamanho > 0 && bytes[tamanho - 1] == c; };
    const bool comLf = terminaEm('\n');
    if (comLf) {
        if (tamanho >= 2 && bytes[tamanho - 2] == '\r')
            tamanho -= 2;
        else if (m_politica.aceitaLf)
            tamanho -= 1;
        else
            return recusaFormato(m_politica.foraDoFormato); // LF alone
    }
    // Cut by the limit: a CR that ends what was read may be half of a CR LF.
    const bool cortada = !comLf && !ultima;
    if (cortada && terminaEm('\r'))
        tamanho -= 1;
    if (tamanho > 0 && std::memchr(bytes, '\r', size_t(tamanho)))
        return recusaFormato(m_politica.foraDoFormato); // CR alone
    if (cortada || tamanho > m_politica.limiteLinha) {
        // Longer than the limit, whatever its line end: far longer than a
        // record. The caller's length check refuses it; nothing after it can be
        // told apart, so the next reading is a fault.
        m_excedida = true;
        m_linha = comum::decodifica(QByteArray::fromRawData(bytes, tamanho));
        return m_situacao = Lido::Linha;
    }
    m_linha = comum::decodifica(QByteArray::fromRawData(bytes, tamanho));
    if (m_politica.curtas == Politica::Curtas::Preenchidas && !m_linha.isEmpty() && m_linha.size() < m_politica.tamanho)
        m_linha = m_linha.leftJustified(m_politica.tamanho);
    return m_situacao = Lido::Linha;
}

void LeitorArquivo::devolve()
{
    Q_ASSERT(m_situacao == Lido::Linha);
    m_devolvida = true;
}

QChar LeitorArquivo::tipoRegistro() const { return m_linha.size() >= 8 ? m_linha.at(7) : QChar(); }

QChar LeitorArquivo::segmento() const { return m_linha.size() >= 14 ? m_linha.at(13) : QChar(); }

// ---------------------------------------------------------------------------- Formato

Formato::Formato(QString nome, QString filtro, Politica politica)
    : m_nome(std::move(nome)), m_filtro(std::move(filtro)), m_politica(std::move(politica))
{
}

std::unique_ptr<LeitorArquivo> Formato::leitor(const QString &caminho) const
{
    return std::make_unique<LeitorArquivo>(caminho, m_politica);
}

std::unique_ptr<ArquivoSaida> Formato::saida(const QString &caminho) const
{
    return std::make_unique<ArquivoSaida>(caminho);
}

QString Formato::descreve(const Falha &falha) const
{
    if (falha.linha > 0)
        return QStringLiteral("%1: %2").arg(m_nome, falha.texto());
    if (!falha.campo.isEmpty())
        return QStringLiteral("%1, %2: %3").arg(m_nome, falha.campo, falha.motivo);
    return QStringLiteral("%1: %2").arg(m_nome, falha.motivo);
}

} // namespace praxo::registro
