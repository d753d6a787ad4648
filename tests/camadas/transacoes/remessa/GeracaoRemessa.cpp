// A generation that marks its own savepoint: outside a transaction a SAVEPOINT
// begins a deferred one, which reads and is then refused at once under another
// workstation's write.
void gera() { dados::exec(dados::base(), QStringLiteral("SAVEPOINT geracao")); }
