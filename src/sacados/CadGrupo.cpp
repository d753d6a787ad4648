#include "sacados/CadGrupo.h"

#include "shared/Texto.h"
#include "shared/TextoDigitado.h"

namespace praxo::cadgrupo {

ValidacaoGrupo ValidaGrupo(const QString &codigo, const QString &descricao)
{
    if (const auto r = RecusaControle<Campo>({{"Código", codigo, Campo::Codigo},
                                              {"Descrição", descricao, Campo::Descricao}}))
        return {r->first, r->second};
    if (EmBranco(codigo))
        return {QStringLiteral("O campo código do grupo deve ser preenchido!"), Campo::Codigo};
    if (EmBranco(descricao))
        return {QStringLiteral("O campo descrição deve ser preenchido!"), Campo::Descricao};
    return {};
}

sacados::GrupoSacado ParaGravar(const QString &codigo, const QString &descricao)
{
    return {sacados::Codigo(codigo), descricao};
}

} // namespace praxo::cadgrupo
