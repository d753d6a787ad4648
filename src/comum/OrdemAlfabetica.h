#pragma once
// The order in which a clerk reads a list of names: alphabetical, whatever the
// case and the accents ("Álvaro", "ana", "BRUNO", "Carlos", "Élida", "Sacado"),
// blanks, digits and signs before letters. Two names that differ only in case
// or accents ("JOSE", "José") keep a fixed order between them, by their
// characters' codes, so that the same rows always sort the same way.
//
// The database sorts by the same rule: every connection the program opens
// knows the collation ALFABETICA (dados/Base.h), and a list sorted by a name
// says so in its statement:
//     ... ORDER BY s.{ssacaNome} COLLATE ALFABETICA, t.{stituNumDoc}
// A list sorted in memory uses ComparaAlfabetica or MenorAlfabetica.
#include <QStringView>

namespace praxo::inline comum {

// The collation's name, as the statements write it.
inline constexpr char kColacaoAlfabetica[] = "ALFABETICA";

// Less than 0, 0 or more than 0 as `a` comes before, with or after `b`.
int ComparaAlfabetica(QStringView a, QStringView b);
// The same over UTF-8 text (as SQLite hands a collation its values).
int ComparaAlfabeticaUtf8(const char *a, qsizetype na, const char *b, qsizetype nb);

struct MenorAlfabetica {
    bool operator()(QStringView a, QStringView b) const { return ComparaAlfabetica(a, b) < 0; }
};

} // namespace praxo::inline comum
