// Makes the empty databases delivered beside the program: BASE.MDB and bdprincipal.mdb.
#include "comum/Erro.h"
#include "esquema/Esquema.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: praxo_mkbase FOLDER\n");
        return 2;
    }
    try {
        praxo::esquema::criaBasesEntregues(QString::fromLocal8Bit(argv[1]));
    } catch (const praxo::Erro &e) {
        std::fprintf(stderr, "praxo_mkbase: %s\n", e.what());
        return 1;
    }
    return 0;
}
