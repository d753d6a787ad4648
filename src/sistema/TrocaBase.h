#pragma once
// The one way the main database is replaced by another (a restored copy, the
// last good copy of a damaged base): the new base is checked where it is read,
// the current one is kept under a second name, and the new content is written
// over the live file in place, in one transaction of it, holding it for this
// connection alone (dados/CopiaBase.h). The file keeps its identity and its
// journal: every other workstation's connection stays on the base and reads
// the new content at its next read, and a kill or power cut at any moment leaves
// the base as it was or as replaced. Then the caller starts the session afresh on it.
//
//     dados::BaseAvulsa copia(extraido, dados::BaseAvulsa::Modo::Escrita);
//     const dados::LeituraFixa fixa(copia.base());
//     if (!ConfereTabelasBase(fixa.base()).foiFeito()) ... refuse, nothing touched ...
//     dados::Exclusivo viva(sessao().caminhoBanco(), 2000);
//     const Desfecho<> r = TrocaArquivoBase(sessao().caminhoBanco(), fixa, viva, guarda);
#include "comum/Desfecho.h"
#include "dados/CopiaBase.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::sistema {

// Whether the database open on `db` is a sound main database of this program:
// it passes the integrity check and holds every table the first schema
// declared for the main base, with the columns that schema gave it. Done when
// it is; else refused (exclamation icon) with what is wrong, in Portuguese.
// `passo` runs between the steps of the check (a window lets its events run
// there).
Desfecho<> ConfereArquivoBase(const QSqlDatabase &db, const std::function<void()> &passo = {});
// The same of the file `arquivo`, opened for the check alone; a file that does
// not open as SQLite is refused as well.
Desfecho<> ConfereArquivoBase(const QString &arquivo, const std::function<void()> &passo = {});
// Only the tables and columns of that check (no page is read but the schema's).
Desfecho<> ConfereTabelasBase(const QSqlDatabase &db);

// Replaces the content of the database `atual`, which `exclusivo` holds, by
// that of the database `novo` reads (checked inside that same read): the
// current base is first copied to `guarda` (none when empty), which takes
// that name once the whole run is done, synced to the disk first; an earlier
// file of that name is never written over but steps aside under the day it
// was kept ("BDPRAXO-20261130.OLD", "-2"...), then `novo` is written over `atual` in one
// transaction. `passo` hears the bytes of each copy as it goes and may stop it
// (the room on the disk). When `novo`'s file changes while it is read, nothing
// is replaced; when it changes during the last step, which has written it,
// the kept base is written back and the outcome of that says the message.
// Every failure's Erro (comum::GravacaoArquivo, its text the whole message)
// says in Portuguese why, and whether the base was written: *escrito, when
// given, is true once the new content was put in place (done, or a failure
// after it). The caller reopens what it keeps open on the base (the session:
// Sessao::reinicia). Done, with a notice when the kept copy could not take the
// name `guarda`.
Desfecho<> TrocaArquivoBase(const QString &atual, const dados::LeituraFixa &novo, dados::Exclusivo &exclusivo,
                            const QString &guarda, const dados::PassoCopia &passo = {}, bool *escrito = nullptr);

// After TrocaArquivoBase: the windows of the old base close and the session's
// connections open on the base that replaced it (Sessao::reinicia). Failed,
// when they cannot, with the whole message: the base was replaced, and the
// program must be started again; a users' database (bdprincipal.mdb) that
// cannot be opened is named.
Desfecho<> ReabreSessaoNaBaseTrocada();

// The name of a copy kept under its day: "<antes>YYYYMMDD<depois>", the n-th
// of the day "<antes>YYYYMMDD-n<depois>" ("bdpraxo20261212-2.mdb").
QString NomeDoDia(const QString &antes, const QDate &dia, int n, const QString &depois);
// Whether `caminho` names such a copy, of any day, in the folder of `antes`.
bool EDoDia(const QString &caminho, const QString &antes, const QString &depois);

// The set-aside name of a database: its last three characters replaced by "OLD".
QString NomeGuardado(const QString &caminhoBanco);

// Whether `caminho` names a live database of this installation or a file kept
// with it: the main database, the principal database beside it, the template
// BASE.MDB of the program folder, their journals, the main base's kept copy
// (NomeGuardado, and an earlier one set aside under its day) and a damaged
// base's dated copy in the program folder (bdpraxoYYYYMMDD.mdb, -2...). No
// file is written over them but by TrocaArquivoBase.
bool EBaseViva(const QString &caminho);

// Whether two paths name one file: through symbolic links, and whatever the
// case of their letters (a shared folder may not tell them apart).
bool MesmoArquivo(const QString &a, const QString &b);

} // namespace praxo::sistema
