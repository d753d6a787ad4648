#pragma once
// The one schema of both databases: which tables each holds, with their
// version and production tags, and the rows that ship in them. Every table's
// columns come from its family's declaration (dados/Colunas.h), where each
// column is written once with the version that added it. The build makes
// BASE.MDB and bdprincipal.mdb from it; AtualizaBase brings older databases up
// to it.
#include "dados/Colunas.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace praxo::esquema {

// The principal database (users and activity log) and the main one (Banco).
enum class Base { Principal, Banco };

// Schema versions: 0 the base as it was first made; 1 two tables and 23
// columns added to it; 2 the columns added after those. A base made now has
// everything; the upgrade at every start adds to an older base whatever it
// lacks, tables and columns of versions 1 and above.
constexpr int kVersaoEsquema = 2;

// What the switch to production does with a table's rows.
enum class Producao {
    Mantem,         // kept
    Esvazia,        // emptied
    EsvaziaSemBase, // emptied when the user does not keep the payers and titles
};

struct Tabela {
    Tabela(Base base_, const dados::Declaracao &declaracao_, int versao_ = 0, Producao producao_ = Producao::Mantem)
        : base(base_), declaracao(&declaracao_), nome(declaracao_.tabela()), definicao(declaracao_.definicao()),
          versao(versao_), producao(producao_)
    {
    }
    Base base;
    const dados::Declaracao *declaracao;
    QString nome;
    QString definicao; // column list of CREATE TABLE, without the parentheses
    int versao = 0;    // the schema version that added the table
    Producao producao = Producao::Mantem;
};

// A column added to a table after the table's own version, as its declaration
// says (dados::Desde); the upgrade adds the columns an older base lacks, table
// by table in the order of tabelas() and each table's columns in their declared
// order, and runs `preenche` right after adding one ("" for nothing).
struct ColunaAcrescentada {
    QString tabela;
    QString coluna;
    int versao;
    QString preenche;
};
const std::vector<ColunaAcrescentada> &colunasAcrescentadas();

// The definition of one column in its table's declaration ("name TYPE ..."), or
// "" when the table does not declare it.
QString DefinicaoColuna(const QString &tabela, const QString &coluna);
// The names of the columns of a table as schema version `versao` had it (its
// table constraints left out).
QStringList ColunasNaVersao(const Tabela &tabela, int versao);
// The declared table of that name (letter case ignored) of the two live
// databases, or nullptr.
const Tabela *TabelaDeclarada(const QString &nome);
// The tables the switch to production empties, in the order declared.
QStringList TabelasEsvaziadasNaProducao(bool mantemBase);
// Empties those tables of the main database, inside the caller's transaction.
void EsvaziaNaProducao(bool mantemBase);

struct Linhas {
    Base base;
    QString tabela;
    QStringList colunas;
    std::vector<QVariantList> valores;
};

const std::vector<Tabela> &tabelas();
const std::vector<Linhas> &linhasIniciais();

// Indexes of the columns rows are looked up by: "CREATE INDEX IF NOT EXISTS"
// statements, run when a base is created and at every start by the upgrade
// (criaIndices, esquema/ConsultasEsquema.h).
struct Indice {
    Base base;
    QString criacao;
    int versao = 0; // the schema version whose columns it covers (a base made older has none of it)
};
const std::vector<Indice> &indices();
// The indexes an earlier version made and this one no longer keeps: "DROP
// INDEX IF EXISTS" statements.
const std::vector<Indice> &indicesRetirados();

// Creates every table of one base on an open connection and fills its rows.
// `versao`: the base as that schema version had it (tests of the upgrade).
void criaBase(Base base, const QString &conexao, int versao = kVersaoEsquema);

// Creates the delivered databases in a folder: BASE.MDB and bdprincipal.mdb.
// Files are made readable by their owner only. Throws Erro.
void criaBasesEntregues(const QString &pasta);

// Creates a new database file of one kind at `arquivo` (overwrites it).
void criaArquivo(Base base, const QString &arquivo, int versao = kVersaoEsquema);
// Creates a new database file at `arquivo` (overwrites it), readable by its
// owner only: `cria` makes its tables and rows on the open connection of that
// name (a family's own file: the exchange file, troca/RepositorioTroca.h).
void criaArquivo(const QString &arquivo, const std::function<void(const QString &conexao)> &cria);

// The first administrator that ships in bdprincipal.mdb.
inline const QString kAdminInicial = QStringLiteral("ADMIN");

} // namespace praxo::esquema
