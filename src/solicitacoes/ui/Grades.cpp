/*
 * Builds a grid's list model from its column specs, fills in their defaults and the report text
 * colour, then turns on row numbering and choosing.
 */
#include "solicitacoes/ui/Grades.h"

#include "comum/Relatorio.h"

namespace praxo::solicitacoes::ui {

ModeloLista *ListaDaJanela(QTableView *grade, std::initializer_list<ColunaLista> colunas)
{
    QList<ColunaLista> c;
    for (ColunaLista coluna : colunas) {
        // Only the first column, the one that holds the four-digit row numbers, defaults to
        // centred; a column that sets its own alignment keeps it.
        if (c.isEmpty() && !coluna.alinhamento)
            coluna.alinhamento = Qt::AlignCenter;
        if (!coluna.alinhamentoTitulo)
            coluna.alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter;
        coluna.cor = CorTextoRelatorio();
        c.append(coluna);
    }
    ModeloLista *lista = ListaNaGrade(grade, std::move(c));
    lista->numeraLinhas(4);
    GradeDeEscolha(grade);
    return lista;
}

} // namespace praxo::solicitacoes::ui
