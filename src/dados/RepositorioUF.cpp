/*
 * Declares tabUF's columns and runs every statement on the table in the main database. The
 * statement texts are built once from the column list. Readers turn rows into FaixaUF through
 * Colunas, even for the DISTINCT queries, where only the selected columns are used. Substitui
 * empties and reloads the table in one transaction.
 */
#include "dados/RepositorioUF.h"

#include "dados/Base.h"

namespace praxo::dados {

const Colunas<FaixaUF> &ColunasUF()
{
    using L = FaixaUF;
    static const Colunas<L> c(QStringLiteral("tabUF"),
                              {
                                  {QStringLiteral("sufUFSigla"), &L::sigla, QStringLiteral("TEXT COLLATE RTRIM")},
                                  {QStringLiteral("sufUFNome"), &L::nome, QStringLiteral("TEXT")},
                                  {QStringLiteral("sufUFCEPInicial"), &L::cepInicial, QStringLiteral("TEXT")},
                                  {QStringLiteral("sufUFCEPFinal"), &L::cepFinal, QStringLiteral("TEXT")},
                              });
    return c;
}

namespace {

QString comando(QStringView modelo) { return Sql(modelo, ColunasUF()); }

// rowid as the second key keeps the several ranges of one state in their stored order.
const QString kFaixas = ColunasUF().seleciona(comando(u"ORDER BY {sufUFSigla}, rowid"));
const QString kEstados =
    comando(u"SELECT DISTINCT {sufUFSigla}, {sufUFNome} FROM {tabUF} ORDER BY {sufUFSigla}, {sufUFNome}");
const QString kSiglas = comando(u"SELECT DISTINCT {sufUFSigla} FROM {tabUF} ORDER BY {sufUFSigla}");
// The range test compares text, which orders correctly only for 8-digit CEPs: with a row
// 01000000–19999999, "05432000" passes both tests.
const QString kCepNaFaixa =
    comando(u"SELECT 1 FROM {tabUF} WHERE {sufUFSigla} = ? AND {sufUFCEPFinal} >= ? AND {sufUFCEPInicial} <= ?");
const QString kEsvazia = comando(u"DELETE FROM {tabUF}");

} // namespace

QList<FaixaUF> Faixas()
{
    QSqlQuery q = dados::exec(dados::base(), kFaixas);
    return ColunasUF().todas(q);
}

QList<EstadoUF> Estados()
{
    QSqlQuery q = dados::exec(dados::base(), kEstados);
    QList<EstadoUF> r;
    // The reader is built from this query's record, which holds only code and name, so only sigla
    // and nome of each FaixaUF are taken.
    const Colunas<FaixaUF>::Leitor leitor = ColunasUF().leitor(q.record());
    while (q.next()) {
        const FaixaUF f = leitor.le(q);
        r.append({f.sigla, f.nome});
    }
    return r;
}

QStringList Siglas()
{
    QSqlQuery q = dados::exec(dados::base(), kSiglas);
    QStringList r;
    const Colunas<FaixaUF>::Leitor leitor = ColunasUF().leitor(q.record());
    while (q.next())
        r << leitor.le(q).sigla;
    return r;
}

bool CEPNaFaixa(const QString &uf, const QString &cep)
{
    // The CEP is bound twice, once against each end of the range; existe is true when any row
    // comes back.
    return dados::existe(dados::base(), kCepNaFaixa, {uf, cep, cep});
}

void Substitui(const QList<FaixaUF> &faixas)
{
    dados::Transacao t(dados::base());
    // The rows are deleted before the inserts, inside the same transaction, so a failed insert
    // rolls back and the old ranges remain.
    dados::exec(dados::base(), kEsvazia);
    dados::Preparada insere(dados::base(), ColunasUF().insere());
    for (const FaixaUF &f : faixas)
        insere.executa(ColunasUF().valores(f));
    t.commit();
}

} // namespace praxo::dados
