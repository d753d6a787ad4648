#pragma once
// The run of the multiple deletion of payers (frmExcluSacados): the payers
// marked in its list go when no title and no payer-bank movement waiting for
// a remittance names them: the deletion itself is ExcluiSacadosLivres
// (titulos/RepositorioTitulos.h), the day's log sacados/ExclusaoSacadosEmLote.h.
// Titles refer to their payers, so the run, and the deletion that asks about
// both, live with them.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace praxo::titulos {

// How many payers went.
struct SacadosExcluidos {
    qsizetype quantos = 0;
};

// The refusal of a run that deleted none of the marked payers (the window's
// list is read again).
constexpr int kRegraNenhumExcluido = 1;

// Deletes the payers `codigos` of cedente `seq` (`itens`: their texts in the
// list, for the log), a run: asks "Somente serão excluídos sacados que não
// possuem títulos vinculados. Confirma a exclusão do(s) sacado(s)
// selecionado(s)?" (No: refused without a message). A deletion that fails
// deletes none: refused with the exclusive-use text (information icon) or the
// call centre's text and the error (critical). Then the payers kept for a
// movement not yet sent are named (exclamation); when none went, refused
// (kRegraNenhumExcluido) with "A exclusão não pode ser efetuada porque haviam
// títulos vinculado(s) ao(s) sacado(s)" (information icon; no message when
// every marked payer was kept for a movement). Done: the day's log written,
// the notice of the total and the log's path, then activity "11" (a log that
// refuses its rows: a warning that the deletion stands).
Desfecho<SacadosExcluidos> ExcluiSacadosMarcados(SeqCedente seq, const QStringList &codigos, const QStringList &itens,
                                                 const QDate &hoje, const Respostas &respostas);

} // namespace praxo::titulos
