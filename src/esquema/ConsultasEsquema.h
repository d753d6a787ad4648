#pragma once
// The schema's own statements: what an open base holds (its tables, its
// columns, the upgrades it has had), the statements that make a base and bring
// an older one up to date (an added column, the indexes, the fixed rows), and
// the upgrade's readings and writings of the payer and group codes. The schema
// and its upgrade decide what to run; every statement they run lives here, but
// the making of a table from its declaration, which the database layer gives
// every family (dados::CriaTabela, dados/Colunas.h).
#include "dados/Base.h"
#include "dados/Colunas.h"
#include "esquema/Esquema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace praxo::esquema {

// Whether the open base holds the table (letter case ignored); throws Erro when
// the base cannot be read.
bool ExisteTabela(const QSqlDatabase &db, const QString &tabela);
// Whether the table of the open base has the column (letter case ignored);
// false too when the table cannot be read.
bool ExisteCampo(const QSqlDatabase &db, const QString &coluna, const QString &tabela);
// The same questions on the main base; false when it cannot be read.
bool ExisteTabela(const QString &tabela);
bool ExisteCampo(const QString &coluna, const QString &tabela);

// Adds a column to a table: `definicao` is the column's definition in its
// table's declaration ("name TYPE ...").
void AcrescentaColuna(const QSqlDatabase &db, const QString &tabela, const QString &definicao);
// Drops the retired indexes one base still holds and creates those it lacks,
// on an open connection, those of `versao` and earlier; an index already as
// the schema wants it is not touched. `antes`, when given, is asked before the
// first statement that changes the base whether to go on: false (the upgrade's
// reading pass, which ends there) changes nothing and gives back false; true
// otherwise.
bool criaIndices(Base base, const QString &conexao, int versao = kVersaoEsquema,
                 const std::function<bool()> &antes = {});

// How many of the upgrades that run once the base has had (its header's
// user_version), and the recording of a new count.
int UnicasFeitas(const QSqlDatabase &db);
void GravaUnicasFeitas(const QSqlDatabase &db, int feitas);

// Deletes every row of a declared table.
void EsvaziaTabela(const QSqlDatabase &db, const QString &tabela);
// Writes rows into a table, the values of each in the order of `colunas`.
void InsereLinhas(const QSqlDatabase &db, const QString &tabela, const QStringList &colunas,
                  const std::vector<QVariantList> &valores);
// Writes the first administrator of a principal database.
void InsereAdministrador(const QSqlDatabase &db, const QString &usuario, const QString &hashSenha);

// Every row of a declared table, in stored order.
template <typename Linha>
QList<Linha> LinhasDaTabela(const QSqlDatabase &db, const dados::Colunas<Linha> &tabela)
{
    QSqlQuery q = dados::exec(db, tabela.seleciona(QStringLiteral("ORDER BY rowid")));
    return tabela.todas(q);
}

// Adds each missing code row ("code" + "text", the code two characters long)
// to a code table; an existing code keeps its description. `antes`, when
// given, is asked before the first row is written whether to go on: false (the
// upgrade's reading pass, which ends there) writes nothing and gives back
// false; true otherwise.
template <typename Linha>
bool CompletaCodigos(const QSqlDatabase &db, const dados::Colunas<Linha> &tabela, QStringView colCodigo,
                     QStringView colTexto, const QStringList &linhas, const std::function<bool()> &antes = {})
{
    const QString codigo = tabela.nome(colCodigo), texto = tabela.nome(colTexto);
    const QString busca = tabela.seleciona(QStringLiteral("WHERE %1 = ?").arg(codigo));
    const QString insere = tabela.insere({codigo, texto});
    bool escreveu = false;
    for (const QString &linha : linhas) {
        if (dados::existe(db, busca, {linha.left(2)}))
            continue;
        if (!escreveu && antes && !antes())
            return false;
        escreveu = true;
        dados::exec(db, insere, {linha.left(2), linha.mid(2)});
    }
    return true;
}

// The payer and group codes an older program stored with a leading blank.
enum class TipoCodigo {
    Grupo,  // tabGrupoSacado, named by the payers
    Sacado, // tabSacado, named by the titles and the payer-bank members
};
struct CodigoComBranco {
    qint64 linha = 0; // rowid
    SeqCedente seq;   // the cedente
    QString codigo;   // as stored
};
// The rows of that kind whose code starts with a blank (and is not only
// blanks), by cedente and row.
QList<CodigoComBranco> CodigosComBranco(const QSqlDatabase &db, TipoCodigo tipo);
// Whether a row of the cedente holds the code.
bool ExisteCodigo(const QSqlDatabase &db, TipoCodigo tipo, SeqCedente seq, const QString &codigo);
// Gives the row the code `novo`, and so every row of its cedente that names its old code.
void TrocaCodigo(const QSqlDatabase &db, TipoCodigo tipo, const CodigoComBranco &antigo, const QString &novo);
// Trims every payer's group code that still starts with a blank (its group
// row is gone: the group rows were mended first).
void AparaGruposDosSacados(const QSqlDatabase &db);

} // namespace praxo::esquema
