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
    if (std::floor(numero) == numero && std::fabs(numero) < 1e15)
        return QString::number(static_cast<qint64>(numero));
    return QString::number(numero, 'g', 15);
}

QString TextoTrataErro(double numero, const QString &descricao)
{
    return QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                          "informando o código e a descrição abaixo.\r"
                          "Código:%1-%2")
        .arg(NumeroErro(numero), descricao);
}

QString TextoErroNaoPrevisto(double numero, const QString &descricao)
{
    return QStringLiteral("Erro não previsto! Caso o problema persista, entre em "
                          "contato com a área de suporte ao sistema. \r%1 - %2")
        .arg(NumeroErro(numero), descricao);
}

QString TextoErroCentralAtendimento(double numero, const QString &descricao)
{
    return QStringLiteral("Erro! Favor contactar a central de atendimento "
                          "TALVO, informando o código e a descrição abaixo. \r%1 - %2")
        .arg(NumeroErro(numero), descricao);
}

} // namespace praxo::inline comum
