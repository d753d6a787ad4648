#pragma once
// What a run's outcome (comum/Desfecho.h) says, as text: for a test's checks
// and for the message of a check that fails.
#include "comum/Desfecho.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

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

// The texts of notices, in order, joined by " | ": for the message of a check that fails.
inline QString Textos(const QList<Aviso> &avisos)
{
    QStringList t;
    for (const Aviso &a : avisos)
        t << a.texto;
    return t.join(QStringLiteral(" | "));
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

// Runs a run (a callable taking `const Respostas &`) as a window does: its
// questions answered in turn from `respostas` (Yes once they run out), their
// texts added to `perguntas` when given; gives back the run's last outcome.
template <typename Executa>
auto Respondendo(Executa &&executa, QList<bool> respostas = {}, QStringList *perguntas = nullptr)
{
    Respostas dadas;
    for (;;) {
        auto d = executa(std::as_const(dadas));
        const auto feitas = d.perguntas();
        if (feitas.isEmpty())
            return d;
        for (const auto &p : feitas) {
            if (perguntas)
                *perguntas << p.texto;
            dadas.responde(p, respostas.isEmpty() ? true : respostas.takeFirst());
        }
    }
}

} // namespace praxo::teste
