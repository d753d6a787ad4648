#include "sacados/CadGrupo.h"

#include "comum/Texto.h"
#include "comum/TextoDigitado.h"

namespace praxo::sacados {

namespace {

Veredito<CampoGrupo> Recusada(int regra, const QString &mensagem, CampoGrupo campo)
{
    Veredito<CampoGrupo> v;
    v.recusa = Recusa<CampoGrupo>{regra, mensagem, campo, Icone::Informacao, QString()};
    return v;
}

} // namespace

Veredito<CampoGrupo> RegrasGrupo(const QString &codigo, const QString &descricao)
{
    Veredito<CampoGrupo> v;
    v.recusa = RecusaTexto<CampoGrupo>(
        kRegraControleGrupo, {{"Código", codigo, CampoGrupo::Codigo}, {"Descrição", descricao, CampoGrupo::Descricao}});
    if (v.recusa)
        return v;
    if (EmBranco(codigo))
        return Recusada(1, QStringLiteral("O campo código do grupo deve ser preenchido!"), CampoGrupo::Codigo);
    if (EmBranco(descricao))
        return Recusada(2, QStringLiteral("O campo descrição deve ser preenchido!"), CampoGrupo::Descricao);
    return Veredito<CampoGrupo>::ok();
}

sacados::GrupoSacado ParaGravarGrupo(const QString &codigo, const QString &descricao)
{
    return {sacados::Codigo(codigo), descricao};
}

} // namespace praxo::sacados
