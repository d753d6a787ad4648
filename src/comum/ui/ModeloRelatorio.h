#pragma once
// The report window's grid over the report's own lines: nothing is copied,
// each cell is formatted when the grid paints it. Column 0 is the line
// number (empty unless the report numbers its lines); columns 1, 2, … are the
// report's columns; their titles are the grid's header.
#include "comum/Relatorio.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>

namespace praxo::inline comum::inline ui {

class ModeloRelatorio : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRelatorio(QObject *parent = nullptr);

    // The report shown from now on (held by the caller, which calls this again
    // before changing or dropping it); `fundoFixo` is the background of column 0,
    // `fonteTitulos` the font of the column titles.
    void define(const Relatorio *relatorio, const QBrush &fundoFixo, const QFont &fonteTitulos);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const Relatorio *m_relatorio = nullptr;
    QBrush m_fundoFixo;
    QFont m_fonteTitulos;
};

} // namespace praxo::inline comum::inline ui
