#include "comum/ui/Grades.h"

#include "comum/ui/Twips.h"

#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace praxo::inline comum::inline ui {

void AjustaColunas(QTableView *grade)
{
    grade->setWordWrap(false);
    grade->horizontalHeader()->setResizeContentsPrecision(200);
    const int colunas = grade->model() ? grade->model()->columnCount() : 0;
    for (int c = 0; c < colunas; ++c) {
        if (grade->isColumnHidden(c))
            continue;
        const int texto = LarguraDosTextos(grade, c);
        if (texto > grade->columnWidth(c))
            grade->setColumnWidth(c, texto);
    }
}

int LarguraDosTextos(QTableView *grade, int coluna)
{
    auto *vista = static_cast<QAbstractItemView *>(grade);
    int largura = std::max(vista->sizeHintForColumn(coluna), grade->horizontalHeader()->sectionSizeHint(coluna));
    const QAbstractItemModel *modelo = grade->model();
    if (modelo && modelo->rowCount() > 0) {
        // As the grid measures a row: its cell and the line of the grid beside it.
        const int linha = grade->showGrid() ? 1 : 0;
        const QModelIndex ultima = modelo->index(modelo->rowCount() - 1, coluna);
        largura = std::max(largura, vista->sizeHintForIndex(ultima).width() + linha);
    }
    return largura;
}

void LarguraParaTextos(QTableView *grade, int coluna, std::initializer_list<QString> textos)
{
    // As the cells' delegate measures a text: the text and the margins of its focus frame.
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 1;
    int largura = grade->columnWidth(coluna);
    for (const QString &texto : textos)
        largura = std::max(largura, grade->fontMetrics().horizontalAdvance(texto) + margem);
    grade->setColumnWidth(coluna, largura);
}

void MostraTodasAsColunas(QTableView *grade)
{
    const auto necessaria = [grade] {
        int largura = grade->horizontalHeader()->length() + 2 * grade->frameWidth() +
                      grade->verticalScrollBar()->sizeHint().width();
        if (grade->verticalHeader()->isVisible())
            largura += grade->verticalHeader()->sizeHint().width();
        return largura;
    };
    // Too wide for the room: each column as wide as its texts only, not the width it was given.
    const auto encolhe = [grade] {
        const int colunas = grade->model() ? grade->model()->columnCount() : 0;
        for (int c = 0; c < colunas; ++c)
            if (!grade->isColumnHidden(c))
                grade->setColumnWidth(c, LarguraDosTextos(grade, c));
    };
    QMdiSubWindow *moldura = nullptr;
    for (QWidget *w = grade->parentWidget(); w && !moldura; w = w->parentWidget())
        moldura = qobject_cast<QMdiSubWindow *>(w);
    QWidget *janela = moldura && moldura->widget() ? moldura->widget() : grade->window();

    // A window of a fixed size keeps it: the grid has the room it is given.
    if (janela->minimumSize() == janela->maximumSize()) {
        if (janela->layout())
            janela->layout()->activate();
        if (necessaria() > grade->width())
            encolhe();
        grade->horizontalScrollBar()->setValue(0);
        return;
    }

    int espaco = 0;
    if (moldura && moldura->mdiArea())
        espaco = moldura->mdiArea()->viewport()->width();
    else if (QScreen *tela = grade->screen())
        espaco = tela->availableGeometry().width();
    // Some room is left for the window's own frame and margins.
    constexpr int kEntorno = 48;
    int largura = necessaria();
    if (espaco > kEntorno && largura > espaco - kEntorno) {
        encolhe();
        largura = std::min(necessaria(), espaco - kEntorno);
    }
    const int falta = largura - grade->width();
    grade->setMinimumWidth(std::max(grade->minimumWidth(), largura));
    if (moldura && falta > 0) {
        // The frame grows by what the grid lacks, and stays inside the area.
        int novaLargura = moldura->width() + falta;
        QPoint pos = moldura->pos();
        if (espaco > 0) {
            novaLargura = std::min(novaLargura, espaco);
            pos.setX(std::max(0, std::min(pos.x(), espaco - novaLargura)));
        }
        moldura->setGeometry(QRect(pos, QSize(novaLargura, moldura->height())));
    }
    grade->horizontalScrollBar()->setValue(0);
}

void LargurasEmTwips(QTableView *grade, std::initializer_list<int> twips, int folga)
{
    int coluna = 0;
    for (const int largura : twips)
        grade->setColumnWidth(coluna++, TwipsX(grade, largura) + folga);
}

} // namespace praxo::inline comum::inline ui
