/*
 * Builds the texts of the standard error boxes and decides which failures are shown as a plain
 * message. MensagemPropria is the shared test: a file-write failure or a database lock past its
 * wait returns its description alone with the exclamation icon. Any other failure is wrapped in a
 * support sentence carrying NumeroErro's text of the number.
 */
#include "comum/Erro.h"

#include <QLocale>
#include <cmath>

namespace praxo::inline comum {

Erro::Erro(double numero, const QString &descricao)
    : std::runtime_error(descricao.toStdString()), m_numero(numero), m_descricao(descricao)
{
}

QString NumeroErro(double numero)
{
    // A whole value under 1e15 in size prints as an integer without exponent, e.g. -2147217900.0
    // gives "-2147217900". Fractions and larger values get 15 significant digits.
    if (std::floor(numero) == numero && std::fabs(numero) < 1e15)
        return QString::number(static_cast<qint64>(numero));
    return QString::number(numero, 'g', 15);
}

bool BaseEmUso(double numero, const QString &descricao)
{
    const auto codigo = static_cast<qint64>(numero);
    // Rejects fractions and non-positive numbers before masking. E.g. 517 & 0xFF = 5 counts as
    // busy, but only alongside kMsgBaseEmUso.
    if (double(codigo) != numero || codigo <= 0)
        return false;
    constexpr qint64 kOcupada = 5;   // SQLite's busy
    constexpr qint64 kBloqueada = 6; // SQLite's locked
    return ((codigo & 0xFF) == kOcupada || (codigo & 0xFF) == kBloqueada) && descricao == kMsgBaseEmUso;
}

bool MensagemPropria(double numero, const QString &descricao)
{
    return numero == GravacaoArquivo || BaseEmUso(numero, descricao);
}

Icone IconeDaFalha(double numero, const QString &descricao)
{
    return MensagemPropria(numero, descricao) ? Icone::Exclamacao : Icone::Critico;
}

QString TextoTrataErro(double numero, const QString &descricao)
{
    if (MensagemPropria(numero, descricao))
        return descricao;
    return QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                          "informando o código e a descrição abaixo.\r"
                          "Código:%1-%2")
        .arg(NumeroErro(numero), descricao);
}

QString TextoErroNaoPrevisto(double numero, const QString &descricao)
{
    if (MensagemPropria(numero, descricao))
        return descricao;
    return QStringLiteral("Erro não previsto! Caso o problema persista, entre em "
                          "contato com a área de suporte ao sistema. \r%1 - %2")
        .arg(NumeroErro(numero), descricao);
}

QString TextoErroCentralAtendimento(double numero, const QString &descricao)
{
    if (MensagemPropria(numero, descricao))
        return descricao;
    return QStringLiteral("Erro! Favor contactar a central de atendimento "
                          "TALVO, informando o código e a descrição abaixo. \r%1 - %2")
        .arg(NumeroErro(numero), descricao);
}

} // namespace praxo::inline comum
