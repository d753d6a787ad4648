// The database layer begins the transactions: through Qt, by its statements,
// on SQLite itself, and sets a reading scope's query_only.
void Transacao::inicia()
{
    m_db.transaction();
    exec(m_db, QStringLiteral("BEGIN IMMEDIATE"));
    exec(m_db, QStringLiteral("SAVEPOINT p2"));
    exec(m_db, QStringLiteral("PRAGMA query_only = 1"));
    sqlite3_exec(b, "BEGIN", nullptr, nullptr, nullptr);
}
