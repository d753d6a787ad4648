// A fixture of the layer check: a cedentes window that opens a shell window,
// which opens it back.
#include "cedentes/ui/X.h"
#include "comum/ui/Janelas.h"
#include "shell/ui/Y.h"
