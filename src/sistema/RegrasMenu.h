#pragma once
// Rules behind the main menu, kept apart from the windows: the operator
// refusals, the access code of the day, the purge clip, the transmission
// program and the exit. They show nothing; the dialogs that ask and tell are
// in sistema/ui/DialogosMenu.h.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QString>

namespace praxo::sistema {

// ---- operator refusals ---------------------------------------------------------------
// The refusal text of an administrators' entry (mnuUser, mnuImpBloq, mnuRemessa,
// mnuMovManual) for an operator; "" for any other entry.
QString MensagemPerfilOperador(const QString &nomeMenu);
// An entry chosen from the menu: done for an administrator, or for an entry
// that an operator may use; otherwise refused, with the information icon, with
// the entry's refusal text.
Desfecho<> PermissaoDoPerfil(bool administrador, const QString &nomeMenu);

// ---- access code of the day --------------------------------------------------------------
// The code asked before the change of centralizer, the release of remittances
// and the restore: a number that depends only on the day and the month of `dia`.
qint64 CodigoAcessoDoDia(const QDate &dia);
// An answer to the code's input box: done for the code; refused without a
// message when empty (nothing happens); refused "Senha inválida." (information
// icon) for anything else (a character other than a digit, or a wrong number).
Desfecho<> ConfereCodigoAcesso(const QString &resposta);

inline const QString kPromptAlteraCentralizador = QStringLiteral("Informe a senha para Alteração de Centralizador.");
inline const QString kPromptLiberaRemessa = QStringLiteral("Informe a senha para Liberação de Remessas.");
inline const QString kPromptRestauracao = QStringLiteral("Informe a senha para restauração do arquivo de BACKUP.");

// ---- purge of titles -----------------------------------------------------------------------------
// True when filedelr.dll lies in the program folder or among the installed program's
// files (ArquivoEntregue); otherwise the window shows kMsgSemClipLimpeza.
bool ExisteClipLimpeza();
inline const QString kMsgSemClipLimpeza = QStringLiteral("Atenção! Não foi localizado o arquivo filedelr.dll\r"
                                                         "que faz parte do pacote de instalação\r"
                                                         "Verifique junto ao suporte da TALVO.");
// The purge asked from the menu: done when the clip is there, otherwise refused
// with kMsgSemClipLimpeza and the information icon.
Desfecho<> VerificaClipLimpeza();

// ---- transmission program ---------------------------------------------------------------------------
// Reads cedente `seqCedente` (the working one) again and starts its transmission program (scedeApliVan)
// without arguments, not waiting for it. Throws Erro when the path is empty or the
// program cannot be started.
void IniciaTransmissao(SeqCedente seqCedente);

// ---- help page ---------------------------------------------------------------------------------------
// Opens the help page COBPRAXO_HELP.htm, delivered with the program (ArquivoEntregue), with the
// desktop's browser. "" when it was handed over, else what the clerk is told: the page is missing,
// or the desktop could not open it.
QString AbreAjuda();

// ---- exit ------------------------------------------------------------------------------------------------
// The exit is refused while the working cedente's nosso número is pending.
inline const QString kMsgSaidaRecusada =
    QStringLiteral("Não pode encerrar o sistema é necessário informar novo NOSSO NÚMERO !");
inline const QString kPerguntaCopiaSeguranca =
    QStringLiteral("Deseja fazer cópia de segurança do Banco de Dados agora?");
inline const QString kPerguntaSair = QStringLiteral("Deseja realmente sair do sistema?");

// What the clerk chose on leaving.
struct SaidaEscolhida {
    bool copiaAntes = false; // a backup first: the program stays and opens the backup window
};
// The exit (Cadastros > Sair, or the main window closed): refused (information
// icon) while the working cedente's nosso número is pending; otherwise asks
// kPerguntaCopiaSeguranca (Yes: done, a backup first) and then kPerguntaSair
// (No: refused without a message). Done without a backup first: the program
// may end. Ends nothing itself.
Desfecho<SaidaEscolhida> RegraSaida(bool parametrosPendentes, const Respostas &respostas);

} // namespace praxo::sistema
