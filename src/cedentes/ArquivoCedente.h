#pragma once
// The bank's cedente file: one file header, per cedente a lot header, a
// segment W and a lot trailer, then the file trailer. Read only; the program
// never writes it. Field names are those of clsCedente's properties.
#include "shared/Registro240.h"

namespace praxo::cedentes {

extern const registro::Layout kHeaderArquivo;
extern const registro::Layout kHeaderLote;
extern const registro::Layout kSegmentoW;
extern const registro::Layout kTraillerLote;
extern const registro::Layout kTraillerArquivo;

} // namespace praxo::cedentes
