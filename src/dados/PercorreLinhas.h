#pragma once
// The rows of a statement read on the engine itself (dados::Comando) by a
// table's declared columns (dados/Colunas.h), found by name once, and handed
// one at a time as they are read: a long list is never held whole. The caller
// keeps what it needs; it opens no window and runs no event loop while the
// statement runs, and the statement is finished when the call returns.
//
//     dados::PercorreLinhas(dados::base(), ColunasGrupo(), sql, {dados::grava(seq)},
//                           [&](const GrupoSacado &g) { linhas.inclui({g.codigo, g.nome}); });
#include "dados/Base.h"
#include "dados/Colunas.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <type_traits>

namespace praxo::dados {

// Runs `sql` with `valores` and hands each row, read by `colunas` (the columns
// the statement gives; the others keep the row's defaults), to `linha`. The rows handed.
template <typename Linha>
qsizetype PercorreLinhas(const QSqlDatabase &db, const Colunas<Linha> &colunas, const QString &sql,
                         const QVariantList &valores,
                         const std::type_identity_t<std::function<void(const Linha &)>> &linha)
{
    Comando q(db, sql);
    q.executa(valores);
    const auto leitor = colunas.leitor(q);
    qsizetype n = 0;
    while (q.proxima()) {
        linha(leitor.le(q));
        ++n;
    }
    return n;
}

// Every row a walk hands, as a list (for the callers that need them all at
// once): `percorre` is given the function that keeps each one.
template <typename Linha, typename Percorre>
QList<Linha> TodasAsLinhas(Percorre &&percorre)
{
    QList<Linha> r;
    percorre([&r](const Linha &l) { r.append(l); });
    return r;
}

} // namespace praxo::dados
