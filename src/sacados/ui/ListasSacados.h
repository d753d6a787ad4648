#pragma once
// The printed lists of payers ("Relação de Sacados") and guarantors ("Relação
// de Responsáveis"), handed to the report window, and the guarantors' rows of
// the lookup's and the register's grids.
#include "comum/Relatorio.h"
#include "comum/ui/ModeloLista.h"
#include "sacados/RepositorioSacados.h"

namespace praxo::sacados::ui {

// The payers of the selection; subTitulo1 is the working cedente as the
// status bar shows it, subTitulo2 describes the selection.
Relatorio RelacaoSacados(const QList<sacados::LinhaSacado> &sacados, const QString &subTitulo1,
                         const QString &subTitulo2);
// The guarantors found; subTitulo1 is cut to 42 characters.
Relatorio RelacaoResponsaveis(const QList<sacados::Avalista> &avalistas, const QString &subTitulo1,
                              const QString &subTitulo2);

// The list of the guarantor lookup or of the guarantor register (ListaDeEscolha):
// the names and their CPFs or CNPJs (`larguraCPFCNPJ` twips), each masked as it
// is shown.
ModeloLista *ListaDeAvalistas(QTableView *grade, int larguraCPFCNPJ);
// A guarantor's row of that list, added to `linhas` as it is read: the name,
// then the CPF or CNPJ.
void IncluiAvalista(LinhasRelatorio &linhas, const sacados::LinhaAvalista &a);

} // namespace praxo::sacados::ui
