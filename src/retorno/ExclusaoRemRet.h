#pragma once
// The deletion of stored remittances (tabRemessa) and returns (tabRetorno) of
// the working cedente: the criteria typed (kinds, dates, numbers), the items
// that meet them, and the deletion of the ticked items in one transaction,
// logged to "LogExcEsp<DDMMYY>.BIN" in the program folder and, once committed,
// to the activity log ("82" a remittance, "83" a return).
#include "comum/Desfecho.h"
#include "comum/Intervalo.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace praxo::retorno {

struct CriteriosExclusao {
    bool remessa = false;
    bool retorno = false;
    QString dataInicial; // as shown, "dd/mm/yyyy" with "_" where nothing was typed
    QString dataFinal;
    QString numeroInicial;
    QString numeroFinal;
};

// The date a date box holds: 10 characters, day 1-31, month 1-12, year from 1900.
bool ValidaDataSelecao(const QString &texto);
// The first failed check of the criteria, in the order of the window: a kind
// ticked (CampoSelecao::Tipo), then comum/Intervalo.h RecusaSelecao (its
// numbers named "Número"): a date as ValidaDataSelecao reads it and a calendar
// day, a number of digits only.
std::optional<Recusa<CampoSelecao>> ValidaSelecaoRemRet(const CriteriosExclusao &c);

// One stored remittance or return: every line of the cedente with that kind,
// date, time and number.
struct ItemRemRet {
    bool remessa = false;
    QDate data;
    QString hora; // "HH:MM:SS"
    qint64 numero = 0;
    // "Remessa: dd/mm/yyyy - hh:mm:ss - 000042" (39 columns)
    QString texto() const;
};

// The cedente's items that meet the criteria (already checked): remittances
// first, each kind by ascending number.
QList<ItemRemRet> PesquisaRemRet(SeqCedente seqCedente, const CriteriosExclusao &c);

// The search as the window asks for it: the criteria checked
// (ValidaSelecaoRemRet, its refusal with the information icon), then the
// cedente's items that meet them; none is refused (comum/Intervalo.h
// RecusaSelecaoVazia).
Desfecho<QList<ItemRemRet>, CampoSelecao> ConsultaRemRet(SeqCedente seqCedente, const CriteriosExclusao &c);

// The deletion's question, asked before anything is written (answered No: the
// run refused without a message).
inline const QString kPerguntaExclusaoRemRet = QStringLiteral("Confirma a exclusão do(s) iten(s) selecionado(s)?");

// Deletes the lines of each item (the cedente's lines of that date and number,
// whatever the time), once kPerguntaExclusaoRemRet is answered Yes (no
// question for no item), in one transaction; the log gets a line per item and the
// activity log a row per item after the commit, every row of both kinds in one
// commit of the log. Done: how many items were deleted, with the notice
// "Total de Itens excluídos de Remessas\Retornos: N" and, when the activity log
// refuses its rows (busy, full), a notice with the exclamation icon that says
// the deletions stand and counts every row lacking (dados::AvisoSemAtividade).
// Nothing is deleted when the log cannot be written or the database fails, and
// a commit that fails takes its lines out of the log again: the run is then
// refused with this window's words, for a table held by another user its
// notice (information icon), otherwise the help-desk text with the error's
// number (critical icon).
Desfecho<int> ExcluiRemRet(SeqCedente seqCedente, const QList<ItemRemRet> &itens, const Respostas &respostas);

// The log of the deletions of a day.
QString CaminhoLogExclusao(const QDate &dia);

} // namespace praxo::retorno
