#pragma once
// The drop-down list of the working cedente's payer groups in the search
// windows: one item per group by code, its text the code padded with blanks to
// 15 characters, "-" and the name (so the first 15 characters are the code),
// its data the code as stored.
#include "comum/SeqCedente.h"

class QComboBox;

namespace praxo::sacados::ui {

// Fills the list with the cedente's groups, none chosen. A cedente without
// groups leaves the list as it was; false then.
bool PreencheComboGrupos(QComboBox *combo, SeqCedente seqCedente);

} // namespace praxo::sacados::ui
