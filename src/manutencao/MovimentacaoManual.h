#pragma once
// A manual movement: what the bank's return would bring (entry confirmed,
// paid, written off), recorded on the local base only. Nothing reaches the
// bank.
//
//     const auto quadro = manutencao::QuadroDoTitulo(titulo, Hoje());   // what the window shows
//     if (Conduz([&](const Respostas &r) { return manutencao::MovimentaTitulo(seq, ficha, r, Hoje()); }, foca))
//         ...clear the window
#include "comum/Desfecho.h"
#include "comum/Icone.h"
#include "comum/Recusa.h"
#include "comum/SeqCedente.h"
#include "manutencao/RepositorioMovimentos.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::manutencao {

// The movement list, in order; the code is the first two characters.
const QStringList &ItensMovimentacao();

// ---- a title loaded -------------------------------------------------------------------
// What the window shows of a title. Amounts as "1.234,56", "" for a box left empty.
struct QuadroMovimentacao {
    QString seuNumero;
    QString vencimento; // "dd/mm/yyyy", "" without a due date
    QString valor, multa, juros, desconto, total;
    QString situacao;
    // The nosso número: the old form (19 characters) in its masked box, or the
    // carteira digit, the issuer digit and the 15 digits.
    bool antigo = false;
    QString nossoNumeroAntigo;
    QString carteira, emissor, nosso15;
    // The number as the window keeps it: the 17 characters of the current form
    // (carteira, issuer, 15 digits) or the stored 19.
    QString nossoNumero;
    // No number given yet: one may be typed for an entry confirmation.
    bool nossoNumeroDigitavel = false;
};
// Amounts by the due date against `hoje`: not yet due, the first discount and
// value less discount; due or overdue, the fine, the interest of the days
// overdue and value plus both; no due date, the fine and value plus fine.
QuadroMovimentacao QuadroDoTitulo(const titulos::Titulo &titulo, const QDate &hoje);

// ---- choosing the movement ----------------------------------------------------------------
// The boxes after a movement is chosen, from the number the window keeps.
struct EscolhaMovimento {
    bool nossoHabilitado = false;  // the 15-digit box
    bool antigoHabilitado = false; // the old-form box
    bool valorPagoHabilitado = false;
    // Refilled from the kept number: the three boxes of the current form, or
    // the old-form box (nullopt: left as they are).
    std::optional<QString> carteira, emissor, nosso15, antigo;
};
EscolhaMovimento EscolheMovimento(const QString &codigo, const QString &nossoNumero);

// ---- saving -------------------------------------------------------------------------------
enum class CampoMovimentacao { Nenhum, SeuNumero, Movimento, NossoNumero, NossoNumeroAntigo, Ocorrencia, ValorPago };

// The window's boxes as typed.
struct FichaMovimentacao {
    QString seuNumero; // the loaded title's seu número
    QString movimento; // "02", "06", "09"; "" none chosen
    bool antigoVisivel = false;
    QString antigo;     // the old-form box's text, mask included
    QString nosso15;    // the 15-digit box
    QString ocorrencia; // the occurrence date as shown
    QString valorPago;  // the amount paid as typed ("1.234,56")
};

// What the rules need from the base, read just before them.
struct FatosMovimentacao {
    std::optional<titulos::Titulo> titulo; // the cedente's title, read again
    bool nossoNumeroDeOutro = false;       // another title of the cedente holds the 15 digits typed
};
FatosMovimentacao FatosDaMovimentacao(SeqCedente seq, const FichaMovimentacao &ficha);

// The checks in order (refusals with the information icon), then the
// confirmations (a question still unanswered comes back as the question, with
// its default button). Passed: the movement to write. The amount paid must be
// an amount of at least zero; the 15-digit number, fifteen digits.
Desfecho<MovimentoManual, CampoMovimentacao> RegrasMovimentacao(const FichaMovimentacao &ficha,
                                                                const FatosMovimentacao &fatos,
                                                                const Respostas &respostas, const QDate &hoje);

// Stores the movement over the title as `lido` holds it, then its activity
// row ("62") once the movement is committed (dados::GravaComAtividade). Done:
// the notice MensagemMovimentacaoFeita, then, when the activity row could not
// be written, a warning that the movement was kept. Refused (exclamation icon,
// MensagemMovimentacaoIndisponivel, nothing written) when the title was
// deleted or changed meanwhile. Throws Erro when the main database fails
// (nothing kept).
Desfecho<Feito, CampoMovimentacao> ExecutaMovimentacao(const titulos::Titulo &lido, const MovimentoManual &movimento);
// The save of the window: the facts read now, the rules, then the movement.
Desfecho<Feito, CampoMovimentacao> MovimentaTitulo(SeqCedente seq, const FichaMovimentacao &ficha,
                                                   const Respostas &respostas, const QDate &hoje);
// "Entrada Efetuada !", "Liquidação Efetuada !", "Baixa Efetuada !".
QString MensagemMovimentacaoFeita(const QString &codigo);
// The refusal when the title was deleted or changed since it was read.
QString MensagemMovimentacaoIndisponivel(const QString &seuNumero);

} // namespace praxo::manutencao
