// A shell window that opens a cedentes window.
#include "cedentes/ui/X.h"
#include "shell/ui/Y.h"
