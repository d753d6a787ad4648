#include "esquema/Esquema.h"

// The schema's namespace opened to define its function.
namespace praxo::esquema {

const dados::Declaracao &TabelaUsuarios() { return sistema::ColunasUsuario(); }

} // namespace praxo::esquema
