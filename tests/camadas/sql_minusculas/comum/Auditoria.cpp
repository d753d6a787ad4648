// Statements in small letters outside any repository.
void marca() { executa(QStringLiteral("update tabTitulos set stituCodRet = ''")); }
void apaga() { executa(dados::Sql(u"delete from {tabTitulos} where 1 = 0", ColunasTitulo())); }
void guarda() { executa(dados::Sql(u"insert into {tabRemessa} ({sremeNumRemessa}) values (?)", ColunasRemessa())); }
