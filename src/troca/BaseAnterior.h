#pragma once
// The database of the bank's earlier collection client, read only: a Jet file
// (as a rule BDCOBTALVO.MDB), read through mdbtools' export command, or a
// SQLite file with the same tables. Only whole tables are read; the earlier
// databases are small.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace praxo::dados {
class BaseAvulsa;
}

namespace praxo::troca {

// One row: its values by column name in lower case (a Jet file's names are
// not case-sensitive). An empty cell of a Jet file reads as Null.
using LinhaAnterior = QHash<QString, QVariant>;

class BaseAnterior {
public:
    // Opens the file; throws Erro with a message in Portuguese when it is
    // missing or neither a Jet nor a SQLite database. A file SQLite or
    // mdbtools cannot read for its damage (a copy cut short), here or in
    // tabela(), is told as damaged, naming it: their own (English) words never
    // reach the clerk.
    explicit BaseAnterior(const QString &arquivo);
    ~BaseAnterior();
    BaseAnterior(const BaseAnterior &) = delete;
    BaseAnterior &operator=(const BaseAnterior &) = delete;

    // Every row of a table (its name in any case), in the order stored.
    QList<LinhaAnterior> tabela(const QString &nome);

private:
    QString m_arquivo;
    std::unique_ptr<dados::BaseAvulsa> m_sqlite; // none for a Jet file
    QStringList m_tabelas;
};

// The rows of the CSV text that mdbtools' export writes (a header line of
// column names, fields separated by commas, texts between double quotes with
// inner quotes doubled, line breaks allowed inside quotes).
QList<LinhaAnterior> LeCsvExportado(const QString &texto);

} // namespace praxo::troca
