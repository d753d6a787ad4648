// A window above the cycle: it reaches it but not itself.
#include "cedentes/ui/X.h"
