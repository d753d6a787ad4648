// A repository may run statements, but begins no transaction of its own (in
// small letters as well).
void inicia() { dados::exec(base(), QStringLiteral("begin")); }
