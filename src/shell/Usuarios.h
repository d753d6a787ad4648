#pragma once
// The user table (TBUSUARIOS of the principal database): look-ups, saves and
// the password checks. Ids match whatever their capitals (the column compares
// without case); passwords are kept as salted hashes (shell/Senhas.h) and are
// never read back as text.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::usuarios {

// Every user id, in the table's order.
QStringList lista();
// The row of that id (any capitals), or nullopt.
std::optional<QSqlRecord> le(const QString &id);
bool existe(const QString &id);
// The row of the user whose id and password match, or nullopt. Both are used as
// typed: no trimming; capitals do not matter.
std::optional<QSqlRecord> autentica(const QString &id, const QString &senha);

// A new user: id and password stored in capitals (the password as its hash).
void inclui(const QString &id, const QString &senha, bool administrador, bool bloqueado);
// Rewrites the row of `idAnterior`: new id in capitals, profile and situation; the
// password only when `novaSenha` is not empty.
void altera(const QString &idAnterior, const QString &idNovo, const QString &novaSenha, bool administrador,
            bool bloqueado);
// False when there was no such row.
bool exclui(const QString &id);
// A user's own new password.
void trocaSenha(const QString &id, const QString &novaSenha);

} // namespace praxo::usuarios
