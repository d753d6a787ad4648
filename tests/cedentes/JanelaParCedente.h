#pragma once
// The parameters window loaded for a cedente, as the cedente register's
// "Parâmetros" opens it.
#include "cedentes/ui/frmCadParCedente.h"
#include "comum/SeqCedente.h"
#include "comum/ui/Janelas.h"

namespace praxo::teste {

inline cedentes::ui::frmCadParCedente *ParametrosDe(SeqCedente seqCedente)
{
    return FilhaCarregada<cedentes::ui::frmCadParCedente>(
        [seqCedente](cedentes::ui::frmCadParCedente *j) { j->CarregaCedente(seqCedente); });
}

} // namespace praxo::teste
