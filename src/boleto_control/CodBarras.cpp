/*
 * ImprimeCodBar draws nothing: it fills the error text, when one is wanted, and returns false.
 */
#include "CodBarras.h"
#include <QPainter>
namespace praxo::codbarras {
bool ImprimeCodBar(QPainter &, const QString &, const QPointF &, double, double, QString *error)
{
    if (error) *error = QStringLiteral("not implemented");
    return false;
}
}
