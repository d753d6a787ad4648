#include "solicitacoes/ui/Grades.h"

#include "comum/ui/Twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace praxo::solicitacoes::ui {

void PreparaGrade(QTableWidget *grade, std::initializer_list<std::pair<QString, int>> colunas)
{
    grade->clear();
    grade->setRowCount(0);
    grade->setColumnCount(int(colunas.size()));
    grade->verticalHeader()->setVisible(false);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    int coluna = 0;
    for (const auto &[titulo, largura] : colunas) {
        auto *cabecalho = new QTableWidgetItem(titulo);
        cabecalho->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grade->setHorizontalHeaderItem(coluna, cabecalho);
        if (largura == 0)
            grade->setColumnHidden(coluna, true);
        else
            grade->setColumnWidth(coluna, TwipsX(grade, largura));
        ++coluna;
    }
    AjustaColunas(grade);
}

void PoeCelula(QTableWidget *grade, int linha, int coluna, const QString &texto, Qt::Alignment alinhamento)
{
    auto *item = new QTableWidgetItem(texto);
    item->setForeground(QColor(0, 0, 192));
    item->setTextAlignment(alinhamento);
    grade->setItem(linha, coluna, item);
}

} // namespace praxo::solicitacoes::ui
