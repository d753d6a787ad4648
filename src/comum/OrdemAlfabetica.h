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
//
// A name is found by the same rule: the text sought and the name are read
// letter by letter as the order reads them, so "alv" finds "Álvaro", "jose"
// finds "JOSÉ CARLOS" and "GONCALO" finds "Gonçalo". The text sought is taken
// literally ("%" and "_" are no wildcards). Every connection knows the function
// ACHA_ALFABETICA(name, text sought, anywhere): 1 when the name begins with the
// text (holds it anywhere, when the third value is not 0), 0 when not, NULL when
// the name or the text is NULL. A search by a name says so in its statement:
//     ... AND ACHA_ALFABETICA(s.{ssacaNome}, ?, ?)
// and a search in memory uses AchaAlfabetica.
#include <QStringView>

namespace praxo::inline comum {

// The collation's name, as the statements write it.
inline constexpr char kColacaoAlfabetica[] = "ALFABETICA";

// Less than 0, 0 or more than 0 as `a` comes before, with or after `b`.
int ComparaAlfabetica(QStringView a, QStringView b);
// The same over UTF-8 text (as SQLite hands a collation its values).
int ComparaAlfabeticaUtf8(const char *a, qsizetype na, const char *b, qsizetype nb);

// The function's name, as the statements write it.
inline constexpr char kFuncaoAchaAlfabetica[] = "ACHA_ALFABETICA";

// Whether `nome` begins with `procurado` (holds it anywhere, when
// `qualquerParte`), read as the order reads them.
bool AchaAlfabetica(QStringView nome, QStringView procurado, bool qualquerParte);
// The same over UTF-8 text (as SQLite hands a function its values).
bool AchaAlfabeticaUtf8(const char *nome, qsizetype nNome, const char *procurado, qsizetype nProcurado,
                        bool qualquerParte);

struct MenorAlfabetica {
    bool operator()(QStringView a, QStringView b) const { return ComparaAlfabetica(a, b) < 0; }
};

} // namespace praxo::inline comum
