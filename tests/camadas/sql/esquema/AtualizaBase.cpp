// The upgrade asking the catalog itself instead of the schema's query home.
bool temTabela(const QString &t) { return existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {t}); }
