#pragma once
// The session of a window test: a user logged in and a cedente of the base
// (written by the builder) made the working one.
#include "sistema/Sessao.h"

#include <QString>

namespace praxo::teste {

inline void TrabalhaNoCedente(SeqCedente seq, const QString &usuario = QStringLiteral("ADMIN"),
                              bool administrador = true)
{
    sistema::sessao().entra(usuario, administrador);
    if (!sistema::sessao().cedente().carrega(seq))
        qFatal("no working cedente");
}

} // namespace praxo::teste
