#pragma once
// The nosso-número sequence of each cedente (tabParCedente.spaceUltNossoNum).
#include <QString>

namespace praxo {

// Largest nosso número of the sequence (15 digits).
constexpr long long kMaiorNossoNumero = 999999999999999LL;

// Hands out the next nosso número of cedente `seqCedente` (15 digits, zeros on
// the left) and writes it back as the last number of its parameter row.
// The parameter row is read from the main database at each call. A number that
// a title of the same cedente already carries (tabTitulos.stituNossoNum) is
// skipped; titles of other cedentes do not count.
// Throws Erro, writing nothing, when the cedente has no parameter row, when its
// last number is not numeric, or when the next free number would pass 15 digits.
// The working cedente reads its parameters again (shared/CedenteTrabalho.h).
// Opens no transaction: it runs inside the caller's one, if any.
QString ProximoNossoNumero(long long seqCedente);

// The same for the working cedente (cedenteTrabalho()).
QString ProximoNossoNumero();

} // namespace praxo
