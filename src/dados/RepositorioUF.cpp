#include "dados/RepositorioUF.h"

#include "dados/Base.h"

namespace praxo::dados {

QList<FaixaUF> Faixas()
{
    QSqlQuery q =
        dados::exec(dados::base(), QStringLiteral("SELECT sufUFSigla, sufUFNome, sufUFCEPInicial, sufUFCEPFinal "
                                                  "FROM tabUF ORDER BY sufUFSigla, rowid"));
    QList<FaixaUF> r;
    while (q.next())
        r.append({dados::texto(q.value(QStringLiteral("sufUFSigla"))),
                  dados::texto(q.value(QStringLiteral("sufUFNome"))),
                  dados::texto(q.value(QStringLiteral("sufUFCEPInicial"))),
                  dados::texto(q.value(QStringLiteral("sufUFCEPFinal")))});
    return r;
}

QList<EstadoUF> Estados()
{
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT DISTINCT sufUFSigla, sufUFNome FROM tabUF "
                                                            "ORDER BY sufUFSigla, sufUFNome"));
    QList<EstadoUF> r;
    while (q.next())
        r.append(
            {dados::texto(q.value(QStringLiteral("sufUFSigla"))), dados::texto(q.value(QStringLiteral("sufUFNome")))});
    return r;
}

QStringList Siglas()
{
    QSqlQuery q =
        dados::exec(dados::base(), QStringLiteral("SELECT DISTINCT sufUFSigla FROM tabUF ORDER BY sufUFSigla"));
    QStringList r;
    while (q.next())
        r << dados::texto(q.value(QStringLiteral("sufUFSigla")));
    return r;
}

bool CEPNaFaixa(const QString &uf, const QString &cep)
{
    return dados::existe(dados::base(),
                         QStringLiteral("SELECT 1 FROM tabUF WHERE sufUFSigla = ? AND sufUFCEPFinal >= ? "
                                        "AND sufUFCEPInicial <= ?"),
                         {uf, cep, cep});
}

void Substitui(const QList<FaixaUF> &faixas)
{
    dados::Transacao t(dados::base());
    dados::exec(dados::base(), QStringLiteral("DELETE FROM tabUF"));
    dados::Preparada insere(dados::base(), QStringLiteral("INSERT INTO tabUF (sufUFSigla, sufUFNome, sufUFCEPInicial, "
                                                          "sufUFCEPFinal) VALUES (?, ?, ?, ?)"));
    for (const FaixaUF &f : faixas)
        insere.executa({f.sigla, f.nome, f.cepInicial, f.cepFinal});
    t.commit();
}

} // namespace praxo::dados
