#pragma once
// One item of a batch (a title of the ticked list) in a transaction of its own:
// the item's work is kept whole or undone whole, and the batch goes on with the
// next item. The caller logs the failure under the item's own line.
#include "comum/Erro.h"
#include "dados/Base.h"

#include <QString>
#include <QStringList>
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

// Why an item was not kept: its text for the log, and whether it was another
// workstation holding the base past the whole wait (comum::BaseEmUso).
struct FalhaItem {
    QString texto;
    bool bloqueio = false;
};

// Runs `trabalho` in its own transaction on the main database. `trabalho`
// returns nothing, or a std::optional<QString> that, when set, refuses the
// item (its text for the log; nothing of the item is kept). Returns nothing
// when the work was committed; otherwise the work was rolled back and why
// comes back: the refusal, or the failure that stopped the work.
template <typename F>
std::optional<FalhaItem> EmTransacaoPropria(F &&trabalho)
{
    try {
        Transacao tr(base());
        if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
            trabalho();
        } else {
            if (std::optional<QString> recusa = trabalho())
                return FalhaItem{*recusa}; // rolled back as the scope ends
        }
        tr.commit();
        return std::nullopt;
    } catch (const Erro &e) {
        return FalhaItem{TextoFalhaItem(e), BaseEmUso(e.numero(), e.descricao())};
    } catch (const std::exception &e) {
        return FalhaItem{QStringLiteral("Erro: ") + QString::fromLocal8Bit(e.what())};
    }
}

// The items of a batch, each run by EmTransacaoPropria. An item refused because
// another workstation held the base past the whole wait stops the batch there:
// every further item would wait as long again for the same workstation, so
// none is tried, and each is told as not written, naming the item where the
// batch stopped. aviso() then says which items were written and which were not.
class LotePorItem {
public:
    // The batch writes the items' data, or deletes it: the words of its texts.
    enum class Acao { Gravacao, Exclusao };
    explicit LotePorItem(Acao acao) : m_acao(acao) {}

    // Runs the item named `item` (its seu número) unless the batch stopped:
    // nothing when it was committed, otherwise the text of its log line.
    template <typename F>
    std::optional<QString> executa(const QString &item, F &&trabalho)
    {
        if (m_parou) {
            m_naoFeitos << item.trimmed();
            return naoTentado();
        }
        const std::optional<FalhaItem> falha = EmTransacaoPropria(std::forward<F>(trabalho));
        if (!falha) {
            m_feitos << item.trimmed();
            return std::nullopt;
        }
        m_naoFeitos << item.trimmed();
        if (falha->bloqueio) {
            m_parou = true;
            m_parouEm = item.trimmed();
        }
        return falha->texto;
    }

    // "" unless an item stopped the batch; then the notice of the stop (for the
    // exclamation icon): the lock's message, the item where it stopped, the
    // items written and those not written (refused, failed or not tried).
    QString aviso() const;

private:
    // The log text of an item not tried once the batch stopped.
    QString naoTentado() const;

    Acao m_acao;
    bool m_parou = false;
    QString m_parouEm; // the item refused for the lock
    QStringList m_feitos;
    QStringList m_naoFeitos;
};

inline QString LotePorItem::naoTentado() const
{
    return m_acao == Acao::Gravacao
               ? QStringLiteral("Não gravado: a gravação parou no título %1, com o banco de dados em uso por outra "
                                "estação.")
                     .arg(m_parouEm)
               : QStringLiteral("Não excluído: a exclusão parou no título %1, com o banco de dados em uso por outra "
                                "estação.")
                     .arg(m_parouEm);
}

inline QString LotePorItem::aviso() const
{
    if (!m_parou)
        return {};
    const auto lista = [](const QStringList &itens) {
        return itens.isEmpty() ? QStringLiteral("nenhum") : itens.join(QStringLiteral(", "));
    };
    const bool grava = m_acao == Acao::Gravacao;
    return kMsgBaseEmUso + u'\r' +
           (grava ? QStringLiteral("A gravação parou no título %1.\rTítulos gravados: %2.\rTítulos não gravados: %3.")
                  : QStringLiteral("A exclusão parou no título %1.\rTítulos excluídos: %2.\rTítulos não excluídos: "
                                   "%3."))
               .arg(m_parouEm, lista(m_feitos), lista(m_naoFeitos));
}

} // namespace praxo::dados
