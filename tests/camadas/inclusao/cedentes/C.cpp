// The forms below are the ones the check must read as written.
// clang-format off
// A window header in the core, in angle brackets after blanks.
#  include <titulos/ui/frmCadTitulos.h>
