#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace praxo {
// Appends one row to the activity log (tbatividades of the principal database):
// today's date, the time "hh:mm", the code, the user (" " before login) and
// the first 80 characters of the text. Errors reach the caller.
void GravaAtividade(const QString &codigo, const QString &texto);
// The rows of a batch, one per text, with the same code, date and time: one
// statement prepared once, in one transaction of the activity log.
void GravaAtividades(const QString &codigo, const QStringList &textos);

// Every activity code the program writes, with the description that the
// activity-log viewer shows beside it (TbDescrAtiv; the upgrade adds each code
// a base lacks, and a code already there keeps its description).
struct CodigoAtividade {
    const char *codigo;
    const char *descricao;
};
const std::vector<CodigoAtividade> &CodigosAtividade();
}
