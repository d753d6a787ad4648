#pragma once
// Whether a grid shows its texts whole: the cells (and titles) whose text needs
// more room than their column has, as "row,column: text" (empty when none).
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace praxo::teste {

inline QStringList CelulasCortadas(QTableView *grade)
{
    QStringList cortadas;
    const QAbstractItemModel *m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grade->isColumnHidden(c))
            continue;
        if (grade->horizontalHeader()->sectionSizeHint(c) > grade->columnWidth(c))
            cortadas << QStringLiteral("título,%1: %2").arg(c).arg(m->headerData(c, Qt::Horizontal).toString());
        for (int l = 0; l < m->rowCount(); ++l)
            if (grade->sizeHintForIndex(m->index(l, c)).width() > grade->columnWidth(c))
                cortadas << QStringLiteral("%1,%2: %3").arg(l).arg(c).arg(m->index(l, c).data().toString());
    }
    return cortadas;
}

} // namespace praxo::teste
