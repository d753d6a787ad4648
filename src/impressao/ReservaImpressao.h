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
//
// The laser and carnê runs share these steps (ImprimeReservando below): the
// mark of a page that printed and the reservation of the next page are one
// short transaction, taken between the two pages, never across one.
#include "comum/Desfecho.h"
#include "comum/Erro.h"
#include "comum/SeqCedente.h"
#include "impressao/CamposBoleto.h"
#include "impressao/TitulosImpressao.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>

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
// another workstation since it was selected. `ultimoVisto`, when given, is the
// run's own view of the cedente's last number (titulos::ProximoNossoNumero).
TituloReservado ReservaNossoNumero(const TituloImpressao &titulo, bool reimpressao,
                                   titulos::RepositorioTitulos &repositorio, QString *ultimoVisto = nullptr);

// Step 3 after the page printed, inside the caller's transaction: the title
// marked printed with `nossoNumero`. "" when it was, else why not.
QString MarcaReservadoImpresso(const TituloReservado &titulo, const QString &nossoNumero,
                               titulos::RepositorioTitulos &repositorio);

// Step 3 when the page did not print, in a transaction of its own: the numbers
// drawn for `titulos` (in the order drawn) given back. "" when that went
// through, else a sentence that says the numbers stayed with their titles.
QString DevolveReservas(SeqCedente seqCedente, const QList<TituloReservado> &titulos,
                        titulos::RepositorioTitulos &repositorio);

// What became of one title that was not printed, or not written back.
struct FalhaBoleto {
    QString numDoc;
    QString motivo;
};

// The notice that lists the titles of a run that were not printed, each with why
// (the first 20, then how many more).
QString TextoFalhas(const QList<FalhaBoleto> &falhas);

// What a laser or carnê run did.
struct BoletosImpressos {
    int impressos = 0;         // titles printed and written back (a reprint: printed)
    int paginas = 0;           // pages that printed
    QList<FalhaBoleto> falhas; // titles left out, not printed, or printed but not written back
    bool completa = true;      // false: stopped by the clerk or by a page that failed
};

// The question a laser or carnê run asks before anything prints (answered No:
// the run refused without a message, nothing printed or written).
inline const QString kPerguntaImpressao = QStringLiteral("Atenção! Este processo pode demorar!\nConfirma impressão ?");

// Called before each title: (titles started so far, including this one; total).
// Returns false to stop the run before that title.
using ProgressoLaser = std::function<bool(int, int)>;

// One page of a run, its titles reserved, each with its boleto's fields.
struct PaginaReservada {
    QList<TituloReservado> titulos;
    QList<CamposBoleto> campos;
};

// How a run prints its pages.
struct RoteiroImpressao {
    int porPagina = 1;
    bool reimpressao = false; // nothing is drawn or written back
    // A page that fails stops the run (the carnê: its pile stays whole up to
    // there), or the run goes on with the next title (single boletos).
    bool paraNaFalha = false;
    QString codigoAtividade;
    // The fields of a title once its number is reserved; throws Erro when the
    // title cannot make a boleto: it is left out and listed, the next title
    // takes its place on the page.
    std::function<CamposBoleto(const TituloImpressao &)> campos;
    // Prints the page as one job; false, with *erro, when it was not printed
    // (no job left open).
    std::function<bool(const PaginaReservada &, QString *)> imprime;
};

// Prints the titles in their order, `porPagina` to a page: each page's numbers
// reserved, the page printed with no transaction open, its titles marked
// printed (outside a reprint) in the transaction that reserves the next page.
// One activity row for every title that went to a page or was left out, noted
// when its page printed (or failed) and written to the log a few pages at a
// time (dados::AtividadesDoLote), the last ones when the run ends, however it
// ends. Its notices, in
// order: the run stopped (by the clerk or by a page), the titles not printed,
// the activity rows not written.
Desfecho<BoletosImpressos> ImprimeReservando(SeqCedente seqCedente, const QList<TituloImpressao> &titulos,
                                             const RoteiroImpressao &roteiro, const ProgressoLaser &progresso);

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
