// A repository may run statements on declared tables.
void apaga(QSqlQuery &q) { q.exec(dados::Sql(u"DELETE FROM {tabSacado} WHERE 1 = 0", ColunasSacado())); }
