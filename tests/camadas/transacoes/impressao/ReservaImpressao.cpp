// A reservation that begins its transaction on SQLite itself.
void reserva(sqlite3 *b) { sqlite3_exec(b, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
