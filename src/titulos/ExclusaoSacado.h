#pragma once
// The deletion of one payer from its register window. Titles refer to their
// payer, so the refusal of a payer that still has titles lives with them.
#include <QString>

namespace praxo::titulos {

enum class ResultadoExclusaoSacado { Excluido, TemTitulos, NaoEncontrado, MovimentoPendente };

// Deletes payer `codigo` of cedente `seq` unless the cedente has titles for it
// (in whatever state) or one of its payer-bank movements waits for a
// remittance, in one transaction of the main database. For MovimentoPendente,
// `*motivo` receives the refusal naming the movement.
ResultadoExclusaoSacado ExcluiSacado(int seq, const QString &codigo, QString *motivo = nullptr);

} // namespace praxo::titulos
