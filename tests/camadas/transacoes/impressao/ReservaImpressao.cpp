// A reservation that begins its transaction on SQLite itself.
void reserva(sqlite3 *b) { sqlite3_exec(b, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }

// Or prepares a statement there, past the database layer.
void confirma(sqlite3 *b, sqlite3_stmt **s) { sqlite3_prepare_v2(b, "COMMIT", -1, s, nullptr); }
