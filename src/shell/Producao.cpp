/*
 * Moves every cedente to production and empties the data through esquema on the db::banco
 * connection inside one transaction; commit is reached only when both steps have returned.
 */
#include "shell/Producao.h"

#include "cedentes/RepositorioCedentes.h"
#include "shared/Banco.h"
#include "shell/Esquema.h"

namespace praxo::producao {

void PassaParaProducao(bool mantemBase)
{
    db::Transacao t(db::banco());
    cedentes::PassaTodosParaProducao();
    esquema::EsvaziaNaProducao(mantemBase);
    t.commit();
}

} // namespace praxo::producao
