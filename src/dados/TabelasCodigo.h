#pragma once
// The code tables of the main database (their statements: dados/RepositorioCodigos.h).
//
// Fixed tables (species, currencies, delivery forms, date forms, remittance and
// return occurrences, return rejections) are written only by the schema and its
// upgrade: they are read once per opened database and then served from memory.
// Whoever rewrites one of them calls Esquece().
//
// The payment-place line and the boleto messages are kept by the clerks, on any
// station: they are read from the database every time (RepositorioCodigos.h).
#include "dados/RepositorioCodigos.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace praxo::dados {

const QList<Codigo> &Especies();           // tabEspTitulo, in stored order
const QList<Codigo> &Moedas();             // tabMoeda
const QList<Codigo> &FormasEntrega();      // tabEntregaBloqueto
const QList<Codigo> &FormasData();         // tabFormaData
const QList<Codigo> &OcorrenciasRemessa(); // TabOcoRemessa
const QList<Codigo> &OcorrenciasRetorno(); // TabOcoRetorno
const QList<Codigo> &RejeicoesRetorno();   // TabRejRetorno

// The descriptions of a table by code without blanks; where a code repeats,
// its first row counts.
QHash<QString, QString> PorCodigo(const QList<Codigo> &tabela);
// The description of a species ("" for an unknown code).
QString DescricaoEspecie(const QString &codigo);
// The description of a return rejection code, nullopt for an unknown code.
std::optional<QString> DescricaoRejeicao(const QString &codigo);

// Forgets the fixed tables read so far: the next reading goes to the database.
void Esquece();

} // namespace praxo::dados
