#pragma once
// The title queries of the maintenance windows, in one home: the title lookup
// ("Consulta de Títulos", which hands a title to the window that asked for it)
// and the title report. Every statement here binds its values; the lookups
// read the working cedente's titles joined with their payer (a title whose
// payer is gone is not listed).
//
//     manutencao::ConsultaTitulos c;                 // by seu número, from its start
//     c.texto = "12";
//     const LinhasRelatorio l = manutencao::ConsultaTitulosLista(seq, c);
//     ... l.celula(i, int(manutencao::ColunaConsulta::SeuNumero)) ...
//
// The texts a title shows in lists (situation, nosso número) are decided here
// once for the lookups, the report and the bulk deletion.
#include "comum/Desfecho.h"
#include "comum/Recusa.h"
#include "comum/Relatorio.h"
#include "comum/SeqCedente.h"
#include "titulos/RepositorioTitulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace praxo::manutencao {

// ---- what a title shows ------------------------------------------------------------------
// The situation label, first match wins: "03" Rejeitado, "25" Protestado, "06"
// or "09" Pago/Baixado, remitted and printed Remetido, not remitted with an
// issuer digit Aberto, not remitted without one A Imprimir; "" for a title
// that fits none (remitted but not printed, another state).
QString SituacaoTitulo(const QString &codRet, bool flagRem, bool flagImp, int impressao);
QString SituacaoTitulo(const titulos::Titulo &t);

// The nosso número as the lists show it: an old-standard number (more than 15
// characters) with "-" before its check digit; otherwise the carteira digit
// ("2" without registration, Null included; "1" otherwise), the delivery digit
// ("4" by the cedente; "1" otherwise, Null included), "/" and the 15 digits
// with leading zeros (a title without a number shows fifteen zeros).
QString NossoNumeroExibido(const QString &armazenado, std::optional<int> tpCart, std::optional<int> tpFEnt);

// The due date of the lookup: dd/mm/yyyy for a due date, "À VISTA", or
// "C/APRES." for any other option.
QString VencimentoConsulta(std::optional<int> opcVcto, const QDate &vencimento);

// ---- the title lookup --------------------------------------------------------------------
enum class CriterioConsulta { SeuNumero, Vencimento, Sacado, Grupo, Situacao };
// The items of the situation list, in its order.
enum class SituacaoConsulta { Nenhuma = -1, Aberto = 0, Remetido = 1, AImprimir = 2 };

struct ConsultaTitulos {
    CriterioConsulta criterio = CriterioConsulta::SeuNumero;
    QString texto;              // seu número or the start of the payer's name ("" lists all)
    bool qualquerParte = false; // seu número found anywhere, not only at its start
    QDate inicial, final;       // due-date period; both invalid: titles without a due date
    QString grupo;              // group code as stored ("" lists all)
    SituacaoConsulta situacao = SituacaoConsulta::Nenhuma;
};

// The columns of the lookup's grid, in order: one text each.
enum class ColunaConsulta {
    NomeSacado,  // ssacaNome
    SeuNumero,   // stituNumDoc, as stored
    NossoNumero, // NossoNumeroExibido
    Valor,       // "1.234,56"
    Vencimento,  // VencimentoConsulta
    Situacao,    // SituacaoTitulo
    Responsavel, // stituNomeAval, " " when none
};

// The due-date boxes of the lookup as typed ("dd/mm/yyyy", "_" or blanks for
// what was not typed), the dates checked against `hoje`. Both empty: no period
// (the titles without a due date).
enum class CampoConsulta { VencimentoInicial, VencimentoFinal };
std::optional<Recusa<CampoConsulta>> ValidaPeriodoConsulta(const QString &inicial, const QString &final,
                                                           const QDate &hoje);
// The period read (invalid dates for no period), or the refusal of ValidaPeriodoConsulta.
Desfecho<std::pair<QDate, QDate>, CampoConsulta> PeriodoDaConsulta(const QString &inicial, const QString &final,
                                                                   const QDate &hoje);

// The working cedente's titles that meet the criterion, in its order: by seu
// número, by due date, or by payer name (then seu número). One line a title
// holding the texts of the grid's columns (ColunaConsulta), all of them in one
// block: the grid shows these lines as they are, whatever their number.
LinhasRelatorio ConsultaTitulosLista(SeqCedente seqCedente, const ConsultaTitulos &c);
// The lookup asked for: those lines; none is refused with
// kMsgSemRegistrosConsulta (information icon).
Desfecho<LinhasRelatorio> PedeConsultaTitulos(SeqCedente seqCedente, const ConsultaTitulos &c);

