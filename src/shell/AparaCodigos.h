#pragma once
// Part of the schema upgrade: payer and group codes lose the blanks around
// them, as the registers now store them.
#include <QStringList>

namespace praxo {

// Every payer and group code stored with a leading blank takes its trimmed
// form, in every table that names it (payers, their groups, titles and
// payer-bank members). A code whose trimmed form another payer (group) of the
// same cedente already holds takes the first free "<code>-2", "<code>-3"...
// instead; each such collision is one line of the result, naming both codes.
// Runs inside the caller's transaction; throws Erro when the database fails.
QStringList AparaCodigosSacados();

} // namespace praxo
