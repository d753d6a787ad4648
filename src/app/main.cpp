#include "shell/principal/Aplicacao.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    praxo::PreparaAplicacao();
    return praxo::ExecutaPrograma();
}
