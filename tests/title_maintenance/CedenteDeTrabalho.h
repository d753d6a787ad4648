#pragma once
// The session of a window test: a user logged in and a cedente of the base
// (written by the builder) made the working one.
#include "shell/Sessao.h"

#include <QString>

namespace praxo::teste {

inline void TrabalhaNoCedente(qint64 seq, const QString &usuario = QStringLiteral("ADMIN"), bool administrador = true)
{
    sessao().entra(usuario, administrador);
    if (!sessao().cedente().carrega(int(seq)))
        qFatal("no working cedente");
}

} // namespace praxo::teste
