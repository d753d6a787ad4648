#include "dados/CopiaBase.h"

#include "comum/Erro.h"
#include "dados/Base.h"
#include "dados/ConsultasBase.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>

namespace praxo::dados {

namespace {

// Why the connection's last call failed, in Portuguese.
QString erroSqlite(sqlite3 *db) { return MotivoDoCodigo(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM); }

bool executa(sqlite3 *b, const QByteArray &sql)
{
    return sqlite3_exec(b, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The one number a pragma of one column answers; 0 when it fails.
qint64 numeroDoPragma(sqlite3 *b, const QString &pragma)
{
    sqlite3_stmt *comando = nullptr;
    qint64 numero = 0;
    if (sqlite3_prepare_v2(b, pragma.toUtf8().constData(), -1, &comando, nullptr) == SQLITE_OK &&
        sqlite3_step(comando) == SQLITE_ROW)
        numero = sqlite3_column_int64(comando, 0);
    sqlite3_finalize(comando);
    return numero;
}

qint64 paginaDe(sqlite3 *b) { return numeroDoPragma(b, consultas::TamanhoDaPagina()); }

// Copies every page of the database of `fonte` over that of `alvo`, in one
// transaction of `alvo`, `paginasPorPasso` pages a step; `passo` hears the
// bytes copied before the first step and after each step but the last, and may
// stop the copy, which then leaves `alvo` as it was.
std::optional<QString> copiaPaginas(sqlite3 *alvo, sqlite3 *fonte, int paginasPorPasso, const PassoCopia &passo,
                                    bool *discoCheio)
{
    if (discoCheio)
        *discoCheio = false;
    sqlite3_backup *copia = sqlite3_backup_init(alvo, "main", fonte, "main");
    if (!copia)
        return QStringLiteral("A cópia não pôde ser iniciada: %1.").arg(erroSqlite(alvo));
    const qint64 pagina = paginaDe(fonte);
    // Heard before the first step too: a copy that would not fit writes nothing.
    std::optional<QString> parada =
        passo ? passo(0, numeroDoPragma(fonte, consultas::PaginasDoArquivo()) * pagina) : std::nullopt;
    int rc = SQLITE_OK;
    while (!parada) {
        rc = sqlite3_backup_step(copia, paginasPorPasso);
        // A source other connections write: a step waits for their commits.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            QThread::msleep(50);
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        if (passo) {
            const qint64 total = sqlite3_backup_pagecount(copia);
            if ((parada = passo((total - sqlite3_backup_remaining(copia)) * pagina, total * pagina)))
                break;
        }
    }
    sqlite3_backup_finish(copia);
    if (parada)
        return parada;
    if (rc == SQLITE_DONE)
        return std::nullopt;
    const bool cheio = (rc & 0xFF) == SQLITE_FULL;
    if (discoCheio)
        *discoCheio = cheio;
    return cheio ? QStringLiteral("Erro ao copiar o banco de dados: o disco está cheio.")
                 : QStringLiteral("Erro ao copiar o banco de dados: %1.").arg(MotivoDoCodigo(rc));
}

// Opens the empty file `destino` as the database a copy is written into: a
// scratch file until the copy is complete, with no journal beside it, which
// a full disk would leave behind.
std::optional<QString> abreDestino(const QString &destino, sqlite3 **alvo)
{
    if (sqlite3_open_v2(QFile::encodeName(destino).constData(), alvo, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return QStringLiteral("A cópia não pôde ser criada: %1.").arg(erroSqlite(*alvo));
    executa(*alvo, consultas::CopiaSemDiario());
    return std::nullopt;
}

} // namespace

std::optional<QString> copiaInstantanea(const QString &origem, const QString &destino, int paginasPorPasso,
                                        const std::function<void(int copiadas, int total)> &progresso, bool *discoCheio)
{
    if (discoCheio)
        *discoCheio = false;
    sqlite3 *fonte = nullptr;
    sqlite3 *alvo = nullptr;
    std::optional<QString> falha;
    // Opened for writing, never made: a base that a workstation killed in the
    // middle of a write left with its journal is first put back as it was
    // before that write, by SQLite at the snapshot's first read, as any
    // workstation's next statement does. A file that only permits reading is
    // opened for reading.
    if (sqlite3_open_v2(QFile::encodeName(origem).constData(), &fonte, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        falha = QStringLiteral("O banco de dados não pôde ser aberto: %1.").arg(erroSqlite(fonte));
    } else {
        sqlite3_busy_timeout(fonte, kEsperaBloqueioMs);
        // One read transaction for the whole copy: every step reads the same state.
        if (!executa(fonte, consultas::InicioDeLeitura()) || !executa(fonte, consultas::LeEsquema().toUtf8()))
            falha = QStringLiteral("O banco de dados não pôde ser lido: %1.").arg(erroSqlite(fonte));
        else if (!(falha = abreDestino(destino, &alvo)))
            falha = copiaPaginas(
                alvo, fonte, paginasPorPasso,
                [&progresso, pagina = paginaDe(fonte)](qint64 feitos, qint64 total) -> std::optional<QString> {
                    if (progresso && pagina > 0)
                        progresso(int(feitos / pagina), int(total / pagina));
                    return std::nullopt;
                },
                discoCheio);
        // The last step is told too: the whole is copied.
        if (!falha && progresso) {
            const int paginas = int(numeroDoPragma(fonte, consultas::PaginasDoArquivo()));
            progresso(paginas, paginas);
        }
        executa(fonte, consultas::Confirma());
    }
    sqlite3_close_v2(fonte);
    sqlite3_close_v2(alvo);
    return falha;
}

std::optional<LeituraFixa::Marca> LeituraFixa::marcaDe(const QString &arquivo)
{
    struct stat e {};
    if (::stat(QFile::encodeName(arquivo).constData(), &e) != 0)
        return std::nullopt;
    Marca m;
    m.dispositivo = quint64(e.st_dev);
    m.inode = quint64(e.st_ino);
    m.tamanho = qint64(e.st_size);
    m.modificado = qint64(e.st_mtim.tv_sec) * 1000000000 + e.st_mtim.tv_nsec;
    m.alterado = qint64(e.st_ctim.tv_sec) * 1000000000 + e.st_ctim.tv_nsec;
    return m;
}

LeituraFixa::LeituraFixa(const QSqlDatabase &db) : m_db(db)
{
    if (sqlite3 *b = conexaoSqlite(db)) {
        const char *nome = sqlite3_db_filename(b, "main");
        m_arquivo = nome ? QString::fromUtf8(nome) : QString();
    }
    m_transacao.emplace(db, Transacao::Inicio::Leitura);
    // The first read takes the file as it is now, for the whole transaction.
    const qint64 pagina = valor(db, consultas::TamanhoDaPagina(), QStringLiteral("page_size")).toLongLong();
    const qint64 paginas = valor(db, consultas::PaginasDoArquivo(), QStringLiteral("page_count")).toLongLong();
    m_tamanho = pagina * paginas;
    m_marca = marcaDe(m_arquivo);
}

LeituraFixa::~LeituraFixa() = default;

bool LeituraFixa::intacta() const
{
    if (!m_marca || m_marca->tamanho < m_tamanho)
        return false;
    const auto agora = marcaDe(m_arquivo);
    return agora && *agora == *m_marca;
}

std::optional<QString> EsvaziaNoLugar(const QString &arquivo, int esperaMs)
{
    sqlite3 *b = nullptr;
    std::optional<QString> falha;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &b, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        falha = QStringLiteral("O banco de dados não pôde ser aberto: %1.").arg(erroSqlite(b));
    } else {
        sqlite3_busy_timeout(b, esperaMs);
        // A file that reads as a database of tables by now (another
        // workstation put a good copy in its place) is left as it is.
        if (numeroDoPragma(b, consultas::LeEsquema()) > 0) {
            sqlite3_close(b);
            return std::nullopt;
        }
        // The reset lets the rebuild that follows start from no database at
        // all, whatever the file held (its first page included).
        if (sqlite3_db_config(b, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr) != SQLITE_OK ||
            !executa(b, consultas::Reconstroi()))
            falha = QStringLiteral("O banco de dados não pôde ser esvaziado: %1.").arg(erroSqlite(b));
        sqlite3_db_config(b, SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
    }
    sqlite3_close(b);
    return falha;
}

Exclusivo::Exclusivo(const QString &arquivo, int esperaMs)
{
    try {
        m_conexao.emplace(arquivo, BaseAvulsa::Modo::Escrita, esperaMs);
    } catch (const Erro &e) {
        m_erro = int(e.numero());
        return;
    }
    m_banco = conexaoSqlite(m_conexao->base());
    // In the exclusive locking mode the connection keeps the locks of its first
    // transaction until it closes: an exclusive transaction, rolled back,
    // takes the file from every other connection, readers included (waiting
    // for the work of the others first) and keeps it so. Rolled back, it
    // writes nothing even on a file of no page, which a commit would make
    // a database of one (a file of 0 bytes is held as it is).
    if (!m_banco || !executa(m_banco, consultas::RetencaoExclusiva()) ||
        !executa(m_banco, consultas::TomaExclusivo())) {
        m_erro = m_banco ? sqlite3_extended_errcode(m_banco) : SQLITE_CANTOPEN;
        solta();
        return;
    }
    if (!executa(m_banco, consultas::Desfaz()) || !executa(m_banco, consultas::DiarioDaRetencao(kLimiteDiario))) {
        m_erro = sqlite3_extended_errcode(m_banco);
        executa(m_banco, consultas::Desfaz());
        solta();
        return;
    }
    m_tomado = true;
}

Exclusivo::~Exclusivo() { solta(); }

qint64 Exclusivo::tamanho() const
{
    return tamanhoDaPagina() * (m_tomado ? numeroDoPragma(m_banco, consultas::PaginasDoArquivo()) : 0);
}

qint64 Exclusivo::tamanhoDaPagina() const { return m_tomado ? paginaDe(m_banco) : 0; }

std::optional<QString> Exclusivo::copiaPara(const QString &destino, const PassoCopia &passo, bool *discoCheio)
{
    if (discoCheio)
        *discoCheio = false;
    if (!m_tomado)
        return QStringLiteral("O banco de dados não está reservado para a cópia.");
    sqlite3 *alvo = nullptr;
    std::optional<QString> falha = abreDestino(destino, &alvo);
    if (!falha)
        falha = copiaPaginas(alvo, m_banco, kPaginasPorPasso, passo, discoCheio);
    sqlite3_close_v2(alvo);
    return falha;
}

std::optional<QString> Exclusivo::recebe(const LeituraFixa &fonte, const PassoCopia &passo, bool *discoCheio)
{
    if (discoCheio)
        *discoCheio = false;
    sqlite3 *origem = conexaoSqlite(fonte.base());
    if (!m_tomado || !origem)
        return QStringLiteral("O banco de dados não está reservado para a cópia.");
    return copiaPaginas(m_banco, origem, kPaginasPorPasso, passo, discoCheio);
}

void Exclusivo::solta()
{
    m_banco = nullptr;
    m_tomado = false;
    // Closing lets the locks go; the journal stays as the main base keeps it.
    m_conexao.reset();
}

} // namespace praxo::dados
