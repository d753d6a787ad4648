#pragma once
// The bank's cedente file: single-byte text (Windows-1252), one 240-column
// record per line, every line ended by CR LF. Read only; the program never
// writes it.
#include <QString>
#include <QStringList>

namespace praxo::cedentes {

constexpr int kTamanhoRegistro = 240;

// One field of a record: first column (counted from 1) and length.
struct Coluna {
    int inicio;
    int tamanho;
};

// The text of a field exactly as it stands in the record, blanks included.
QString Campo(const QString &registro, Coluna coluna);

// Reads the file's lines. Lines are split only at CR LF, so a line ended by a
// lone LF or CR stays joined to the next and fails its length check; a last
// line without CR LF is kept as it is. An empty file gives no lines.
// Returns false when the file cannot be opened.
bool LeRegistros(const QString &arquivo, QStringList &registros);

} // namespace praxo::cedentes
