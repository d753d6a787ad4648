#pragma once
// The import of an exchange database (BaseTroca.h) into the main database:
// its payers and then its titles, each written to the cedente of the main
// database whose code the row carries, over the payer or title of the same
// code there or as a new one.
//
// The file is checked whole before anything is written (its version, then
// every row of the scope: its values, its cedente and a payer's group, which
// that cedente must have); a refused file leaves the main database as it was.
// The rows are then written one whole row at a time, each checked again (the
// file may have changed), committed in short batches: a run that fails or is
// cancelled keeps the rows before the stop, and says how many (also when the
// file can no longer be read in that pass: "Nada foi importado" is said only
// when nothing was kept).
#include "troca/ExportacaoTroca.h" // Fase, Progresso

#include <QString>

namespace praxo::troca {

struct PedidoImportacao {
    QString arquivo;
    QString codCedente; // the rows of this cedente code, as typed; "" for every cedente ("Todos")
};

struct ResultadoImportacao {
    bool ok = false;        // every row of the scope written (none is an empty pass)
    bool cancelado = false; // stopped by the clerk
    QString mensagem;       // the refusal, failure or cancel ("" when ok)
    QString aviso;          // after a complete import: no title in the scope, or what the activity log could not take
    QString resumo;         // after a complete import: what was written, where, and to which cedentes
    qint64 sacados = 0;     // rows written (kept)
    qint64 titulos = 0;
};

inline const QString kMsgCedenteNaoEncontrado = QStringLiteral("Cedente não encontrado!");
// Said after an import whose scope holds no title (its payers were written).
inline const QString kMsgSemTitulosNoArquivo = QStringLiteral("Não existem títulos para este cedente");

ResultadoImportacao ImportaTroca(const PedidoImportacao &pedido, const Progresso &progresso = {});

} // namespace praxo::troca
