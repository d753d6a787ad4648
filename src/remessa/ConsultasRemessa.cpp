/*
 * Reads the stored remittance lines of one cedente for the mirror report. Its statements are built
 * once, with column names resolved through ColunasRemessa. RemessasCriadas lists the distinct
 * remittances, RemessasParaEspelho refuses an empty list, and LinhasDaRemessa returns one
 * remittance's lines.
 */
#include "remessa/ConsultasRemessa.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "remessa/RepositorioRemessa.h"

namespace praxo::remessa {

namespace {

// Grouping by number, date and time gives one row per combination; within a date, the row whose
// smallest stored order is lowest comes first.
const QString kCriadas =
    dados::Sql(u"SELECT {tremeDataRem}, {tremeHoraRem}, {sremeNumRemessa} FROM {tabRemessa} "
               u"WHERE {lcedeSeqCedente} = ? GROUP BY {sremeNumRemessa}, {tremeDataRem}, {tremeHoraRem} "
               u"ORDER BY {tremeDataRem}, MIN({lremeNOrdem})",
               ColunasRemessa());
const QString kLinhas = dados::Sql(u"SELECT {sremeDetalhe} FROM {tabRemessa} WHERE {lcedeSeqCedente} = ? "
                                   u"AND {sremeNumRemessa} = ? ORDER BY {lremeNOrdem}",
                                   ColunasRemessa());

} // namespace

QList<RemessaCriada> RemessasCriadas(SeqCedente seqCedente)
{
    QSqlQuery q = dados::exec(dados::base(), kCriadas, {dados::grava(seqCedente)});
    const auto leitor = ColunasRemessa().leitor(q.record());
    QList<RemessaCriada> lista;
    while (q.next()) {
        const LinhaRemessa l = leitor.le(q);
        // The number is stored as text and is trimmed before conversion; text that is not a number
        // becomes 0.
        lista.append({dados::data(l.data), l.hora, l.numero.trimmed().toLongLong()});
    }
    return lista;
}

Desfecho<QList<RemessaCriada>> RemessasParaEspelho(SeqCedente seqCedente)
{
    QList<RemessaCriada> lista = RemessasCriadas(seqCedente);
    // An empty list is refused with the information icon and no field to focus.
    if (lista.isEmpty())
        return Desfecho<QList<RemessaCriada>>::recusado(QStringLiteral("Não existe remessa para o cedente!"),
                                                        SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<QList<RemessaCriada>>::feito(std::move(lista));
}

QStringList LinhasDaRemessa(SeqCedente seqCedente, qint64 numero)
{
    // The number is bound as plain decimal text, e.g. 42 as "42".
    QSqlQuery q = dados::exec(dados::base(), kLinhas, {dados::grava(seqCedente), QString::number(numero)});
    const auto leitor = ColunasRemessa().leitor(q.record());
    QStringList linhas;
    while (q.next())
        linhas << leitor.le(q).linha;
    return linhas;
}

} // namespace praxo::remessa
