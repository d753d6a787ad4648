/*
 * Turns the rows of a return run into a six-column read-only table. `define` swaps in the rows and
 * the occurrence descriptions under one model reset. `data` checks the index and then calls
 * `texto`, so each cell's text is built only when a view asks for it. Column 0 holds the row's
 * position rather than stored data, and its header is empty.
 */
#include "retorno/ui/ModeloResultadoRetorno.h"

#include "comum/Dinheiro.h"
#include "comum/Relatorio.h"
#include "comum/Texto.h"

namespace praxo::retorno::ui {

// Twips per column, indexed by column number; frmTrataRetorno converts each one to pixels to set
// the grid's widths.
const int ModeloResultadoRetorno::kLarguras[6] = {370, 1400, 1900, 1300, 1100, 1900};

ModeloResultadoRetorno::ModeloResultadoRetorno(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloResultadoRetorno::define(retorno::LinhasResultado linhas, QHash<QString, QString> ocorrencias)
{
    // Both moves sit inside one reset, so an attached view never reads rows from one run with
    // descriptions from another.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_ocorrencias = std::move(ocorrencias);
    endResetModel();
}

int ModeloResultadoRetorno::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ModeloResultadoRetorno::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : 6; }

QString ModeloResultadoRetorno::texto(int linha, int coluna) const
{
    // The row must be below rowCount: `data` checks this before calling, but a direct caller of
    // `texto` has to check it itself.
    const retorno::LinhaResultado l = m_linhas[size_t(linha)];
    switch (coluna) {
    // Numbering is 1-based: the row at index 0 shows "1".
    case 0: return QString::number(linha + 1);
    case 1: return l.seuNumero;
    case 2: return l.nossoNumero;
    case 3: return FormataValor(l.valor);
    case 4: return l.vencimento;
    default: {
        // The lookup uses the trimmed code, but the cell shows the code as stored: code "06 " with
        // description D found under "06" reads "06  - D", and a code with no description shows
        // alone.
        const auto d = m_ocorrencias.constFind(l.codigo.trimmed());
        return d == m_ocorrencias.cend() ? l.codigo : l.codigo + QStringLiteral(" - ") + *d;
    }
    }
}

QVariant ModeloResultadoRetorno::data(const QModelIndex &indice, int papel) const
{
    // An invalid index, or a row past the end, gives an empty variant for every role.
    if (!indice.isValid() || indice.row() >= int(m_linhas.size()))
        return {};
    switch (papel) {
    case Qt::DisplayRole: return texto(indice.row(), indice.column());
    // The numbering column keeps the view's default colour; every other cell takes the report text
    // colour.
    case Qt::ForegroundRole: return indice.column() == 0 ? QVariant() : QVariant(CorTextoRelatorio());
    case Qt::TextAlignmentRole:
        // Only seu número, value and occurrence get an alignment; the other columns use the view's
        // default.
        if (indice.column() == 1)
            return int(Qt::AlignLeft | Qt::AlignBottom);
        if (indice.column() == 5)
            return int(Qt::AlignLeft | Qt::AlignTop);
        if (indice.column() == 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant ModeloResultadoRetorno::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers, and roles other than display, are left to the base class.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    static const char *const titulos[] = {"", "Seu Número", "Nosso Número", "Valor", "Vencimento", "Ocorrência"};
    // Sections outside 0 to 5 give an empty variant.
    return secao >= 0 && secao < 6 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

} // namespace praxo::retorno::ui
