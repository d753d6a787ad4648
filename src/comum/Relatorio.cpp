#include "comum/Relatorio.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace praxo::inline comum {

namespace detalhe {

template <typename T, qsizetype N>
T *Blocos<T, N>::acrescentaAdiante(qsizetype n)
{
    const qsizetype comeco = inicio(m_fim, m_fim + n);
    qsizetype alocado = qsizetype(m_slots.size()) * N;
    if (comeco + n > alocado) {
        // The run starts where the slots end (or one slot on, for a long run
        // that would have started at the very end): a block of its own.
        for (; alocado < comeco; alocado += N)
            m_slots.push_back(nullptr);
        const qsizetype quantos = (n + N - 1) / N;
        std::unique_ptr<T[]> bloco(new T[size_t(quantos * N)]);
        for (qsizetype s = 0; s < quantos; ++s)
            m_slots.push_back(bloco.get() + s * N);
        m_blocos.push_back(std::move(bloco));
    }
    m_fim = comeco + n;
    return n == 0 ? nullptr : m_slots[size_t(comeco / N)] + comeco % N;
}

template <typename T, qsizetype N>
void Blocos<T, N>::limpa()
{
    m_blocos.clear();
    m_slots.clear();
    m_fim = 0;
}

// The stores of LinhasRelatorio.
template class Blocos<char, 65536>;
template class Blocos<char16_t, 65536>;
template class Blocos<std::uint32_t, 16384>;

} // namespace detalhe

namespace {

// The Windows-1252 code of a character, or -1 when it has none (codigo, with
// the usual characters decided here).
inline int byteDe(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    return codigo(QChar(u));
}
// How many of the bytes `u` are ASCII before the first that is not: eight at a time.
qsizetype inicioAscii(const unsigned char *u, qsizetype n)
{
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            std::uint64_t oito;
            std::memcpy(&oito, u + i, 8);
            if (const std::uint64_t altos = oito & 0x8080808080808080ull)
                return i + std::countr_zero(altos) / 8;
        }
    }
    while (i < n && u[i] < 0x80)
        ++i;
    return i;
}

} // namespace

LinhasRelatorio::LinhasRelatorio(const LinhasRelatorio &outras)
{
    for (qsizetype l = 0; l < outras.size(); ++l)
        inclui(outras.linha(l));
}

LinhasRelatorio &LinhasRelatorio::operator=(const LinhasRelatorio &outras)
{
    if (this != &outras)
        *this = LinhasRelatorio(outras);
    return *this;
}

void LinhasRelatorio::anexa(QStringView celula)
{
    const qsizetype n = celula.size();
    if (!m_largo) {
        char *destino = m_bytes.acrescenta(n);
        const char16_t *origem = celula.utf16();
        // Plain ASCII (most cells) is narrowed in one pass.
        char16_t todos = 0;
        for (qsizetype i = 0; i < n; ++i)
            todos |= origem[i];
        if (todos < 0x80) {
            std::copy_n(origem, n, destino);
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                const int b = byteDe(origem[i]);
                if (b < 0) {
                    // A character without a single-byte code: the text becomes UTF-16.
                    alarga();
                    break;
                }
                destino[i] = char(b);
            }
        }
    }
    if (m_largo && n > 0)
        std::copy_n(celula.utf16(), n, m_largos.acrescenta(n));
    fechaCelula();
}

void LinhasRelatorio::estouro() { throw Erro(comum::Overflow, QStringLiteral("Estouro de capacidade do relatório")); }

void LinhasRelatorio::anexaQualquer(QAnyStringView celula)
{
    celula.visit([this](auto texto) {
        if constexpr (std::is_same_v<decltype(texto), QStringView>)
            anexa(texto);
        else
            anexaBytes(texto.data(), texto.size(), std::is_same_v<decltype(texto), QUtf8StringView>);
    });
}

