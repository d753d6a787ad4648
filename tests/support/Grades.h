#pragma once
// A list as the clerk reads and works it (its rows, the text of a cell, a click,
// a double click, a tick), and whether a grid or a combo box shows its texts whole.
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace praxo::teste {

// The rows a list shows.
inline int LinhasDaLista(const QAbstractItemView *lista) { return lista->model()->rowCount(); }

// The text a cell shows.
inline QString TextoDaCelula(const QAbstractItemView *lista, int linha, int coluna)
{
    return lista->model()->index(linha, coluna).data().toString();
}

// The texts of a row, from column `primeira` to the last.
inline QStringList TextosDaLinha(const QAbstractItemView *lista, int linha, int primeira = 0)
{
    QStringList textos;
    for (int c = primeira; c < lista->model()->columnCount(); ++c)
        textos << TextoDaCelula(lista, linha, c);
    return textos;
}

// The texts of column `coluna` of every row (the lines of a list box: column 0).
inline QStringList TextosDaColuna(const QAbstractItemView *lista, int coluna = 0)
{
    QStringList textos;
    for (int l = 0; l < lista->model()->rowCount(); ++l)
        textos << TextoDaCelula(lista, l, coluna);
    return textos;
}

// Whether the box of a row is ticked.
inline bool LinhaMarcada(const QAbstractItemView *lista, int linha, int coluna = 0)
{
    return lista->model()->index(linha, coluna).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The rows whose boxes are ticked.
inline QList<int> LinhasMarcadas(const QAbstractItemView *lista, int coluna = 0)
{
    QList<int> marcadas;
    for (int l = 0; l < lista->model()->rowCount(); ++l)
        if (LinhaMarcada(lista, l, coluna))
            marcadas << l;
    return marcadas;
}

// The row of the current cell (-1: none).
inline int LinhaCorrente(const QAbstractItemView *lista)
{
    return lista->currentIndex().isValid() ? lista->currentIndex().row() : -1;
}

// The cell made current, as the arrow keys leave it.
inline void FazCorrente(QAbstractItemView *lista, int linha, int coluna)
{
    lista->setCurrentIndex(lista->model()->index(linha, coluna));
}

// The middle of a cell, the list scrolled to show it.
inline QPoint PontoDaCelula(QAbstractItemView *lista, int linha, int coluna)
{
    const QModelIndex celula = lista->model()->index(linha, coluna);
    lista->scrollTo(celula);
    return lista->visualRect(celula).center();
}

// A click of the mouse on a cell.
inline void CliqueNaCelula(QAbstractItemView *lista, int linha, int coluna)
{
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, PontoDaCelula(lista, linha, coluna));
}

// A double click of the mouse on a cell: the press, the release, the second press.
inline void DuploCliqueNaCelula(QAbstractItemView *lista, int linha, int coluna)
{
    const QPoint ponto = PontoDaCelula(lista, linha, coluna);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
}

// A click of the mouse on the box of a row, the list scrolled to show it.
inline void CliqueNaMarca(QAbstractItemView *lista, int linha, int coluna = 0)
{
    const QModelIndex celula = lista->model()->index(linha, coluna);
    lista->scrollTo(celula);
    QStyleOptionViewItem opcao;
    opcao.initFrom(lista->viewport());
    opcao.rect = lista->visualRect(celula);
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opcao.text = celula.data().toString();
    opcao.font = lista->font();
    const QRect caixa = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixa.center());
}

// Row `linha` added to the rows chosen, as a click with Ctrl adds it.
inline void EscolheLinha(QAbstractItemView *lista, int linha, int coluna = 0)
{
    lista->selectionModel()->select(lista->model()->index(linha, coluna), QItemSelectionModel::Select);
}

// The box of a row ticked or cleared, as a click on it does.
inline void MarcaLinha(QAbstractItemView *lista, int linha, Qt::CheckState estado, int coluna = 0)
{
    lista->model()->setData(lista->model()->index(linha, coluna), estado, Qt::CheckStateRole);
}

// Whether the text of a cell needs more room than its column has. The grid's
// line is drawn inside the column, on its right edge: a grid that shows its
// lines leaves the cell one pixel less than the column's width.
inline bool TextoCortado(QTableView *grade, int linha, int coluna)
{
    const int linhaDaGrade = grade->showGrid() ? 1 : 0;
    return grade->sizeHintForIndex(grade->model()->index(linha, coluna)).width() + linhaDaGrade >
           grade->columnWidth(coluna);
}

// The cells (and titles) whose text needs more room than their column has, as
// "row,column: text" (empty when none).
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
            if (TextoCortado(grade, l, c))
                cortadas << QStringLiteral("%1,%2: %3").arg(l).arg(c).arg(m->index(l, c).data().toString());
    }
    return cortadas;
}

// Why row `linha` does not show whole, top to bottom, in the grid's viewport
// ("" when it does): out of sight, or cut by its edge (as the horizontal
// scroll bar covers the last row when it comes after the grid scrolled).
inline QString LinhaForaDeVista(QTableView *grade, int linha)
{
    const QRect area = grade->viewport()->rect();
    const int topo = grade->rowViewportPosition(linha);
    const int base = topo + grade->rowHeight(linha);
    if (topo < 0 || base > area.height())
        return QStringLiteral("linha %1 de %2 a %3 px, à vista de 0 a %4 px")
            .arg(linha)
            .arg(topo)
            .arg(base)
            .arg(area.height());
    return {};
}

// The columns wider than their texts and title need, as "column: width for text" (empty
// when none): the room a grid narrower than its columns could have used. The texts
// are those the grid measures (the rows around those in sight) and the last row's,
// a numbered list's largest number.
inline QStringList ColunasLargas(QTableView *grade)
{
    QStringList largas;
    const int ultima = grade->model()->rowCount() - 1;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->isColumnHidden(c))
            continue;
        int texto = std::max(static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(c),
                             grade->horizontalHeader()->sectionSizeHint(c));
        if (ultima >= 0)
            texto = std::max(texto, grade->sizeHintForIndex(grade->model()->index(ultima, c)).width() +
                                        (grade->showGrid() ? 1 : 0));
        if (grade->columnWidth(c) > texto)
            largas << QStringLiteral("%1: %2 px para %3").arg(c).arg(grade->columnWidth(c)).arg(texto);
    }
    return largas;
}

// Why the grid does not show every column from the first one ("" when it does).
inline QString ColunasForaDeVista(QTableView *grade)
{
    if (grade->horizontalScrollBar()->value() != 0)
        return QStringLiteral("rolada %1 px para o lado").arg(grade->horizontalScrollBar()->value());
    if (grade->horizontalHeader()->length() > grade->viewport()->width())
        return QStringLiteral("%1 px de colunas em %2 px")
            .arg(grade->horizontalHeader()->length())
            .arg(grade->viewport()->width());
    return {};
}

// The items of a combo box that, once chosen, would not show whole in its closed
// box (empty when none).
inline QStringList ItensCortados(QComboBox *caixa)
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(caixa);
    opcao.editable = caixa->isEditable();
    const QRect campo =
        caixa->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, caixa);
    QStringList cortados;
    for (int i = 0; i < caixa->count(); ++i)
        if (caixa->fontMetrics().horizontalAdvance(caixa->itemText(i)) > campo.width())
            cortados << caixa->itemText(i);
    return cortados;
}

} // namespace praxo::teste
