#pragma once
// The one way the main database file is replaced by another (a restored copy,
// the last good copy of a damaged base): the file is checked first, the
// current one is kept under a second name, the new one takes the database's
// name in a single rename and the session starts afresh on it.
//
//     if (const auto conferido = ConfereArquivoBase(extraido); !conferido.foiFeito()) ... refuse, nothing touched ...
//     const Desfecho<> r = TrocaArquivoBase(sessao().caminhoBanco(), extraido, guarda);
#include "comum/Desfecho.h"

#include <QString>
#include <functional>
#include <optional>

namespace praxo::dados {
class Exclusivo;
}

namespace praxo::sistema {

// Whether `arquivo` is a sound main database of this program: it opens as
// SQLite, passes the integrity check and holds every table the first schema
// declared for the main base, with the columns that schema gave it. Done when
// it is; else refused (exclamation icon) with what is wrong, in Portuguese.
// `passo` runs between the steps of the check (a window lets its events run
// there).
Desfecho<> ConfereArquivoBase(const QString &arquivo, const std::function<void()> &passo = {});

// Replaces the database `atual` (the session's) by `novo`, a file in the same
// folder that ConfereArquivoBase accepted: the current file is kept as
// `guarda` (an existing file of that name goes first), the windows holding data
// of the base close and the connections close (Sessao::reinicia), `novo` takes
// the name `atual` in one rename, and the connections open again. When a step
// fails before the rename, `atual` stays as it was and the connections open on
// it; when the connections cannot open on the new file, the kept one takes the
// name `atual` back and they open on it. Either way the run failed, its Erro
// (comum::GravacaoArquivo, its text the whole message) saying why in
// Portuguese: a file that could not be kept or renamed, or "O banco de dados
// novo não pôde ser aberto: …" and what became of the kept one.
// `exclusivo`, when given, holds `atual` (no other workstation reading it or in
// the middle of a write) and is let go right after the rename, before the
// connections open.
Desfecho<> TrocaArquivoBase(const QString &atual, const QString &novo, const QString &guarda,
                            dados::Exclusivo *exclusivo = nullptr);

// Whether `caminho` names a live database of this installation: the main
// database, the principal database beside it or the template BASE.MDB of the
// program folder. No file is written over them but by TrocaArquivoBase.
bool EBaseViva(const QString &caminho);

// Whether two paths name one file: through symbolic links, and whatever the
// case of their letters (a shared folder may not tell them apart).
bool MesmoArquivo(const QString &a, const QString &b);

} // namespace praxo::sistema
