// A repository may run statements.
void apaga(QSqlQuery &q) { q.exec(QStringLiteral("DELETE FROM tabSacado WHERE 1 = 0")); }
