#pragma once
// The run shared by the text imports (payers, titles): a positional text file
// of the cedente's own system read line by line and each line written whole or
// refused with a log line.
//
// The file is read twice. The first reading checks it as a whole (Windows-1252,
// no UTF-8, no control character inside a field) and counts its lines: a file
// refused there stores nothing. The second reading checks each line the same
// way again (the file may have changed meanwhile: such a line stops the run as
// a row that fails does) and hands it to the import, which writes it in one
// statement or refuses it. Rows are committed a
// few hundred at a time, so no lock outlives a moment; a log line is kept only
// once the row it tells of is committed, and the log file takes its name at
// the end. A row that fails to be written stops the run: the rows before it
// stay, and the message names the line, the cause and how many were written.
// Between two rows the caller may stop the run (progress), keeping what was
// written.
#include "registro/Registro.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace praxo::troca {

// Called before each row: the lines done and those of the file. False stops
// the run there.
using ProgressoTexto = std::function<bool(qint64 feitas, qint64 total)>;

// What became of one line.
enum class Destino {
    Gravada,   // written (its log lines, if any, are kept once committed)
    Rejeitada, // refused by the checks: its log lines tell why
};

struct ResultadoImportacaoTexto {
    qint64 linhas = 0;      // lines of the file, blank ones included
    qint64 incluidos = 0;   // rows written and committed
    qint64 rejeitados = 0;  // lines refused by the checks
    bool iniciada = false;  // the file was accepted and the rows began
    bool cancelada = false; // stopped by the clerk between two rows
    // The file was refused before anything was written: why ("" when not).
    QString recusa;
    // The run stopped at a row that could not be written: which, why and what
    // was kept ("" when not).
    QString falha;
    // A lesser failure after the work (the log file, the activity row), saying
    // what was kept ("" when none).
    QString aviso;
};

// One line as the import sees it: the record cut by the (shifted) layout.
struct LinhaImportada {
    const registro::Registro &registro;
    qint64 numero;
    // True when the line is empty or all blanks.
    bool emBranco;
};

// Judges and writes one line. Appends its log lines (without line end) to
// `log`; throws Erro when the write fails.
using TrataLinha = std::function<Destino(const LinhaImportada &linha, QStringList &log)>;

struct Importacao {
    const registro::Formato *formato = nullptr;
    const registro::Layout *layout = nullptr; // the format's layout, or a shifted copy of it
    QString caminho;
    QString caminhoLog;
    // The rows as the summary names them ("sacados", "títulos").
    QString itens;
    TrataLinha trata;
};

// The layout an import reads with: its own, or a copy at the clerk's start
// columns (`inicios` empty: its own). A start refused: `layout` null and
// `recusa` told.
struct LayoutDaImportacao {
    std::unique_ptr<registro::LayoutDeslocado> copia;
    const registro::Layout *layout = nullptr;
    QString recusa;
};
LayoutDaImportacao ComInicios(const registro::Layout &base, const registro::Formato &formato,
                              const QList<int> &inicios);

// The run. The activity row is the caller's. Errors of the database before
// the first row (no transaction) reach the caller.
ResultadoImportacaoTexto Importa(const Importacao &importacao, const ProgressoTexto &progresso = {});

} // namespace praxo::troca
