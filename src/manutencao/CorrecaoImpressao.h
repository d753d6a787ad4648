#pragma once
// After a run on pre-printed forms: which forms really came out. A title whose
// form printed becomes printed by the cedente (issuer digit 4; a title without
// registration also becomes open, so that it never goes to the bank); a title
// whose form did not print gives back the nosso número the run gave it and
// stays to be printed.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::manutencao {

// The titles of the run, read again, in the run's order (a title no longer
// there is left out). None: refused with "Não existem títulos para a consulta
// realizada." (information icon, the verification's own title "CobTalvo").
// A failure of the base is thrown (Erro).
Desfecho<QList<titulos::Titulo>> TitulosDaExecucao(SeqCedente seqCedente, const QStringList &seuNumeros);

// The nosso número as the correction lists it: 15 digits with leading zeros
// when it is stored with 15 or 17 characters, "N(18)-D" for the old 19-digit
// form, otherwise as stored.
QString NossoNumeroCorrecao(const QString &armazenado);
// The due date column: the date for a title with one, "Contra Apr." on
// presentation, "A Vista" otherwise.
QString VencimentoCorrecao(const titulos::Titulo &titulo);

struct MarcaCorrecao {
    titulos::Titulo titulo; // as the window holds it: read, or as its last save left it
    bool impresso = true;
    // The number the run gave the title (the one its form carries), as the
    // window read it at opening.
    QString nossoNumeroDaImpressao;
};

// A title after a save of its mark.
struct TituloCorrigido {
    // As the base holds it once the save is committed: as the mark wrote it, or
    // as another workstation left it; none when it is gone.
    std::optional<titulos::Titulo> titulo;
    // The mark was written; false: another workstation changed or deleted the
    // title since the window's copy, and it was left so.
    bool gravado = false;
    // Not written either: the title had given its number back, and the number
    // its form carries is another title's now.
    bool numeroDeOutro = false;
};

// Writes every mark, in one transaction, each only over its title as the
// window holds it, and reads each title back in that transaction: one
// TituloCorrigido for each mark, in order. A title that another workstation
// changed or deleted meanwhile is left as it left it; the others are saved.
// A title marked printed after an earlier save gave its number back takes back
// the number of the run (its form printed after all), unless another title
// holds that number now: it then stays not printed (numeroDeOutro).
// Throws Erro (nothing saved then).
QList<TituloCorrigido> GravaCorrecao(const QList<MarcaCorrecao> &marcas);
// What the clerk is told after a save that left `alterados` alone, and kept
// `numerosDeOutros` not printed (none of either: the usual success text).
QString AvisoCorrecao(const QList<titulos::Titulo> &alterados, const QList<MarcaCorrecao> &numerosDeOutros = {});
// The save of the verification window: GravaCorrecao, done with AvisoCorrecao
// (information icon, or exclamation when titles were left alone or kept not
// printed), the titles named as the window held them. A failure of the base is refused with the
// verification's own box, "Erro não previsto! ..." (critical icon); a lock past
// its wait with its message alone (exclamation icon): nothing saved.
Desfecho<QList<TituloCorrigido>> CorrigeImpressao(const QList<MarcaCorrecao> &marcas);

// The window closed with marks not saved: asks "Deseja Gravar atualizar o
// STATUS dos Títulos." before anything is written (answered No: refused
// without a message, the window stays open), then CorrigeImpressao.
Desfecho<QList<TituloCorrigido>> CorrigeAoFechar(const QList<MarcaCorrecao> &marcas, const Respostas &respostas);

} // namespace praxo::manutencao
