#pragma once
// What a run's end tells the clerk, for the checks of a run's messages: the
// refusal's text, the failure's description, or the notices in order (one a
// line).
#include "comum/Desfecho.h"

#include <QStringList>

namespace praxo::teste {

template <typename R, typename C>
QString TextoDoDesfecho(const Desfecho<R, C> &d)
{
    if (const auto *r = d.recusa())
        return r->mensagem;
    if (const Erro *e = d.falha())
        return e->descricao();
    QStringList textos;
    for (const Aviso &a : d.avisos())
        textos << a.texto;
    return textos.join(u'\n');
}

} // namespace praxo::teste
