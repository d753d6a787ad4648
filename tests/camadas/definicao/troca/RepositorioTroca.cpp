#include "esquema/Esquema.h"

using namespace praxo;

// The schema's function qualified by its folder alone.
std::vector<const dados::Declaracao *> esquema::TabelasTroca() { return {}; }
