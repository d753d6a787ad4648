#pragma once
// The readings of the stored remittance lines (tabRemessa) for the remittance
// mirror: every statement of that report lives here.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace praxo::remessa {

struct RemessaCriada {
    QDate data;
    QString hora; // "HH:MM:SS"
    qint64 numero = 0;
};

// One entry per number, date and time among the cedente's stored lines,
// earliest date first.
QList<RemessaCriada> RemessasCriadas(SeqCedente seqCedente);

// The remittances the mirror window lists: refused, with the information icon,
// when the cedente has none.
Desfecho<QList<RemessaCriada>> RemessasParaEspelho(SeqCedente seqCedente);

// The 240 columns of the cedente's stored lines of remittance `numero`, in stored order.
QStringList LinhasDaRemessa(SeqCedente seqCedente, qint64 numero);

} // namespace praxo::remessa
