// A statement with a misspelt column, kept as a constant of its file as the
// program keeps its statements: the program stops as it starts, naming the
// column, before main() runs.
#include "dados/Colunas.h"
#include "remessa/RepositorioRemessa.h"

namespace {
const QString kErrado = praxo::dados::Sql(u"SELECT {tremeDataRm} FROM {tabRemessa}", praxo::remessa::ColunasRemessa());
} // namespace

int main() { return kErrado.isEmpty() ? 2 : 0; }
