/*
 * Reads and writes rows of TBUSUARIOS in the principal database through the db helpers. Passwords
 * are hashed with HashSenha on every write and checked with ConfereSenha on login. existe and
 * autentica both build on the lookup in le. inclui and altera run their statements inside a
 * db::Transacao that commits only after them, while exclui and trocaSenha run without one.
 */
#include "shell/Usuarios.h"

#include "shared/Banco.h"
#include "shell/Senhas.h"

namespace praxo::usuarios {

QStringList lista()
{
    QStringList ids;
    // There is no ORDER BY, so the ids come in whatever order the database returns them, each read
    // as text through db::texto.
    QSqlQuery q = db::exec(db::principal(), QStringLiteral("SELECT IDUSUARIO FROM TBUSUARIOS"));
    while (q.next())
        ids << db::texto(q.value(0));
    return ids;
}

std::optional<QSqlRecord> le(const QString &id)
{
    return db::registro(db::principal(), QStringLiteral("SELECT * FROM TBUSUARIOS WHERE IDUSUARIO = ?"), {id});
}

bool existe(const QString &id) { return le(id).has_value(); }

std::optional<QSqlRecord> autentica(const QString &id, const QString &senha)
{
    auto linha = le(id);
    // A missing row and a wrong password give the same nullopt, so the caller cannot tell which
    // one failed; the typed password is checked against the stored COACESSO hash.
    if (!linha || !ConfereSenha(senha, db::texto(linha->value(QStringLiteral("COACESSO")))))
        return std::nullopt;
    return linha;
}

void inclui(const QString &id, const QString &senha, bool administrador, bool bloqueado)
{
    db::Transacao t(db::principal());
    // The id is upper-cased before the insert, so "ana" is stored as "ANA"; the flags are written
    // as 1 or 0.
    db::exec(db::principal(),
             QStringLiteral("INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES (?, ?, ?, ?)"),
             {id.toUpper(), HashSenha(senha), administrador ? 1 : 0, bloqueado ? 1 : 0});
    t.commit();
}

void altera(const QString &idAnterior, const QString &idNovo, const QString &novaSenha, bool administrador,
            bool bloqueado)
{
    db::Transacao t(db::principal());
    db::exec(db::principal(),
             QStringLiteral("UPDATE TBUSUARIOS SET IDUSUARIO = ?, ICUSUADM = ?, ICUSUBLOQ = ? WHERE IDUSUARIO = ?"),
             {idNovo.toUpper(), administrador ? 1 : 0, bloqueado ? 1 : 0, idAnterior.toUpper()});
    // The password update runs after the rename, so it finds the row by idNovo; an empty novaSenha
    // leaves the old hash untouched.
    if (!novaSenha.isEmpty())
        db::exec(db::principal(), QStringLiteral("UPDATE TBUSUARIOS SET COACESSO = ? WHERE IDUSUARIO = ?"),
                 {HashSenha(novaSenha), idNovo.toUpper()});
    t.commit();
}

bool exclui(const QString &id)
{
    // The existence check is what lets the function return false for an unknown id rather than run
    // a DELETE that matches nothing.
    if (!existe(id))
        return false;
    db::exec(db::principal(), QStringLiteral("DELETE FROM TBUSUARIOS WHERE IDUSUARIO = ?"), {id});
    return true;
}

void trocaSenha(const QString &id, const QString &novaSenha)
{
    db::exec(db::principal(), QStringLiteral("UPDATE TBUSUARIOS SET COACESSO = ? WHERE IDUSUARIO = ?"),
             {HashSenha(novaSenha), id});
}

} // namespace praxo::usuarios
