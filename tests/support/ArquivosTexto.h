#pragma once
// Text files of a test: written from bytes or from lines (Windows-1252, CR LF,
// as the bank and the cedente's system write them) and read back as bytes.
#include "shared/Cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace praxo::teste {

// Writes the bytes over the file; false when it could not be written.
inline bool EscreveArquivo(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The lines in Windows-1252, each ended by CR LF.
inline QByteArray ArquivoDeLinhas(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += cp1252::codifica(l) + "\r\n";
    return b;
}

// The file's bytes, or "<sem arquivo>" when it cannot be read.
inline QByteArray ConteudoDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return "<sem arquivo>";
    return f.readAll();
}

// The file as Windows-1252 text (a log, an archived copy), or "<sem arquivo>"
// when it cannot be read.
inline QString TextoDoArquivo(const QString &caminho) { return cp1252::decodifica(ConteudoDoArquivo(caminho)); }

} // namespace praxo::teste
