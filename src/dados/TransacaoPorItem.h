#pragma once
// One item of a batch (a title of the ticked list) in a transaction of its own:
// the item's work is kept whole or undone whole, and the batch goes on with the
// next item. The caller logs the failure under the item's own line.
#include "comum/Erro.h"
#include "dados/Base.h"

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

namespace praxo::dados {

// The log text of a failure that stopped an item: "Erro: <número> - <descrição>",
// or a message of its own alone (comum::MensagemPropria: the base held by another
// workstation past the wait).
inline QString TextoFalhaItem(const Erro &e)
{
    if (MensagemPropria(e.numero(), e.descricao()))
        return e.descricao();
    return QStringLiteral("Erro: %1 - %2").arg(NumeroErro(e.numero()), e.descricao());
}

// Runs `trabalho` in its own transaction on the main database. `trabalho`
// returns nothing, or a std::optional<QString> that, when set, refuses the
// item (its text for the log; nothing of the item is kept). Returns nothing
// when the work was committed; otherwise the work was rolled back and the text
// for the log comes back: the refusal, or the failure that stopped the work.
template <typename F>
std::optional<QString> EmTransacaoPropria(F &&trabalho)
{
    try {
        Transacao tr(base());
        if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
            trabalho();
        } else {
            if (std::optional<QString> recusa = trabalho())
                return recusa; // rolled back as the scope ends
        }
        tr.commit();
        return std::nullopt;
    } catch (const Erro &e) {
        return TextoFalhaItem(e);
    } catch (const std::exception &e) {
        return QStringLiteral("Erro: ") + QString::fromLocal8Bit(e.what());
    }
}

} // namespace praxo::dados
