#pragma once
// Finding the boleto library Quillet at run time.
#include <QString>

class QObject;

namespace praxo {

// The folder where the program looks for Quillet: "plugins" under the program
// folder (PRAXO_HOME when set, else the executable's folder).
QString PastaPluginsQuillet();

// Loads Quillet from PastaPluginsQuillet(): the plugin whose interface id is
// "Quillet.ImprimeBoleto". Returns its control object (implements
// praxo::quillet::ImprimeBoleto; owned by the plugin loader, do not delete),
// or nullptr with *erro saying, in Portuguese, why it could not be loaded.
QObject *CarregaQuillet(QString *erro = nullptr);

} // namespace praxo
