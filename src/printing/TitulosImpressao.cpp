/*
 * Copies the clerk's print criteria into a selection and, for the date criterion only, validates
 * the typed dates before marking the query ok. A refusal returns a fresh query carrying just the
 * messages and the box to focus; only the path that reaches the end sets ok.
 */
#include "printing/TitulosImpressao.h"

#include "shared/Sistema.h"
#include "shared/Texto.h"
#include "shared/Validacao.h"

namespace praxo::impressao {

ConsultaImpressao MontaQuery(const CriteriosImpressao &c)
{
    using Criterio = CriteriosImpressao::Criterio;
    using TipoData = CriteriosImpressao::TipoData;
    ConsultaImpressao r;
    SelecaoImpressao &s = r.selecao;
    s.seqCedente = c.seqCedente;
    s.reimpressao = c.reimpressao;
    s.unico = c.unico;
    s.carteira = c.carteira;
    s.criterio = c.criterio;
    s.texto = c.texto.trimmed();
    s.inicio = c.inicio;
    s.grupo = c.grupo;

    if (c.criterio == Criterio::Data) {
        QString aviso;
        const bool temInicial = TemAlgarismo(c.dataInicial);
        const bool temFinal = TemAlgarismo(c.dataFinal);
        // Any warning ValidaData wrote into aviso is listed before the refusal message itself.
        const auto recusa = [&](const QString &mensagem, ConsultaImpressao::Foco foco) {
            ConsultaImpressao recusada;
            if (!aviso.isEmpty())
                recusada.mensagens << aviso;
            recusada.mensagens << mensagem;
            recusada.foco = foco;
            return recusada;
        };
        // A box with no digit skips validation, so a blank initial date with a valid final date
        // passes this check.
        if (temInicial && !ValidaData(c.dataInicial, Hoje(), &aviso))
            return recusa(QStringLiteral("A data inicial é inválida!"), ConsultaImpressao::Foco::DataInicial);
        if (temFinal && !ValidaData(c.dataFinal, Hoje(), &aviso))
            return recusa(QStringLiteral("A data final é inválida!"), ConsultaImpressao::Foco::DataFinal);
        const QDate inicial = LeData(c.dataInicial);
        const QDate final = LeData(c.dataFinal);
        if (temInicial && temFinal && inicial > final)
            return recusa(QStringLiteral("A data inicial deve ser inferior a data final!"),
                          ConsultaImpressao::Foco::DataInicial);
        // Dates reach the selection only with a period type and an initial date. A final date
        // typed alone is dropped, so no range applies.
        if (c.tipoData != TipoData::Nenhum && temInicial) {
            s.periodo = c.tipoData;
            s.inicial = inicial;
            if (temFinal)
                s.final = final;
        }
    }
    r.ok = true;
    return r;
}

} // namespace praxo::impressao
