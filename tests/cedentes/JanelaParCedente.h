#pragma once
// The parameters window loaded for a cedente, as the cedente register's
// "Parâmetros" opens it.
#include "cedentes/ui/frmCadParCedente.h"
#include "shared/ui/Janelas.h"

namespace praxo::teste {

inline frmCadParCedente *ParametrosDe(long long seqCedente)
{
    const int numero = static_cast<int>(seqCedente);
    return FilhaCarregada<frmCadParCedente>([numero](frmCadParCedente *j) { j->CarregaCedente(numero); });
}

} // namespace praxo::teste
