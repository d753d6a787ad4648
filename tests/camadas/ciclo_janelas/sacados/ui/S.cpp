// A window that reaches up into the main window.
#include "shell/principal/mdiPraxoCliente.h"
