// A window of sistema/ui that opens a cedentes window, above it.
#include "cedentes/ui/X.h"
#include "sistema/ui/Y.h"
