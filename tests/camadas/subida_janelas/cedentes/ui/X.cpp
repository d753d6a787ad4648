// A fixture of the layer check: a cedentes window that opens a window of
// sistema/ui, below it (allowed), which opens it back (refused there).
#include "cedentes/ui/X.h"
#include "comum/ui/Janelas.h"
#include "sistema/ui/Y.h"
