#pragma once
// A selection of the stored remittance or return files of a cedente: by the
// date of their run, by their number, or by either.
#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace praxo::inline comum {

struct SelecaoArquivos {
    std::optional<std::pair<QDate, QDate>> datas;     // both ends included
    std::optional<std::pair<qint64, qint64>> numeros; // both ends included
};

// A file kept in a table of stored lines, as a selection finds it.
struct ArquivoGuardado {
    QDate data;   // of the run
    QString hora; // of the run
    qint64 numero = 0;
};

} // namespace praxo::inline comum
