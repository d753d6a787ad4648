/*
 * Sizes grid columns: AjustaColunas widens columns to fit their contents, and LargurasEmTwips sets
 * the first columns from widths given in twips.
 */
#include "shared/ui/Grades.h"

#include "shared/ui/Twips.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace praxo {

void AjustaColunas(QTableView *grade)
{
    grade->setWordWrap(false);
    QHeaderView *cabecalho = grade->horizontalHeader();
    // With precision 200, the size hints look at no more than 200 rows rather than the whole
    // model.
    cabecalho->setResizeContentsPrecision(200);
    const int colunas = grade->model() ? grade->model()->columnCount() : 0;
    for (int c = 0; c < colunas; ++c) {
        if (grade->isColumnHidden(c))
            continue;
        // sizeHintForColumn is called through the QAbstractItemView base, where it is public; the
        // call still reaches the table view's override.
        const int texto = std::max(static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(c), cabecalho->sectionSizeHint(c));
        // The grid only widens here: a column already wider than its texts keeps its width.
        if (texto > grade->columnWidth(c))
            grade->setColumnWidth(c, texto);
    }
}

void LargurasEmTwips(QTableView *grade, std::initializer_list<int> twips, int folga)
{
    int coluna = 0;
    // Widths go to columns 0, 1 and so on, in list order; columns beyond the list keep their
    // widths.
    for (const int largura : twips)
        grade->setColumnWidth(coluna++, TwipsX(grade, largura) + folga);
}

} // namespace praxo
