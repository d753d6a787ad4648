#include "comum/SeqCedente.h"

#include <QByteArray>
#include <QDebug>

namespace praxo::inline comum {

QDebug operator<<(QDebug d, SeqCedente seq)
{
    QDebugStateSaver guarda(d);
    d.nospace() << "cedente " << seq.valor();
    return d;
}

// QTest frees the text with delete[], as qstrdup allocates it.
char *toString(SeqCedente seq) { return qstrdup(QByteArray("cedente " + QByteArray::number(seq.valor())).constData()); }

} // namespace praxo::inline comum
