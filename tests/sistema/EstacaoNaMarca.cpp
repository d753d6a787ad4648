// A workstation replacing a damaged base, as a program of its own: a test runs
// it as another account, under a name of its choice (tst_inicializacao's
// marcaDeOutraConta starts it through a link). It takes the replacement's mark
// of the base its argument names as the program takes it, says "tomada" on its
// output, and holds the mark until its input closes; then lets it go. A mark
// not taken: "recusada: " and the message, and it ends at once.
#include "sistema/MarcaSubstituicao.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    const QCoreApplication aplicacao(argc, argv);
    if (argc != 2)
        return 2;
    praxo::sistema::MarcaSubstituicao vez(QString::fromLocal8Bit(argv[1]));
    if (const std::optional<QString> recusa = vez.toma()) {
        std::printf("recusada: %s\n", recusa->toUtf8().constData());
        return 1;
    }
    std::printf("tomada\n");
    std::fflush(stdout);
    for (char c; ::read(STDIN_FILENO, &c, 1) > 0;) {
    }
    return 0;
}
