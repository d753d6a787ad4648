#pragma once
// Money. An amount is a Centavos (whole cents, never a floating-point number);
// a percentage is a Percentual (ten-thousandths of a percent). This header
// holds everything the program does with them:
//  - the one conversion to and from the REAL that the database columns store
//    (RealDe / CentavosDoReal; a repository binds and reads an amount through
//    dados::reais and dados::centavos of dados/Base.h, never through a double);
//  - the readings of an amount, one per kind of text, each named after the
//    rule it applies (a typed box, a request box, the digits of a bank field,
//    the amounts of the exchanged text files and of the earlier client's
//    database that the conversion reads);
//  - the one formatter, with its styles;
//  - the application of a percentage, which says how it rounds (a percentage
//    column is read through dados::percentual).
//
//     const std::optional<Centavos> v = LeValorDigitado(caixa->text()); // "1.234,56"
//     if (!v) ... refuse the box ...
//     const Centavos multa = percMulta.aplicaArredondando(*v);         // half away from zero
//     rotulo->setText(FormataValor(*v + multa));                        // "1.269,24"
//
// Sums of amounts are sums of Centavos: exact, whatever their number.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <limits>
#include <optional>

namespace praxo::inline comum {

class Centavos {
public:
    constexpr Centavos() = default;
    constexpr explicit Centavos(qint64 centavos) : m_centavos(centavos) {}

    // The amount in cents (123456 for R$ 1.234,56).
    constexpr qint64 centavos() const { return m_centavos; }
    constexpr bool zero() const { return m_centavos == 0; }
    constexpr bool negativo() const { return m_centavos < 0; }
    constexpr bool positivo() const { return m_centavos > 0; }
    constexpr Centavos absoluto() const { return Centavos(m_centavos < 0 ? -m_centavos : m_centavos); }

    constexpr Centavos operator-() const { return Centavos(-m_centavos); }
    constexpr Centavos &operator+=(Centavos o)
    {
        m_centavos += o.m_centavos;
        return *this;
    }
    constexpr Centavos &operator-=(Centavos o)
    {
        m_centavos -= o.m_centavos;
        return *this;
    }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return a += b; }
    friend constexpr Centavos operator-(Centavos a, Centavos b) { return a -= b; }
    // An amount times a count (a parcel amount times the number of parcels).
    friend constexpr Centavos operator*(Centavos a, qint64 vezes) { return Centavos(a.m_centavos * vezes); }
    friend constexpr bool operator==(Centavos, Centavos) = default;
    friend constexpr std::strong_ordering operator<=>(Centavos, Centavos) = default;

private:
    qint64 m_centavos = 0;
};

// The most a Centavos holds (R$ 92.233.720.368.547.758,07). A stored amount
// read whatever its size (dados::centavosSemFaixa) that reaches it or goes
// beyond it is held there, and shown as beyond what it holds.
inline constexpr Centavos kCentavosNoLimite{std::numeric_limits<qint64>::max()};

// ---- the stored REAL ---------------------------------------------------------------------
// The REAL a money column stores for an amount: the double nearest to
// centavos / 100 (so 0,10 is stored as the same 0.1 that any other writer
// stores). CentavosDoReal(RealDe(v)) is v for every amount below 70 trillion
// reais (2^46), where a double still tells the cents apart.
double RealDe(Centavos valor);
// The amount of a stored REAL: the decimal number the REAL was written as (its
// shortest decimal form, 1.005 for the double nearest to 1,005) rounded to the
// cent, half away from zero (1.005 -> 1,01; -0.125 -> -0,13). A value that is not
// a number or beyond ±90 trillion reais reads as nullopt.
std::optional<Centavos> CentavosDoReal(double real);

// ---- readings ----------------------------------------------------------------------------
// An amount typed in a register's value box (payer, title, series), as the
// box's display format "#,##0.00" shows it: blanks around it, an optional "-",
// the whole reais either plain ("1234") or with points between groups of three
// ("1.234"), then optionally a comma and at most two decimals ("1,5" is R$ 1,50;
// "1," is R$ 1,00). A third decimal is refused ("1,235"), as are "", ",5",
// "1.23", "(1,00)" and more than 13 digits of reais.
std::optional<Centavos> LeValorDigitado(QStringView texto);
// The refusal of a value box LeValorDigitado cannot read: "Valor inválido: "1,2,3".".
inline QString MsgValorIlegivel(const QString &texto) { return QStringLiteral("Valor inválido: \"%1\".").arg(texto); }
// An amount typed in the request windows' value boxes (and their payer-bank
// amounts): as LeValorDigitado, and also "+", a negative amount between
// parentheses ("(3,00)"), a missing whole part (",5" is R$ 0,50) and any
// number of decimals, rounded to the cent half away from zero ("1,235" ->
// 1,24; "0,005" -> 0,01; "-0,005" -> -0,01); up to 15 digits of reais. "" is refused.
std::optional<Centavos> LeValorArredondado(QStringView texto);
// A money field of a bank file (remittance, return, the bank's files): its
// digits are the amount in cents ("000000000123456" -> 1.234,56). Other
// characters are skipped, as the mirrors of stored lines read them.
Centavos CentavosDoCampo(QStringView campo);
// An amount of the text files a cedente exchanges (payers, titles): digits
// whose last two are the cents, blanks around them and a leading minus sign
// allowed ("000000000012345" -> 123,45; " -150 " -> -1,50); at most 17 digits.
// nullopt for anything else, blank included.
std::optional<Centavos> LeValorEmCentavos(QStringView texto);
// An amount written as a decimal number with a point, as the earlier client's
// database (CobTALVO, which the conversion reads) keeps the payers' amounts
// ("1234.5" -> 1.234,50): read as
// a C-locale number (blanks around it, a sign, an exponent: "1e3" -> 1.000,00)
// and rounded to the cent half away from zero, as a stored REAL is
// ("0.005" -> 0,01). nullopt for "", a comma ("1,5"), anything else that is not
// such a number, and beyond ±90 trillion reais.
std::optional<Centavos> LeValorComPonto(QStringView texto);

