#pragma once
// The printed lists of payers ("Relação de Sacados") and guarantors ("Relação
// de Responsáveis"), handed to the report window.
#include "comum/Relatorio.h"
#include "sacados/RepositorioSacados.h"

namespace praxo::sacados::ui {

// The payers of the selection; subTitulo1 is the working cedente as the
// status bar shows it, subTitulo2 describes the selection.
Relatorio RelacaoSacados(const QList<sacados::LinhaSacado> &sacados, const QString &subTitulo1,
                         const QString &subTitulo2);
// The guarantors found; subTitulo1 is cut to 42 characters.
Relatorio RelacaoResponsaveis(const QList<sacados::Avalista> &avalistas, const QString &subTitulo1,
                              const QString &subTitulo2);

} // namespace praxo::sacados::ui
