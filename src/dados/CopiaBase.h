#pragma once
// Whole database files copied page by page through SQLite's own backup, so
// that every copy is one committed state of its source and every write into a
// live base is one transaction of it:
//  - copiaInstantanea: a snapshot of a base other workstations keep using (the
//    backup);
//  - LeituraFixa: a base of this process read in one transaction, its file
//    pinned as it was then (a checked copy about to be restored);
//  - Exclusivo: the live base held for one connection alone, copied out (the
//    base kept before a restore) and written over in place (the restore): the
//    file keeps its identity and its journal, so every other workstation's
//    connection stays on the base and sees the new content through SQLite's
//    locking at its next read, and a kill or power cut at any moment leaves the
//    base as it was or as restored, never a mix.
//
//     dados::Exclusivo viva(caminhoBanco, 2000);
//     if (!viva.tomado()) ... in use elsewhere ...
//     viva.copiaPara(guardado, passo);                 // the base as it is, into a new file
//     const dados::LeituraFixa fonte(copia.base());    // ... checked inside that read ...
//     viva.recebe(fonte, passo);                       // one transaction of the live base
#include "dados/Base.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace praxo::dados {

// Pages copied by one step of a copy: 4 MB of a base of 4 KB pages.
constexpr int kPaginasPorPasso = 1024;

// Called between the steps of a copy with the bytes copied so far and the
// whole; returns why the copy must stop there (nullopt: it goes on). A copy
// stopped leaves its destination as it was.
using PassoCopia = std::function<std::optional<QString>(qint64 feitos, qint64 total)>;

// Copies the database file `origem` as it stands at one moment into the empty
// file `destino`, `paginasPorPasso` pages at a time: the source holds one read
// transaction for the whole copy, so the pages of every step belong to the same
// state while other connections wait to commit. After each step `progresso`
// hears the pages copied so far and the total. nullopt when the copy is
// complete; else what failed, in Portuguese (*discoCheio, when given, tells
// whether the copy found its disk full). No journal is written beside `destino`.
// A source left by a write cut midway (its hot journal) is first rolled back
// to its last commit, as the next statement of any workstation rolls it back.
std::optional<QString> copiaInstantanea(const QString &origem, const QString &destino, int paginasPorPasso,
                                        const std::function<void(int copiadas, int total)> &progresso,
                                        bool *discoCheio = nullptr);

// A read transaction on the open connection `db` (a scope that only reads,
// which the connection refuses any write in) for as long as the object lives, and the file it reads pinned as it was
// when the transaction began: what is checked inside it is what a copy from it reads. Throws Erro as a read of the file
// does.
class LeituraFixa {
public:
    explicit LeituraFixa(const QSqlDatabase &db);
    ~LeituraFixa();
    LeituraFixa(const LeituraFixa &) = delete;
    LeituraFixa &operator=(const LeituraFixa &) = delete;

    QSqlDatabase base() const { return m_db; }
    // The size of the database in bytes (its pages).
    qint64 tamanho() const { return m_tamanho; }
    // Whether the file at the connection's path is still the one pinned: the
    // same file, of the same size and times, as large as its pages. A file cut,
    // rewritten or replaced since is not.
    bool intacta() const;

private:
    struct Marca {
        quint64 dispositivo = 0;
        quint64 inode = 0;
        qint64 tamanho = -1;
        qint64 modificado = 0;
        qint64 alterado = 0;
        bool operator==(const Marca &) const = default;
    };
    static std::optional<Marca> marcaDe(const QString &arquivo);

    QSqlDatabase m_db;
    QString m_arquivo;
    std::optional<Transacao> m_transacao;
    std::optional<Marca> m_marca;
    qint64 m_tamanho = 0;
};

// A file SQLite cannot read as a database (ArquivoDanificado), or a missing
// one, made an empty database in place by SQLite's own reset: the file keeps
// its identity and its journal, so every other connection on it stays on it
// and reads an empty database at its next read; the reset waits `esperaMs` for
// the others' work and is one transaction (a kill leaves the file as it was
// or empty). A file that reads as a database of tables is left as it is (the
// caller's check under its hold then finds it sound). nullopt when done or
// left; else why not, in Portuguese.
std::optional<QString> EsvaziaNoLugar(const QString &arquivo, int esperaMs);

// The database file `arquivo` held for one connection of this process alone:
// no other connection, of this program or of another workstation, reads or
// writes it while the object lives. Taking it waits `esperaMs` for the work
// of the others (readers included) and writes nothing to the file (one of 0
// bytes stays so); tomado() tells whether it was taken, erro()
// SQLite's code when it was not (CodigoSqliteDeBloqueio: others kept working; a code of
// ArquivoDanificado: the file is no database SQLite can use; comum's
// ArquivoNaoEncontrado: there is no file).
class Exclusivo {
public:
    Exclusivo(const QString &arquivo, int esperaMs);
    ~Exclusivo();
    Exclusivo(const Exclusivo &) = delete;
    Exclusivo &operator=(const Exclusivo &) = delete;

    bool tomado() const { return m_tomado; }
    int erro() const { return m_erro; }
    // The size of the held database in bytes, and of its pages.
    qint64 tamanho() const;
    qint64 tamanhoDaPagina() const;

    // Copies the held database, as it stands, into the empty file `destino`
    // (no journal beside it). nullopt when complete; else why not, in
    // Portuguese (*discoCheio: the disk was full), `destino` then partial.
    std::optional<QString> copiaPara(const QString &destino, const PassoCopia &passo, bool *discoCheio = nullptr);
    // Writes the database read by `fonte` over the held one, in one transaction
    // of the held file: done whole, or (a failure, or `passo` stopping it)
    // rolled back, the held database as it was. nullopt when done; else why not.
    std::optional<QString> recebe(const LeituraFixa &fonte, const PassoCopia &passo, bool *discoCheio = nullptr);
    // The held connection, for reads under the hold (the check that the base
    // still needs what is about to be written over it); invalid when not taken.
    QSqlDatabase base() const { return m_conexao ? m_conexao->base() : QSqlDatabase(); }
    // Lets the file go now.
    void solta();

private:
    std::optional<BaseAvulsa> m_conexao;
    sqlite3 *m_banco = nullptr;
    bool m_tomado = false;
    int m_erro = 0;
};

} // namespace praxo::dados
