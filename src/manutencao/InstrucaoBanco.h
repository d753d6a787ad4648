#pragma once
// An instruction to the bank on a registered title whose entry the bank has
// confirmed: write-off, abatement, due date, discounts, protest or devolution,
// other data. The instruction is stored on the title (manutencao/
// RepositorioMovimentos.h) and reaches the bank with the next remittance.
//
// The window reads its boxes into a FichaInstrucao; RegrasInstrucao judges it
// against the title as it was read when the window opened, without a database
// or a window, and gives the first refusal or the columns to write, and the
// boxes it filled in; the window shows those and runs the instruction:
//     const auto v = manutencao::RegrasInstrucao(titulo, ficha, Hoje());
//     MostraPadroes(v.padroes, ...);
//     if (Conduz([&](const Respostas &) { return manutencao::Instrui(titulo, v); }, foca)) ...done
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "manutencao/RepositorioMovimentos.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace praxo::manutencao {

// The nine instructions; the value is the code sent to the bank.
enum class Instrucao {
    PedidoBaixa = 2,
    ConcessaoAbatimento = 4,
    CancelamentoAbatimento = 5,
    AlteracaoVencimento = 6,
    ConcessaoDesconto = 7,
    CancelamentoDesconto = 8,
    DevolucaoParaProtesto = 9,
    ProtestoParaDevolucao = 10,
    OutrosDados = 31,
};
// The items of the instruction list, in order, exactly as shown; the code is
// the first two characters of each.
const QStringList &ItensInstrucao();
// The instruction of an item of that list (nullopt for another text).
std::optional<Instrucao> InstrucaoDoItem(const QString &item);
// "02", "04" ... "31".
QString CodigoInstrucao(Instrucao instrucao);

// ---- opening: may the title window's title take an instruction? ----------------------
// The title window's boxes at the click of its instruction button.
struct PedidoInstrucao {
    QString seuNumero;   // the document-number box
    QString nossoNumero; // the nosso-número box as shown
    QString modalidade;  // the modality list's text ("Registrada")
};
// Whether the instruction window may open on `titulo` (the cedente's title of
// that seu número, as read now; nullopt when there is none): done with the
// title it opens on, or refused (information icon) by the first check that
// refuses, in the title window's order.
Desfecho<titulos::Titulo> AberturaInstrucao(const PedidoInstrucao &pedido,
                                            const std::optional<titulos::Titulo> &titulo);

// ---- confirming an instruction --------------------------------------------------------
// The boxes a refusal puts the focus on.
enum class CampoInstrucao {
    Nenhum,
    Titulo, // the title itself: gone, or no longer open at the bank

    Abatimento,
    NovoVencimento,
    NovaMulta,
    NovoDesconto1,
    NovoDesconto2,
    NovoDesconto3,
    ValorDesconto1,
    DataDesconto1,
    ValorDesconto2,
    DataDesconto2,
    ValorDesconto3,
    DataDesconto3,
    PrazoProtesto,
    PrazoDevolucao,
};

// The window's boxes as typed. Date boxes hold their text as shown (a box with
// no digit is blank); amounts as typed in the regional form ("1.234,56").
struct FichaInstrucao {
    Instrucao instrucao = Instrucao::PedidoBaixa;
    QString abatimento;                   // 04
    QString novoVencimento, novaMulta;    // 06
    std::array<QString, 3> novoDesconto;  // 06: the three discount dates
    std::array<QString, 3> valorDesconto; // 07
    std::array<QString, 3> dataDesconto;  // 07
    QString prazoProtesto;                // 09
    QString prazoDevolucao;               // 10
};

// The checks' verdict: the first refusal (information icon), or the columns
// to write; and the boxes the checks filled in, also when a later check
// refused (a discount concession with the second discount blank: "0,00").
struct VerificacaoInstrucao {
    AlteracaoInstrucao alteracao; // when not refused
    CaixasPreenchidas<CampoInstrucao> padroes;
    std::optional<Recusa<CampoInstrucao>> recusa;
};

// The checks of the instruction, in order, against `titulo` as read when the
// window opened (its value, due date and protest instruction) and today.
// Negative amounts and amounts that are no amount are refused.
VerificacaoInstrucao RegrasInstrucao(const titulos::Titulo &titulo, const FichaInstrucao &ficha, const QDate &hoje);

// Stores the instruction on the title, while the title may still take one
// (entry confirmed, not waiting for a remittance, open at the bank), then its
// activity row ("53") once the instruction is committed
// (dados::GravaComAtividade). Done: the notice kTituloMovimentado, then, when
// the activity row could not be written, a warning that the instruction was
// kept. Refused on CampoInstrucao::Titulo (exclamation icon,
// MensagemTituloIndisponivel) when the title could not take it any more:
// nothing written. Throws Erro when the main database fails (nothing kept then).
Desfecho<Feito, CampoInstrucao> ExecutaInstrucao(const titulos::Titulo &titulo, const AlteracaoInstrucao &alteracao);
// The instruction as the window confirms it: the checks' refusal, or ExecutaInstrucao.
Desfecho<Feito, CampoInstrucao> Instrui(const titulos::Titulo &titulo, const VerificacaoInstrucao &verificacao);
// The refusal when the title could not take the instruction any more.
QString MensagemTituloIndisponivel(const QString &seuNumero);

inline const QString kTituloMovimentado = QStringLiteral("Título movimentado com sucesso");

} // namespace praxo::manutencao
