/*
 * Helpers shared by the result grids. Prepara resets a QTableWidget to its columns. Inclui appends
 * numbered rows that carry a key in column 1's item data, and ChaveAtual reads that key back from
 * the current row. Prepara must run before the first Inclui, since Inclui writes into the columns
 * Prepara set up.
 */
#include "sacados/ui/Grade.h"

#include "comum/Relatorio.h"
#include "comum/ui/Grades.h"
#include "comum/ui/Twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace praxo::sacados::ui {

void Prepara(QTableWidget *grade, const std::vector<std::pair<QString, int>> &colunas)
{
    grade->clear();
    grade->setRowCount(0);
    grade->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const auto &c : colunas)
        titulos << c.first;
    grade->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < int(colunas.size()); ++i)
        grade->setColumnWidth(i, TwipsX(grade, colunas[size_t(i)].second));
    grade->verticalHeader()->setVisible(false);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AjustaColunas(grade); // the titles whole before any row comes
}

void Inclui(QTableWidget *grade, const QStringList &textos, const QVariant &chave, int zerosNumero)
{
    const int linha = grade->rowCount();
    grade->setRowCount(linha + 1);
    // The running number is the row count after appending, padded with zeros: the seventh row with
    // zerosNumero 4 reads 0007, and longer numbers are not cut.
    const QString numero = QString::number(linha + 1).rightJustified(zerosNumero, u'0');
    auto *n = new QTableWidgetItem(numero);
    n->setTextAlignment(Qt::AlignCenter);
    grade->setItem(linha, 0, n);
    for (int i = 0; i < textos.size(); ++i) {
        auto *item = new QTableWidgetItem(textos.at(i));
        item->setForeground(CorTextoRelatorio());
        if (i == 0)
            item->setData(Qt::UserRole, chave);
        grade->setItem(linha, i + 1, item);
    }
    grade->setCurrentCell(linha, 1);
}

QVariant ChaveAtual(const QTableWidget *grade)
{
    const int linha = grade->currentRow();
    // A row without a column 1 item is also rejected, so a row not filled through Inclui yields an
    // invalid key instead of a null dereference.
    if (linha < 0 || linha >= grade->rowCount() || !grade->item(linha, 1))
        return {};
    return grade->item(linha, 1)->data(Qt::UserRole);
}

void CentraColuna(QTableWidget *grade, int coluna)
{
    for (int r = 0; r < grade->rowCount(); ++r)
        if (QTableWidgetItem *i = grade->item(r, coluna))
            i->setTextAlignment(Qt::AlignCenter);
}

} // namespace praxo::sacados::ui
