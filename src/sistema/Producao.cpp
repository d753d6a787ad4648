#include "sistema/Producao.h"

#include "cedentes/RepositorioCedentes.h"
#include "dados/Base.h"
#include "esquema/Esquema.h"

namespace praxo::sistema {

void PassaParaProducao(bool mantemBase)
{
    dados::Transacao t(dados::base());
    cedentes::PassaTodosParaProducao();
    esquema::EsvaziaNaProducao(mantemBase);
    t.commit();
}

} // namespace praxo::sistema
