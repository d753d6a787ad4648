/*
 * Builds the 44-digit boleto bar code and its typed line from fixed-length digit fields, plus the
 * due-date factor. MontaCodigoBarras checks each field with exige, which throws Erro with code 5
 * on a wrong length or a non-digit. It then assembles the 25-digit free field in one of two
 * layouts chosen by the nosso número's length, and prefixes "9079" and a general check digit.
 * LinhaDigitavel splits those 44 digits into five fields. Check digits come from CalculaModulo11
 * and CalculaModulo10, with an absent result counting as 0.
 */
#include "comum/CodigoBarras.h"

#include "comum/Erro.h"
#include "comum/Validacao.h"

namespace praxo::inline comum {

namespace {

constexpr double kArgumentoInvalido = 5; // invalid procedure call or argument

bool digitos(const QString &texto, qsizetype tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void exige(const QString &texto, qsizetype tamanho, const QString &nome)
{
    if (!digitos(texto, tamanho))
        throw Erro(kArgumentoInvalido, QStringLiteral("Código de barras: %1 deve ter %2 dígitos (recebido \"%3\").")
                                           .arg(nome)
                                           .arg(tamanho)
                                           .arg(texto));
}

QString modulo11(const QString &texto) { return QString::number(CalculaModulo11(texto).value_or(0)); }

} // namespace

QString FatorVencimento(const QDate &vencimento)
{
    static const QDate base(2000, 7, 3);
    // An invalid date, or one before the base date, gives "0000".
    if (!vencimento.isValid() || vencimento < base)
        return QStringLiteral("0000");
    const qint64 dias = base.daysTo(vencimento);
    // The base date itself gives 0 days → "1000", and 8999 days later gives "9999". At 9000 days
    // the factor wraps back to "1000", so it always stays within 1000–9999.
    return QString::number(dias % 9000 + 1000);
}

QString MontaCodigoBarras(const QString &nossoNumero, const QString &valor, const QString &codCedente,
                          const QString &fator, int carteira, int impressao)
{
    exige(valor, 10, QStringLiteral("o valor"));
    exige(codCedente, 6, QStringLiteral("o código do cedente"));
    exige(fator, 4, QStringLiteral("o fator de vencimento"));

    QString livre;
    // An 18-digit nosso número gives "1" + 6-digit code + 18 digits = 25 digits. Any other length
    // must be exactly 15 digits.
    if (nossoNumero.size() == 18) {
        exige(nossoNumero, 18, QStringLiteral("o nosso número"));
        livre = QStringLiteral("1") + codCedente + nossoNumero;
    } else {
        exige(nossoNumero, 15, QStringLiteral("o nosso número"));
        if (impressao < 0 || impressao > 9)
            throw Erro(kArgumentoInvalido,
                       QStringLiteral("Código de barras: dígito de impressão inválido (%1).").arg(impressao));
        // carteira 1 writes "2" and any other carteira writes "1"; impressao 0 is written as "4".
        const QString c1 = carteira == 1 ? QStringLiteral("2") : QStringLiteral("1");
        const QString c2 = impressao == 0 ? QStringLiteral("4") : QString::number(impressao);
        const QString base = codCedente + modulo11(codCedente) + nossoNumero.mid(0, 3) + c1 + nossoNumero.mid(3, 3) +
                             c2 + nossoNumero.mid(6, 9);
        livre = base + modulo11(base);
    }

    const QString semDigito = QStringLiteral("9079") + fator + valor + livre;
    int dv = CalculaModulo11(semDigito).value_or(0);
    // A check digit of 0, or none computed, becomes 1.
    if (dv == 0)
        dv = 1;
    // The general check digit sits at index 4, between "9079" and the factor: 4 + 1 + 4 + 10 + 25
    // = 44 digits.
    return QStringLiteral("9079") + QString::number(dv) + fator + valor + livre;
}

QString LinhaDigitavel(const QString &codigoBarras, const QString &separa)
{
    exige(codigoBarras, 44, QStringLiteral("o código de barras"));
    const auto campo = [&](const QString &digitos) {
        return digitos + QString::number(CalculaModulo10(digitos).value_or(0));
    };
    // Field 1 is bar-code digits 0–3 plus the first five free-field digits (19–23) and a mod-10
    // digit, giving 10 digits printed as 5.5. Fields 2 and 3 take digits 24–33 and 34–43, each
    // plus a mod-10 digit, printed as 5.6.
    const QString c1 = campo(codigoBarras.mid(0, 4) + codigoBarras.mid(19, 5));
    const QString c2 = campo(codigoBarras.mid(24, 10));
    const QString c3 = campo(codigoBarras.mid(34, 10));
    // Field 5 is the factor and value (indices 5–18). When all 14 are zeros, it is shortened to
    // "000". Field 4 is the single general check digit at index 4.
    QString c5 = codigoBarras.mid(5, 14);
    if (c5 == QString(14, u'0'))
        c5 = QStringLiteral("000");
    return c1.left(5) + u'.' + c1.mid(5) + separa + c2.left(5) + u'.' + c2.mid(5) + separa + c3.left(5) + u'.' +
           c3.mid(5) + separa + codigoBarras.at(4) + separa + c5;
}

} // namespace praxo::inline comum
