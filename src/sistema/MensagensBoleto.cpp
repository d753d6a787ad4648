/*
 * Maps the type list's entries to type codes and line limits, and builds a type's new list of
 * lines in memory before it is stored. IncluiMensagem works on a copy of the lines, checking the
 * text and then the count; Grava cuts each line to kTamanhoLinha before dados::TrocaMensagens
 * replaces the stored lines, so a line longer than 70 characters is stored cut.
 */
#include "sistema/MensagensBoleto.h"

#include "comum/TextoDigitado.h"
#include "dados/TabelasCodigo.h"

namespace praxo::sistema {

const QStringList &EntradasTipo()
{
    // Built once, on the first call; every caller gets this same list.
    static const QStringList e = {QStringLiteral("A10 - Modelo 10"), QStringLiteral("A11 - Modelo 11 Recibo"),
                                  QStringLiteral("B11 - Modelo 11 Ficha"),
                                  QStringLiteral("REC - Recibo do Sacado Padrão TALVO")};
    return e;
}

QString TipoDaEntrada(const QString &entrada)
{
    const QString tipo = entrada.left(3);
    // Only the first three characters count: an empty entry, or any text that does not start with
    // one of these three codes, gives REC.
    if (tipo == QLatin1String("A10") || tipo == QLatin1String("A11") || tipo == QLatin1String("B11"))
        return tipo;
    return QStringLiteral("REC");
}

int MaximoLinhas(const QString &tipo)
{
    if (tipo == QLatin1String("A11"))
        return 15;
    if (tipo == QLatin1String("B11"))
        return 10;
    return 30; // A10, and REC: the receipt of the standard boleto has room for 30 lines
}

QString MensagemLimite(const QString &tipo)
{
    return QStringLiteral("Somente são permitidas %1 mensagens.").arg(MaximoLinhas(tipo));
}

QStringList Carrega(const QString &tipo) { return dados::Mensagens(tipo); }

void Grava(const QString &tipo, const QStringList &linhas)
{
    QStringList cortadas;
    for (const QString &linha : linhas)
        cortadas << linha.left(kTamanhoLinha);
    dados::TrocaMensagens(tipo, cortadas);
}

Desfecho<QStringList, CampoMensagem> IncluiMensagem(const QStringList &linhas, int selecionada, const QString &texto,
                                                    const QString &tipo)
{
    using D = Desfecho<QStringList, CampoMensagem>;
    const auto recusada = [](const QString &mensagem) {
        return D::recusado(mensagem, CampoMensagem::Mensagem, Icone::Informacao);
    };
    if (auto recusa = RecusaTexto(QStringLiteral("Mensagem"), texto))
        return recusada(*recusa);
    if (linhas.size() >= MaximoLinhas(tipo))
        return recusada(MensagemLimite(tipo));
    QStringList novas = linhas;
    const QString linha = texto.left(kTamanhoLinha);
    // An index outside the list, -1 included, appends the line instead of replacing one.
    if (selecionada >= 0 && selecionada < novas.size())
        novas[selecionada] = linha;
    else
        novas << linha;
    return D::feito(std::move(novas));
}

} // namespace praxo::sistema
