/*
 * Serves a report's lines to a Qt view by reading them from the Relatorio held by the caller,
 * without copying. Grid column 0 is a number column painted with the fixed background. Grid column
 * c reads report column c - 1 for its text, alignment and title.
 */
#include "comum/ui/ModeloRelatorio.h"

#include <limits>

namespace praxo::inline comum::inline ui {

ModeloRelatorio::ModeloRelatorio(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloRelatorio::define(const Relatorio *relatorio, const QBrush &fundoFixo, const QFont &fonteTitulos)
{
    // The report, brush and font are swapped inside a model reset so attached views drop what they
    // cached and ask again for every count and cell; a null report makes every count zero.
    beginResetModel();
    m_relatorio = relatorio;
    m_fundoFixo = fundoFixo;
    m_fonteTitulos = fonteTitulos;
    endResetModel();
}

int ModeloRelatorio::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_relatorio)
        return 0;
    // A view counts its rows in an int.
    return int(std::min<qsizetype>(m_relatorio->linhas.size(), std::numeric_limits<int>::max()));
}

int ModeloRelatorio::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_relatorio)
        return 0;
    // One grid column more than the report has, for the line number: 3 report columns give 4.
    return int(m_relatorio->colunas.size()) + 1;
}

QVariant ModeloRelatorio::data(const QModelIndex &index, int role) const
{
    if (!m_relatorio || !index.isValid())
        return {};
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (coluna == 0)
            return m_relatorio->numeraLinhas ? QString::number(qint64(index.row()) + 1) : QString();
        return m_relatorio->texto(index.row(), coluna - 1);
    case Qt::TextAlignmentRole:
        if (coluna == 0)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(m_relatorio->colunas[coluna - 1].alinhamento);
    case Qt::ForegroundRole:
        if (coluna > 0 && m_relatorio->corTexto.isValid())
            return QBrush(m_relatorio->corTexto);
        return {};
    case Qt::BackgroundRole:
        if (coluna == 0)
            return m_fundoFixo;
        return {};
    default: return {};
    }
}

QVariant ModeloRelatorio::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section equal to the report's column count is still valid, since the grid has that many
    // columns plus one; vertical headers fall back to the base class.
    if (!m_relatorio || orientation != Qt::Horizontal || section < 0 || section > m_relatorio->colunas.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return section == 0 ? QString() : m_relatorio->colunas[section - 1].titulo;
    case Qt::TextAlignmentRole:
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                            : int(m_relatorio->colunas[section - 1].alinhamentoTitulo);
    case Qt::FontRole: return m_fonteTitulos;
    default: return {};
    }
}

Qt::ItemFlags ModeloRelatorio::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace praxo::inline comum::inline ui
