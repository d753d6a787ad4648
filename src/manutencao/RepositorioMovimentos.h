#pragma once
// The statements of title maintenance on tabTitulos: an instruction to the bank
// and a manual movement. Each writes one title in one statement, only while the
// title is still in the state the clerk's decision was taken on; the caller
// learns whether exactly that title changed.
//
//     manutencao::AlteracaoInstrucao a;
//     a.codigo = QStringLiteral("04");
//     a.abatimento = Centavos(1000);
//     if (!manutencao::GravaInstrucao(seq, seuNumero, a)) ... gone or no longer open at the bank ...
#include "comum/Dinheiro.h"
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace praxo::manutencao {

// What an instruction writes besides the state every instruction writes
// (stituCodRem = its code; printed, neither remitted nor open at the bank, so
// that the next remittance sends it). An empty optional leaves its column as
// it is; an invalid QDate writes Null.
struct AlteracaoInstrucao {
    QString codigo;                                   // stituCodRem
    std::optional<Centavos> abatimento;               // dtituValAbat
    std::optional<QDate> vencimento;                  // ttituDtVcto
    std::optional<QDate> dtMulta;                     // ttituDtMulta
    std::optional<Centavos> valorMulta;               // dtituValMulta
    std::array<std::optional<QDate>, 3> dtDesc;       // ttituDtDesc, ttituDtDesc2, ttituDtDesc3
    std::array<std::optional<Centavos>, 3> valorDesc; // dtituValDesc, dtituValDesc2, dtituValDesc3
    std::optional<bool> protesto;                     // btituProtDev
    std::optional<int> prazoProtDev;                  // ytituPzProtDev

    bool operator==(const AlteracaoInstrucao &) const = default;
};

// Writes the instruction over the cedente's title only while the title may take
// one: its entry confirmed by the bank (state "02"), not waiting for a
// remittance and open at the bank. False, nothing written, when no such title
// is there (deleted, or changed by another workstation since it was read).
bool GravaInstrucao(SeqCedente seq, const QString &seuNumero, const AlteracaoInstrucao &a);

// A movement recorded on the local base in place of the bank's return.
struct MovimentoManual {
    QString codigo;                    // "02", "06" or "09": the new stituCodRet
    QDate ocorrencia;                  // ttituDtOco (and ttituDtPgto for 06 and 09)
    QString nossoNumero;               // stituNossoNum as it is to be stored
    std::optional<Centavos> valorPago; // dtituValPgto (06 only)
};

// Writes the movement over the title as `lido` holds it (state code and
// whether a manual movement paid or wrote it off): 02 sets the entry as
// confirmed; 06 and 09 also set the payment date and mark the title as moved
// by hand, 06 the amount paid. Every movement leaves the title printed, open
// and not remitted. False, nothing written, when the title is gone or another
// workstation changed either column meanwhile.
bool GravaMovimentoManual(const titulos::Titulo &lido, const MovimentoManual &m);

} // namespace praxo::manutencao
