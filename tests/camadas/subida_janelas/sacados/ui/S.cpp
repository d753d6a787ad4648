// A window that reaches up into the main window.
#include "app/mdiPraxoCliente.h"
