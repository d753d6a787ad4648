/*
 * Turns money and percentages between text, stored doubles and whole integers, with no
 * floating-point arithmetic on amounts. Each text reading strips blanks and the sign itself, has
 * reaisAgrupados check and join the whole part, and has comCasas fold in the decimals and round
 * the first digit left out. It then negates the result, so rounding is half away from zero for
 * either sign. Stored doubles go through arredondaReal. FormataValor writes digits backwards into
 * a stack buffer, and applying a percentage multiplies in 128 bits.
 */
#include "comum/Dinheiro.h"

#include "comum/Texto.h"

#include <charconv>
#include <cmath>

namespace praxo::inline comum {

namespace {

// Whole units and the decimals after them as a number with `casas` decimals,
// the rest of the decimals rounding half away from zero (the first digit left
// out decides: "235" with 2 places is 24).
qint64 comCasas(qint64 inteiro, QStringView decimais, int casas)
{
    // Digits are not checked here; callers check them first. Example: inteiro 1, "235", 2 places
    // gives 12, then 123, then 124, because the '5' left out rounds up.
    qint64 n = inteiro;
    for (int i = 0; i < casas; ++i)
        n = n * 10 + (i < decimais.size() ? decimais.at(i).unicode() - u'0' : 0);
    if (decimais.size() > casas && decimais.at(casas) >= u'5')
        ++n;
    return n;
}

// The whole reais, plain ("1234567") or with points between groups of three
// ("1.234.567"); at most `maximo` digits. "" and a misplaced point are refused.
std::optional<qint64> reaisAgrupados(QStringView t, int maximo)
{
    QString digitos;
    const qsizetype primeiroPonto = t.indexOf(u'.');
    if (primeiroPonto < 0) {
        digitos = t.toString();
    } else {
        // A group's first point must come after one to three digits, so "1234.567" and ".5" are
        // refused.
        if (primeiroPonto == 0 || primeiroPonto > 3)
            return std::nullopt;
        // Points must fall every fourth character, each with three characters after it. In "1.234"
        // the point at 1 reaches 5 ≤ 5; "1.23" fails because 5 > 4.
        for (qsizetype i = primeiroPonto; i < t.size(); i += 4)
            if (t.at(i) != u'.' || i + 4 > t.size())
                return std::nullopt;
        for (QChar c : t)
            if (c != u'.')
                digitos += c;
    }
    // Checking after the points are removed refuses letters and blanks inside the groups; a
    // doubled point already fails the stride above.
    if (!SoAlgarismos(digitos) || digitos.size() > maximo)
        return std::nullopt;
    return NumeroDosAlgarismos(digitos);
}

// A double as a number with `casas` decimals: its shortest decimal form
// rounded half away from zero. nullopt beyond 2^53 units of the result.
std::optional<qint64> arredondaReal(double real, int casas)
{
    if (!std::isfinite(real))
        return std::nullopt;
    // Callers ask only for 2 places (cents) or 4 (ten-thousandths of a percent).
    const double escala = casas == 2 ? 100.0 : 10000.0;
    const double x = real * escala;
    constexpr double kLimite = 9007199254740992.0; // 2^53: every whole number below it is exact
    if (std::fabs(x) >= kLimite)
        return std::nullopt;
    // Far from a half, the product rounds as the decimal does: the error of
    // the REAL and of the product is below 1e-3 of a unit up to 2^40 units.
    const double fracao = std::fabs(x - std::trunc(x));
    // Below 2^40 units and more than 1e-3 from a half, llround of the product agrees with rounding
    // the decimal text. Only values near a half pay for the text conversion.
    if (std::fabs(x) < 1099511627776.0 && std::fabs(fracao - 0.5) > 1e-3)
        return std::llround(x);
    // Near a half: round the decimal text the REAL was written as.
    char buffer[400];
    // Fixed format with no precision gives the shortest text that reads back as the same double.
    // Since |x| < 2^53 here, it fits the buffer.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::fixed);
    if (r.ec != std::errc())
        return std::nullopt;
    const QString texto = QString::fromLatin1(buffer, r.ptr - buffer);
    const bool negativo = texto.startsWith(u'-');
    const QStringView semSinal = QStringView(texto).mid(negativo ? 1 : 0);
    const qsizetype ponto = semSinal.indexOf(u'.');
    const QStringView inteiro = ponto < 0 ? semSinal : semSinal.left(ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : semSinal.mid(ponto + 1);
    const qint64 n = comCasas(NumeroDosAlgarismos(inteiro), decimais, casas);
    return negativo ? -n : n;
}

} // namespace

double RealDe(Centavos valor) { return double(valor.centavos()) / 100.0; }

std::optional<Centavos> CentavosDoReal(double real)
{
    if (const std::optional<qint64> n = arredondaReal(real, 2))
        return Centavos(*n);
    return std::nullopt;
}

std::optional<Centavos> LeValorDigitado(QStringView texto)
{
    QStringView t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t = t.mid(1);
    const qsizetype virgula = t.indexOf(u',');
    const QStringView decimais = virgula < 0 ? QStringView() : t.mid(virgula + 1);
    // "1," leaves empty decimals and passes; three decimals or a non-digit after the comma is
    // refused.
    if (virgula >= 0 && (decimais.size() > 2 || (!decimais.isEmpty() && !SoAlgarismos(decimais))))
        return std::nullopt;
    const QStringView inteira = virgula < 0 ? t : t.left(virgula);
    if (inteira.isEmpty())
        return std::nullopt;
    const std::optional<qint64> reais = reaisAgrupados(inteira, 13);
    if (!reais)
        return std::nullopt;
    const qint64 c = comCasas(*reais, decimais, 2);
    return Centavos(negativo ? -c : c);
}

std::optional<Centavos> LeValorArredondado(QStringView texto)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    } else if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype virgula = t.indexOf(u',');
    const QStringView inteira = virgula < 0 ? t : t.left(virgula);
    const QStringView decimais = virgula < 0 ? QStringView() : t.mid(virgula + 1);
    // A bare comma needs a whole part: "1," passes and "," is refused. ",5" has an empty whole
    // part, read as 0 reais below.
    if (virgula >= 0 && (decimais.isEmpty() ? inteira.isEmpty() : !SoAlgarismos(decimais)))
        return std::nullopt;
    const std::optional<qint64> reais = inteira.isEmpty() ? qint64(0) : reaisAgrupados(inteira, 15);
    if (!reais)
        return std::nullopt;
    // Extra decimals round here: "-0,005" gives 0, then 0, then 1 from the '5', and the sign makes
    // it -1 cent.
    const qint64 c = comCasas(*reais, decimais, 2);
    return Centavos(negativo ? -c : c);
}

