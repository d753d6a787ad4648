/*
 * Lists the cedentes and moves the centralizer role, with its scedeApliVan path, between rows of
 * tabCedente.
 */
#include "cedentes/AltCentralizador.h"

#include "shared/Banco.h"

namespace praxo::altcentralizador {

QVector<LinhaCedente> Cedentes()
{
    QVector<LinhaCedente> linhas;
    // Centralizers first (descending flag), then by code.
    QSqlQuery q = db::exec(db::banco(),
                           QStringLiteral("SELECT scedeCodCedente, scedeNome, lcedeSeqCedente, bcedeCentralizador "
                                          "FROM tabCedente ORDER BY bcedeCentralizador DESC, scedeCodCedente"));
    while (q.next())
        linhas.append({db::texto(q.value(0)), db::texto(q.value(1)), q.value(2).toLongLong(), db::sim(q.value(3))});
    return linhas;
}

bool AlteraCentralizador(long long seq)
{
    const QSqlDatabase b = db::banco();
    db::Transacao t(b);
    // This check runs before any update, so an unknown `seq` returns false with no row changed.
    if (!db::existe(b, QStringLiteral("SELECT 1 FROM tabCedente WHERE lcedeSeqCedente = ?"), {seq}))
        return false;
    // Read before the blanket update below, which would otherwise erase the path; with several
    // centralizers, the lowest seq wins.
    const QString caminho = db::texto(db::escalar(
        b, QStringLiteral("SELECT scedeApliVan FROM tabCedente WHERE bcedeCentralizador = 1 ORDER BY lcedeSeqCedente")));
    // Clears the role and path on every row, including `seq`, before that row takes them back.
    db::exec(b, QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 0, scedeApliVan = ' '"));
    db::exec(b, QStringLiteral("UPDATE tabCedente SET bcedeCentralizador = 1, scedeApliVan = ? WHERE lcedeSeqCedente = ?"),
             {caminho, seq});
    t.commit();
    return true;
}

} // namespace praxo::altcentralizador
