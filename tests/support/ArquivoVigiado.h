#pragma once
// A database file that misbehaves on cue, through SQLite's layer over the
// files. While an ArquivoVigiado lives, the connections this process opens go
// through a layer of the test's own (made the default), which on the database
// file `arquivo` itself (not its journal):
//  - falhaLeiturasSobReserva(): fails every read past its first page while a
//    connection holds the file for itself (SQLite's exclusive lock), as a
//    disk's read error would: the file opens and is held, then cannot be read;
//  - antesDaPrimeiraGravacao(f): runs `f` once, just before the first write
//    to the file: another program that changes some file at that moment.
// Every other file, and every call but those, goes to the layer that was the
// default before. Make it after the program's first connection (its own layer
// is installed then) and before the connections it is to watch; no process
// forked while it lives may open the file.
//
//     ArquivoVigiado vigia(banco);
//     vigia.falhaLeiturasSobReserva();
//     ... the program holds the base, then reads it ...
//
// Needs SQLite (PkgConfig::SQLITE3).
#include <QFileInfo>
#include <QString>

#include <functional>
#include <set>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace praxo::teste {

class ArquivoVigiado {
public:
    explicit ArquivoVigiado(const QString &arquivo)
    {
        estado() = Estado{};
        estado().arquivo = QFileInfo(arquivo).absoluteFilePath().toStdString();
        estado().ativo = true;
        sqlite3_vfs_register(&vfsProprio(), 1);
    }
    ~ArquivoVigiado()
    {
        estado().ativo = false;
        sqlite3_vfs_register(vfsBase(), 1);
    }
    ArquivoVigiado(const ArquivoVigiado &) = delete;
    ArquivoVigiado &operator=(const ArquivoVigiado &) = delete;

    void falhaLeiturasSobReserva() { estado().falhaLeituras = true; }
    void antesDaPrimeiraGravacao(std::function<void()> f) { estado().antesDeGravar = std::move(f); }
    // The reads it failed.
    int leiturasFalhadas() const { return estado().falhas; }

private:
    struct Estado {
        std::string arquivo;
        bool ativo = false;
        bool falhaLeituras = false;
        std::function<void()> antesDeGravar;
        std::set<sqlite3_file *> reservados; // held in SQLite's exclusive lock
        int falhas = 0;
    };
    static Estado &estado()
    {
        static Estado e;
        return e;
    }
    // The default layer before the first ArquivoVigiado.
    static sqlite3_vfs *vfsBase()
    {
        static sqlite3_vfs *const base = sqlite3_vfs_find(nullptr);
        return base;
    }
    // The methods of the watched file as that layer gave them.
    static const sqlite3_io_methods *&originais()
    {
        static const sqlite3_io_methods *m = nullptr;
        return m;
    }
    static sqlite3_io_methods &metodosProprios()
    {
        static sqlite3_io_methods m;
        return m;
    }
    static sqlite3_vfs &vfsProprio()
    {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *vfsBase();
            v.zName = "praxo_arquivo_vigiado";
            v.pNext = nullptr;
            v.xOpen = &abre;
            return v;
        }();
        return vfs;
    }

    static int abre(sqlite3_vfs *, const char *nome, sqlite3_file *arquivo, int flags, int *saida)
    {
        const int rc = vfsBase()->xOpen(vfsBase(), nome, arquivo, flags, saida);
        Estado &e = estado();
        if (rc != SQLITE_OK || !e.ativo || !nome || !(flags & SQLITE_OPEN_MAIN_DB) || e.arquivo != nome ||
            !arquivo->pMethods)
            return rc;
        if (!originais()) {
            originais() = arquivo->pMethods;
            metodosProprios() = *arquivo->pMethods;
            metodosProprios().xClose = &fecha;
            metodosProprios().xRead = &le;
            metodosProprios().xWrite = &grava;
            metodosProprios().xLock = &trava;
            metodosProprios().xUnlock = &destrava;
        }
        if (arquivo->pMethods == originais())
            arquivo->pMethods = &metodosProprios();
        return rc;
    }
    static int fecha(sqlite3_file *f)
    {
        estado().reservados.erase(f);
        return originais()->xClose(f);
    }
    static int le(sqlite3_file *f, void *destino, int quantos, sqlite3_int64 onde)
    {
        Estado &e = estado();
        if (e.ativo && e.falhaLeituras && onde >= 4096 && e.reservados.count(f)) {
            ++e.falhas;
            return SQLITE_IOERR_READ;
        }
        return originais()->xRead(f, destino, quantos, onde);
    }
    static int grava(sqlite3_file *f, const void *origem, int quantos, sqlite3_int64 onde)
    {
        Estado &e = estado();
        if (e.ativo && e.antesDeGravar)
            std::exchange(e.antesDeGravar, {})();
        return originais()->xWrite(f, origem, quantos, onde);
    }
    static int trava(sqlite3_file *f, int nivel)
    {
        const int rc = originais()->xLock(f, nivel);
        if (rc == SQLITE_OK && nivel == SQLITE_LOCK_EXCLUSIVE)
            estado().reservados.insert(f);
        return rc;
    }
    static int destrava(sqlite3_file *f, int nivel)
    {
        if (nivel < SQLITE_LOCK_EXCLUSIVE)
            estado().reservados.erase(f);
        return originais()->xUnlock(f, nivel);
    }
};

} // namespace praxo::teste
