/*
 * Reads a date box into one end of an interval, and judges a choice of stored files made by dates
 * and/or numbers, wording each refusal. RecusaSelecao first checks which boxes are filled (rules 2
 * to 6). It then hands each pair to RecusaIntervalo with blank ends left free: the dates from rule
 * 7, the numbers from rule 10. ConfereCaixaSelecao judges a single box as it is left, outside that
 * ladder.
 */
#include "comum/Intervalo.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"

namespace praxo::inline comum {

Ponta<QDate> PontaData(const QString &texto, const QDate &hoje)
{
    Ponta<QDate> p;
    // A box with no digit keeps the default-built end and no notice, so it is not passed to the
    // date check.
    if (!TemAlgarismo(texto))
        return p;
    // The date check writes its notice into the end even when it refuses, and RecusaIntervalo
    // shows it with the refusal.
    const bool valida = comum::ValidaData(texto, hoje, &p.aviso);
    p.caixa = CaixaLida<QDate>::de(false, valida ? std::optional<QDate>(LeData(texto)) : std::nullopt);
    return p;
}

std::optional<Recusa<CampoSelecao>> RecusaSelecao(const SelecaoDatasNumeros &s, const QString &numero)
{
    using C = CampoSelecao;
    const auto recusa = [](int regra, const QString &mensagem, C campo) {
        return Recusa<C>{regra, mensagem, campo, Icone::Informacao, QString()};
    };
    const bool di = !s.dataInicial.caixa.emBranco(), df = !s.dataFinal.caixa.emBranco();
    const bool ni = !s.numeroInicial.caixa.emBranco(), nf = !s.numeroFinal.caixa.emBranco();
    // Pair checks come before any reading. For example, only Data Inicial filled gives rule 3,
    // with the focus on Data Final.
    if (!di && !df && !ni && !nf)
        return recusa(2, QStringLiteral("Preencher campos Data e/ou %1.").arg(numero), C::DataInicial);
    if (di && !df)
        return recusa(3, QStringLiteral("Data Final deve ser preenchida."), C::DataFinal);
    if (!di && df)
        return recusa(4, QStringLiteral("Data Inicial deve ser preenchida."), C::DataInicial);
    if (ni && !nf)
        return recusa(5, QStringLiteral("%1 Final deve ser preenchido.").arg(numero), C::NumeroFinal);
    if (!ni && nf)
        return recusa(6, QStringLiteral("%1 Inicial deve ser preenchido.").arg(numero), C::NumeroInicial);
    const FalasIntervalo<C> datas{C::DataInicial,
                                  QStringLiteral("Data inválida."),
                                  C::DataFinal,
                                  QStringLiteral("Data inválida."),
                                  C::DataFinal,
                                  QStringLiteral("Data Final deve ser igual ou maior que Data Inicial."),
                                  7};
    // By this point each pair is either wholly blank or wholly filled. A blank pair passes, and a
    // filled one is judged as rules 7, 8 and 9.
    if (auto r = RecusaIntervalo(s.dataInicial, s.dataFinal, datas, PontaEmBranco::Livre))
        return r;
    // These refusals take rules 10, 11 and 12 in turn, and `numero` fills both %1 places.
    const FalasIntervalo<C> numeros{C::NumeroInicial,
                                    QStringLiteral("Número Inicial inválido."),
                                    C::NumeroFinal,
                                    QStringLiteral("Número Final inválido."),
                                    C::NumeroFinal,
                                    QStringLiteral("%1 Final deve ser igual ou maior ao %1 Inicial.").arg(numero),
                                    10};
    return RecusaIntervalo(s.numeroInicial, s.numeroFinal, numeros, PontaEmBranco::Livre);
}

Recusa<CampoSelecao> RecusaSelecaoVazia()
{
    return {kRegraSelecaoVazia, QStringLiteral("Não foram encontrados registros para esta seleção."),
            CampoSelecao::Nenhum, Icone::Informacao, QString()};
}

Desfecho<Feito, CampoSelecao> ConfereCaixaSelecao(CampoSelecao campo, const QString &texto)
{
    using C = CampoSelecao;
    using D = Desfecho<Feito, CampoSelecao>;
    const auto recusa = [campo](const QString &mensagem) { return D::recusado(mensagem, campo, Icone::Informacao); };
    switch (campo) {
    case C::DataInicial:
    case C::DataFinal:
        // A date box fails only when it has a digit and does not parse as dd/MM/yyyy. For example,
        // "31/02/2024" names no day and is refused.
        if (TemAlgarismo(texto) && !QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
            return recusa(campo == C::DataInicial ? QStringLiteral("Data Inicial inválida.")
                                                  : QStringLiteral("Data Final inválida."));
        break;
    case C::NumeroInicial:
    case C::NumeroFinal:
        // An empty number box passes here, and the pair rules judge it later.
        if (!texto.isEmpty() && !SoAlgarismos(texto))
            return recusa(campo == C::NumeroInicial ? QStringLiteral("Número Inicial inválido.")
                                                    : QStringLiteral("Número Final inválido."));
        break;
    case C::Tipo:
    case C::Nenhum: break;
    }
    return D::feito();
}

} // namespace praxo::inline comum
