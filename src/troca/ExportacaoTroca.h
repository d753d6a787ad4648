#pragma once
// The export of payers and titles to a new exchange database (BaseTroca.h):
// the payers and then the titles of the working cedente, or of every cedente,
// written into a file made anew. The file takes its name only when every row
// is in it: an export that stops (an error, a full disk, the clerk's cancel)
// leaves the destination as it was and nothing beside it. The main database is
// only read.
#include "comum/Desfecho.h"
#include "comum/SeqCedente.h"

#include <QString>
#include <functional>
#include <optional>

namespace praxo::troca {

inline const QString kMsgNomeArquivo = QStringLiteral("O nome do arquivo deve ser preenchido!");
inline const QString kMsgSemTitulos = QStringLiteral("Não há titulos para transferir!");

// The pass a run is in, for its status line and progress bar.
enum class Fase { Sacados, Titulos };
// Called before each row: its position (from 1) and the pass's count; false
// stops the run there (the clerk's cancel).
using Progresso = std::function<bool(Fase fase, qint64 posicao, qint64 total)>;

struct PedidoExportacao {
    QString destino;
    std::optional<SeqCedente> seqCedente; // nullopt: every cedente ("Todos")
};

// What the export wrote.
struct TrocaExportada {
    qint64 sacados = 0;
    qint64 titulos = 0;
};

// Refused (the information icon), nothing written: no name, a live database as
// the destination, the clerk's cancel. Failed, nothing written: the folder or
// the file could not be made, or a row could not be written (named). Done: one
// notice, what was written and where, after "Não há titulos ..." when no
// title was.
Desfecho<TrocaExportada> ExportaTroca(const PedidoExportacao &pedido, const Progresso &progresso = {});

} // namespace praxo::troca
