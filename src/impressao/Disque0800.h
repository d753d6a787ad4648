#pragma once
// The texts of the header box of the standard boleto page for this
// installation: the first three lines of DISQUE0800.DAT in the program folder
// (help line, ombudsman, web site). Start-up reads them once; every print of
// the run takes them from here.
#include "impressao/ImpressaoLaser.h"

namespace praxo::impressao {

// Reads the file (its name in any case) and keeps its lines; a line the file
// lacks, or a file that is missing or unreadable, keeps the boleto control's
// default.
void CarregaDisque0800();
// The texts read (the defaults before any reading).
const CabecalhoBoleto &Disque0800();

} // namespace praxo::impressao
