#pragma once
// The payer banks the working cedente keeps at the bank (tabBcoSacados) and
// their members (tabCompBcoSacados): every statement on the two tables. A
// member's change is kept as its last movement, waiting for the next
// remittance: "36" inclusion, "37" alteration, "38" exclusion, with
// bcompFlagRem false until a remittance sends it.
//
//     RepositorioBancoSacados repo(seqCedente);
//     if (const auto b = repo.bancoAtivo(7)) ... b->descricao
//     for (const MembroBanco &m : repo.membrosAtivos(7)) ...
#include "cedentes/RepositorioCedentes.h"
#include "comum/Dinheiro.h"
#include "dados/Colunas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace praxo::solicitacoes {

struct BancoSacado {
    int codigo = 0;    // ibasaCodBanco, 1 to 999
    QString descricao; // sbasaDescBanco, as typed
    bool manutencao = false;
    bool exclusao = false;
    bool remetido = false;
};

// A member with its payer's name (empty when the payer is not found).
struct MembroBanco {
    QString codSacado;             // ssacaCodSacado
    std::optional<Centavos> valor; // dcompValorSacado; nullopt when the row has none
    QDate vencimento;              // tcompVencSacado; invalid when none
    QString tipoMvto;              // "36", "37" or "38"
    bool flagRem = false;          // bcompFlagRem
    QString nomeSacado;            // tabSacado.ssacaNome
    bool sacadoEncontrado = false;
};

// The columns of tabBcoSacados and tabCompBcoSacados, declared once
// (dados/Colunas.h); each row's cedente (and a member's bank) given apart.
const dados::Colunas<BancoSacado> &ColunasBanco();
const dados::Colunas<MembroBanco> &ColunasMembro();

// Some bank of payers of cedente `seq`.
bool TemBancoSacados(SeqCedente seq);
// What holds cedente `seq` in the tables above the cedentes' (its payers, its
// banks of payers): what the deletion of a cedente asks
// (cedentes::ExcluiCedente), inside its transaction.
cedentes::Dependentes DependentesDoCedente(SeqCedente seq);

// The payer columns the payer-bank rules read.
struct SacadoBanco {
    QString codigo;
    QString nome;
    QString cpfCnpj;
};

inline const QString kInclusao = QStringLiteral("36");
inline const QString kAlteracao = QStringLiteral("37");
inline const QString kExclusao = QStringLiteral("38");

class RepositorioBancoSacados {
public:
    // The banks and members of cedente `cedente` (a window gives the working cedente's).
    explicit RepositorioBancoSacados(SeqCedente cedente);

    // A bank by code, whether marked for exclusion or not.
    std::optional<BancoSacado> banco(int codigo) const;
    // A bank by code among those not marked for exclusion.
    std::optional<BancoSacado> bancoAtivo(int codigo) const;
    // The banks not marked for exclusion, by code.
    QList<BancoSacado> bancosAtivos() const;
    // New bank: maintenance true, exclusion false (the remitted mark keeps its default).
    void insereBanco(int codigo, const QString &descricao);
    // Description changed; maintenance true, exclusion false; remitted mark untouched.
    void alteraBanco(int codigo, const QString &descricao);

    // Members whose movement is not "38", by payer code, with the payers' names;
    // also a member whose payer is gone while its movement waits to be sent,
    // so that the clerk can drop it.
    QList<MembroBanco> membrosAtivos(int banco) const;
    // The same members handed to `membro` one at a time as they are read (a
    // bank's list can be long); `membro` opens no window. The members handed.
    qsizetype percorreMembrosAtivos(int banco, const std::function<void(const MembroBanco &)> &membro) const;
    std::optional<MembroBanco> membro(int banco, const QString &codSacado) const;
    void insereMembro(int banco, const QString &codSacado, Centavos valor);
    // Writes value, movement and bcompFlagRem false; true when a row was changed.
    bool alteraMembro(int banco, const QString &codSacado, Centavos valor, const QString &tipoMvto);
    // Movement "38" unsent, the value kept; true when a row was changed.
    bool marcaExclusao(int banco, const QString &codSacado);
    // Drops the member row (its payer is gone and its movement was never sent).
    bool descartaMembro(int banco, const QString &codSacado);

    // A movement of the payer that no remittance has sent yet: its bank and
    // movement ("36", "37", "38"); nullopt when none waits.
    struct MovimentoPendente {
        int banco = 0;
        QString tipoMvto;
    };
    std::optional<MovimentoPendente> movimentoPendente(const QString &codSacado) const;

    // The working cedente's payer by code (blanks around the code ignored).
    std::optional<SacadoBanco> sacado(const QString &codigo) const;
    // Names of the bank's members (any movement) whose payer has no e-mail.
    QStringList membrosSemEmail(int banco) const;

    // One line of the list of movements: every member of every bank whose payer
    // is found, the members of one bank together, in the order they were entered.
    struct LinhaMovimento {
        QString descricaoBanco;
        QString cpfCnpj;
        QString nomeSacado;
        QString tipoMvto;
    };
    QList<LinhaMovimento> movimentos() const;

private:
    SeqCedente m_cedente;
};

} // namespace praxo::solicitacoes
