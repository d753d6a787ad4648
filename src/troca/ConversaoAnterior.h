#pragma once
// The conversion of one account of the earlier client's database (BaseAnterior.h)
// into the working cedente: the groups it lacks are added; the payers it
// lacks are added when they have a district and a valid CPF (persons) or CNPJ
// (companies); a payer it already has is overwritten when the clerk says so.
// The log LOGCONV + DDMMYYYY + .LOG in Seguranc lists the outcome of every old
// payer, and ends, like the message, with the counts.
//
// The old payers of the account are checked before anything is written: a
// value that cannot be stored refuses the file, naming the payer and the field.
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
#include "comum/Recusa.h"          // Pergunta, Respostas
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
    qint64 seqCedente = 0; // the working cedente
};

// The conversion's questions concern no box of its window.
enum class CampoConversao { Nenhum };

struct ResultadoConversao {
    // Questions still to ask: nothing was written (and no log made); run again
    // with their answers.
    QList<Pergunta<CampoConversao>> perguntas;
    bool ok = false;
    bool cancelado = false;
    QString mensagem; // the summary when ok; else the refusal or failure
    QString aviso;    // after a complete conversion: what could not be logged ("" when all went well)
    QString log;      // the log's path ("" when none was made)
    qint64 total = 0, incluidos = 0, alterados = 0, rejeitados = 0;
};

ResultadoConversao ConverteBaseAnterior(const PedidoConversao &pedido, const Respostas &respostas,
                                        const Progresso &progresso = {});

// The log's path for a day.
QString CaminhoLogConversao(const QDate &dia);

} // namespace praxo::troca
