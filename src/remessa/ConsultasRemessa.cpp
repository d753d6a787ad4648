#include "remessa/ConsultasRemessa.h"

#include "shared/Banco.h"

namespace praxo::remessa {

QList<RemessaCriada> RemessasCriadas(qint64 seqCedente)
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral(
        "SELECT tremeDataRem, tremeHoraRem, sremeNumRemessa FROM tabRemessa WHERE lcedeSeqCedente = ? "
        "GROUP BY sremeNumRemessa, tremeDataRem, tremeHoraRem ORDER BY tremeDataRem, MIN(lremeNOrdem)"),
                           {seqCedente});
    QList<RemessaCriada> lista;
    while (q.next())
        lista.append({db::data(q.value(QStringLiteral("tremeDataRem"))), db::texto(q.value(QStringLiteral("tremeHoraRem"))),
                      db::texto(q.value(QStringLiteral("sremeNumRemessa"))).trimmed().toLongLong()});
    return lista;
}

QStringList LinhasDaRemessa(qint64 seqCedente, qint64 numero)
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT sremeDetalhe FROM tabRemessa WHERE lcedeSeqCedente = ? "
                                                       "AND sremeNumRemessa = ? ORDER BY lremeNOrdem"),
                           {seqCedente, QString::number(numero)});
    QStringList linhas;
    while (q.next())
        linhas << db::texto(q.value(QStringLiteral("sremeDetalhe")));
    return linhas;
}

} // namespace praxo::remessa
