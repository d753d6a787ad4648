// A list that runs its own statement, in small letters, on a table named by hand.
QStringList nomes(QSqlDatabase &b)
{
    return linhas(b, QStringLiteral("select ssacaNome from tabSacado order by ssacaNome"));
}
