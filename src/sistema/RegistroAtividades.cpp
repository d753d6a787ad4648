/*
 * Checks the typed period and turns the activity rows of that period into a report.
 * VisualizaAtividades runs ValidaPeriodo on the text, then reads both dates with LeData and hands
 * them, with the trimmed texts for the sub-title, to MontaRelatorioAtividades, which returns
 * nullopt for a period without rows. The Data and Atividade columns keep the stored values in the
 * rows and change them only when shown.
 */
#include "sistema/RegistroAtividades.h"

#include "comum/Texto.h"
#include "dados/RepositorioAtividade.h"

#include <QHash>

namespace praxo::sistema {

std::optional<Recusa<CampoPeriodo>> ValidaPeriodo(const QString &inicial, const QString &final, const QDate &hoje)
{
    using C = CampoPeriodo;
    const FalasIntervalo<C> falas{C::Inicial, QStringLiteral("Data inválida."),
                                  C::Final,   QStringLiteral("Data inválida."),
                                  C::Nenhum,  QStringLiteral("Data final deve ser igual ou superior a inicial.")};
    // Each end is read by PontaData against hoje; RecusaIntervalo picks the message and box from
    // falas, whose last pair, with no box, is for a final date before the initial one.
    return RecusaIntervalo(PontaData(inicial, hoje), PontaData(final, hoje), falas);
}

QString TextoAtividade(const QString &codigo, const QHash<QString, QString> &descricoes)
{
    // Blanks around the code are dropped before the lookup, so a stored code " 12 " with the
    // description "Login" shows as "12-Login", and a code of blanks only as "(sem código)".
    const QString chave = codigo.trimmed();
    if (chave.isEmpty())
        return QStringLiteral("(sem código)");
    const auto d = descricoes.constFind(chave);
    return d == descricoes.cend() ? chave : chave + QLatin1Char('-') + *d;
}

QHash<QString, QString> DescricoesAtividades() { return dados::LeDescricoesAtividades(); }

std::optional<Relatorio> MontaRelatorioAtividades(const QDate &inicial, const QDate &final, const QString &textoInicial,
                                                  const QString &textoFinal, const QString &painelCedente)
{
    const QList<dados::LinhaAtividade> linhas = dados::AtividadesDoPeriodo(inicial, final);
    if (linhas.isEmpty())
        return std::nullopt;

    Relatorio r;
    r.titulo = QStringLiteral("Registro de Atividades");
    r.legenda = QStringLiteral("Visualização do registro de atividades");
    r.retrato = false;
    r.moldura = true;
    r.subTitulo1 = painelCedente;
    r.subTitulo2 = QStringLiteral("Período: ") + textoInicial + QStringLiteral("  até  ") + textoFinal;
    r.corTexto = CorTextoRelatorio();
    r.larguraColuna0 = 500;
    r.numeraLinhas = true;
    r.colunas = {{QStringLiteral("Data"), 1000, 10, {}},       {QStringLiteral("Hora"), 600, 7, {}},
                 {QStringLiteral("Atividade"), 2500, 35, {}},  {QStringLiteral("Usuário"), 1800, 15, {}},
                 {QStringLiteral("Comentário"), 4500, 45, {}}, {QString(), 0, 0, {}}};
    // The lines keep the date as stored and the code; both are shown and printed
    // as the clerk reads them: dd/mm/yyyy, and the code with its description.
    r.colunas[0].exibe = [](QStringView guardada) {
        // Only the first ten characters are parsed as an ISO date; a stored text they do not parse
        // is shown as stored.
        const QDate data = QDate::fromString(guardada.left(10), Qt::ISODate);
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : guardada.toString();
    };
    // The descriptions are read once, when the report is built, and copied into the lambda, not
    // read again for each row shown.
    r.colunas[2].exibe = [descricoes = DescricoesAtividades()](QStringView codigo) {
        return TextoAtividade(codigo.toString(), descricoes);
    };
    for (const dados::LinhaAtividade &l : linhas)
        r.linhas.inclui({l.data, l.hora, l.codigo, l.usuario, l.comentario});
    return r;
}

Desfecho<Relatorio, CampoPeriodo> VisualizaAtividades(const QString &textoInicial, const QString &textoFinal,
                                                      const QDate &hoje, const QString &painelCedente)
{
    using D = Desfecho<Relatorio, CampoPeriodo>;
    if (const auto recusa = ValidaPeriodo(textoInicial, textoFinal, hoje))
        return D::recusado(*recusa);
    auto relatorio = MontaRelatorioAtividades(LeData(textoInicial), LeData(textoFinal), textoInicial.trimmed(),
                                              textoFinal.trimmed(), painelCedente);
    if (!relatorio)
        return D::recusado(QStringLiteral("Não existem atividades para o período selecionado."), CampoPeriodo::Nenhum,
                           Icone::Informacao);
    return D::feito(std::move(*relatorio));
}

} // namespace praxo::sistema
