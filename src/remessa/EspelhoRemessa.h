#pragma once
// The remittances generated for a cedente, and the mirror of one of them
// rebuilt from its stored lines (tabRemessa): one row per title, the count
// and total of the titles, then one line per payer-bank movement and request.
#include "comum/Desfecho.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"
#include "remessa/ConsultasRemessa.h"

#include <QString>

namespace praxo::remessa {

// The mirror of remittance `numero` as far as its lines belong to the cedente;
// refused "Erro ao encontrar o registro na tabela de remessa!" (information
// icon) when it has none. `subTitulo1` is the working cedente as the status
// bar shows it (its first 45 characters are used).
Desfecho<Relatorio> EspelhoRemessa(SeqCedente seqCedente, const RemessaCriada &remessa, const QString &subTitulo1);

} // namespace praxo::remessa
