#include "sacados/CadGrupo.h"

#include "shared/Texto.h"
#include "shared/TextoDigitado.h"

namespace praxo::cadgrupo {

namespace {

Veredito<Campo> Recusada(int regra, const QString &mensagem, Campo campo)
{
    Veredito<Campo> v;
    v.recusa = Recusa<Campo>{regra, mensagem, campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

Veredito<Campo> RegrasGrupo(const QString &codigo, const QString &descricao)
{
    Veredito<Campo> v;
    v.recusa = RecusaTexto<Campo>(kRegraControle, {{"Código", codigo, Campo::Codigo},
                                                      {"Descrição", descricao, Campo::Descricao}});
    if (v.recusa)
        return v;
    if (EmBranco(codigo))
        return Recusada(1, QStringLiteral("O campo código do grupo deve ser preenchido!"), Campo::Codigo);
    if (EmBranco(descricao))
        return Recusada(2, QStringLiteral("O campo descrição deve ser preenchido!"), Campo::Descricao);
    return Veredito<Campo>::ok();
}

sacados::GrupoSacado ParaGravar(const QString &codigo, const QString &descricao)
{
    return {sacados::Codigo(codigo), descricao};
}

} // namespace praxo::cadgrupo
