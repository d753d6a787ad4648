#pragma once
// Text files of a test: written from bytes or from lines (Windows-1252, CR LF,
// as the bank and the cedente's system write them) and read back as bytes.
#include "comum/Cp1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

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
        b += comum::codifica(l) + "\r\n";
    return b;
}

// The line `compoe(texto)` gives, in UTF-8, as another program writes it: its
// fields padded in bytes (`emBytes`: each field as many bytes as its columns,
// a character of two bytes taking two of them) or in characters.
inline QByteArray LinhaEmUtf8(const std::function<QString(const QString &)> &compoe, const QString &texto, bool emBytes)
{
    if (!emBytes)
        return compoe(texto).toUtf8();
    const QByteArray utf8 = texto.toUtf8();
    const QByteArray marca(utf8.size(), '\x7F');
    return compoe(QString::fromLatin1(marca)).toUtf8().replace(marca, utf8);
}

// What a reader tells of text in the wrong encoding, a stretch of the line
// shown as UTF-8 (`utf8`) and as Windows-1252 (`cp1252`) read it: a UTF-8
// file, a UTF-8 line in a file that is not, either reading possible (a
// capital and a no-break space), a line of a file that is not UTF-8 that
// either may be (a capital and a sign), a line that is not valid UTF-8 with
// UTF-8 amid its Windows-1252 text. The text files' words, or the bank's
// (`banco`: its format, then what it is).
namespace detalhe {
inline QString Motivo(bool banco, const char *doBanco, const char *doTexto, const QString &utf8, const QString &cp1252)
{
    const QString motivo = banco ? QStringLiteral("O arquivo não está no formato do banco (texto Windows-1252 com "
                                                  "linhas terminadas por CR LF): ") +
                                       QString::fromUtf8(doBanco)
                                 : QString::fromUtf8(doTexto);
    return motivo.arg(utf8, cp1252);
}
} // namespace detalhe
inline QString MotivoEmUtf8(const QString &utf8, const QString &cp1252, bool banco = false)
{
    return detalhe::Motivo(banco, "está gravado em UTF-8 (\"%1\" em UTF-8, \"%2\" em Windows-1252).",
                           "O arquivo está gravado em UTF-8 (\"%1\" em UTF-8, \"%2\" em Windows-1252). Salve-o como "
                           "texto Windows-1252 (ANSI) e tente novamente.",
                           utf8, cp1252);
}
inline QString MotivoLinhaEmUtf8(const QString &utf8, const QString &cp1252, bool banco = false)
{
    return detalhe::Motivo(banco,
                           "esta linha está gravada em UTF-8 e o resto do arquivo não (\"%1\" em UTF-8, \"%2\" em "
                           "Windows-1252).",
                           "Esta linha está gravada em UTF-8 e o resto do arquivo não (\"%1\" em UTF-8, \"%2\" em "
                           "Windows-1252). Grave-a como texto Windows-1252 (ANSI), como o resto, e tente novamente.",
                           utf8, cp1252);
}
inline QString MotivoDuasLeituras(const QString &utf8, const QString &cp1252, bool banco = false)
{
    return detalhe::Motivo(banco,
                           "pode estar gravado em UTF-8, que o lê de outra forma (\"%1\" em UTF-8, \"%2\" em "
                           "Windows-1252).",
                           "O arquivo pode estar gravado em UTF-8 ou em Windows-1252, que o leem de formas diferentes: "
                           "\"%1\" em UTF-8, \"%2\" em Windows-1252. Se o texto é o de UTF-8, salve o arquivo como "
                           "texto Windows-1252 (ANSI); se é o de Windows-1252, troque por um espaço comum o espaço "
                           "rígido que segue a letra acentuada. Depois tente novamente.",
                           utf8, cp1252);
}
inline QString MotivoLinhaEmDuasLeituras(const QString &utf8, const QString &cp1252, bool banco = false)
{
    return detalhe::Motivo(
        banco,
        "esta linha pode estar gravada em UTF-8, que a lê de outra forma (\"%1\" em UTF-8, \"%2\" em "
        "Windows-1252); se é texto Windows-1252, ponha um espaço entre a letra maiúscula acentuada "
        "e o sinal logo depois dela.",
        "Esta linha pode estar gravada em UTF-8 ou em Windows-1252, que a leem de formas diferentes: "
        "\"%1\" em UTF-8, \"%2\" em Windows-1252. Se o texto é o de UTF-8, grave-a como texto "
        "Windows-1252 (ANSI), como o resto do arquivo; se é o de Windows-1252, ponha um espaço entre a "
        "letra maiúscula acentuada e o sinal logo depois dela. Depois tente novamente.",
        utf8, cp1252);
}

inline QString MotivoLinhaMisturada(const QString &utf8, const QString &cp1252, bool banco = false)
{
    return detalhe::Motivo(banco,
                           "esta linha mistura texto em UTF-8 e em Windows-1252 (\"%1\" em UTF-8, \"%2\" em "
                           "Windows-1252).",
                           "Esta linha mistura texto em UTF-8 e em Windows-1252 (\"%1\" em UTF-8, \"%2\" em "
                           "Windows-1252). Grave-a toda como texto Windows-1252 (ANSI) e tente novamente.",
                           utf8, cp1252);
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
inline QString TextoDoArquivo(const QString &caminho) { return comum::decodifica(ConteudoDoArquivo(caminho)); }

// The lines of a file written as the bank and the cedente's system write them
// (Windows-1252, every line ended by CR LF), without their ends. One line
// saying what is wrong instead when the file cannot be read ("<sem arquivo>"),
// does not end with CR LF ("<sem CR LF no fim>") or has a line ended otherwise
// ("<fim de linha sem CR LF>").
inline QStringList LinhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("<sem CR LF no fim>")};
    if (bytes.count('\n') != bytes.count("\r\n") || bytes.count('\r') != bytes.count("\r\n"))
        return {QStringLiteral("<fim de linha sem CR LF>")};
    return comum::decodifica(bytes.chopped(2)).split(QStringLiteral("\r\n"));
}

} // namespace praxo::teste
