// The forms below are the ones the check must read as written.
// clang-format off
// A window including the main window, a blank after the #.
# include "app/mdiPraxoCliente.h"
