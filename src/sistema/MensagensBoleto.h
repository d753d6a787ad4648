#pragma once
// The fixed message lines printed on laser boletos (TbMensagens): four types
// of lines, kept for the whole installation. A type's lines are its rows in
// the order they were written.
#include "comum/Desfecho.h"

#include <QString>
#include <QStringList>

namespace praxo::sistema {

// The entries of the type list; the first three characters are the type.
const QStringList &EntradasTipo();
// The type of an entry: "A10", "A11" or "B11", and "REC" for any other entry.
QString TipoDaEntrada(const QString &entrada);
// Most lines of a type: A10 30, A11 15, B11 10, REC 30.
int MaximoLinhas(const QString &tipo);
// "Somente são permitidas N mensagens." for that type.
QString MensagemLimite(const QString &tipo);
// Longest line.
constexpr int kTamanhoLinha = 70;

// The lines of a type, in order.
QStringList Carrega(const QString &tipo);
// Replaces the lines of a type, in one transaction: on failure the type keeps
// its earlier lines. Throws Erro.
void Grava(const QString &tipo, const QStringList &linhas);

// The box a refusal of IncluiMensagem sends the focus to.
enum class CampoMensagem { Nenhum, Mensagem };

// The "..." button: the text replaces the selected line (selecionada >= 0) or
// becomes the new last line; done with the lines as they are then. A text
// holding a control character (pasted) or a character the bank's character
// set lacks, or a new line for a list that holds the type's most lines
// (MensagemLimite), is taken nowhere: refused with the information icon, the
// focus on the message box.
Desfecho<QStringList, CampoMensagem> IncluiMensagem(const QStringList &linhas, int selecionada, const QString &texto,
                                                    const QString &tipo);

} // namespace praxo::sistema
