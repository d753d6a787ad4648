#pragma once
// Rules behind the main menu, kept apart from the window so that they can be
// called (and tested) without it: the operator refusals, the access code of
// the day, the purge clip, the transmission program and the exit rules.
#include <QDate>
#include <QString>

namespace praxo {

// ---- operator refusals ---------------------------------------------------------------
// True for an administrator. For an operator, entries reserved to administrators
// (mnuUser, mnuImpBloq, mnuRemessa, mnuMovManual) show their refusal and give false;
// any other entry gives true.
bool PermitidoAoPerfil(const QString &nomeMenu);
// The refusal text of an administrators' entry ("" for the other entries).
QString MensagemPerfilOperador(const QString &nomeMenu);

// ---- access code of the day --------------------------------------------------------------
// The code asked before the change of centralizer, the release of remittances
// and the restore: a number that depends only on the day and the month of `dia`.
qint64 CodigoAcessoDoDia(const QDate &dia);
// Asks for the code with `prompt` (default answer one blank, asked again while the
// answer stays that blank). An empty answer gives false silently; a character other
// than a digit, or a wrong number, shows "Senha inválida." and gives false.
bool PedeCodigoAcesso(const QString &prompt);

inline const QString kPromptAlteraCentralizador = QStringLiteral("Informe a senha para Alteração de Centralizador.");
inline const QString kPromptLiberaRemessa = QStringLiteral("Informe a senha para Liberação de Remessas.");
inline const QString kPromptRestauracao = QStringLiteral("Informe a senha para restauração do arquivo de BACKUP.");

// ---- purge of titles -----------------------------------------------------------------------------
// True when filedelr.dll lies in the program folder; otherwise shows the three-line
// notice and gives false.
bool ClipLimpezaExiste();

// ---- transmission program ---------------------------------------------------------------------------
// Reads the working cedente again and starts its transmission program, not
// waiting for it. scedeApliVan is a command line: the program and its
// arguments, split as a shell would split them. Throws Erro when the line is
// empty or the program cannot be started (the message names the program).
void IniciaTransmissao();

// ---- exit ------------------------------------------------------------------------------------------------
enum class Saida {
    Recusada,       // nosso número pending: the program stays
    CopiaSeguranca, // the user wants a backup first: the program stays
    Cancelada,      // the user answered No to leaving
    Confirmada,     // the program may end
};
// Asks the exit questions in order and tells the outcome; ends nothing itself.
Saida RegraSaida();

} // namespace praxo
