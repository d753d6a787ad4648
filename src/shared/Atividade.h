#pragma once
#include <QString>

namespace praxo {
// Appends one row to the activity log (tbatividades of the principal database):
// today's date, the time "hh:mm", the code, the user (" " before login) and
// the first 80 characters of the text. Errors reach the caller.
void GravaAtividade(const QString &codigo, const QString &texto);
}
