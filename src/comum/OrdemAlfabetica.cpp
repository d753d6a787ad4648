#include "comum/OrdemAlfabetica.h"

#include <QChar>
#include <QString>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace praxo::inline comum {

namespace {

// Each character compares as its letters without accents, in lower case: "É"
// as "e", "ç" as "c", "ß" as "ss", a combining accent as nothing. The Latin,
// Greek and Cyrillic characters are folded once, into a table; any other is
// only put in lower case.
constexpr char32_t kTabela = 0x2000;

struct Dobra {
    char16_t u[3] = {};
    quint8 n = 0;
};

// Letters that no decomposition takes apart.
QString especial(char32_t c)
{
    switch (c) {
    case U'ß': return QStringLiteral("ss");
    case U'Æ':
    case U'æ': return QStringLiteral("ae");
    case U'Œ':
    case U'œ': return QStringLiteral("oe");
    case U'Ø':
    case U'ø': return QStringLiteral("o");
    case U'Đ':
    case U'đ':
    case U'Ð':
    case U'ð': return QStringLiteral("d");
    case U'Ł':
    case U'ł': return QStringLiteral("l");
    case U'Þ':
    case U'þ': return QStringLiteral("th");
    case U'Ħ':
    case U'ħ': return QStringLiteral("h");
    case U'Ŧ':
    case U'ŧ': return QStringLiteral("t");
    case U'ı': return QStringLiteral("i");
    default: return QString();
    }
}

const Dobra *tabela()
{
    static const std::vector<Dobra> t = [] {
        std::vector<Dobra> v(kTabela);
        for (char32_t c = 0; c < kTabela; ++c) {
            QString s = especial(c);
            if (s.isEmpty())
                s = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_KD);
            QString letras;
            for (const QChar q : std::as_const(s))
                if (!q.isMark())
                    letras += q;
            letras = letras.toCaseFolded();
            Dobra &d = v[c];
            d.n = quint8(qMin<qsizetype>(letras.size(), 3));
            for (int i = 0; i < d.n; ++i)
                d.u[i] = letras.at(i).unicode();
        }
        return v;
    }();
    return t.data();
}

// The characters of a UTF-16 text.
class Fonte16 {
public:
    explicit Fonte16(QStringView t) : m_p(t.utf16()), m_fim(t.utf16() + t.size()) {}
    bool fim() const { return m_p == m_fim; }
    char32_t proximo()
    {
        const char16_t c = *m_p++;
        if (QChar::isHighSurrogate(c) && m_p != m_fim && QChar::isLowSurrogate(*m_p))
            return QChar::surrogateToUcs4(c, *m_p++);
        return c;
    }

private:
    const char16_t *m_p;
    const char16_t *m_fim;
};

// The characters of a UTF-8 text. A byte that begins no valid sequence stands
// for itself (as a lone surrogate, so that it never equals a letter).
class Fonte8 {
public:
    Fonte8(const char *t, qsizetype n)
        : m_p(reinterpret_cast<const unsigned char *>(t)), m_fim(reinterpret_cast<const unsigned char *>(t) + n)
    {
    }
    bool fim() const { return m_p == m_fim; }
    char32_t proximo()
    {
        const unsigned char b = *m_p;
        if (b < 0x80) {
            ++m_p;
            return b;
        }
        const int n = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
        if (n < 0 || m_fim - m_p <= n)
            return invalido();
        char32_t c = b & (0x3F >> n);
        for (int i = 1; i <= n; ++i) {
            if ((m_p[i] & 0xC0) != 0x80)
                return invalido();
            c = (c << 6) | (m_p[i] & 0x3F);
        }
        m_p += n + 1;
        return c;
    }

private:
    char32_t invalido() { return 0xDC00 + *m_p++; }
    const unsigned char *m_p;
    const unsigned char *m_fim;
};

// The folded units of a text, one at a time; -1 at its end.
template <class Fonte>
class Dobrado {
public:
    explicit Dobrado(Fonte f) : m_fonte(f), m_tabela(tabela()) {}
    int proximo()
    {
        while (m_n == 0) {
            if (m_fonte.fim())
                return -1;
            carrega(m_fonte.proximo());
        }
        --m_n;
        return *m_p++;
    }

private:
    void carrega(char32_t c)
    {
        if (c < kTabela) {
            const Dobra &d = m_tabela[c];
            m_p = d.u;
            m_n = d.n;
            return;
        }
        m_n = 0;
        if (QChar::isMark(c))
            return;
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            m_unidades[0] = QChar::highSurrogate(f);
            m_unidades[1] = QChar::lowSurrogate(f);
            m_n = 2;
        } else {
            m_unidades[0] = char16_t(f);
            m_n = 1;
        }
        m_p = m_unidades;
    }

    Fonte m_fonte;
    const Dobra *m_tabela;
    const char16_t *m_p = nullptr;
    int m_n = 0;
    char16_t m_unidades[2] = {};
};

template <class A, class B>
int comparaDobrados(A a, B b)
{
    Dobrado<A> x(a);
    Dobrado<B> y(b);
    for (;;) {
        const int p = x.proximo();
        const int q = y.proximo();
        if (p != q)
            return p < q ? -1 : 1;
        if (p < 0)
            return 0;
    }
}

// Whether the folded units of `nome` begin with those of `procurado`, or hold
// them anywhere.
template <class A, class B>
bool achaDobrados(A nome, B procurado, bool qualquerParte)
{
    if (!qualquerParte) {
        Dobrado<A> x(nome);
        Dobrado<B> y(procurado);
        for (;;) {
            const int q = y.proximo();
            if (q < 0)
                return true;
            if (x.proximo() != q)
                return false;
        }
    }
    // Both folded whole into buffers kept between calls (a search calls this
    // once a row), then the one looked for in the other.
    thread_local std::u16string n, p;
    const auto dobra = [](auto fonte, std::u16string &destino) {
        destino.clear();
        Dobrado<decltype(fonte)> d(fonte);
        for (int u = d.proximo(); u >= 0; u = d.proximo())
            destino.push_back(char16_t(u));
    };
    dobra(nome, n);
    dobra(procurado, p);
    return std::u16string_view(n).find(p) != std::u16string_view::npos;
}

} // namespace

int ComparaAlfabetica(QStringView a, QStringView b)
{
    if (const int r = comparaDobrados(Fonte16(a), Fonte16(b)))
        return r;
    return a.compare(b, Qt::CaseSensitive);
}

int ComparaAlfabeticaUtf8(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    if (const int r = comparaDobrados(Fonte8(a, na), Fonte8(b, nb)))
        return r;
    if (const int r = std::memcmp(a, b, size_t(qMin(na, nb))))
        return r;
    return na < nb ? -1 : na > nb ? 1 : 0;
}

bool AchaAlfabetica(QStringView nome, QStringView procurado, bool qualquerParte)
{
    return achaDobrados(Fonte16(nome), Fonte16(procurado), qualquerParte);
}

bool AchaAlfabeticaUtf8(const char *nome, qsizetype nNome, const char *procurado, qsizetype nProcurado,
                        bool qualquerParte)
{
    return achaDobrados(Fonte8(nome, nNome), Fonte8(procurado, nProcurado), qualquerParte);
}

} // namespace praxo::inline comum
