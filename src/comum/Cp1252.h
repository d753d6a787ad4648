#pragma once
// Windows-1252, the single-byte text of the bank's files, the imports and the
// configuration files beside the program.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace praxo::inline comum {

QString decodifica(const QByteArray &bytes);
// Characters without a Windows-1252 code become '?'.
QByteArray codifica(const QString &texto);
// The single-byte code of one character, or -1 when it has none.
int codigo(QChar c);

// Reads a whole text file; lines split at CR LF or LF (the line ends dropped).
// Returns false when the file cannot be opened.
bool leLinhas(const QString &arquivo, QStringList &linhas);
// Writes lines, each ended by CR LF, to a temporary name renamed over the file.
// False when the file could not be written (the file as it was): *falha then
// tells why (comum/Gravacao.h), a full disk included.
bool gravaLinhas(const QString &arquivo, const QStringList &linhas, QString *falha = nullptr);

} // namespace praxo::inline comum
