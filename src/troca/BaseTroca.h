#pragma once
// The exchange database: a SQLite file, made from its own declared tables
// (troca/RepositorioTroca.h), that carries payers and titles from one installation's main database to the
// main database of the same or another one. TbVersao holds the version of the
// program that wrote it ("232"); a reader refuses a file of another version
// before it reads anything else.
//
// A row names its cedente by the 6-digit cedente code (CodCedente), never by
// the local sequence number, and the tables are keyed by cedente and code:
// payers or seu números of two cedentes never overwrite each other.
//
// This header holds what the exchange file carries and how a refused file is
// told; its reader and writer (every statement on the file) are in
// troca/RepositorioTroca.h.
#include "comum/Desfecho.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QString>
#include <optional>

namespace praxo::troca {

// A payer as the exchange file carries it.
struct SacadoTroca {
    QString codCedente; // scedeCodCedente of its cedente
    sacados::Sacado sacado;
};

// A title as the exchange file carries it (seqCedente unused).
struct TituloTroca {
    QString codCedente;
    titulos::Titulo titulo;
};

// The exchange file may not be written over a live database: the main or the
// principal database of this session, or the empty base delivered beside the
// program. Refused (information icon) "O arquivo <nome> é um banco de dados em
// uso pelo sistema e não pode ser o destino da exportação. Escolha outro
// nome."; done when `destino` is none of them.
Desfecho<> RecusaDestino(const QString &destino);

// A file refused by the reader: why, and the closing words about what was
// kept ("Nada foi importado.", "" when the reason says it all), which a caller
// that has kept rows before it replaces with its own.
struct RecusaArquivo {
    QString motivo;
    QString conclusao;
    QString mensagem() const { return conclusao.isEmpty() ? motivo : motivo + u' ' + conclusao; }
};

// "2 sacados e 1 título": what an exchange run wrote, as its messages count it.
QString SacadosETitulos(qint64 sacados, qint64 titulos);
// "auximp.mdb (pasta /dados/Remessa)": a file as a message names it.
QString NomeEPasta(const QString &caminho);

// The version an exchange file holds in TbVersao: the program's major, minor
// and revision numbers joined ("232" for 2.3.2).
QString VersaoBaseTroca();

// Messages of the reader.
inline const QString kMsgNaoAbriu = QStringLiteral("Não foi possível abrir o arquivo solicitado.");
// "Arquivo de versão anterior a versão esperada 232."
QString MsgVersaoAnterior();
// The three lines: the expected version, then the file's.
QString MsgVersaoDiferente(const QString &versaoArquivo);
// Whether a SQLite file (an exchange file, the earlier client's database) is
// shorter than its header says, as a copy or a transfer cut short leaves it:
// the page count the header records, when that count is valid (written with
// the file's last change), times its page size exceeds the file's size.
// SQLite reads such a file's last page as if its missing bytes were zeros and
// may not find it damaged. False for a file that is not SQLite or cannot be read.
bool ArquivoCortado(const QString &caminho);
// Whether the file begins as a SQLite database does (its header's first 16
// bytes); false for a file that cannot be read.
bool ArquivoSqlite(const QString &caminho);
// A file chosen as an exchange file that is no database at all (a text file, a
// spreadsheet, an Access file, a file of 0 bytes or of 1): "O arquivo sacados.txt
// (pasta /dados) não é um banco de dados: escolha o arquivo que Exportar Dados >
// Sacados/Títulos (mdb) gerou."
QString MsgNaoEBanco(const QString &caminho);
// A file SQLite cannot read for its damage (a copy or transfer cut short):
// "O arquivo auximp.mdb (pasta /dados) está danificado ou incompleto (foi
// cortado ao ser copiado ou gravado) e não pôde ser lido. Gere o arquivo de
// novo na origem e repita a importação."
QString MsgArquivoDanificado(const QString &caminho);

} // namespace praxo::troca
