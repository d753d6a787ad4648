#pragma once
// The statements the database layer runs on a connection of its own: the
// connection's settings, SQLite's catalogue, the checks of a file's
// structure and the making of a declared table. Names of tables and indexes
// come from the catalogue or a declaration, never from input, and are quoted as
// identifiers by the caller.
#include <QByteArray>
#include <QString>

namespace praxo::dados::consultas {

// Reads the schema: an error when the file is no database.
QString LeEsquema();
QString SemChavesEstrangeiras();
// The main base keeps its journal between commits, cut back to `limite` bytes.
QString DiarioMantido();
QString LimiteDoDiario(qint64 limite);
// The users/activity file truncates its journal.
QString DiarioTruncado();
QString SincronizacaoNormal();
// A snapshot being written: no journal and no syncs until it is whole.
QByteArray CopiaSemDiario();
// A live base held for one connection: its locks kept from the first
// transaction on, the journal kept as the main base keeps it, every commit
// synced whole; the hold taken by an exclusive transaction that writes nothing.
QByteArray RetencaoExclusiva();
QByteArray DiarioDaRetencao(qint64 limiteDiario);
QByteArray TomaExclusivo();
QByteArray InicioDeLeitura();
// A transaction that takes the write lock before it reads anything.
QByteArray InicioDeEscrita();
// The connection refuses every write (a reading transaction), or takes them again.
QString SoLeitura(bool ligada);
QByteArray Confirma();
QByteArray Desfaz();
// The database rebuilt: after SQLite's reset, an empty database in the same file.
QByteArray Reconstroi();
// The file's pages: their size (column page_size) and count (column page_count),
// and the most the connection may let the file hold.
QString TamanhoDaPagina();
QString PaginasDoArquivo();
QString LimiteDePaginas(qint64 paginas);

QString ConferenciaRapida();                        // column quick_check
QString ConferenciaInteira();                       // column integrity_check
QString ConferenciaDaTabela(const QString &tabela); // a quoted name; column integrity_check
QString ArvoresDoEsquema();                         // tipo, nome, tabela, sql of each table and index
QString TabelasDaBase();                            // name
QString TabelasPorNome();                           // name, in order
QString ColunasDaTabela();                          // name; the table bound
QString ColunasDoIndice();                          // cid, nome, decrescente, colacao; the index bound
// `fonte`: a quoted table, or a table read through one of its indexes.
QString PrimeiraLinha(const QString &fonte);
QString PrimeiraNaOrdem(const QString &fonte, const QString &ordem);
QString PrimeiroRowid(const QString &tabela);
QString UltimoRowid(const QString &tabela);
QString LinhasDaTabela(const QString &tabela); // every column, by rowid
// A declared table made: `definicao` its column list without the parentheses (dados::Declaracao).
QString CriaTabela(const QString &tabela, const QString &definicao);

} // namespace praxo::dados::consultas
