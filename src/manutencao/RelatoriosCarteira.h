#pragma once
// The portfolio reports of the working cedente, built for the report window
// (comum/Relatorio.h): the cash flow ("Relatório de Fluxo de Caixa"), the
// portfolio summary ("Relatório de Resumo de Carteira") and a payer's
// position ("Posição de Carteira", with the rows of its own window).
//
//     if (auto p = Conduz([&](const Respostas &) { return manutencao::PeriodoDeVencimento(de, ate, Hoje()); }, foca))
//         MostraRelatorio(manutencao::FluxoCaixa(seq, p->first, p->second, PainelCedente()));
//     auto r = Conduz([&](const Respostas &) { return manutencao::PedeResumoCarteira(seq, ..., Hoje(), ...); });
//
// The builders take "today" as an argument and read no clock; every amount is
// an exact sum of Centavos and is shown by FormataValor.
#include "comum/Desfecho.h"
#include "comum/Intervalo.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"
#include "manutencao/ConsultasCarteira.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace praxo::manutencao {

// ---- the period of due dates (cash flow and summary) -------------------------------------
// The first failed check of the two boxes as shown ("dd/mm/yyyy", "_" where
// nothing was typed), both dates passing the date check against `hoje`: its
// message, the notice of the date check to show first ("" for none) and the
// box to focus (Nenhum when the final date comes before the initial one: the
// focus stays).
std::optional<Recusa<CampoPeriodo>> ValidaPeriodoVencimento(const QString &inicial, const QString &final,
                                                            const QDate &hoje);
// The period read: the two dates, or the refusal of ValidaPeriodoVencimento.
Desfecho<std::pair<QDate, QDate>, CampoPeriodo> PeriodoDeVencimento(const QString &inicial, const QString &final,
                                                                    const QDate &hoje);

// ---- cash flow -----------------------------------------------------------------------------
// One line per due date and state code with the day's total, its number of
// titles and the running balance, which starts from the titles due before the
// period ("Anterior Data"); "Total:" closes with every title up to the last date.
Relatorio RelatorioFluxoCaixa(const SomaTitulos &anterior, const QList<GrupoVencimento> &dias, const QDate &inicial,
                              const QDate &final, const QString &painelCedente);
// The same from the cedente's titles.
Relatorio FluxoCaixa(SeqCedente seqCedente, const QDate &inicial, const QDate &final, const QString &painelCedente);

// ---- portfolio summary -------------------------------------------------------------------------
// The bands of the summary, by the days from today to the due date (negative:
// overdue; due today counts as overdue).
enum class Faixa {
    Vencido15,
    Vencido30,
    Vencido60,
    VencidoMais60,
    AVencer15,
    AVencer30,
    AVencer60,
    AVencer90,
    AVencerMais90,
};
inline constexpr int kFaixas = 9;
Faixa FaixaDoVencimento(const QDate &vencimento, const QDate &hoje);
// A band's label as the report writes it ("A 15 dias", "Mais 60 dias"...).
QString RotuloFaixa(Faixa f);

inline const QString kMsgSemTitulosResumo = QStringLiteral("Não existem titulos para o cedente!");
// Fifteen lines: the balance, the day's position, the overdue and the
// to-fall-due totals, then each section's bands. The titles without a due date
// fall due within 15 days and count in the balance and the to-fall-due total.
// nullopt when the period holds no dated title.
std::optional<Relatorio> RelatorioResumoCarteira(const QList<GrupoVencimento> &grupos, const SomaTitulos &semVencimento,
                                                 const QDate &hoje, const QDate &inicial, const QDate &final,
                                                 const QString &painelCedente);
std::optional<Relatorio> ResumoCarteira(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                                        const QDate &hoje, const QString &painelCedente);
// The summary asked for: refused with kMsgSemTitulosResumo (information icon)
// when the period holds no dated title.
Desfecho<Relatorio> PedeResumoCarteira(SeqCedente seqCedente, const QDate &inicial, const QDate &final,
                                       const QDate &hoje, const QString &painelCedente);

// ---- payer position ----------------------------------------------------------------------------
// The payer as the payer window shows it.
struct IdentificacaoSacado {
    QString nome;    // trade name
    QString fone;    // without the area code
    QString cpfCnpj; // with its mask: 123.456.789-09 or 11.222.333/0001-81
    QString endereco;
};
// The CPF or CNPJ digits in their mask (as many digits as typed, the rest blank).
QString CpfCnpjComMascara(bool fisica, const QString &algarismos);

// The nosso número as the position window shows it: carteira digit ("2"
// without registration, else "1"), delivery digit ("4" delivered by the
// cedente, else "1"), "/", the 15 digits; an old 19-character number as its
// first 18 characters, "-" and its last.
QString NossoNumeroPosicao(const titulos::Titulo &t);
// ... and as the printout shows it: carteira digit, issuer digit, "/", the 15
// digits, "-" and the check digit; "X" for both while the title was not
// printed by the cedente (issuer digit 0).
QString NossoNumeroPosicaoImpressa(const titulos::Titulo &t);

struct PosicaoCarteira {
    // Seu número, nosso número, value, due date, "A vencer" or "Vencido", days
    // overdue: the texts of a title a line, kept as each title is read.
    LinhasRelatorio linhas;
    qint64 quantidade = 0;
    Centavos total, aVencer, vencido;
    // The four summary lines (label in the nosso número's column, figure in the value's).
    QList<QStringList> resumo() const;
    // The titles' lines, then the summary's: what the grid and the printout show.
    LinhasRelatorio linhasComResumo() const;
};
// `impressa`: the nosso número as printed.
PosicaoCarteira MontaPosicao(const QList<titulos::Titulo> &titulos, const QDate &hoje, bool impressa);
// The position window's load: the portfolio of payer `codigo` (its stored
// code) as the window shows it; refused with "Não existem títulos para o
// sacado!" (information icon) when it holds no title.
Desfecho<PosicaoCarteira> PosicaoDoSacado(SeqCedente seq, const QString &codigo, const QDate &hoje);
// The printout of a position, named by the payer shown.
Relatorio RelatorioPosicao(const PosicaoCarteira &posicao, const IdentificacaoSacado &sacado);

} // namespace praxo::manutencao
