/*
 * Serves the fixed code tables from memory. Each table is read through LeTabela on its first
 * request and kept in one process-wide Cache. The cache is tied to the opening counter of the main
 * database, so a new opening discards every table read before. Lookups by code ignore trailing
 * spaces, as the tables' RTRIM collation does.
 */
#include "dados/TabelasCodigo.h"

#include "dados/Base.h"
#include "dados/RepositorioCodigos.h"

#include <array>

namespace praxo::dados {

namespace {

struct Cache {
    quint64 abertura = 0; // the opening of the main database the rows were read from
    std::array<std::optional<QList<Codigo>>, kTabelasFixas> tabelas;
};

Cache &cache()
{
    static Cache c;
    return c;
}

const QList<Codigo> &tabela(TabelaFixa t)
{
    Cache &c = cache();
    const quint64 abertura = dados::abertura(dados::kBase);
    // When the opening differs from the one stored, all seven slots are emptied before any read.
    if (c.abertura != abertura) {
        c = Cache{};
        c.abertura = abertura;
    }
    std::optional<QList<Codigo>> &linhas = c.tabelas[size_t(t)];
    if (!linhas)
        linhas = LeTabela(t);
    // The reference lives until the cache is reset by a new opening or by Esquece; callers must
    // not keep it past that.
    return *linhas;
}

// A code as the tables' RTRIM collation compares it: blanks at the end do not count.
QString semBrancosAoFim(QString codigo)
{
    // Only spaces at the end are dropped; leading blanks and tabs still count, unlike PorCodigo,
    // which trims both ends.
    while (codigo.endsWith(u' '))
        codigo.chop(1);
    return codigo;
}

std::optional<QString> descricao(const QList<Codigo> &tabela, const QString &codigo)
{
    const QString procurado = semBrancosAoFim(codigo);
    // This is a linear scan where the first match wins: stored codes "01 " and "01" both match a
    // search for "01".
    for (const Codigo &c : tabela)
        if (semBrancosAoFim(c.codigo) == procurado)
            return c.descricao;
    return std::nullopt;
}

} // namespace

const QList<Codigo> &Especies() { return tabela(TabelaFixa::Especie); }
const QList<Codigo> &Moedas() { return tabela(TabelaFixa::Moeda); }
const QList<Codigo> &FormasEntrega() { return tabela(TabelaFixa::Entrega); }
const QList<Codigo> &FormasData() { return tabela(TabelaFixa::FormaData); }
const QList<Codigo> &OcorrenciasRemessa() { return tabela(TabelaFixa::OcoRemessa); }
const QList<Codigo> &OcorrenciasRetorno() { return tabela(TabelaFixa::OcoRetorno); }
const QList<Codigo> &RejeicoesRetorno() { return tabela(TabelaFixa::RejRetorno); }

QHash<QString, QString> PorCodigo(const QList<Codigo> &tabela)
{
    QHash<QString, QString> d;
    for (const Codigo &c : tabela) {
        // trimmed strips whitespace at both ends; the first row of a repeated code is kept.
        const QString codigo = c.codigo.trimmed();
        if (!d.contains(codigo))
            d.insert(codigo, c.descricao);
    }
    return d;
}

// An unknown code gives an empty QString.
QString DescricaoEspecie(const QString &codigo) { return descricao(Especies(), codigo).value_or(QString()); }

std::optional<QString> DescricaoRejeicao(const QString &codigo) { return descricao(RejeicoesRetorno(), codigo); }

// This also resets abertura, so the next call to tabela reads from the database again.
void Esquece() { cache() = Cache{}; }

} // namespace praxo::dados
