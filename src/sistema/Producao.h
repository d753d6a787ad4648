#pragma once
// The switch of the whole installation from test to production: a run that
// asks both questions first (kPergunta: No changes nothing; then
// kPerguntaMantem) and tells kMsgConcluida afterwards.
#include "comum/Desfecho.h"

#include <QString>

namespace praxo::sistema {

inline const QString kPergunta = QStringLiteral("Confirma alteração de cedente para fase de PRODUÇÃO ?\r"
                                                "O sistema passará todos os cedentes para produção!");
inline const QString kPerguntaMantem = QStringLiteral("Deseja manter base de sacados e títulos já cadastrada?");
inline const QString kMsgConcluida = QStringLiteral("O cedente já foi passado para produção !");

// In one transaction: every parameter row goes to production with remittance and
// return numbers 0; the stored remittance and return lines, the payer-bank
// movements and the special-model data are emptied, and, unless `mantemBase`,
// also the titles, payers, payer banks and requests. A failing statement throws
// Erro and nothing is changed.
void PassaParaProducao(bool mantemBase);

// The run of the switch: asks kPergunta (No: refused without a message), then
// kPerguntaMantem (its answer is `mantemBase`); done: the notice kMsgConcluida.
Desfecho<> PassagemParaProducao(const Respostas &respostas);

} // namespace praxo::sistema
