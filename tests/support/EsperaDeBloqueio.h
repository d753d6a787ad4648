#pragma once
// A test's clock for SQLite's waits for another connection's lock. While an
// EsperaDeBloqueio lives, the connections this process opens wait through it
// (a VFS of its own, made the default): SQLite's busy handler asks it to sleep
// between two tries, and it counts the time asked for instead of sleeping, so
// a connection "waits" seconds in an instant. Once the count reaches the
// target, the waiting connection stays in its wait until the test lets it go
// on (continua()): another workstation holds a lock for as long as the target
// and lets it go at that moment, with no sleep in the test.
//
//     EsperaDeBloqueio espera(std::chrono::milliseconds(6500));
//     ... another thread takes the lock, the program meets it ...
//     espera.aguardaAlvo();   // in the other thread: the program has waited 6.5 s
//     ... the other thread lets the lock go ...
//     espera.continua();
//
// Needs SQLite (PkgConfig::SQLITE3) and the program's connections opened after it.
// The first one of a process copies the layer over the files that is SQLite's
// default then: made before the program opened any connection, it leaves the
// program's own layer (dados/Base.cpp: the kept journals, a journal that can
// only be read refused) out of the whole process. A test that needs that
// layer opens the bases first, then the EsperaDeBloqueio, then opens again the
// connections whose waits it counts.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace praxo::teste {

class EsperaDeBloqueio {
public:
    explicit EsperaDeBloqueio(std::chrono::microseconds alvo) : m_alvo(alvo)
    {
        {
            std::lock_guard trava(mutex());
            atual() = this;
        }
        sqlite3_vfs_register(&vfsProprio(), 1);
    }
    // The connections opened meanwhile go on with their VFS (kept for the
    // process), sleeping as usual again.
    ~EsperaDeBloqueio()
    {
        continua();
        sqlite3_vfs_register(vfsBase(), 1);
        std::lock_guard trava(mutex());
        atual() = nullptr;
    }
    EsperaDeBloqueio(const EsperaDeBloqueio &) = delete;
    EsperaDeBloqueio &operator=(const EsperaDeBloqueio &) = delete;

    // Waits, for at most `limite` of real time, until the waiting connections
    // have been sent to sleep for the target in all, or until continua() was
    // called (the program went on without waiting that long); false when they
    // were not sent to sleep that long.
    bool aguardaAlvo(std::chrono::milliseconds limite = std::chrono::seconds(30))
    {
        std::unique_lock trava(mutex());
        m_mudou.wait_for(trava, limite, [this] { return m_esperado >= m_alvo || m_continua; });
        return m_esperado >= m_alvo;
    }
    // Lets the connections kept in their wait try again, and sleep no more.
    void continua()
    {
        std::lock_guard trava(mutex());
        m_continua = true;
        m_mudou.notify_all();
    }
    // The time the connections were sent to sleep, in all.
    std::chrono::microseconds esperado() const
    {
        std::lock_guard trava(mutex());
        return m_esperado;
    }

private:
    // The default VFS of the process, as it was before the first EsperaDeBloqueio.
    static sqlite3_vfs *vfsBase()
    {
        static sqlite3_vfs *const base = sqlite3_vfs_find(nullptr);
        return base;
    }
    // The same with this clock's sleep; registered once, it stays for the process.
    static sqlite3_vfs &vfsProprio()
    {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *vfsBase();
            v.zName = "praxo_espera_de_bloqueio";
            v.pNext = nullptr;
            v.xSleep = &dorme;
            return v;
        }();
        return vfs;
    }
    static EsperaDeBloqueio *&atual()
    {
        static EsperaDeBloqueio *e = nullptr;
        return e;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static int dorme(sqlite3_vfs *, int microssegundos)
    {
        std::unique_lock trava(mutex());
        EsperaDeBloqueio *e = atual();
        if (!e) {
            trava.unlock();
            return vfsBase()->xSleep(vfsBase(), microssegundos);
        }
        if (!e->m_continua) {
            e->m_esperado += std::chrono::microseconds(microssegundos);
            e->m_mudou.notify_all();
            if (e->m_esperado >= e->m_alvo)
                e->m_mudou.wait_for(trava, std::chrono::seconds(30), [e] { return e->m_continua; });
        }
        return microssegundos;
    }

    const std::chrono::microseconds m_alvo;
    std::condition_variable m_mudou;
    std::chrono::microseconds m_esperado{0};
    bool m_continua = false;
};

} // namespace praxo::teste
