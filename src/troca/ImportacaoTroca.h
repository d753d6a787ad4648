#pragma once
// The import of an exchange database (BaseTroca.h) into the main database:
// its payers and then its titles, each written to the cedente of the main
// database whose code the row carries, over the payer or title of the same
// code there or as a new one.
//
// The file is checked whole before anything is written (its version, then
// every row of the scope: its values, as the registers take them (no letter in
// a payer's CPF/CNPJ, CEP or phone, no amount the bank receives below zero),
// its cedente and a payer's group, which that cedente must have); a refused
// file leaves the main database as it was. A damaged file (one cut short) is
// refused naming it (MsgArquivoDanificado).
// The rows are then written one whole row at a time, each checked again (the
// file may have changed), committed in short batches: a run that fails or is
// cancelled keeps the rows before the stop, and says how many (also when the
// file can no longer be read in that pass: "Nada foi importado" is said only
// when nothing was kept).
#include "comum/Desfecho.h"
#include "troca/ExportacaoTroca.h" // Fase, Progresso

#include <QString>

namespace praxo::troca {

struct PedidoImportacao {
    QString arquivo;
    QString codCedente; // the rows of this cedente code, as typed; "" for every cedente ("Todos")
    // The clerk cleared "Todos": a code is required.
    bool cedenteEscolhido = false;
};

// The box a refusal of the import points at.
enum class CampoImportacaoTroca { Nenhum, Cedente };

// What the import wrote (kept), and whether it went to the end of its scope.
struct TrocaImportada {
    qint64 sacados = 0;
    qint64 titulos = 0;
    bool completa = true; // false: stopped by the clerk or a failure; the rows before it stay
};

inline const QString kMsgCedenteNaoEncontrado = QStringLiteral("Cedente não encontrado!");
// Said after an import whose scope holds no title (its payers were written).
inline const QString kMsgSemTitulosNoArquivo = QStringLiteral("Não existem títulos para este cedente");

// Refused (the information icon), nothing written: no file, no code with
// "Todos" cleared, a file that is not an exchange file of this version, a row
// the check pass refused, or one the write pass refused before any row was
// kept. Failed, nothing written: the file could not be read in the check
// pass. Done: every row of the scope written, one notice (no title in the
// scope, then what was written, where and to which cedentes), then what the
// activity log could not take; or stopped (the clerk's cancel, a row that
// could not be written, a file that changed) with the rows before it kept and
// a notice saying so. A row the main database's disk did not take (full, read
// only) is told naming that database's file and folder, as the exports name
// theirs: "Não foi possível gravar o sacado "S3" do cedente 100001 no banco de
// dados BDPRAXO.MDB (pasta /dados): o disco está cheio."
Desfecho<TrocaImportada, CampoImportacaoTroca> ImportaTroca(const PedidoImportacao &pedido,
                                                            const Progresso &progresso = {});

} // namespace praxo::troca