Centavos CentavosDoCampo(QStringView campo) { return Centavos(NumeroDosAlgarismos(campo)); }

std::optional<Centavos> LeValorEmCentavos(QStringView texto)
{
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1);
    }
    // Seventeen digits stay well inside qint64, so NumeroDosAlgarismos cannot overflow.
    if (!SoAlgarismos(t) || t.size() > 17)
        return std::nullopt;
    const qint64 n = NumeroDosAlgarismos(t);
    return Centavos(negativo ? -n : n);
}

std::optional<Centavos> LeValorComPonto(QStringView texto)
{
    bool ok = false;
    const double real = texto.toString().toDouble(&ok);
    return ok ? CentavosDoReal(real) : std::nullopt;
}

QString FormataValor(Centavos valor, EstiloValor estilo)
{
    // Composed from its last character in one buffer: lists and files write a value per line.
    const qint64 c = valor.centavos();
    const bool negativo = c < 0;
    const bool parenteses = negativo && estilo == EstiloValor::Parenteses;
    // Negating through c+1 avoids the overflow of -INT64_MIN: the most negative amount becomes
    // 2^63 as unsigned.
    quint64 v = negativo ? quint64(-(c + 1)) + 1 : quint64(c);
    constexpr qsizetype kEspaco = 40; // 19 digits, 6 points, the comma, a sign or two parentheses
    char16_t t[kEspaco];
    qsizetype i = kEspaco;
    if (parenteses)
        t[--i] = u')';
    // The two cents digits and the comma come first, since the buffer fills from its end.
    for (int d = 0; d < 2; ++d, v /= 10)
        t[--i] = char16_t(u'0' + v % 10);
    t[--i] = u',';
    int noGrupo = 0;
    // The do-while writes at least one whole digit, so 5 cents prints "0,05". A point is added
    // before each fourth digit to the left: 123456 gives "1.234,56".
    do {
        if (noGrupo == 3) {
            if (estilo != EstiloValor::SemMilhares)
                t[--i] = u'.';
            noGrupo = 0;
        }
        t[--i] = char16_t(u'0' + v % 10);
        v /= 10;
        ++noGrupo;
    } while (v > 0);
    if (negativo)
        t[--i] = parenteses ? u'(' : u'-';
    return QString(reinterpret_cast<const QChar *>(t + i), kEspaco - i);
}

