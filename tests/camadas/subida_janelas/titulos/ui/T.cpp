// A window of titulos/ui that opens a cedentes window, below it: allowed.
#include "cedentes/ui/X.h"
