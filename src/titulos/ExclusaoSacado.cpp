/*
 * Deletes one payer inside a transaction of the main database. It checks, in turn, for titles, for
 * the stored payer row and for a pending payer-bank movement, and the first check that fails
 * returns its result before anything is deleted.
 */
#include "titulos/ExclusaoSacado.h"

#include "dados/Base.h"
#include "sacados/RepositorioSacados.h"
#include "solicitacoes/BancoSacados.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::titulos {

ResultadoExclusaoSacado ExcluiSacado(int seq, const QString &codigo, QString *motivo)
{
    dados::Transacao t(dados::base());
    if (RepositorioTitulos().sacadoTemTitulos(seq, sacados::Codigo(codigo)))
        return ResultadoExclusaoSacado::TemTitulos;
    if (!sacados::ExisteSacado(seq, codigo))
        return ResultadoExclusaoSacado::NaoEncontrado;
    if (const QString recusa = solicitacoes::RecusaExclusaoSacado(seq, codigo); !recusa.isEmpty()) {
        if (motivo)
            *motivo = recusa;
        return ResultadoExclusaoSacado::MovimentoPendente;
    }
    sacados::ApagaSacado(seq, codigo);
    // The commit is reached only on the path that returns Excluido, after the delete.
    t.commit();
    return ResultadoExclusaoSacado::Excluido;
}

} // namespace praxo::titulos
