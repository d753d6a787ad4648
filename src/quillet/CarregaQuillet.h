#pragma once
// Finding the boleto library Quillet at run time.
#include <QString>

class QObject;

namespace praxo::quillet {

// The folder where the program looks for Quillet: the first that exists of
// "plugins" under PRAXO_HOME (when set), "plugins" beside the executable, and
// the plugin folder of an installed program (<prefix>/lib/PRAXOCli/plugins);
// the first of them when none exists.
QString PastaPluginsQuillet();

// Loads Quillet from PastaPluginsQuillet(): the plugin whose interface id is
// "Quillet.ImprimeBoleto". Returns its control object (implements
// praxo::quillet::ImprimeBoleto; owned by the plugin loader, do not delete),
// or nullptr with *erro saying, in Portuguese, why it could not be loaded.
QObject *CarregaQuillet(QString *erro = nullptr);

} // namespace praxo::quillet
