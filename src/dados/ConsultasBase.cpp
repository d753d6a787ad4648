#include "dados/ConsultasBase.h"

namespace praxo::dados::consultas {

QString LeEsquema() { return QStringLiteral("SELECT count(*) FROM sqlite_master"); }
QString SemChavesEstrangeiras() { return QStringLiteral("PRAGMA foreign_keys = OFF"); }
QString DiarioMantido() { return QStringLiteral("PRAGMA journal_mode = PERSIST"); }
QString LimiteDoDiario(qint64 limite) { return QStringLiteral("PRAGMA journal_size_limit = %1").arg(limite); }
QString DiarioTruncado() { return QStringLiteral("PRAGMA journal_mode = TRUNCATE"); }
QString SincronizacaoNormal() { return QStringLiteral("PRAGMA synchronous = NORMAL"); }
// Two statements in one text, run in turn by sqlite3_exec; a single prepared statement would only
// run the first.
QByteArray CopiaSemDiario() { return QByteArrayLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"); }
QByteArray RetencaoExclusiva() { return QByteArrayLiteral("PRAGMA locking_mode = EXCLUSIVE"); }
QByteArray DiarioDaRetencao(qint64 limiteDiario)
{
    return "PRAGMA journal_mode = PERSIST; PRAGMA journal_size_limit = " + QByteArray::number(limiteDiario) +
           "; PRAGMA synchronous = FULL";
}
QByteArray TomaExclusivo() { return QByteArrayLiteral("BEGIN EXCLUSIVE"); }
// Plain BEGIN is deferred: SQLite takes no lock until the first read, whereas BEGIN IMMEDIATE and
// BEGIN EXCLUSIVE take theirs at once.
QByteArray InicioDeLeitura() { return QByteArrayLiteral("BEGIN"); }
QByteArray InicioDeEscrita() { return QByteArrayLiteral("BEGIN IMMEDIATE"); }
QString SoLeitura(bool ligada)
{
    return ligada ? QStringLiteral("PRAGMA query_only = 1") : QStringLiteral("PRAGMA query_only = 0");
}
QByteArray Confirma() { return QByteArrayLiteral("COMMIT"); }
QByteArray Desfaz() { return QByteArrayLiteral("ROLLBACK"); }
QByteArray Reconstroi() { return QByteArrayLiteral("VACUUM"); }
QString TamanhoDaPagina() { return QStringLiteral("PRAGMA page_size"); }
QString PaginasDoArquivo() { return QStringLiteral("PRAGMA page_count"); }
// The limit counts pages, not bytes; a byte limit must first be divided by the page size.
QString LimiteDePaginas(qint64 paginas) { return QStringLiteral("PRAGMA max_page_count = %1").arg(paginas); }

QString ConferenciaRapida() { return QStringLiteral("PRAGMA quick_check"); }
QString ConferenciaInteira() { return QStringLiteral("PRAGMA integrity_check"); }
QString ConferenciaDaTabela(const QString &tabela) { return QStringLiteral("PRAGMA integrity_check(%1)").arg(tabela); }

QString ArvoresDoEsquema()
{
    // rootpage > 0 drops catalogue entries with no b-tree of their own, such as virtual tables, so
    // only stored tables and indexes are listed.
    return QStringLiteral("SELECT type AS tipo, name AS nome, tbl_name AS tabela, sql FROM sqlite_master "
                          "WHERE type IN ('table', 'index') AND rootpage > 0");
}

QString TabelasDaBase() { return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"); }
// Appends the ordering to TabelasDaBase's text, so the two queries differ only in order.
QString TabelasPorNome() { return TabelasDaBase() + QStringLiteral(" ORDER BY name"); }
QString ColunasDaTabela() { return QStringLiteral("SELECT name FROM pragma_table_info(?)"); }

QString ColunasDoIndice()
{
    return QStringLiteral("SELECT cid, name AS nome, \"desc\" AS decrescente, coll AS colacao "
                          "FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
}

QString PrimeiraLinha(const QString &fonte) { return QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(fonte); }

QString PrimeiraNaOrdem(const QString &fonte, const QString &ordem)
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the source cannot
    // be substituted again.
    return QStringLiteral("SELECT 1 FROM %1 ORDER BY %2 LIMIT 1").arg(fonte, ordem);
}

// An empty table yields no row rather than a NULL rowid, and the same holds for UltimoRowid.
QString PrimeiroRowid(const QString &tabela)
{
    return QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(tabela);
}

QString UltimoRowid(const QString &tabela)
{
    return QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1").arg(tabela);
}

QString LinhasDaTabela(const QString &tabela) { return QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela); }

QString CriaTabela(const QString &tabela, const QString &definicao)
{
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, definicao);
}

} // namespace praxo::dados::consultas
