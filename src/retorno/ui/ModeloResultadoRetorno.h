#pragma once
// The result grid of the return window over the rows of a run: column 0 the
// row number, then seu número, nosso número, value, due date and the
// occurrence code with its description. Cells are formatted when shown, so a
// run of any size costs its rows alone.
#include "retorno/TratamentoRetorno.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace praxo::retorno::ui {

class ModeloResultadoRetorno : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloResultadoRetorno(QObject *parent = nullptr);

    // The rows of a run (nothing: an empty grid) and the occurrence texts.
    void define(retorno::LinhasResultado linhas, QHash<QString, QString> ocorrencias);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // The text of a cell as shown.
    QString texto(int linha, int coluna) const;

    // Widths of the columns in twips.
    static const int kLarguras[6];

private:
    retorno::LinhasResultado m_linhas;
    QHash<QString, QString> m_ocorrencias;
};

} // namespace praxo::retorno::ui