// ---- the formatter -----------------------------------------------------------------------
enum class EstiloValor {
    // "###,###,###,##0.00": points between thousands, two decimals, "-" in
    // front of a negative amount: 1.234,56 / 0,05 / -1,50. Screens and reports.
    Milhares,
    // The same without the points: 1234,56 / -1,50. The return log, fields
    // typed again by the clerk.
    SemMilhares,
    // "#,##0.00;(#,##0.00)": a negative amount between parentheses: (1.234,56).
    // The register boxes' display format.
    Parenteses,
};
QString FormataValor(Centavos valor, EstiloValor estilo = EstiloValor::Milhares);

// ---- percentages -------------------------------------------------------------------------
// A percentage with four decimals, as ten-thousandths of a percent
// (2 % = 20000, 0,5 % = 5000, 100 % = 1000000).
class Percentual {
public:
    constexpr Percentual() = default;
    static constexpr Percentual deDezMilesimos(qint64 n) { return Percentual(n); }
    // Whole hundredths of a percent (what a box with two decimals holds: 250 is 2,50 %).
    static constexpr Percentual deCentesimos(qint64 n) { return Percentual(n * 100); }
    // The share `parte` of `total` (a count of a report's titles), rounded to
    // hundredths of a percent half up (1 of 3 is 33,33 %, 2 of 3 66,67 %); 0
    // when the total is not positive.
    static Percentual daParte(qint64 parte, qint64 total);
    // A stored REAL (fpaceMulta, say: 2.5 for 2,5 %), rounded to four decimals
    // half away from zero as CentavosDoReal rounds; a value that is not a
    // number counts as 0.
    static Percentual doReal(double real);
    // The REAL to store: the double nearest to the percentage.
    double real() const;

    constexpr qint64 dezMilesimos() const { return m_dezMilesimos; }
    // Whole hundredths of a percent, rounded half away from zero (what a box or
    // a bank field with two decimals holds: 2,505 % is 251).
    constexpr qint64 centesimos() const
    {
        return m_dezMilesimos >= 0 ? (m_dezMilesimos + 50) / 100 : -((-m_dezMilesimos + 50) / 100);
    }
    constexpr bool zero() const { return m_dezMilesimos == 0; }
    constexpr Percentual absoluto() const { return Percentual(m_dezMilesimos < 0 ? -m_dezMilesimos : m_dezMilesimos); }
    friend constexpr bool operator==(Percentual, Percentual) = default;
    friend constexpr std::strong_ordering operator<=>(Percentual, Percentual) = default;

    // valor × this / 100, rounded to the cent half away from zero (2 % of
    // R$ 0,25 is 0,005 -> R$ 0,01; 2 % of -R$ 0,25 -> -R$ 0,01). Exact for every amount.
    Centavos aplicaArredondando(Centavos valor) const;

private:
    constexpr explicit Percentual(qint64 n) : m_dezMilesimos(n) {}
    qint64 m_dezMilesimos = 0;
};

// A percentage typed in a box with two decimals (the series' update box), by
// the same rule as LeValorDigitado: "2,5" is 2,5 %, "10" is 10 %, "2,555" is refused.
std::optional<Percentual> LePercentualDigitado(QStringView texto);

// A percentage typed in a box of the cedente parameters: blanks around it, an
// optional sign, digits and at most one comma before the decimals ("2", "2,5",
// ",5", "-1,25"); decimals beyond the fourth round half away from zero
// ("0,00005" -> 0,0001 %). No points, no exponent ("1e2"), no "inf" or "nan":
// nullopt, as for "" and more than 13 whole digits.
std::optional<Percentual> LePercentualDecimal(QStringView texto);

// A percentage as the parameter boxes show it: two decimals rounded half away
// from zero, comma before them, no points: "5,00", "0,13", "-2,50".
QString FormataPercentual(Percentual p);

} // namespace praxo::inline comum
