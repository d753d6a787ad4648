#pragma once
// The nosso números of a page held while the page prints. Several workstations
// share the database, so no transaction stays open across a print job:
//  1. a short transaction reserves the number of each title of the page that
//     has none: drawn from the cedente's sequence and written on the title at
//     once, only over the title as it was selected, so that no other
//     workstation draws it again or prints the title with another;
//  2. the page prints, outside any transaction;
//  3. a short transaction marks the titles printed, each only over the title as
//     the reservation left it (a title changed meanwhile is reported, never
//     overwritten); or, when the page did not print, gives back what was
//     reserved, each title only where still unchanged, the cedente's last
//     number only while no later one was drawn.
// A run that dies between 1 and 3 leaves the reserved number with its title,
// not printed: the next run prints the title with that number.
#include "comum/Erro.h"
#include "impressao/TitulosImpressao.h"

#include <QList>
#include <QString>
#include <exception>

namespace praxo::impressao {

// One title of a page once its number is reserved.
struct TituloReservado {
    TituloImpressao impressao;   // the title as the reservation left it (its number stored)
    titulos::Titulo selecionado; // the title as it was selected
    QString contadorAntes;       // the cedente's last number before the draw
    bool sorteado = false;       // a number was drawn for this page
};

// Step 1 for one title, inside the caller's transaction: a title without a
// nosso número gets the next one of its cedente. A reprint draws nothing, and
// refuses a title without a number. Throws Erro (the caller's transaction then
// keeps nothing) when no number can be drawn or the title was changed by
// another workstation since it was selected.
TituloReservado ReservaNossoNumero(const TituloImpressao &titulo, bool reimpressao,
                                   titulos::RepositorioTitulos &repositorio);

// Step 3 after the page printed, inside the caller's transaction: the title
// marked printed with `nossoNumero`. "" when it was, else why not.
QString MarcaReservadoImpresso(const TituloReservado &titulo, const QString &nossoNumero,
                               titulos::RepositorioTitulos &repositorio);

// Step 3 when the page did not print, in a transaction of its own: the numbers
// drawn for `titulos` (in the order drawn) given back. "" when that went
// through, else a sentence that says the numbers stayed with their titles.
QString DevolveReservas(qint64 seqCedente, const QList<TituloReservado> &titulos,
                        titulos::RepositorioTitulos &repositorio);

// Runs `f`; "" when it went through, else what it threw, as the clerk reads it.
template <typename F>
QString SemFalha(F &&f)
{
    try {
        f();
        return {};
    } catch (const Erro &e) {
        return e.descricao().isEmpty() ? QStringLiteral("erro sem descrição.") : e.descricao();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

} // namespace praxo::impressao
