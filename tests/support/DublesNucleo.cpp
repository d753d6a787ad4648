/*
 * Records each document and program the shell is asked to open, with each program's arguments, and
 * answers every call with resultado.
 */
#include "support/DublesNucleo.h"

namespace praxo::teste {

bool ShellRegistro::abreDocumento(const QString &caminho)
{
    documentos << caminho;
    return resultado;
}

bool ShellRegistro::iniciaPrograma(const QString &programa, const QStringList &args, bool)
{
    programas << programa;
    argumentos << args;
    return resultado;
}

} // namespace praxo::teste
