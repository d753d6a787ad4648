// A list that makes its connection read-only by hand.
void soLeitura() { dados::exec(dados::base(), QStringLiteral("PRAGMA query_only = 1")); }
