#pragma once
// What a run's outcome (comum/Desfecho.h) says, as text: for a test's checks
// and for the message of a check that fails.
#include "comum/Desfecho.h"

#include <QString>
#include <QStringList>

namespace praxo::teste {

// The refusal's message or the failure's description; "" for a run done or asking.
template <typename D>
QString TextoDoFim(const D &d)
{
    if (const auto *r = d.recusa())
        return r->mensagem;
    if (const Erro *e = d.falha())
        return e->descricao();
    return QString();
}

// The texts of the run's notices, in order.
template <typename D>
QStringList TextosDosAvisos(const D &d)
{
    QStringList textos;
    for (const Aviso &a : d.avisos())
        textos << a.texto;
    return textos;
}

} // namespace praxo::teste
