// A list that runs its own statement and reads a column by position.
QString nome(QSqlQuery &q)
{
    q.exec(QStringLiteral("SELECT strSacNome FROM tabSacado"));
    return q.value(0).toString();
}
