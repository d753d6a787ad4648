#pragma once
// The cedente tests' own fixture: the delivery forms, and the counts and
// activity codes they compare. Cedentes and their parameters come from the
// builder (support/Construtores.h: insereCedente, insereParametros, Base).
#include "shared/Banco.h"
#include "shell/AtualizaBanco.h"
#include "support/Construtores.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// The delivery forms that the schema upgrade writes at every start.
inline void preencheEntregas()
{
    for (const QString &linha : linhasEntregaBloqueto())
        db::exec(db::banco(), QStringLiteral("INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?,?)"),
                 {linha.left(1), linha.mid(1)});
}

inline int conta(const QString &tabela)
{
    return db::escalar(db::banco(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

inline QStringList atividades()
{
    QStringList l;
    auto q = db::exec(db::principal(), QStringLiteral("SELECT NUATIVIDADE FROM tbatividades ORDER BY rowid"));
    while (q.next())
        l << q.value(0).toString();
    return l;
}

} // namespace praxo::teste
