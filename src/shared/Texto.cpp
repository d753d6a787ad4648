#include "shared/Texto.h"

namespace praxo {

qulonglong ValorNumerico(const QString &texto)
{
    qulonglong v = 0;
    for (QChar c : texto) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + static_cast<qulonglong>(c.unicode() - u'0');
    }
    return v;
}

} // namespace praxo
