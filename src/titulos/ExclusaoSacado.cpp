#include "titulos/ExclusaoSacado.h"

#include "sacados/RepositorioSacados.h"
#include "shared/Banco.h"
#include "solicitacoes/BancoSacados.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::titulos {

ResultadoExclusaoSacado ExcluiSacado(int seq, const QString &codigo, QString *motivo)
{
    db::Transacao t(db::banco());
    if (RepositorioTitulos().sacadoTemTitulos(seq, sacados::Codigo(codigo)))
        return ResultadoExclusaoSacado::TemTitulos;
    if (!sacados::ExisteSacado(seq, codigo))
        return ResultadoExclusaoSacado::NaoEncontrado;
    if (const QString recusa = bcosacados::RecusaExclusaoSacado(seq, codigo); !recusa.isEmpty()) {
        if (motivo)
            *motivo = recusa;
        return ResultadoExclusaoSacado::MovimentoPendente;
    }
    sacados::ApagaSacado(seq, codigo);
    t.commit();
    return ResultadoExclusaoSacado::Excluido;
}

} // namespace praxo::titulos
