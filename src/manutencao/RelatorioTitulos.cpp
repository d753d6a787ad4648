/*
 * Builds the "Relatório de Títulos" of the working cedente and is driven through
 * PedeRelatorioTitulos. ValidaCriterios runs first, and a refusal ends the request there.
 * RelatorioTitulos then reads the matching titles through LeTitulosRelatorio and lays them out as
 * a landscape table followed by a totals line. An empty selection becomes a refusal with
 * kMsgSemRegistrosConsulta. Whether the state is Pagos decides three things: the wording of the
 * date messages, the caption of the last column, and whether that column holds the occurrence date
 * or the situation.
 */
#include "manutencao/RelatorioTitulos.h"

#include "comum/Dinheiro.h"
#include "comum/Intervalo.h"
#include "comum/Texto.h"

namespace praxo::manutencao {

namespace {
// Paid titles are checked and described by payment date; every other state is checked and
// described by due date.
bool porPagamento(const CriteriosRelatorio &c) { return c.estado == EstadoRelatorio::Pagos; }
// Both paid and written-off titles carry an occurrence date, so only these two states print a
// period given by its initial date alone.
bool porOcorrencia(const CriteriosRelatorio &c)
{
    return c.estado == EstadoRelatorio::Pagos || c.estado == EstadoRelatorio::Baixados;
}
} // namespace

std::optional<Recusa<CampoRelatorio>> ValidaCriterios(const CriteriosRelatorio &c, const QDate &hoje)
{
    using R = Recusa<CampoRelatorio>;
    using C = CampoRelatorio;
    const bool pagamento = porPagamento(c);
    // In order: the initial-date message, the final-date message, then the out-of-order message,
    // which also puts the focus on the initial date box.
    const FalasIntervalo<C> falas{C::DataInicial,
                                  pagamento ? QStringLiteral("A data inicial de Pagamento é inválida!")
                                            : QStringLiteral("A data inicial de Vencimento é inválida!"),
                                  C::DataFinal,
                                  pagamento ? QStringLiteral("A data final de Pagamento é inválida!")
                                            : QStringLiteral("A data final de Vencimento é inválida!"),
                                  C::DataInicial,
                                  pagamento
                                      ? QStringLiteral("A data inicial deve ser inferior a data final do pagamento!")
                                      : QStringLiteral("A data inicial deve ser inferior a data final de vencimento!")};
    // With PontaEmBranco::Livre a box left blank is not refused, so only a typed date is checked
    // against hoje.
    if (auto r =
            RecusaIntervalo(PontaData(c.dataInicial, hoje), PontaData(c.dataFinal, hoje), falas, PontaEmBranco::Livre))
        return r;
    if (c.sacado == SacadoRelatorio::NossoNumero) {
        const QString a = c.nossoNumeroInicial.trimmed();
        const QString b = c.nossoNumeroFinal.trimmed();
        // Both boxes need the same length, 17 or 18. For example, a 17-digit start with an
        // 18-digit end is refused, although each length is allowed on its own.
        const bool tamanhos = a.size() == b.size() && (a.size() == 17 || a.size() == 18);
        if (!tamanhos || !SoAlgarismos(a) || !SoAlgarismos(b))
            return R{4,
                     QStringLiteral("Pesquisa somente é válida para nosso número com 17 ou 18 posições."),
                     CampoRelatorio::NossoNumeroInicial,
                     Icone::Informacao,
                     {}};
    }
    return std::nullopt;
}

QString SubTituloCriterios(const CriteriosRelatorio &c)
{
    QString s;
    switch (c.estado) {
    case EstadoRelatorio::Todos: s = QStringLiteral("Todos os Títulos "); break;
    case EstadoRelatorio::Aberto: s = QStringLiteral("Títulos em Aberto "); break;
    case EstadoRelatorio::Pagos: s = QStringLiteral("Títulos Pagos "); break;
    case EstadoRelatorio::Baixados: s = QStringLiteral("Títulos Baixados "); break;
    case EstadoRelatorio::Rejeitado: s = QStringLiteral("Títulos Rejeitados "); break;
    case EstadoRelatorio::Cartorio: s = QStringLiteral("Títulos Enviados p/ Cartório "); break;
    }
    const QString ini = c.dataInicial.trimmed();
    const QString fin = c.dataFinal.trimmed();
    // The period is added only when the initial date holds a digit, so a blank initial date prints
    // no period even if a final date is typed. With both dates the text is "De a até b", using
    // lowercase "de" for paid or written off. With only the initial date it is "a partir de a",
    // and only for those two states.
    if (TemAlgarismo(ini)) {
        if (TemAlgarismo(fin))
            s += (porOcorrencia(c) ? QStringLiteral("de ") : QStringLiteral("De ")) + ini + QStringLiteral(" até ") +
                 fin;
        else if (porOcorrencia(c))
            s += QStringLiteral("a partir de ") + ini;
    }
    switch (c.sacado) {
    case SacadoRelatorio::Todos: s += QStringLiteral("- Todos os sacados"); break;
    case SacadoRelatorio::Nome: s += QStringLiteral("- Nome de Sacado: ") + c.nome.trimmed(); break;
    case SacadoRelatorio::Grupo: s += QStringLiteral("- Grupo de Sacado: ") + c.grupoItem; break;
    case SacadoRelatorio::Codigo: s += QStringLiteral("- Código de Sacado: ") + c.codigo; break;
    case SacadoRelatorio::NossoNumero: s += QStringLiteral("- Nosso Número"); break;
    }
    return s;
}

std::optional<Relatorio> RelatorioTitulos(SeqCedente seqCedente, const CriteriosRelatorio &c, const QString &cedente)
{
    const bool pagos = porPagamento(c);
    Relatorio r;
    r.titulo = kTituloRelatorioTitulos;
    r.legenda = kLegendaRelatorioTitulos;
    r.retrato = false;
    r.moldura = true;
    // Only the first 45 characters of the status bar's cedente text go into the header.
    r.subTitulo1 = cedente.left(45);
    r.subTitulo2 = SubTituloCriterios(c);
    r.larguraColuna0 = 300;
    r.numeraLinhas = true;
    r.corTexto = CorTextoRelatorio();
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The last column's caption follows the same paid choice that fills its cells in the callback
    // below.
    r.colunas = {
        {QStringLiteral("Nome"), 3500, 40, {}},
        {QStringLiteral("Seu Número"), 1500, 17, {}},
        {QStringLiteral("Nosso Numero"), 2000, 20, QStringLiteral("@").repeated(20)},
        {QStringLiteral("Valor"), 1500, 12, QStringLiteral("@").repeated(12), direita, direita},
        {QStringLiteral("Valor Pago"), 1500, 12, QStringLiteral("@").repeated(12), direita, direita},
        {QStringLiteral("Vencimento"), 1500, 10, {}},
        {pagos ? QStringLiteral("Ocorrência") : QStringLiteral("Situação"), 1000, 12, {}},
    };
    Centavos soma, somaPaga;
    // The callback adds one line and both amounts for each title read. The returned count is
    // printed in the totals line, and zero is taken as no title selected.
    const qsizetype n = LeTitulosRelatorio(seqCedente, c, [&](const LinhaRelatorioTitulo &l) {
        r.linhas.inclui({l.nomeSacado, l.seuNumero, l.nossoNumero, FormataValor(l.valor), FormataValor(l.valorPago),
                         l.vencimento, pagos ? FormataData(l.ocorrencia) : l.situacao});
        soma += l.valor;
        somaPaga += l.valorPago;
    });
    if (n == 0)
        return std::nullopt;
    // A blank line separates the titles from the totals. The totals line fills five cells: the
    // label, an empty seu número, the count under Nosso Numero, and the two sums under Valor and
    // Valor Pago.
    r.linhas.inclui(QStringList{});
    r.linhas.inclui(
        {QStringLiteral("Totais::::>"), QString(), QString::number(n), FormataValor(soma), FormataValor(somaPaga)});
    return r;
}

Desfecho<Relatorio, CampoRelatorio> PedeRelatorioTitulos(SeqCedente seqCedente, const CriteriosRelatorio &c,
                                                         const QString &cedente, const QDate &hoje)
{
    using D = Desfecho<Relatorio, CampoRelatorio>;
    if (const auto recusa = ValidaCriterios(c, hoje))
        return D::recusado(*recusa);
    auto relatorio = RelatorioTitulos(seqCedente, c, cedente);
    // Only an empty selection can reach this point, since the criteria were accepted above.
    if (!relatorio)
        return D::recusado(kMsgSemRegistrosConsulta, CampoRelatorio::Nenhum, Icone::Informacao);
    return D::feito(std::move(*relatorio));
}

} // namespace praxo::manutencao
