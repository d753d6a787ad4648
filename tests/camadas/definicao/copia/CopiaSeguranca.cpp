#include "esquema/Esquema.h"

// The common namespace opened to define a function of no folder.
namespace praxo {

bool CopiaFeita() { return true; }

} // namespace praxo
