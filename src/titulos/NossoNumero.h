#pragma once
// The nosso-número sequence of each cedente (tabParCedente.spaceUltNossoNum).
#include "comum/SeqCedente.h"

#include <QString>
#include <memory>

namespace praxo::titulos {

// Largest nosso número of the sequence (15 digits).
constexpr long long kMaiorNossoNumero = 999999999999999LL;

// The one stored form of a nosso número (tabTitulos.stituNossoNum): up to 15
// digits are written as 15, zeros on the left ("501" -> "000000000000501");
// the old standard's 19 characters (18 digits and their check digit) stay as
// they are. Every title's number is stored, searched and compared in this form.
// "" for a text that is no nosso número: blanks, signs, commas ("1,5"), more
// than 15 digits. A number not yet given ("0", blanks) is the caller's case.
QString NossoNumeroArmazenado(const QString &texto);

// Hands out the next nosso número of cedente `seqCedente` (15 digits, zeros on
// the left) and writes it back as the last number of its parameter row.
// The parameter row is read from the main database at each call. A number that
// a title of the same cedente already carries (tabTitulos.stituNossoNum) is
// skipped; titles of other cedentes do not count.
// Throws Erro, writing nothing, when the cedente has no parameter row, when its
// last number is not numeric, or when the next free number would pass 15 digits.
// The working cedente reads its parameters again (cedentes/CedenteTrabalho.h).
// Opens no transaction: it runs inside the caller's one, if any. `anterior`,
// when given, receives the last number as the parameter row held it before
// (untrimmed; "" for Null), the value that gives the number back.
QString ProximoNossoNumero(SeqCedente seqCedente, QString *anterior = nullptr);
// The same for a run that draws its numbers one at a time, each in a
// transaction of its own (a printing run). `*visto` is the cedente's last
// number as the run last wrote it ("" before its first draw): the number is
// drawn from it and written only over it, in the one statement; when the
// stored number is another (another workstation drew meanwhile, or a draw was
// undone), the parameter row is read as above. `*visto` then holds the number
// drawn. A null `visto`: the draw above.
QString ProximoNossoNumero(SeqCedente seqCedente, QString *anterior, QString *visto);

// The numbers of a batch that numbers many titles (the remittance run): the
// rule of ProximoNossoNumero, with the titles looked up through one prepared
// statement and each cedente's last number kept in memory. Each cedente's
// parameter row is read at its first number; conclui() writes the last numbers
// back, each only over the value read. Meant for the inside of the caller's
// transaction: a batch dropped without conclui() stores nothing.
class NumeradorNossoNumero {
public:
    NumeradorNossoNumero();
    ~NumeradorNossoNumero();
    NumeradorNossoNumero(const NumeradorNossoNumero &) = delete;
    NumeradorNossoNumero &operator=(const NumeradorNossoNumero &) = delete;

    // Throws Erro, as ProximoNossoNumero does.
    QString proximo(SeqCedente seqCedente);
    // Throws Erro when a cedente's number was changed meanwhile.
    void conclui();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

} // namespace praxo::titulos
