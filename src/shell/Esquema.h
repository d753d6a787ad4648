#pragma once
// The one declaration of both databases: every table and column, and the rows
// that ship in them. The build makes BASE.MDB and bdprincipal.mdb from it;
// AtualizaBanco brings older databases up to it.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace praxo::esquema {

enum class Base { Principal, Banco };

struct Tabela {
    Base base;
    QString nome;
    QString definicao; // column list of CREATE TABLE, without the parentheses
};

struct Linhas {
    Base base;
    QString tabela;
    QStringList colunas;
    std::vector<QVariantList> valores;
};

const std::vector<Tabela> &tabelas();
const std::vector<Linhas> &linhasIniciais();

// Indexes of the columns rows are looked up by: "CREATE INDEX IF NOT EXISTS"
// statements, run when a base is created and at every start by the upgrade.
struct Indice {
    Base base;
    QString criacao;
};
const std::vector<Indice> &indices();
// Creates the indexes of one base that it lacks, on an open connection.
void criaIndices(Base base, const QString &conexao);

// Creates every table of one base on an open connection and fills its rows.
void criaBase(Base base, const QString &conexao);

// Creates the delivered databases in a folder: BASE.MDB and bdprincipal.mdb.
// Files are made readable by their owner only. Throws Erro.
void criaBasesEntregues(const QString &pasta);

// Creates a new database file of one kind at `arquivo` (overwrites it).
void criaArquivo(Base base, const QString &arquivo);

// The first administrator that ships in bdprincipal.mdb.
inline const QString kAdminInicial = QStringLiteral("ADMIN");

} // namespace praxo::esquema
