#pragma once
// Files a run writes under a temporary name (the snapshot and the archive of a
// backup, the base a restore extracts). While such a file exists its path is
// noted in this workstation's list in the program folder, so that a run that
// never ended (the program killed, the power lost) leaves nothing behind: the
// next start removes every file the list still names.
//
//     const ArquivoTemporario anotado = ArquivoTemporario::novo(pasta, ".praxo-copia-XXXXXX.tmp");
//     QFile f(anotado.caminho());
//     f.open(QIODevice::WriteOnly | QIODevice::NewOnly); // removed and forgotten when `anotado` goes
//
// The name is noted before any file has it: a run killed between the two
// leaves a noted name and no file, never a file the list does not name.
//
// A noted file goes with its companions: the files of its folder whose names
// begin with its name (the journal SQLite keeps beside a database, the file a
// library writes before it renames it). Noted names are unique (a random part),
// so nothing else is taken along. The list is one workstation's (its host name
// is in the list's name): the files of another workstation's run in a shared
// folder are never touched.
#include <QString>

namespace praxo::inline comum {

class ArquivoTemporario {
public:
    // Notes `caminho` in the list (a list that cannot be written does not stop the run).
    explicit ArquivoTemporario(QString caminho);
    // A name in the folder `pasta` that no file has, after `modelo` (its
    // "XXXXXX" replaced by a random part), noted before it is returned: the
    // caller creates the file under it (QIODevice::NewOnly).
    static ArquivoTemporario novo(const QString &pasta, const QString &modelo);
    // Removes what is still at the path, with its companions, and forgets it.
    ~ArquivoTemporario();
    ArquivoTemporario(const ArquivoTemporario &) = delete;
    ArquivoTemporario &operator=(const ArquivoTemporario &) = delete;

    const QString &caminho() const { return m_caminho; }

private:
    QString m_caminho;
};

// Start-up: removes every file (with its companions) that the list still names,
// then the list. Returns how many paths were named.
int RemoveTemporariosDeixados();

// The list of this workstation in the program folder.
QString ListaTemporarios();

} // namespace praxo::inline comum
