// The forms below are the ones the check must read as written.
// clang-format off
// Includes a folder may write: folders below it in any form, and headers of no folder.
#include <sys/stat.h>
#include <QString>
  #include "comum/A.h"
#include <cedentes/B.h>
# include "titulos/R.h"
