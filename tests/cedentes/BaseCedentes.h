#pragma once
// The cedente tests' own fixture: the delivery forms, and the counts and
// activity codes they compare. Cedentes and their parameters come from the
// builder (support/Construtores.h: insereCedente, insereParametros, Base).
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/Linhas.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// The delivery forms that the schema upgrade writes at every start.
inline void preencheEntregas()
{
    for (const QString &linha : esquema::linhasEntregaBloqueto())
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabEntregaBloqueto (sentrCodigo, sentrDescr) VALUES (?,?)"),
                    {linha.left(1), linha.mid(1)});
}

} // namespace praxo::teste
