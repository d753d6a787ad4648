namespace praxo::retorno {
const dados::Colunas<LinhaGuardada> &ColunasRetorno();
} // namespace praxo::retorno

// The schema's function defined above it, qualified by its namespace.
const praxo::dados::Declaracao &praxo::esquema::TabelaRetorno() { return praxo::retorno::ColunasRetorno(); }
