/*
 * Reads and writes TBUSUARIOS on the principal connection: listing, lookup, password check,
 * insert, update, delete and password change. Passwords are stored only as HashSenha output and
 * checked through ConfereSenha.
 */
#include "shell/RepositorioUsuarios.h"

#include "shared/Banco.h"
#include "shell/Senhas.h"

#include <QSqlQuery>

namespace praxo::usuarios {

namespace {

QSqlDatabase base() { return db::principal(); }

Usuario UsuarioDe(const QSqlQuery &q)
{
    // db::sim turns ICUSUADM and ICUSUBLOQ into the administrator and blocked flags.
    return {db::texto(q.value(QStringLiteral("IDUSUARIO"))), db::sim(q.value(QStringLiteral("ICUSUADM"))),
            db::sim(q.value(QStringLiteral("ICUSUBLOQ")))};
}

} // namespace

QList<Usuario> Usuarios()
{
    QList<Usuario> lista;
    QSqlQuery q = db::exec(base(), QStringLiteral("SELECT IDUSUARIO, ICUSUADM, ICUSUBLOQ FROM TBUSUARIOS ORDER BY rowid"));
    while (q.next())
        lista << UsuarioDe(q);
    return lista;
}

std::optional<Usuario> LeUsuario(const QString &id)
{
    // The id is bound unchanged, while Inclui and Altera store ids upper-cased.
    QSqlQuery q = db::exec(base(), QStringLiteral("SELECT IDUSUARIO, ICUSUADM, ICUSUBLOQ FROM TBUSUARIOS WHERE IDUSUARIO = ?"),
                           {id});
    if (!q.next())
        return std::nullopt;
    return UsuarioDe(q);
}

bool ExisteUsuario(const QString &id) { return LeUsuario(id).has_value(); }

std::optional<Usuario> Autentica(const QString &id, const QString &senha)
{
    QSqlQuery q = db::exec(
        base(), QStringLiteral("SELECT IDUSUARIO, ICUSUADM, ICUSUBLOQ, COACESSO FROM TBUSUARIOS WHERE IDUSUARIO = ?"), {id});
    // An unknown id and a wrong password both give nullopt, so the caller cannot tell which one
    // failed.
    if (!q.next() || !ConfereSenha(senha, db::texto(q.value(QStringLiteral("COACESSO")))))
        return std::nullopt;
    return UsuarioDe(q);
}

void Inclui(const QString &id, const QString &senha, bool administrador, bool bloqueado)
{
    db::exec(base(),
             QStringLiteral("INSERT INTO TBUSUARIOS (IDUSUARIO, COACESSO, ICUSUADM, ICUSUBLOQ) VALUES (?, ?, ?, ?)"),
             {id.toUpper(), HashSenha(senha), administrador ? 1 : 0, bloqueado ? 1 : 0});
}

bool Altera(const QString &idAnterior, const QString &idNovo, bool administrador, bool bloqueado)
{
    QSqlQuery q =
        db::exec(base(), QStringLiteral("UPDATE TBUSUARIOS SET IDUSUARIO = ?, ICUSUADM = ?, ICUSUBLOQ = ? WHERE IDUSUARIO = ?"),
                 {idNovo.toUpper(), administrador ? 1 : 0, bloqueado ? 1 : 0, idAnterior.toUpper()});
    // Zero affected rows means no row held idAnterior, which callers report as a user no longer
    // registered.
    return q.numRowsAffected() > 0;
}

bool Exclui(const QString &id)
{
    QSqlQuery q = db::exec(base(), QStringLiteral("DELETE FROM TBUSUARIOS WHERE IDUSUARIO = ?"), {id});
    return q.numRowsAffected() > 0;
}

void TrocaSenha(const QString &id, const QString &novaSenha)
{
    db::exec(base(), QStringLiteral("UPDATE TBUSUARIOS SET COACESSO = ? WHERE IDUSUARIO = ?"), {HashSenha(novaSenha), id});
}

} // namespace praxo::usuarios
