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
// Then each payer is written whole (one statement), the writes committed in
// short batches and always before the clerk is asked anything; a log line
// reaches the log only once its payer is committed. A failure keeps the payers
// before it and says how many.
#include "data_exchange/ExportacaoTroca.h" // Progresso

#include <QDate>
#include <QString>
#include <functional>

namespace praxo::troca {

inline const QString kMsgInformeArquivo = QStringLiteral("Informe a localização do arquivo BDCOBTALVO.MDB!");
inline const QString kMsgConfirmaConversao = QStringLiteral("Atenção! Este processo pode demorar!");
inline const QString kMsgContaNaoEncontrada = QStringLiteral("Cedente não encontrado na base do CobTALVO 2.x!");

struct PedidoConversao {
    QString arquivo;
    QString conta;        // the account in the earlier client, compared exactly
    qint64 seqCedente = 0; // the working cedente
};

struct ResultadoConversao {
    bool ok = false;
    bool cancelado = false;
    QString mensagem;  // the summary when ok; else the refusal or failure
    QString aviso;     // after a complete conversion: what could not be logged ("" when all went well)
    QString log;       // the log's path ("" when none was made)
    qint64 total = 0, incluidos = 0, alterados = 0, rejeitados = 0;
};

// Asks the clerk "Sacado já cadastrado :<name>. Deseja alterar?" (the text
// given); true for Yes.
using PerguntaAlterar = std::function<bool(const QString &texto)>;

ResultadoConversao ConverteBaseAnterior(const PedidoConversao &pedido, const PerguntaAlterar &alterar,
                                        const Progresso &progresso = {});

// The log's path for a day.
QString CaminhoLogConversao(const QDate &dia);

} // namespace praxo::troca
