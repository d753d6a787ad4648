#pragma once
// The activity log (tbatividades of the program's own database) as a test
// compares it: the rows written, in the order they were written.
#include "dados/Base.h"
#include "support/Escalar.h"

#include <QSqlQuery>
#include <QStringList>

namespace praxo::teste {

// Each row as the given columns' texts joined by '|' (Null as "").
inline QStringList linhasDeAtividade(const QStringList &colunas)
{
    QSqlQuery q = dados::exec(dados::principal(),
                              QStringLiteral("SELECT %1 FROM tbatividades ORDER BY rowid").arg(colunas.join(u',')));
    QStringList l;
    while (q.next()) {
        QStringList c;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            c << q.value(int(i)).toString();
        l << c.join(u'|');
    }
    return l;
}

// The activity codes.
inline QStringList atividades() { return linhasDeAtividade({QStringLiteral("NUATIVIDADE")}); }

// Each row as "code|text".
inline QStringList atividadesComTexto()
{
    return linhasDeAtividade({QStringLiteral("NUATIVIDADE"), QStringLiteral("OBATIVIDADE")});
}

// How many rows of the activity code there are (of one user, when given).
inline int contaAtividades(const QString &codigo, const QString &usuario = QStringLiteral("%"))
{
    return dados::escalar(
               dados::principal(),
               QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = ? AND IDUSUARIO LIKE ?"),
               {codigo, usuario})
        .toInt();
}

} // namespace praxo::teste
