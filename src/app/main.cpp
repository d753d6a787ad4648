/*
 * Builds the Qt application, prepares it and returns ExecutaPrograma's exit code.
 */
#include "app/Aplicacao.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    praxo::app::PreparaAplicacao();
    return praxo::app::ExecutaPrograma();
}
