#pragma once
// The user table (TBUSUARIOS of the principal database). Ids match whatever
// their capitals (the column compares without case); passwords are kept as
// salted hashes (comum/Senhas.h) and are never read back as text.
#include "dados/TabelaUsuarios.h"

#include <QList>
#include <QString>
#include <optional>

namespace praxo::sistema {

// The user, its stored row and the table's columns, declared with the table
// (dados/TabelaUsuarios.h), where the schema reads them.
using dados::ColunasUsuario;
using dados::LinhaUsuario;
using dados::Usuario;

// Every user, in the order they were entered.
QList<Usuario> Usuarios();
// The user of that id (any capitals), or nullopt.
std::optional<Usuario> LeUsuario(const QString &id);
bool ExisteUsuario(const QString &id);
// The user whose id and password match, or nullopt. Both are used as typed: no
// trimming; capitals do not matter.
std::optional<Usuario> Autentica(const QString &id, const QString &senha);

// A new user: id and password stored in capitals (the password as its hash).
void InsereUsuario(const QString &id, const QString &senha, bool administrador, bool bloqueado);
// Rewrites the row of `idAnterior`: new id in capitals, profile and situation; the
// password stays. False when there was no such row (deleted meanwhile).
bool Altera(const QString &idAnterior, const QString &idNovo, bool administrador, bool bloqueado);
// False when there was no such row.
bool ApagaUsuario(const QString &id);
// A user's own new password, as typed.
void TrocaSenha(const QString &id, const QString &novaSenha);

} // namespace praxo::sistema
