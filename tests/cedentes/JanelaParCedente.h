#pragma once
// The parameters window loaded for a cedente, as the cedente register's
// "Parâmetros" opens it.
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/ui/Janelas.h"

namespace praxo::teste {

inline cedentes::ui::frmCadParCedente *ParametrosDe(long long seqCedente)
{
    const int numero = static_cast<int>(seqCedente);
    return FilhaCarregada<cedentes::ui::frmCadParCedente>(
        [numero](cedentes::ui::frmCadParCedente *j) { j->CarregaCedente(numero); });
}

} // namespace praxo::teste
