/*
 * Checks that run before a register saves a field. Each Caractere* function finds the first
 * offending character, and the matching Recusa* function turns it into a Portuguese message naming
 * the field. RecusaTexto runs the control check before the Windows-1252 one, so a text failing
 * both reports only the control character. LeNumeroDoArquivo reads numbers from imported files
 * into the value to store, plus a motive with no field or closing period when the number is
 * refused.
 */
#include "comum/TextoDigitado.h"

#include "comum/Cp1252.h"

namespace praxo::inline comum {

std::optional<QChar> CaractereDeControle(QStringView texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return c;
    return std::nullopt;
}

std::optional<QString> RecusaControle(const QString &campo, QStringView texto)
{
    const auto c = CaractereDeControle(texto);
    if (!c)
        return std::nullopt;
    QString nome;
    // Tab, LF and CR are named in words; any other control is given by its decimal code: 0x01
    // gives "código 1".
    switch (c->unicode()) {
    case 0x09: nome = QStringLiteral("tabulação"); break;
    case 0x0A:
    case 0x0D: nome = QStringLiteral("quebra de linha"); break;
    default: nome = QStringLiteral("código %1").arg(c->unicode()); break;
    }
    return QStringLiteral("O campo %1 contém um caractere de controle (%2), que não pode ser gravado. "
                          "Apague-o e grave novamente.")
        .arg(campo, nome);
}

std::optional<QString> CaractereForaDoBanco(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A negative code from comum::codigo marks a character outside the bank's set.
        if (comum::codigo(texto[i]) >= 0)
            continue;
        // A character beyond the first plane: both of its halves.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            return texto.mid(i, 2).toString();
        return QString(texto[i]);
    }
    return std::nullopt;
}

std::optional<QString> RecusaForaDoBanco(const QString &campo, QStringView texto)
{
    const auto c = CaractereForaDoBanco(texto);
    if (!c)
        return std::nullopt;
    return QStringLiteral("O campo %1 contém o caractere \"%2\", que não existe no conjunto de caracteres do banco. "
                          "Apague-o ou troque-o e grave novamente.")
        .arg(campo, *c);
}

std::optional<QString> RecusaTexto(const QString &campo, QStringView texto)
{
    if (auto r = comum::RecusaControle(campo, texto))
        return r;
    return RecusaForaDoBanco(campo, texto);
}

std::optional<QString> RecusaNumero(const QString &campo, QStringView texto, int algarismos)
{
    // Only the surrounding blanks are ignored; an empty or all-blank text passes both checks.
    const QStringView t = texto.trimmed();
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return QStringLiteral("O campo %1 aceita apenas números.").arg(campo);
    if (t.size() > algarismos)
        return QStringLiteral("O campo %1 aceita no máximo %2 algarismos.").arg(campo).arg(algarismos);
    return std::nullopt;
}

std::optional<QString> MotivoValor(Centavos valor, int algarismos)
{
    if (valor.negativo())
        return QStringLiteral("não aceita valor negativo");
    // The power of ten is capped at 18 so it fits qint64. With 15 digits, the largest accepted
    // amount is 999999999999999 cents, shown as 9.999.999.999.999,99.
    qint64 maior = 1;
    for (int i = 0; i < algarismos && i < 18; ++i)
        maior *= 10;
    if (valor.centavos() > maior - 1)
        return QStringLiteral("aceita no máximo %1").arg(FormataValor(Centavos(maior - 1)));
    return std::nullopt;
}

std::optional<QString> RecusaValor(const QString &campo, Centavos valor, int algarismos)
{
    if (const auto m = MotivoValor(valor, algarismos))
        return QStringLiteral("O campo %1 %2.").arg(campo, *m);
    return std::nullopt;
}

NumeroDoArquivo LeNumeroDoArquivo(QStringView texto, int algarismos, Pontuacao pontuacao)
{
    const QStringView separadores = pontuacao == Pontuacao::Telefone ? QStringView(u" ()-.") : QStringView(u" .-/");
    // `valor` starts as the text as given, untrimmed, and is replaced below only when punctuation
    // was found.
    NumeroDoArquivo n{texto.toString(), std::nullopt};
    QString digitos;
    bool pontuado = false;
    // The first character that is neither a digit nor a separator ends the scan with its motive,
    // and none of the later checks run.
    for (const QChar c : texto.trimmed()) {
        if (c >= u'0' && c <= u'9') {
            digitos += c;
            continue;
        }
        if (separadores.contains(c)) {
            pontuado = true;
            continue;
        }
        n.motivo =
            (c.isLetter() ? QStringLiteral("contém a letra \"%1\"") : QStringLiteral("contém o caractere \"%1\""))
                .arg(c) +
            QStringLiteral("; aceita apenas números");
        return n;
    }
    // Only the first matching motive is set. Example: "50030-23" as a Cep of 8 has 7 digits and
    // punctuation, so it is incomplete, while "5003023" with no punctuation passes.
    if (pontuado && digitos.isEmpty() && pontuacao == Pontuacao::Documento)
        n.motivo = QStringLiteral("tem apenas pontuação, nenhum algarismo");
    else if (digitos.size() > algarismos)
        n.motivo = QStringLiteral("tem %1 algarismos; aceita no máximo %2").arg(digitos.size()).arg(algarismos);
    else if (pontuacao == Pontuacao::Cep && pontuado && digitos.size() != algarismos)
        n.motivo =
            QStringLiteral("está incompleto: tem %1 algarismos e um CEP tem %2").arg(digitos.size()).arg(algarismos);
    // Punctuation alone (a phone's mask left empty) is an empty number, stored
    // as an empty text: Null would be a value never written.
    if (pontuado)
        n.valor = digitos.isEmpty() ? QStringLiteral("") : digitos;
    return n;
}

} // namespace praxo::inline comum
