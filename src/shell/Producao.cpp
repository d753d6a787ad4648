#include "shell/Producao.h"

#include "cedentes/RepositorioCedentes.h"
#include "shared/Banco.h"
#include "shell/Esquema.h"

#include <QStringList>

namespace praxo::producao {

void PassaParaProducao(bool mantemBase)
{
    db::Transacao t(db::banco());
    cedentes::PassaTodosParaProducao();
    for (const QString &tabela : esquema::TabelasEsvaziadasNaProducao(mantemBase))
        db::exec(db::banco(), QStringLiteral("DELETE FROM %1").arg(tabela));
    t.commit();
}

} // namespace praxo::producao
