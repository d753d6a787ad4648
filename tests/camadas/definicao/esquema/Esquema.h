// A header of the schema declaring tables that folders above it define: the
// includes show nothing wrong, the definitions do.
namespace praxo::esquema {
const dados::Declaracao &TabelaRetorno();
const dados::Declaracao &TabelaUsuarios();
std::vector<const dados::Declaracao *> TabelasTroca();
} // namespace praxo::esquema
