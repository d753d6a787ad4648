/*
 * Checks the criteria typed in the release window and lists the cedente's stored remittances that
 * meet them. ValidaCriterios reads each box into a Ponta for RecusaSelecao. RemessasParaLiberar
 * passes optional date and number ranges to the repository and formats each result.
 * ConsultaLiberacao checks the criteria before searching.
 */
#include "remessa/EscolhaLiberacao.h"

#include "comum/Erro.h"
#include "comum/Texto.h"
#include "remessa/RepositorioRemessa.h"

namespace praxo::remessa {

namespace {

// dd/mm/yyyy with a day 1-31, a month 1-12 and a year from 1900; a real date.
QDate dataTexto(const QString &t)
{
    const QString s = t.trimmed();
    // Two-digit day and month are required, so "1/2/2020" fails here.
    if (s.size() != 10)
        return {};
    const QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    // Rejects impossible dates such as "31/02/2020" and any year before 1900.
    return d.isValid() && d.year() >= 1900 ? d : QDate();
}

} // namespace

std::optional<Recusa<CampoSelecao>> ValidaCriterios(const CriteriosLiberacao &c)
{
    const auto data = [](const QString &t) {
        const QDate d = dataTexto(t);
        // A box with no digit counts as blank, like the untouched mask; otherwise it holds its
        // date, or nullopt when the text is not a valid date.
        return Ponta<QDate>{CaixaLida<QDate>::de(!TemAlgarismo(t), d.isValid() ? std::optional(d) : std::nullopt), {}};
    };
    const auto numero = [](const QString &t) {
        const QString s = t.trimmed();
        return Ponta<qint64>{
            CaixaLida<qint64>::de(s.isEmpty(), SoAlgarismos(s) ? std::optional(s.toLongLong()) : std::nullopt), {}};
    };
    return RecusaSelecao({data(c.dataInicial), data(c.dataFinal), numero(c.numeroInicial), numero(c.numeroFinal)},
                         QStringLiteral("Número de Remessa"));
}

QList<RemessaLiberavel> RemessasParaLiberar(SeqCedente seqCedente, const CriteriosLiberacao &c)
{
    std::optional<std::pair<QDate, QDate>> datas;
    // The date range applies only when the initial date box holds a digit.
    if (TemAlgarismo(c.dataInicial))
        datas = std::pair{dataTexto(c.dataInicial), dataTexto(c.dataFinal)};
    std::optional<std::pair<qint64, qint64>> numeros;
    if (!c.numeroInicial.trimmed().isEmpty())
        numeros = std::pair{c.numeroInicial.trimmed().toLongLong(), c.numeroFinal.trimmed().toLongLong()};
    QList<RemessaLiberavel> lista;
    for (const RemessaGravada &r : RepositorioRemessa().remessasGravadas(seqCedente, datas, numeros)) {
        // Padded to six digits, e.g. 42 gives "000042".
        const QString numero = QString::number(r.numero).rightJustified(6, u'0');
        lista.append({QStringLiteral("Remessa: ") + r.data.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" - ") + r.hora + QStringLiteral(" - ") + numero,
                      numero});
    }
    return lista;
}

Desfecho<QList<RemessaLiberavel>, CampoSelecao> ConsultaLiberacao(SeqCedente seqCedente, const CriteriosLiberacao &c)
{
    using D = Desfecho<QList<RemessaLiberavel>, CampoSelecao>;
    // Invalid criteria are refused before any query runs.
    if (const auto falha = ValidaCriterios(c))
        return D::recusado(*falha);
    QList<RemessaLiberavel> lista = RemessasParaLiberar(seqCedente, c);
    if (lista.isEmpty())
        return D::recusado(RecusaSelecaoVazia());
    return D::feito(std::move(lista));
}

Desfecho<Feito, CampoSelecao> ConfereCaixaLiberacao(CampoSelecao campo, const QString &texto)
{
    // Number boxes are trimmed before the shared check; date boxes are passed as typed.
    const bool numero = campo == CampoSelecao::NumeroInicial || campo == CampoSelecao::NumeroFinal;
    return ConfereCaixaSelecao(campo, numero ? texto.trimmed() : texto);
}

} // namespace praxo::remessa