void LinhasRelatorio::anexaBytes(const char *origem, qsizetype n, bool utf8)
{
    const auto *u = reinterpret_cast<const unsigned char *>(origem);
    qsizetype i = inicioAscii(u, n);
    if (!m_largo && i == n) {
        // Plain ASCII (most cells) is copied as it is.
        std::copy_n(origem, n, m_bytes.acrescenta(n));
        fechaCelula();
        return;
    }
    if (!m_largo) {
        // A letter of Latin-1 from A0 on (the accented ones) is its one byte in
        // Windows-1252 too: in UTF-8, the two bytes C2 or C3 and one more. The
        // cell is written as it is read, and undone at a character of any other kind.
        const qsizetype antes = m_bytes.fim();
        char *const primeira = m_bytes.acrescenta(n);
        char *d = std::copy_n(origem, i, primeira);
        while (d && i < n) {
            const unsigned char c = u[i];
            if (c < 0x80) {
                const qsizetype ascii = inicioAscii(u + i, n - i);
                d = std::copy_n(origem + i, ascii, d);
                i += ascii;
            } else if (!utf8 && c >= 0xA0) {
                *d++ = char(c);
                ++i;
            } else if (utf8 && (c == 0xC3 || c == 0xC2) && i + 1 < n && (u[i + 1] & 0xC0) == 0x80 &&
                       (c == 0xC3 || u[i + 1] >= 0xA0)) {
                *d++ = char(((c & 0x1F) << 6) | (u[i + 1] & 0x3F));
                i += 2;
            } else {
                d = nullptr;
            }
        }
        if (d) {
            m_bytes.encurta(n - (d - primeira)); // one character at least is left
            fechaCelula();
            return;
        }
        m_bytes.volta(antes);
    }
    // Any other text goes as UTF-16.
    anexa(utf8 ? QString::fromUtf8(origem, n) : QString::fromLatin1(origem, n));
}

void LinhasRelatorio::alarga()
{
    // The cells written so far, each at the same position (the same lengths
    // in the same order); the cell being written is dropped with the bytes.
    qsizetype anterior = 0;
    for (qsizetype i = 0; i < m_fins.fim(); ++i) {
        const qsizetype fim = *m_fins.em(i);
        const qsizetype comeco = decltype(m_bytes)::inicio(anterior, fim);
        const qsizetype n = fim - comeco;
        char16_t *destino = m_largos.acrescenta(n);
        if (n > 0) {
            const QString texto = decodifica(QByteArray::fromRawData(m_bytes.em(comeco), n));
            std::copy_n(texto.utf16(), n, destino);
        }
        anterior = fim;
    }
    m_bytes.limpa();
    m_largo = true;
}

void LinhasRelatorio::inclui(std::initializer_list<QAnyStringView> celulas)
{
    for (QAnyStringView c : celulas)
        anexaQualquer(c);
    *m_linhas.acrescenta(1) = std::uint32_t(m_fins.fim());
}

void LinhasRelatorio::inclui(const QStringList &celulas)
{
    for (const QString &c : celulas)
        anexa(c);
    *m_linhas.acrescenta(1) = std::uint32_t(m_fins.fim());
}

void LinhasRelatorio::clear()
{
    m_bytes.limpa();
    m_largos.limpa();
    m_largo = false;
    m_fins.limpa();
    m_linhas.limpa();
}

qsizetype LinhasRelatorio::celulas(qsizetype linha) const
{
    if (linha < 0 || linha >= size())
        return 0;
    return qsizetype(*m_linhas.em(linha)) - primeiraCelula(linha);
}

QString LinhasRelatorio::celula(qsizetype linha, qsizetype coluna) const
{
    if (coluna < 0 || coluna >= celulas(linha))
        return {};
    const qsizetype i = primeiraCelula(linha) + coluna;
    const qsizetype anterior = i == 0 ? 0 : qsizetype(*m_fins.em(i - 1));
    const qsizetype fim = qsizetype(*m_fins.em(i));
    const qsizetype comeco = decltype(m_bytes)::inicio(anterior, fim);
    if (fim == comeco)
        return {};
    if (m_largo)
        return QString(reinterpret_cast<const QChar *>(m_largos.em(comeco)), fim - comeco);
    return decodifica(QByteArray::fromRawData(m_bytes.em(comeco), fim - comeco));
}

QStringList LinhasRelatorio::linha(qsizetype l) const
{
    QStringList r;
    const qsizetype n = celulas(l);
    r.reserve(n);
    for (qsizetype c = 0; c < n; ++c)
        r << celula(l, c);
    return r;
}

QList<QStringList> LinhasRelatorio::emListas() const
{
    QList<QStringList> r;
    r.reserve(size());
    for (qsizetype l = 0; l < size(); ++l)
        r << linha(l);
    return r;
}

QString Relatorio::texto(qsizetype linha, int coluna) const
{
    QString guardado = linhas.celula(linha, coluna);
    if (coluna >= 0 && coluna < colunas.size() && colunas[coluna].exibe)
        return colunas[coluna].exibe(guardado);
    return guardado;
}

QStringList Relatorio::linhaMostrada(qsizetype linha) const
{
    QStringList r;
    r.reserve(colunas.size());
    for (int c = 0; c < colunas.size(); ++c)
        r << texto(linha, c);
    return r;
}

} // namespace praxo::inline comum
