#pragma once
// The deletion of one payer from its register window, and the check before its
// portfolio is shown. Titles refer to their payer, so the refusals of a payer
// by its titles live with them.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"
#include "sacados/CadSacado.h"

#include <QString>

namespace praxo::titulos {

// Deletes payer `codigo` of cedente `seq`, a run (comum/Desfecho.h): refused
// without a code ("Informe o código do sacado!", the focus on the code); asks
// "Confirma a exclusão do sacado X?"; then, in one transaction of the main
// database, refused while the cedente has titles for the payer (in whatever
// state), when the payer is not stored, or while one of its payer-bank
// movements waits for a remittance (the refusal names the movement). Done: the
// notice "Sacado excluído com sucesso!", then activity "11" (a log that
// refuses its row: a warning that the deletion stands).
Desfecho<Feito, sacados::CampoSacado> ExcluiCadastroSacado(SeqCedente seq, const QString &codigo,
                                                           const Respostas &respostas);

// Before the portfolio of payer `codigo` is shown: refused without a code
// ("Informe o código do sacado!", the focus on the code) and when the payer
// has no title in the portfolio ("Não existem títulos para o sacado!", the
// focus left where it is), both with the information icon.
Desfecho<Feito, sacados::CampoSacado> VerificaCarteiraSacado(SeqCedente seq, const QString &codigo);

} // namespace praxo::titulos
