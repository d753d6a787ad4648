// A window of sistema/ui that opens a cedentes window, above it.
#include "sistema/ui/Y.h"
#include "cedentes/ui/X.h"
