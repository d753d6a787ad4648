/*
 * Judges the printing window's choices into a selection: every field copied, the typed text
 * trimmed, and, only under the Data criterion, both date boxes read against today and judged as
 * one interval, whose refusal is returned in place of the selection.
 */
#include "impressao/TitulosImpressao.h"

#include "comum/Intervalo.h"
#include "comum/Texto.h"

namespace praxo::impressao {

ConsultaImpressao MontaQuery(const CriteriosImpressao &c, const QDate &hoje)
{
    using Criterio = CriteriosImpressao::Criterio;
    using TipoData = CriteriosImpressao::TipoData;
    SelecaoImpressao s;
    s.seqCedente = c.seqCedente;
    s.reimpressao = c.reimpressao;
    s.unico = c.unico;
    s.carteira = c.carteira;
    s.criterio = c.criterio;
    s.texto = c.texto.trimmed();
    s.inicio = c.inicio;
    s.grupo = c.grupo;

    if (c.criterio == Criterio::Data) {
        using F = CampoImpressao;
        const Ponta<QDate> de = PontaData(c.dataInicial, hoje), ate = PontaData(c.dataFinal, hoje);
        const FalasIntervalo<F> falas{F::DataInicial, QStringLiteral("A data inicial é inválida!"),
                                      F::DataFinal,   QStringLiteral("A data final é inválida!"),
                                      F::DataInicial, QStringLiteral("A data inicial deve ser inferior a data final!")};
        // A refusal returns at once, with the date box that the message's pair names.
        if (auto recusa = RecusaIntervalo(de, ate, falas, PontaEmBranco::Livre))
            return ConsultaImpressao::recusado(*recusa);
        // A period needs a chosen date column and a read initial date; a final date alone leaves
        // periodo Nenhum, and an unread final box leaves `final` invalid.
        if (c.tipoData != TipoData::Nenhum && de.lida()) {
            s.periodo = c.tipoData;
            s.inicial = de.caixa.valor;
            if (ate.lida())
                s.final = ate.caixa.valor;
        }
    }
    return ConsultaImpressao::feito(s);
}

} // namespace praxo::impressao
