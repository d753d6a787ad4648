// A repository naming a table by hand in small letters.
void limpa() { executa(QStringLiteral("delete from tabTitulos where 1 = 0")); }
