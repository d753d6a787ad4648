#pragma once
// What a run's end says, as one text (for a log, or the message of a check):
// its refusal's message, its failure's description, or, done or asking, its
// notices in order, one a line.
#include "comum/Desfecho.h"

#include <QString>
#include <QStringList>

namespace praxo::inline comum {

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

} // namespace praxo::inline comum
