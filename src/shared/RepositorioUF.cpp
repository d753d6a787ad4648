/*
 * Reads and replaces the state table of the bank database, where each row ties a state's
 * abbreviation and name to a CEP range, and a state may have several rows.
 */
#include "shared/RepositorioUF.h"

#include "shared/Banco.h"

namespace praxo::ufs {

// One entry per range, grouped by abbreviation and, within a state, in insertion order.
QList<FaixaUF> Faixas()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT sufUFSigla, sufUFNome, sufUFCEPInicial, sufUFCEPFinal "
                                                       "FROM tabUF ORDER BY sufUFSigla, rowid"));
    QList<FaixaUF> r;
    while (q.next())
        r.append({db::texto(q.value(QStringLiteral("sufUFSigla"))), db::texto(q.value(QStringLiteral("sufUFNome"))), db::texto(q.value(QStringLiteral("sufUFCEPInicial"))),
                   db::texto(q.value(QStringLiteral("sufUFCEPFinal")))});
    return r;
}

QList<EstadoUF> Estados()
{
    // DISTINCT applies to abbreviation and name together, so a state stored under two names
    // appears twice.
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT DISTINCT sufUFSigla, sufUFNome FROM tabUF "
                                                       "ORDER BY sufUFSigla, sufUFNome"));
    QList<EstadoUF> r;
    while (q.next())
        r.append({db::texto(q.value(QStringLiteral("sufUFSigla"))), db::texto(q.value(QStringLiteral("sufUFNome")))});
    return r;
}

QStringList Siglas()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT DISTINCT sufUFSigla FROM tabUF ORDER BY sufUFSigla"));
    QStringList r;
    while (q.next())
        r << db::texto(q.value(QStringLiteral("sufUFSigla")));
    return r;
}

bool CEPNaFaixa(const QString &uf, const QString &cep)
{
    // True when any range of the state holds the CEP, both ends inclusive.
    return db::existe(db::banco(),
                      QStringLiteral("SELECT 1 FROM tabUF WHERE sufUFSigla = ? AND sufUFCEPFinal >= ? "
                                     "AND sufUFCEPInicial <= ?"),
                      {uf, cep, cep});
}

void Substitui(const QList<FaixaUF> &faixas)
{
    // The delete and the inserts share one transaction: an empty list leaves the table empty, and
    // an insert that throws skips the commit.
    db::Transacao t(db::banco());
    db::exec(db::banco(), QStringLiteral("DELETE FROM tabUF"));
    db::Preparada insere(db::banco(), QStringLiteral("INSERT INTO tabUF (sufUFSigla, sufUFNome, sufUFCEPInicial, "
                                                     "sufUFCEPFinal) VALUES (?, ?, ?, ?)"));
    for (const FaixaUF &f : faixas)
        insere.executa({f.sigla, f.nome, f.cepInicial, f.cepFinal});
    t.commit();
}

} // namespace praxo::ufs
