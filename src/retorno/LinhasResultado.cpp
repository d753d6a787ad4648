/*
 * Keeps the result grid's rows in fixed 40-byte Compacta slots held in blocks of 4096, so growing
 * never moves earlier rows. push_back() encodes each text into a compact form: digits packed into
 * an integer, a due date as a Julian day, and seu número and code as bytes. It falls back to
 * keeping the whole LinhaResultado in m_inteiras, with its index stored in `nosso`. operator[]
 * reverses the encoding and rebuilds the texts. It also uses DataDaGrade() to give back the due
 * date's text.
 */
#include "retorno/LinhasResultado.h"

#include <cstring>

namespace praxo::retorno {

// Built by hand: the run writes one per title.
QString DataDaGrade(const QDate &d)
{
    // Years outside 1 to 9999 cannot be written in four digits, so they take the blank form. For
    // example, 5 March 2024 becomes "05/03/2024".
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return QStringLiteral("  /  /    ");
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    char16_t t[10];
    t[0] = char16_t(u'0' + dia / 10);
    t[1] = char16_t(u'0' + dia % 10);
    t[2] = t[5] = u'/';
    t[3] = char16_t(u'0' + m / 10);
    t[4] = char16_t(u'0' + m % 10);
    for (int i = 9; i >= 6; --i, y /= 10)
        t[i] = char16_t(u'0' + y % 10);
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

namespace {

constexpr size_t kLinhasPorBloco = 4096;

// The digits of `s` as a number (at most 18 of them); false when it holds anything else.
bool soDigitos(QStringView s, quint64 &valor)
{
    // At most 18 digits keeps the value below 10^18, well inside 64 bits.
    if (s.isEmpty() || s.size() > 18)
        return false;
    valor = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
        valor = valor * 10 + quint64(c.unicode() - u'0');
    }
    return true;
}

void digitosEm(char16_t *destino, int quantos, quint64 valor)
{
    // Pads with leading zeros. Digits above `quantos` are dropped.
    for (int i = quantos - 1; i >= 0; --i, valor /= 10)
        destino[i] = char16_t(u'0' + valor % 10);
}

} // namespace

// One row in 40 bytes: the value in cents; the nosso número as its digits (the
// form in `forma`); the due date as its day number; the seu número and the code
// as bytes. A row that takes none of these forms is kept whole, `nosso` then
// its place among the whole rows.
struct LinhasResultado::Compacta {
    // In forma, the low two bits hold the nosso form, bit 2 marks a blank due date and bit 7 marks
    // a row kept whole.
    enum : quint8 {
        NossoVazio = 0,
        // 15 digits are below 10^15 < 2^50, so they fit in bits 0 to 49. Each one-digit field fits
        // in its 4 bits.
        NossoAtual = 1,  // "CE/" and 15 digits: the 15 digits, C << 50, E << 54
        // 18 digits are below 10^18 < 2^60. The check digit, at most 9, takes bits 60 to 63.
        NossoAntigo = 2, // 18 digits, "-" and the check digit: the 18 digits, the digit << 60
        MascaraNosso = 3,
        VencimentoVazio = 4, // "  /  /    "
        Inteira = 0x80,
    };
    qint64 valor;
    quint64 nosso;
    qint32 vencimento;
    char seu[15];
    quint8 tamanhoSeu;
    char codigo[2];
    quint8 forma;
};
LinhasResultado::LinhasResultado() = default;
LinhasResultado::~LinhasResultado() = default;
LinhasResultado::LinhasResultado(LinhasResultado &&) noexcept = default;
LinhasResultado &LinhasResultado::operator=(LinhasResultado &&) noexcept = default;

void LinhasResultado::push_back(const LinhaResultado &l)
{
    static_assert(sizeof(Compacta) == 40);
    // A new block is allocated when the count reaches 0, 4096, 8192 and so on.
    if (m_tamanho % kLinhasPorBloco == 0)
        m_blocos.push_back(std::make_unique<Compacta[]>(kLinhasPorBloco));
    Compacta &c = m_blocos.back()[m_tamanho % kLinhasPorBloco];
    // Counted before encoding, so a row kept whole still takes its slot.
    ++m_tamanho;
    const auto inteira = [&] {
        // Overwrites any form bits already set; only the index into m_inteiras remains meaningful.
        c.forma = Compacta::Inteira;
        c.nosso = m_inteiras.size();
        m_inteiras.push_back(l);
    };
    c.valor = l.valor.centavos();
    c.forma = 0;

    const QByteArray seu = l.seuNumero.toUtf8();
    // The code must be exactly two ASCII characters, so reading it back as Latin-1 restores it
    // unchanged.
    if (seu.size() > qsizetype(sizeof c.seu) || l.codigo.size() != 2 || l.codigo.at(0).unicode() > 0x7F ||
        l.codigo.at(1).unicode() > 0x7F)
        return inteira();
    std::memcpy(c.seu, seu.constData(), size_t(seu.size()));
    c.tamanhoSeu = quint8(seu.size());
    c.codigo[0] = char(l.codigo.at(0).unicode());
    c.codigo[1] = char(l.codigo.at(1).unicode());

    const QString &n = l.nossoNumero;
    quint64 digitos = 0, carteira = 0, emissor = 0, dv = 0;
    if (n.isEmpty()) {
        c.forma |= Compacta::NossoVazio;
        c.nosso = 0;
    } else if (n.size() == 18 && n.at(2) == u'/' && soDigitos(QStringView(n).left(1), carteira) &&
               soDigitos(QStringView(n).mid(1, 1), emissor) && soDigitos(QStringView(n).mid(3), digitos)) {
        c.forma |= Compacta::NossoAtual;
        // "14/000000000000123" is stored as 123 | 1 << 50 | 4 << 54.
        c.nosso = digitos | carteira << 50 | emissor << 54;
    } else if (n.size() == 20 && n.at(18) == u'-' && soDigitos(QStringView(n).left(18), digitos) &&
               soDigitos(QStringView(n).mid(19), dv)) {
        c.forma |= Compacta::NossoAntigo;
        // "000000000000000123-7" is stored as 123 | 7 << 60.
        c.nosso = digitos | dv << 60;
    } else {
        return inteira();
    }

    const QString &v = l.vencimento;
    quint64 dia = 0, mes = 0, ano = 0;
    if (v == QLatin1String("  /  /    ")) {
        c.forma |= Compacta::VencimentoVazio;
        c.vencimento = 0;
    } else if (v.size() == 10 && v.at(2) == u'/' && v.at(5) == u'/' && soDigitos(QStringView(v).left(2), dia) &&
               soDigitos(QStringView(v).mid(3, 2), mes) && soDigitos(QStringView(v).mid(6), ano) && ano >= 1000 &&
               QDate(int(ano), int(mes), int(dia)).isValid()) {
        // Only a valid dd/mm/yyyy date is stored as a day number; any other text is kept whole.
        c.vencimento = qint32(QDate(int(ano), int(mes), int(dia)).toJulianDay());
    } else {
        return inteira();
    }
}

LinhaResultado LinhasResultado::operator[](size_t i) const
{
    const Compacta &c = m_blocos[i / kLinhasPorBloco][i % kLinhasPorBloco];
    if (c.forma & Compacta::Inteira)
        return m_inteiras[size_t(c.nosso)];
    LinhaResultado l;
    l.seuNumero = QString::fromUtf8(c.seu, c.tamanhoSeu);
    l.valor = Centavos(c.valor);
    l.codigo = QString::fromLatin1(c.codigo, 2);
    char16_t t[20];
    // NossoVazio falls to the default case and leaves nossoNumero "".
    switch (c.forma & Compacta::MascaraNosso) {
    case Compacta::NossoAtual:
        t[0] = char16_t(u'0' + (c.nosso >> 50 & 0xF));
        t[1] = char16_t(u'0' + (c.nosso >> 54 & 0xF));
        t[2] = u'/';
        digitosEm(t + 3, 15, c.nosso & ((quint64(1) << 50) - 1));
        l.nossoNumero = QString(reinterpret_cast<const QChar *>(t), 18);
        break;
    case Compacta::NossoAntigo:
        digitosEm(t, 18, c.nosso & ((quint64(1) << 60) - 1));
        t[18] = u'-';
        t[19] = char16_t(u'0' + (c.nosso >> 60));
        l.nossoNumero = QString(reinterpret_cast<const QChar *>(t), 20);
        break;
    default: break;
    }
    if (c.forma & Compacta::VencimentoVazio)
        l.vencimento = QStringLiteral("  /  /    ");
    else
        l.vencimento = DataDaGrade(QDate::fromJulianDay(c.vencimento));
    return l;
}

} // namespace praxo::retorno
