/*
 * Reads and writes TBUSUARIOS on the principal connection, using ColunasUsuario for column names
 * and SQL. Every read that returns users goes through usuarios(), which leaves out COACESSO. So
 * only Autentica fetches the stored hash, and only to check it with ConfereSenha.
 */
#include "sistema/RepositorioUsuarios.h"

#include "comum/Senhas.h"
#include "dados/Base.h"
#include "dados/Colunas.h"

#include <QSqlQuery>

namespace praxo::sistema {

namespace {

QSqlDatabase base() { return dados::principal(); }

// COACESSO's column name. It is dropped from the selects and from Altera's update, so the hash is
// neither read back nor overwritten there.
const QString kAcesso = ColunasUsuario().nome(u"COACESSO");
const QString kOnde = dados::Sql(u"WHERE {IDUSUARIO} = ?", ColunasUsuario());
const QString kExclui = dados::Sql(u"DELETE FROM {TBUSUARIOS} WHERE {IDUSUARIO} = ?", ColunasUsuario());

// The users the query after "SELECT <columns but the password> FROM TBUSUARIOS" finds.
QList<Usuario> usuarios(const QString &resto, const QVariantList &valores = {})
{
    QSqlQuery q = dados::exec(
        base(),
        QStringLiteral("SELECT %1 FROM %2 %3")
            .arg(ColunasUsuario().menos({kAcesso}).join(QStringLiteral(", ")), ColunasUsuario().tabela(), resto),
        valores);
    QList<Usuario> lista;
    for (const LinhaUsuario &l : ColunasUsuario().todas(q))
        lista << l.usuario;
    return lista;
}

} // namespace

// rowid grows with each insert, so this gives the order in which the users were entered.
QList<Usuario> Usuarios() { return usuarios(QStringLiteral("ORDER BY rowid")); }

std::optional<Usuario> LeUsuario(const QString &id)
{
    const QList<Usuario> u = usuarios(kOnde, {id});
    return u.isEmpty() ? std::nullopt : std::optional<Usuario>(u.first());
}

bool ExisteUsuario(const QString &id) { return LeUsuario(id).has_value(); }

std::optional<Usuario> Autentica(const QString &id, const QString &senha)
{
    QSqlQuery q = dados::exec(base(), ColunasUsuario().seleciona(kOnde), {id});
    const std::optional<LinhaUsuario> l = ColunasUsuario().primeira(q);
    // An unknown id and a wrong password both give nullopt, so the caller cannot tell them apart.
    if (!l || !ConfereSenha(senha, l->acesso))
        return std::nullopt;
    return l->usuario;
}

void InsereUsuario(const QString &id, const QString &senha, bool administrador, bool bloqueado)
{
    const LinhaUsuario l{{id.toUpper(), administrador, bloqueado}, HashSenha(senha)};
    dados::exec(base(), ColunasUsuario().insere(), ColunasUsuario().valores(l));
}

bool Altera(const QString &idAnterior, const QString &idNovo, bool administrador, bool bloqueado)
{
    // Every column but COACESSO. The update leaves the stored hash as it was, which is why the
    // row's acesso can stay empty here.
    static const QStringList colunas = ColunasUsuario().menos({kAcesso});
    const LinhaUsuario l{{idNovo.toUpper(), administrador, bloqueado}, QString()};
    QSqlQuery q = dados::exec(base(), ColunasUsuario().altera(colunas, kOnde),
                              ColunasUsuario().valores(l, colunas) + QVariantList{idAnterior.toUpper()});
    return q.numRowsAffected() > 0;
}

bool ApagaUsuario(const QString &id)
{
    QSqlQuery q = dados::exec(base(), kExclui, {id});
    return q.numRowsAffected() > 0;
}

void TrocaSenha(const QString &id, const QString &novaSenha)
{
    LinhaUsuario l;
    // Only acesso is filled: the update names that column alone, so the other fields of l are
    // never written.
    l.acesso = HashSenha(novaSenha);
    dados::exec(base(), ColunasUsuario().altera({kAcesso}, kOnde),
                ColunasUsuario().valores(l, {kAcesso}) + QVariantList{id});
}

} // namespace praxo::sistema