// What the lookup hands back to the window that asked.
struct TituloEscolhido {
    QString seuNumero;  // as stored
    QString nomeSacado; // the payer's name
};

inline const QString kMsgSemRegistrosConsulta = QStringLiteral("Não há registros para esta consulta!");

} // namespace praxo::manutencao

namespace praxo::manutencao {

// ---- the title report ------------------------------------------------------------------------
enum class EstadoRelatorio { Todos, Aberto, Pagos, Baixados, Rejeitado, Cartorio };
enum class OrdemRelatorio { NomeSacado, NossoNumero, ValorPago, SeuNumero, Valor, Vencimento, Situacao };
enum class SacadoRelatorio { Todos, Nome, Grupo, Codigo, NossoNumero };

// The report's criteria as the window holds them (texts as typed).
struct CriteriosRelatorio {
    EstadoRelatorio estado = EstadoRelatorio::Todos;
    OrdemRelatorio ordem = OrdemRelatorio::NomeSacado;
    bool descendente = false;
    QString seuNumeroInicial, seuNumeroFinal;
    QString dataInicial, dataFinal; // "dd/mm/yyyy", "_" or blanks where nothing was typed
    SacadoRelatorio sacado = SacadoRelatorio::Todos;
    QString nome;      // start of the payer's name
    QString grupo;     // group code as stored ("": none chosen)
    QString grupoItem; // the group's item as listed ("code - name")
    QString codigo;    // payer code, at its start or anywhere
    bool codigoQualquerParte = false;
    QString nossoNumeroInicial, nossoNumeroFinal; // 17 or 18 digits without the check digit
};

// One title of the report, as its row shows it.
struct LinhaRelatorioTitulo {
    QString nomeSacado;
    QString seuNumero;
    QString nossoNumero; // NossoNumeroExibido
    Centavos valor;      // Null as 0
    Centavos valorPago;  // Null as 0
    QString vencimento;  // dd/mm/yyyy, "A Vista", "Contra Apr." or ""
    QString situacao;    // SituacaoTitulo
    QDate ocorrencia;    // ttituDtOco (invalid when none)
};

// The working cedente's titles that meet the criteria (already checked), in
// their order; `linha` receives each one. The number of titles read.
qsizetype LeTitulosRelatorio(SeqCedente seqCedente, const CriteriosRelatorio &c,
                             const std::function<void(const LinhaRelatorioTitulo &)> &linha);

} // namespace praxo::manutencao

namespace praxo::manutencao {

// ---- the multiple deletion's list ------------------------------------------------------------
enum class EstadoExclusao { Nenhum, Aberto, Rejeitado, Pago };

// The choice as typed: the date boxes as shown ("__/__/____" when empty), the
// nosso-número boxes (17 or 18 digits without the check digit).
struct SelecaoExclusao {
    EstadoExclusao estado = EstadoExclusao::Aberto;
    QString dataInicial, dataFinal;
    QString numeroInicial, numeroFinal;
};

// One title of the list.
struct LinhaExclusao {
    QString seuNumero; // as stored
    QString texto;     // the line shown: seu número | nosso número | date | value
};

// The titles of the choice (already checked), as lines, in the order stored,
// handed one at a time to `linha` as they are read: `linha` keeps what it needs
// and opens no window (the statement is finished when this returns). The
// titles handed.
qsizetype PercorreTitulosParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s,
                                      const std::function<void(const LinhaExclusao &)> &linha);
// The same lines, every one.
QList<LinhaExclusao> TitulosParaExclusao(SeqCedente seqCedente, const SelecaoExclusao &s);

// The line of a title: seu número padded to 15, " | ", the nosso número
// ("14/" and 15 digits, or the old 18 digits "/" check digit), " | ", the date
// (10 blanks when none), " | ", the value right-aligned in 14.
QString LinhaDoTitulo(const QString &seuNumero, const QString &nossoNumero, std::optional<int> tpCart,
                      std::optional<int> tpFEnt, const QDate &data, Centavos valor);

} // namespace praxo::manutencao
