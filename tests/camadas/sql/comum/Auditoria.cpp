// An upgrade written outside the schema.
void marca() { executa(QStringLiteral("UPDATE tabSacado SET strSacNome = ''")); }
