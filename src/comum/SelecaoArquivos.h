#pragma once
// A selection of the stored remittance or return files of a cedente: by the
// date of their run, by their number, or by either.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

namespace praxo::inline comum {

struct SelecaoArquivos {
    std::optional<std::pair<QDate, QDate>> datas;     // both ends included
    std::optional<std::pair<qint64, qint64>> numeros; // both ends included
};

// A file kept in a table of stored lines, as a selection finds it.
struct ArquivoGuardado {
    QDate data;       // of the run
    QString hora;     // of the run
    qint64 numero = 0;
};

namespace db {
// The WHERE clause of a selection over a table of stored lines (its cedente,
// date and number columns): the cedente, and the dates or the numbers; the
// values it binds are appended to `valores`. A selection of neither selects nothing.
QString CondicaoSelecao(const SelecaoArquivos &s, qint64 seqCedente, const QString &colunaData,
                        const QString &colunaNumero, QVariantList &valores);
} // namespace db

} // namespace praxo::comum
