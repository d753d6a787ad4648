#pragma once
// The run shared by the text imports (payers, titles): a positional text file
// of the cedente's own system read line by line and each line written whole or
// refused with a log line.
//
// The file is read twice. The first reading checks it as a whole (Windows-1252,
// no UTF-8, no control character inside a field, and the import's own checks
// of a line: a number the bank receives holding a letter) and counts its
// lines: a file refused there stores nothing. The second reading checks each line the same
// way again (the file may have changed meanwhile: such a line stops the run as
// a row that fails does) and hands it to the import, which writes it in one
// statement or refuses it. Rows are committed a
// few hundred at a time, so no lock outlives a moment; a log line is kept only
// once the row it tells of is committed, and the log file takes its name at
// the end. A row that fails to be written stops the run: the rows before it
// stay, and the message names the line, the cause and how many were written.
// Between two rows the caller may stop the run (progress), keeping what was
// written. The activity row of a run that wrote something or went to its end
// is the run's.
#include "comum/Desfecho.h"
#include "registro/Registro.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace praxo::troca {

// Called before each row: the lines done and those of the file. False stops
// the run there.
using ProgressoTexto = std::function<bool(qint64 feitas, qint64 total)>;

// What became of one line.
enum class Destino {
    Gravada,   // written (its log lines, if any, are kept once committed)
    Rejeitada, // refused by the checks: its log lines tell why
};

// What a text import did.
struct ImportacaoTextoFeita {
    qint64 linhas = 0;     // lines of the file, blank ones included (those read, when it stopped)
    qint64 incluidos = 0;  // rows written and committed
    qint64 rejeitados = 0; // lines refused by the checks
    bool completa = true;  // false: stopped by the clerk or at a row that failed; the rows before it stay
};

// The start box a refusal points at, by the index of its field in the
// layout (CampoTexto(i)); Nenhum: none.
enum class CampoTexto : int { Nenhum = -1 };
using DesfechoTexto = Desfecho<ImportacaoTextoFeita, CampoTexto>;

// The tipo of the summary of a complete run, and its box's title.
inline const QString kAvisoResumoTexto = QStringLiteral("resumo");
inline const QString kTituloResumoTexto = QStringLiteral("CobTalvo");
// The tipo of the notice of a run stopped at a row that could not be written.
inline const QString kAvisoFalhaTexto = QStringLiteral("falha");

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
    // The import's own check of a line, run on every line in both readings
    // after the layout's: its fault names the line and the field, refuses the
    // file in the first reading and stops the run in the second. None: the
    // layout's check alone.
    std::function<std::optional<registro::Falha>(const registro::Registro &)> confere;
    // The summary of a complete run.
    std::function<QString(const ImportacaoTextoFeita &)> resumo;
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

// The run. Refused (nothing written): the file, by the first reading, or a
// file that can no longer be opened. Done: the summary (kAvisoResumoTexto);
// or stopped, the rows before it kept: by the clerk (said with the
// information icon) or at a row that could not be written (which, why and
// what was kept, kAvisoFalhaTexto: the critical icon; the exclamation for a
// message of its own, another workstation's lock past the wait as every lock
// is told). Then, with the exclamation icon, what the log file or the
// activity log could not take. Errors of the database
// before the first row (no transaction) reach the caller.
DesfechoTexto Importa(const Importacao &importacao, const ProgressoTexto &progresso = {});

// The window's run: the starts as typed, one per field in layout order (an
// empty box: "Parâmetro deve ser informado."; one that is no number from 1:
// "Campo aceita somente NÚMEROS."; the information icon and the focus on the
// box), no file: nothing said; asks "Atencão este processo pode demorar!"
// (No: nothing said); then `importa` with the starts.
DesfechoTexto ImportaComInicios(const QStringList &inicios, const QString &caminho, const Respostas &respostas,
                                const std::function<DesfechoTexto(const QList<int> &)> &importa);

// The refusal of a layout with the clerk's starts (LayoutDaImportacao::recusa).
DesfechoTexto RecusaInicios(const QString &recusa);

} // namespace praxo::troca
