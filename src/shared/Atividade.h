#pragma once
#include <QString>

#include <vector>

namespace praxo {
// Appends one row to the activity log (tbatividades of the principal database):
// today's date, the time "hh:mm", the code, the user (" " before login) and
// the first 80 characters of the text. Errors reach the caller.
void GravaAtividade(const QString &codigo, const QString &texto);

// Every activity code the program writes, with the description that the
// activity-log viewer shows beside it (TbDescrAtiv; the upgrade adds each code
// a base lacks, and a code already there keeps its description).
struct CodigoAtividade {
    const char *codigo;
    const char *descricao;
};
const std::vector<CodigoAtividade> &CodigosAtividade();
}