Percentual Percentual::doReal(double real) { return Percentual(arredondaReal(real, 4).value_or(0)); }

Percentual Percentual::daParte(qint64 parte, qint64 total)
{
    if (total <= 0)
        return Percentual();
    const qint64 a = parte < 0 ? -parte : parte;
    // This is round(a*10000/total) half up, in integers. For 1 of 3, (20000+3)/6 = 3333 (33,33 %);
    // for 2 of 3, 40003/6 = 6667.
    const qint64 centesimos = (a * 20000 + total) / (2 * total);
    return deCentesimos(parte < 0 ? -centesimos : centesimos);
}

double Percentual::real() const { return double(m_dezMilesimos) / 10000.0; }

Centavos Percentual::aplicaArredondando(Centavos valor) const
{
    // valor × (p / 10000) / 100
    const __int128 produto = static_cast<__int128>(valor.centavos()) * m_dezMilesimos;
    // Cents times ten-thousandths of a percent is divided by 10^6 (10^4 and then the 100 of a
    // percent). For 2 % of 25 cents, 25*20000 = 500000; adding the half gives 1000000, which is 1
    // cent.
    const __int128 meio = 500000;
    const __int128 r = produto >= 0 ? (produto + meio) / 1000000 : -((-produto + meio) / 1000000);
    return Centavos(static_cast<qint64>(r));
}

std::optional<Percentual> LePercentualDigitado(QStringView texto)
{
    if (const std::optional<Centavos> centesimos = LeValorDigitado(texto))
        return Percentual::deCentesimos(centesimos->centavos());
    return std::nullopt;
}

std::optional<Percentual> LePercentualDecimal(QStringView texto)
{
    QStringView t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+'))
        t = t.mid(1);
    const qsizetype virgula = t.indexOf(u',');
    const QStringView inteira = virgula < 0 ? t : t.left(virgula);
    const QStringView decimais = virgula < 0 ? QStringView() : t.mid(virgula + 1);
    // Refuses "" and a bare sign or comma. ",5" passes with an empty whole part.
    if (inteira.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    if ((!inteira.isEmpty() && !SoAlgarismos(inteira)) || (!decimais.isEmpty() && !SoAlgarismos(decimais)) ||
        inteira.size() > 13)
        return std::nullopt;
    const qint64 n = comCasas(NumeroDosAlgarismos(inteira), decimais, 4);
    return Percentual::deDezMilesimos(negativo ? -n : n);
}

// Percentages print as if their hundredths were cents: 25050 ten-thousandths rounds to 251, shown
// as "2,51".
QString FormataPercentual(Percentual p) { return FormataValor(Centavos(p.centesimos()), EstiloValor::SemMilhares); }

} // namespace praxo::inline comum
