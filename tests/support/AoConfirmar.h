#pragma once
// The moment the main database commits, for tests of what a run leaves when
// its commit fails. A test using it links SQLite itself (PkgConfig::SQLITE3).
#include "dados/Base.h"

#include <QSqlDriver>
#include <functional>
#include <sqlite3.h>

namespace praxo::teste {

// Calls `naHora` when the main connection (or `banco`) commits a transaction:
// the moment a run that dies between its file and its commit would leave
// things as they are. True from it turns the commit into a rollback.
class AoConfirmar {
public:
    explicit AoConfirmar(std::function<bool()> naHora, const QSqlDatabase &banco = dados::base())
        : m_naHora(std::move(naHora))
    {
        m_banco = *static_cast<sqlite3 *const *>(banco.driver()->handle().constData());
        sqlite3_commit_hook(m_banco, &AoConfirmar::chama, this);
    }
    ~AoConfirmar() { sqlite3_commit_hook(m_banco, nullptr, nullptr); }
    AoConfirmar(const AoConfirmar &) = delete;
    AoConfirmar &operator=(const AoConfirmar &) = delete;

private:
    static int chama(void *eu) { return static_cast<AoConfirmar *>(eu)->m_naHora() ? 1 : 0; }
    sqlite3 *m_banco = nullptr;
    std::function<bool()> m_naHora;
};

} // namespace praxo::teste
