/*
 * Computes the bank's modulo 11 and modulo 10 check digits and validates CPF, CNPJ, dates and
 * e-mails; the date and e-mail checks also clear or fill an optional `aviso` message. In the
 * check-digit sums any non-digit character counts as 0, while CPF and CNPJ first require exactly
 * 11 or 14 digits.
 */
#include "comum/Validacao.h"
#include "comum/Texto.h"

namespace praxo::inline comum {

namespace {

// Value of one character: its digit, or 0 for anything else.
int valor(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

// Check digit of the CPF and CNPJ: r = sum mod 11; 0 when r < 2, else 11 - r.
int digitoDocumento(long long soma)
{
    // Example: a sum of 253 leaves 0, so the digit is 0; a sum of 255 leaves 2, so the digit is 9.
    const int r = static_cast<int>(soma % 11);
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// Weights 2 to 9 repeat from the rightmost character leftwards. Example "123": 3·2 + 2·3 + 1·4 =
// 16; 160 % 11 = 6.
std::optional<int> CalculaModulo11(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    long long soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += static_cast<long long>(valor(texto.at(i))) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // soma·10 mod 11 equals (11 − soma mod 11) mod 11, so remainders 0 and 1 both give 0.
    const int digito = static_cast<int>((soma * 10) % 11);
    return digito == 10 ? 0 : digito;
}

// Weights 2 and 1 alternate from the right, and (soma·9) % 10 equals (10 − soma % 10) % 10.
// Example "123": 6 + 2 + 2 = 10, so 0.
std::optional<int> CalculaModulo10(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    long long soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        int produto = valor(texto.at(i)) * peso;
        // A product is at most 9·2 = 18, so adding its two digits is enough: 16 gives 7.
        if (produto > 9)
            produto = produto / 10 + produto % 10;
        soma += produto;
        peso = peso == 2 ? 1 : 2;
    }
    return static_cast<int>((soma * 9) % 10);
}

bool ValidaCNPJ(const QString &texto)
{
    if (texto.size() != 14 || !SoAlgarismos(texto))
        return false;
    // Weights 2..9 and then 2.. again, from the last digit that the check covers leftwards.
    auto digito = [&](int ate) {
        long long soma = 0;
        int peso = 2;
        for (int i = ate - 1; i >= 0; --i) {
            soma += static_cast<long long>(valor(texto.at(i))) * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        return digitoDocumento(soma);
    };
    return digito(12) == valor(texto.at(12)) && digito(13) == valor(texto.at(13));
}

bool ValidaCPF(const QString &texto)
{
    // One repeated character ("11111111111") would pass both digit sums, so it is refused first;
    // the emptiness test guards at(0).
    if (texto.isEmpty() || texto.count(texto.at(0)) == texto.size())
        return false;
    if (texto.size() != 11 || !SoAlgarismos(texto))
        return false;
    long long soma = 0;
    for (int i = 1; i <= 9; ++i)
        soma += static_cast<long long>(valor(texto.at(i - 1))) * (11 - i);
    const int primeiro = digitoDocumento(soma);
    // The second digit weighs the nine base digits 10 down to 2 and the first check digit 2.
    soma = primeiro * 2;
    for (int i = 1; i <= 9; ++i)
        soma += static_cast<long long>(valor(texto.at(i - 1))) * (12 - i);
    const int segundo = digitoDocumento(soma);
    return valor(texto.at(9)) == primeiro && valor(texto.at(10)) == segundo;
}

bool ValidaData(const QDate &data, const QDate &hoje, QString *aviso)
{
    if (aviso)
        aviso->clear();
    if (!data.isValid())
        return false;
    // 240 months is 20 years, and the floor itself is refused: on 15/06/2026 the first accepted
    // date is 16/06/2006.
    const QDate piso = hoje.addMonths(-240);
    if (data <= piso) {
        if (aviso)
            *aviso = QStringLiteral("A data deve ser superior a %1!").arg(piso.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    return true;
}

bool ValidaData(const QString &texto, const QDate &hoje, QString *aviso)
{
    if (aviso)
        aviso->clear();
    // Day and month of two digits each, as the date fields give them.
    const QString t = texto.trimmed();
    // A date without two-digit day and month ("1/2/2026") is refused before parsing, with `aviso`
    // left empty.
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return false;
    return comum::ValidaData(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), hoje, aviso);
}

bool ValidaEmail(const QString &email, QString *aviso)
{
    if (aviso)
        aviso->clear();
    auto recusa = [&](const QString &mensagem) {
        if (aviso)
            *aviso = mensagem;
        return false;
    };
    // Checks stop at the first failure, so at most one message is given.
    if (email.size() < 5)
        return recusa(QStringLiteral("O e-mail digitado tem menos de 5 caractereces!"));
    if (email.count(u'@') != 1)
        return recusa(QStringLiteral("O nº de arrobas (@) do e-mail é inválido!"));
    const qsizetype arroba = email.indexOf(u'@');
    if (arroba == 0)
        return recusa(QStringLiteral("O e-mail foi iniciado com uma arroba (@)!"));
    if (arroba == email.size() - 1)
        return recusa(QStringLiteral("O e-mail termina com uma arroba (@)!"));
    // A dot anywhere passes here; the domain check below requires one after the "@".
    if (!email.contains(u'.'))
        return recusa(QStringLiteral("O e-mail é inválido, pois não contém pontos (.)!"));
    if (email.startsWith(u'.'))
        return recusa(QStringLiteral("O e-mail foi iniciado com um ponto (.)!"));
    if (email.endsWith(u'.'))
        return recusa(QStringLiteral("O e-mail termina com um ponto (.)!"));
    const QString dominio = email.mid(arroba + 1);
    if (!dominio.contains(u'.'))
        return recusa(QStringLiteral("O e-mail não tem nenhum ponto (.) após a arroba (@)!"));
    // Consecutive dots are looked for only after the "@".
    if (dominio.contains(QStringLiteral("..")))
        return recusa(QStringLiteral("O e-mail contém pontos consecutivos (..) após o arroba (@)!"));
    // Only ASCII letters, digits, "@", ".", "-" and "_" pass, so "+" or an accented letter is
    // refused.
    for (QChar c : email) {
        const bool valido = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                            c == u'@' || c == u'.' || c == u'-' || c == u'_';
        if (!valido)
            return recusa(QStringLiteral("Foi digitado um caracter inválido no e-mail!"));
    }
    return true;
}

} // namespace praxo::inline comum
