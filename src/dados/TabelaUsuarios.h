#pragma once
// The user table of the principal database (TBUSUARIOS), declared here beside
// the activity log's tables so that the schema (esquema/, below sistema/)
// makes it from its declaration; its statements are the users' repository's
// (sistema/RepositorioUsuarios.h).
#include "dados/Colunas.h"

#include <QString>

namespace praxo::dados {

// A TBUSUARIOS row, without its password.
struct Usuario {
    QString id;                 // IDUSUARIO
    bool administrador = false; // ICUSUADM (false: operator)
    bool bloqueado = false;     // ICUSUBLOQ
};

// A TBUSUARIOS row as stored: the user and its password's hash.
struct LinhaUsuario {
    Usuario usuario;
    QString acesso; // COACESSO: the salted hash of the password
};
// The columns of TBUSUARIOS, declared once (dados/Colunas.h).
const Colunas<LinhaUsuario> &ColunasUsuario();

} // namespace praxo::dados
