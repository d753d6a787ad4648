#pragma once
#include <QString>
class QPainter;
class QPointF;

namespace praxo::codbarras {
// Placeholder until the bar-code routine lands.
bool ImprimeCodBar(QPainter &painter, const QString &digits, const QPointF &topLeftMm,
                   double heightMm, double narrowMm, QString *error = nullptr);
}
