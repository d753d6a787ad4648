#pragma once
// The next number of files numbered 1, 2, 3 … in a folder (Boleto-001.pdf,
// Boleto-002.pdf …). Header only: the boleto library uses it too.
#include <limits>

namespace praxo::inline comum {

// A number that `usado(n)` says is free and whose predecessor is taken (1 when
// 1 is free): past the files of a run, doubling finds a free number and
// halving the first one, in about 2 log2(n) looks at the folder however many
// files a long run has left there.
template <typename Usado>
int PrimeiroLivre(Usado usado)
{
    if (!usado(1))
        return 1;
    int emUso = 1; // known to be taken
    int livre = 2;
    while (usado(livre)) {
        emUso = livre;
        if (livre > std::numeric_limits<int>::max() / 2)
            return -1; // every number taken: not a folder of this program
        livre *= 2;
    }
    while (livre - emUso > 1) {
        const int meio = emUso + (livre - emUso) / 2;
        (usado(meio) ? emUso : livre) = meio;
    }
    return livre;
}

} // namespace praxo::inline comum
