#pragma once
// The conversion of one account of the earlier client's database (BaseAnterior.h)
// into the working cedente: the groups it lacks are added; the payers it
// lacks are added when they have a district and a valid CPF (persons) or CNPJ
// (companies); a payer it already has is overwritten when the clerk says so.
// The log LOGCONV + DDMMYYYY + .LOG in Seguranc lists the outcome of every old
// payer, and ends, like the message, with the counts.
//
// The old payers of the account are checked before anything is written: a
// value that cannot be stored refuses the file, naming the payer and the field
// (a control character, a character the bank's set lacks, a series value below
// zero). A CPF/CNPJ, CEP or phone written with punctuation ("529.982.247-25",
// "50030-230", "(81) 3333-4444") is stored as its digits; one that is still no
// number (a letter, too many digits) rejects that payer alone, logged as a CPF
// that fails its check is ("Sacado sem CPF: ", "Sacado com CEP inválido: ",
// "Sacado com telefone inválido: "), and is not asked about.
// Then the run asks before it writes: an old payer whose code is stored (or
// written by an earlier old payer of the same code) is a question "Sacado já
// cadastrado :<name>. Deseja alterar?"; while any is unanswered the run writes
// nothing and gives them all back, in the old payers' order, to be asked and
// the run done again with the answers. With every answer given, each payer is
// written whole (one statement), the writes committed in short batches, and
// whether its code is stored is looked at again inside the batch: a payer
// stored meanwhile without an answer is left as it is ("já cadastrado").
//
// The log is written under a temporary name, a line reaching it only once its
// payer is committed, and takes its final name (over an earlier log of the
// day) when the run ends, completed, cancelled or failed. A failure keeps the
// payers before it and says how many.
#include "comum/Desfecho.h"
#include "comum/Recusa.h" // Pergunta, Respostas
#include "comum/SeqCedente.h"
#include "troca/ExportacaoTroca.h" // Progresso

#include <QDate>
#include <QList>
#include <QString>

namespace praxo::troca {

inline const QString kMsgInformeArquivo = QStringLiteral("Informe a localização do arquivo BDCOBTALVO.MDB!");
inline const QString kMsgConfirmaConversao = QStringLiteral("Atenção! Este processo pode demorar!");
inline const QString kMsgContaNaoEncontrada = QStringLiteral("Cedente não encontrado na base do CobTALVO 2.x!");

struct PedidoConversao {
    QString arquivo;
    QString conta;         // the account in the earlier client, compared exactly
    SeqCedente seqCedente; // the working cedente
};

// The box a refusal of the conversion points at.
enum class CampoConversao { Nenhum, Arquivo };

// What the conversion did with the old payers, and where its log is.
struct ConversaoFeita {
    qint64 total = 0, incluidos = 0, alterados = 0, rejeitados = 0;
    QString log;
    bool completa = true; // false: stopped by the clerk or a failure; the payers before it stay
};

// Refused (the information icon), nothing written: no file (the focus on the
// file's button), the file unreadable or not of the earlier client, the
// account not in it, a value of it that cannot be stored. Asks first
// kMsgConfirmaConversao (No: nothing more is said), then the questions about
// stored payers. Failed: the log could not be made. Done: the summary and the
// log's path, then what could not be logged or recorded; or stopped (the
// clerk's cancel, a payer that could not be written) with the payers before
// it kept and a notice saying so.
Desfecho<ConversaoFeita, CampoConversao> ConverteBaseAnterior(const PedidoConversao &pedido, const Respostas &respostas,
                                                              const Progresso &progresso = {});

// The log's path for a day.
QString CaminhoLogConversao(const QDate &dia);

} // namespace praxo::troca
