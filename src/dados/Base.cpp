#include "dados/Base.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/OrdemAlfabetica.h"
#include "dados/ConsultasBase.h"

#include <QAtomicInt>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace praxo::dados {

namespace {
// The stored date form "yyyy-MM-dd" (a time after it is not read), read
// without Qt's general parser; nullopt for any other text, which the caller
// hands to QDate::fromString(…, Qt::ISODate) as before. Same date, same
// invalid date (QDate checks the day of the month).
template <typename C>
std::optional<QDate> leDataIso(const C *t, qsizetype n)
{
    const auto u = [&](int i) {
        if constexpr (std::is_same_v<C, QChar>)
            return int(t[i].unicode());
        else
            return int(static_cast<unsigned char>(t[i]));
    };
    const auto d = [&](int i) { return u(i) >= '0' && u(i) <= '9' ? u(i) - '0' : -1; };
    if (n < 10 || u(4) != '-' || u(7) != '-')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d(i) < 0)
            return std::nullopt;
    return QDate(d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3), d(5) * 10 + d(6), d(8) * 10 + d(9));
}

// Open transaction scopes per connection name.
QHash<QString, int> &niveis()
{
    static QHash<QString, int> n;
    return n;
}

// The connections whose open transaction only reads (Transacao::Inicio::Leitura).
QSet<QString> &leituras()
{
    static QSet<QString> l;
    return l;
}

// Work waiting for the end of the transaction, per connection name.
QHash<QString, std::vector<std::function<void()>>> &pendentes()
{
    static QHash<QString, std::vector<std::function<void()>>> p;
    return p;
}

void executaPendentes(const QString &conexao)
{
    auto lista = pendentes().take(conexao);
    for (auto &f : lista)
        f();
}

// Openings and closings of each connection.
QHash<QString, quint64> &aberturas()
{
    static QHash<QString, quint64> a;
    return a;
}

QString pontoSalvamento(int nivel) { return QStringLiteral("praxo_nivel_%1").arg(nivel); }
} // namespace

QSqlDatabase base() { return QSqlDatabase::database(kBase, false); }
QSqlDatabase principal() { return QSqlDatabase::database(kPrincipal, false); }

bool CodigoSqliteDeBloqueio(int codigoSqlite)
{
    return codigoSqlite > 0 && ((codigoSqlite & 0xFF) == kBaseOcupada || (codigoSqlite & 0xFF) == kTabelaBloqueada);
}

namespace {
// SQLite's codes of the failures MotivoDoBanco tells (kDiscoCheio and the
// damaged files are above).
constexpr int kSemPermissao = 3;
constexpr int kSemMemoria = 7;
constexpr int kSoLeitura = 8;
constexpr int kFalhaDeDisco = 10;
constexpr int kLeituraDoDisco = 266;
constexpr int kNaoAbre = 14;
constexpr int kSemAutorizacao = 23;
} // namespace

QString MotivoDoBanco(double numeroErro, const QString &descricao)
{
    const int codigo = static_cast<int>(numeroErro);
    if (codigo != numeroErro || codigo <= 0 || codigo == kBancoSubstituido)
        return descricao;
    switch (codigo & 0xFF) {
    case kDiscoCheio: return QStringLiteral("o disco está cheio");
    case kFalhaDeDisco:
        return codigo == kLeituraDoDisco || codigo == kLeituraCurta
                   ? QStringLiteral("houve um erro de leitura no disco")
                   : QStringLiteral("houve um erro de gravação ou de leitura no disco");
    case kBaseCorrompida:
    case kArquivoNaoEBase: return QStringLiteral("o arquivo não é um banco de dados íntegro");
    case kNaoAbre: return QStringLiteral("o arquivo não existe ou a pasta não permite o acesso");
    case kSoLeitura: return QStringLiteral("o arquivo ou a sua pasta só permitem leitura");
    case kSemPermissao:
    case kSemAutorizacao: return QStringLiteral("não há permissão de acesso ao arquivo");
    case kSemMemoria: return QStringLiteral("não há memória suficiente");
    default: return descricao;
    }
}

namespace {
const QString kMotivoEmUso =
    QStringLiteral("o banco de dados está em uso por outra estação e não foi liberado a tempo");

// The reason of a failure that is no lock.
QString motivoSemBloqueio(double numero)
{
    return MotivoDoBanco(numero, QStringLiteral("o banco de dados informou o erro %1").arg(NumeroErro(numero)));
}
} // namespace

QString MotivoDoCodigo(int codigoSqlite)
{
    return CodigoSqliteDeBloqueio(codigoSqlite) ? kMotivoEmUso : motivoSemBloqueio(codigoSqlite);
}

QString MotivoDoErro(const Erro &e) { return BaseEmUso(e) ? kMotivoEmUso : motivoSemBloqueio(e.numero()); }

bool FalhaDoDisco(double numeroErro)
{
    const int codigo = static_cast<int>(numeroErro);
    return codigo == numeroErro && codigo > 0 && ((codigo & 0xFF) == kDiscoCheio || (codigo & 0xFF) == kFalhaDeDisco);
}

namespace {
// The Erro of an engine failure; a lock that outlasted the wait, a full disk
// and a file replaced meanwhile are told in Portuguese.
Erro erroDoBanco(int codigo, const QString &texto)
{
    if (CodigoSqliteDeBloqueio(codigo))
        return Erro(codigo, kMsgBaseEmUso);
    if (codigo > 0 && (codigo & 0xFF) == kDiscoCheio)
        return Erro(codigo, kMsgDiscoCheio);
    if (codigo == kBancoSubstituido)
        return Erro(codigo, kMsgBancoSubstituido);
    if (codigo > 0 && (codigo & 0xFF) == kSoLeitura)
        return Erro(codigo, kMsgBaseSoLeitura);
    return Erro(codigo, texto);
}
} // namespace

bool BaseSoLeitura(const Erro &e)
{
    const auto codigo = static_cast<int>(e.numero());
    return codigo == e.numero() && codigo > 0 && (codigo & 0xFF) == kSoLeitura && codigo != kBancoSubstituido &&
           e.descricao() == kMsgBaseSoLeitura;
}

void lancaErro(const QSqlError &erro)
{
    bool ok = false;
    int codigo = erro.nativeErrorCode().toInt(&ok);
    if (!ok)
        codigo = -1;
    QString texto = erro.databaseText();
    if (texto.isEmpty())
        texto = erro.text();
    throw erroDoBanco(codigo, texto);
}

namespace {
enum class Abertura { Criacao, Escrita, Leitura };

int colacaoAlfabetica(void *, int na, const void *a, int nb, const void *b)
{
    return ComparaAlfabeticaUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

// ACHA_ALFABETICA(name, text sought, anywhere) (comum/OrdemAlfabetica.h).
void achaAlfabetica(sqlite3_context *contexto, int, sqlite3_value **valores)
{
    if (sqlite3_value_type(valores[0]) == SQLITE_NULL || sqlite3_value_type(valores[1]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    const auto *nome = reinterpret_cast<const char *>(sqlite3_value_text(valores[0]));
    const int nNome = sqlite3_value_bytes(valores[0]);
    const auto *procurado = reinterpret_cast<const char *>(sqlite3_value_text(valores[1]));
    const int nProcurado = sqlite3_value_bytes(valores[1]);
    sqlite3_result_int(contexto,
                       AchaAlfabeticaUtf8(nome, nNome, procurado, nProcurado, sqlite3_value_int(valores[2]) != 0));
}

// The collation ALFABETICA and the function ACHA_ALFABETICA (comum/OrdemAlfabetica.h)
// on the connection's own SQLite handle: the lists sorted by a name and the
// searches by a name ask for them in their statements.
void registraColacoes(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw Erro(-1, QStringLiteral("Conexão sem banco SQLite aberto: %1").arg(db.connectionName()));
    sqlite3 *banco = *static_cast<sqlite3 *const *>(h.constData());
    if (sqlite3_create_collation_v2(banco, kColacaoAlfabetica, SQLITE_UTF8, nullptr, &colacaoAlfabetica, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function_v2(banco, kFuncaoAchaAlfabetica, 3,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &achaAlfabetica,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        throw erroDoBanco(sqlite3_errcode(banco), QString::fromUtf8(sqlite3_errmsg(banco)));
}

// How a commit reaches the disk (docs/arquitetura.md, "The database"). Both
// files live in a folder the workstations share, so the journal stays SQLite's
// rollback journal (a write-ahead log needs memory shared on one host).
//  - The main database keeps its journal file between commits (PERSIST) and
//    syncs the journal once before the base is written (NORMAL): a commit is
//    the journal, the base, then the journal's header cleared and synced, so a
//    commit that returned survives a power cut, and a cut at any moment leaves
//    the base as it was before or after the transaction, never in between.
//    Past a large batch the journal file shrinks back to kLimiteDiario.
//  - The program's own file (users, activity log) truncates its journal
//    (TRUNCATE, NORMAL): a commit is the journal and the file, never a damaged
//    file; a power cut just after a commit may undo that commit (the last
//    activity rows).
// Any other file (an exchange database, a copy) keeps SQLite's defaults.

// The journals kept between commits, by the path SQLite gives them. SQLite's
// own layer opens a journal at every transaction as a file it may create, and
// then syncs its folder at the journal's first sync, since the journal's name
// must be on the disk before the base is written. A kept journal is opened as
// it is when it is there: once this process has synced the folder of that file
// (the same file: its inode), a commit syncs no folder. A journal it has to make
// has its folder synced at once, before anything is written in it.
std::mutex &travaDiarios()
{
    static std::mutex m;
    return m;
}

// Path of each kept journal -> the inode of the journal file whose name this
// process has synced (0: none yet).
std::map<std::string, ino_t> &diariosMantidos()
{
    static std::map<std::string, ino_t> d;
    return d;
}

sqlite3_vfs *g_sistema = nullptr; // SQLite's own layer over the files
sqlite3_vfs g_mantidos;           // the same, opening the kept journals as above

// The journal `nome` has its name on the disk: its folder is synced unless this
// process did it for this same file. As in SQLite's own layer, a folder that
// cannot be synced (some network file systems) does not stop the commit; it is
// tried again at the next opening.
void nomeia(const char *nome)
{
    struct stat estado {};
    if (::stat(nome, &estado) == 0) {
        const std::lock_guard<std::mutex> trava(travaDiarios());
        if (diariosMantidos()[nome] == estado.st_ino)
            return;
    }
    if (SincronizaPasta(QFile::decodeName(nome)) && ::stat(nome, &estado) == 0) {
        const std::lock_guard<std::mutex> trava(travaDiarios());
        diariosMantidos()[nome] = estado.st_ino;
    }
}

// A journal opened to be written that SQLite's layer could open for reading
// alone (the file, or the folder of a journal kept between commits, lets this
// user read it and not write it) is closed and refused as a read-only
// database: SQLite would take it and fail at its first write with a disk I/O
// error, which blames the disk.
int recusaDiarioSoLeitura(sqlite3_file *arquivo, int flags, int rc, int aberto, int *saida)
{
    if (saida)
        *saida = aberto;
    if (rc != SQLITE_OK || !(flags & SQLITE_OPEN_MAIN_JOURNAL) || !(flags & SQLITE_OPEN_CREATE) ||
        !(aberto & SQLITE_OPEN_READONLY))
        return rc;
    if (arquivo->pMethods)
        arquivo->pMethods->xClose(arquivo);
    arquivo->pMethods = nullptr;
    return SQLITE_READONLY;
}

int abreArquivo(sqlite3_vfs *, const char *nome, sqlite3_file *arquivo, int flags, int *saida)
{
    bool mantido = false;
    if (nome && (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_CREATE)) {
        const std::lock_guard<std::mutex> trava(travaDiarios());
        mantido = diariosMantidos().count(nome) > 0;
    }
    int aberto = 0;
    if (!mantido) {
        const int rc = g_sistema->xOpen(g_sistema, nome, arquivo, flags, &aberto);
        return recusaDiarioSoLeitura(arquivo, flags, rc, aberto, saida);
    }
    // The journal as it is; else made. SQLite's layer leaves the file closed
    // when an opening fails.
    int rc = g_sistema->xOpen(g_sistema, nome, arquivo, flags & ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE), &aberto);
    if (rc != SQLITE_OK)
        rc = g_sistema->xOpen(g_sistema, nome, arquivo, flags, &aberto);
    rc = recusaDiarioSoLeitura(arquivo, flags, rc, aberto, saida);
    if (rc == SQLITE_OK)
        nomeia(nome);
    return rc;
}

// A kept journal is never removed. SQLite removes a journal once it has
// rolled it back: a base a workstation left in the middle of a write is
// rolled back at the first read of the next connection, before that
// connection has set its journal's mode (the pragma reads the base first).
// The kept journal is cut to nothing and synced instead, which SQLite reads as
// no journal, as after a commit of the users' file; its name stays on the disk.
int apagaArquivo(sqlite3_vfs *, const char *nome, int sincronizaPasta)
{
    bool mantido = false;
    if (nome) {
        const std::lock_guard<std::mutex> trava(travaDiarios());
        mantido = diariosMantidos().count(nome) > 0;
    }
    if (!mantido)
        return g_sistema->xDelete(g_sistema, nome, sincronizaPasta);
    const int fd = ::open(nome, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
    const bool cortado = ::ftruncate(fd, 0) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return cortado ? SQLITE_OK : SQLITE_IOERR_DELETE;
}

// Installed before the first connection opens, as the layer of every
// connection; only the journals noted by mantemDiario take its other way. Only
// SQLite's layer of Unix systems syncs folders.
void instalaCamada()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        sqlite3_vfs *padrao = sqlite3_vfs_find(nullptr);
        if (!padrao || qstrcmp(padrao->zName, "unix") != 0)
            return;
        g_sistema = padrao;
        g_mantidos = *padrao;
        g_mantidos.zName = "praxo";
        g_mantidos.pNext = nullptr;
        g_mantidos.xOpen = abreArquivo;
        g_mantidos.xDelete = apagaArquivo;
        sqlite3_vfs_register(&g_mantidos, 1);
    });
}

// Notes the journal of the connection's file as one kept between commits.
void mantemDiario(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!g_sistema || !h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return;
    const char *arquivo = sqlite3_db_filename(*static_cast<sqlite3 *const *>(h.constData()), "main");
    if (!arquivo || !*arquivo)
        return;
    const std::lock_guard<std::mutex> trava(travaDiarios());
    diariosMantidos().try_emplace(std::string(arquivo) + "-journal", 0);
}

void defineGravacao(const QSqlDatabase &db, const QString &conexao)
{
    QSqlQuery q(db);
    if (conexao == kBase) {
        q.exec(consultas::DiarioMantido());
        q.exec(consultas::LimiteDoDiario(kLimiteDiario));
        q.exec(consultas::SincronizacaoNormal());
    } else if (conexao == kPrincipal) {
        q.exec(consultas::DiarioTruncado());
        q.exec(consultas::SincronizacaoNormal());
    }
}

} // namespace

// A connection an AvisoDeEspera hears: what its wait needs to know.
struct ConexaoOuvida {
    AvisoDeEspera::Conexoes *conexoes;
    QString nome;
    quint64 abertura;
    QString arquivo;
    int esperaMs;
    sqlite3_vfs *vfs;
    ConexaoOuvida *anterior; // the notice's hearing it took the connection from; none: SQLite's own wait
};

struct AvisoDeEspera::Conexoes {
    std::function<void(const QString &arquivo)> esperando;
    Qt::HANDLE dono; // the thread whose connections it hears
    std::vector<std::unique_ptr<ConexaoOuvida>> ouvidas;
    Conexoes *anterior; // the one that heard before it, if any
};

namespace {

AvisoDeEspera::Conexoes *g_ouvinte = nullptr;

// The wait of each open connection of this layer, as abreComo gave it, and
// the notice's hearing that has its busy handler now, if any: a notice reads
// the wait here rather than asking SQLite (whose busy_timeout reads 0 once a
// handler is installed), and gives the connection back as it found it.
struct EsperaAberta {
    quint64 abertura;
    sqlite3 *banco;
    QString arquivo;
    int esperaMs;
    ConexaoOuvida *ouvida;
};

QHash<QString, EsperaAberta> &esperas()
{
    static QHash<QString, EsperaAberta> e;
    return e;
}

// SQLite's own wait for a lock (its busy handler with a timeout): the same
// pauses, each told first.
int esperaAvisando(void *dado, int vezes)
{
    static constexpr int pausas[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int antes[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int n = int(std::size(pausas));
    const ConexaoOuvida &c = *static_cast<ConexaoOuvida *>(dado);
    int pausa = vezes < n ? pausas[vezes] : pausas[n - 1];
    const qint64 feita = vezes < n ? antes[vezes] : antes[n - 1] + qint64(pausas[n - 1]) * (vezes - (n - 1));
    if (feita + pausa > c.esperaMs) {
        pausa = int(c.esperaMs - feita);
        if (pausa <= 0)
            return 0;
    }
    if (c.conexoes->esperando)
        c.conexoes->esperando(c.arquivo);
    c.vfs->xSleep(c.vfs, pausa * 1000);
    return 1;
}

// The open connection `conexao` of this layer, whose SQLite connection is
// `b`, tells its waits to `ouvinte`, with the wait it was opened with; the
// hearing it takes the connection from, if any, is kept for its end. A
// connection this layer did not open (or no longer has open) is left as it is.
void ouve(AvisoDeEspera::Conexoes *ouvinte, const QString &conexao, sqlite3 *b)
{
    const auto e = esperas().find(conexao);
    if (e == esperas().end() || e->banco != b)
        return;
    sqlite3_vfs *vfs = nullptr;
    if (sqlite3_file_control(b, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
        vfs = sqlite3_vfs_find(nullptr);
    auto ouvida = std::make_unique<ConexaoOuvida>(
        ConexaoOuvida{ouvinte, conexao, e->abertura, e->arquivo, e->esperaMs, vfs, e->ouvida});
    sqlite3_busy_handler(b, esperaAvisando, ouvida.get());
    e->ouvida = ouvida.get();
    ouvinte->ouvidas.push_back(std::move(ouvida));
}

// The hearing `ouvida` ends: its connection, if still open, goes back to the
// hearing it was taken from (or to SQLite's own wait of its opening); a
// hearing that took it from this one since takes it from that one instead.
void esquece(const ConexaoOuvida &ouvida)
{
    const auto e = esperas().find(ouvida.nome);
    if (e == esperas().end() || e->abertura != ouvida.abertura)
        return;
    if (e->ouvida == &ouvida) {
        e->ouvida = ouvida.anterior;
        if (ouvida.anterior)
            sqlite3_busy_handler(e->banco, esperaAvisando, ouvida.anterior);
        else
            sqlite3_busy_timeout(e->banco, e->esperaMs);
        return;
    }
    for (ConexaoOuvida *o = e->ouvida; o; o = o->anterior)
        if (o->anterior == &ouvida) {
            o->anterior = ouvida.anterior;
            return;
        }
}

// The connection just opened, with the wait `esperaMs`, is noted with it,
// and tells its waits to the AvisoDeEspera that lives on this thread, if any.
void notaEspera(const QString &conexao, const QSqlDatabase &db, const QString &arquivo, int esperaMs)
{
    sqlite3 *b = conexaoSqlite(db);
    if (!b)
        return;
    esperas().insert(conexao, EsperaAberta{aberturas().value(conexao), b, arquivo, esperaMs, nullptr});
    if (g_ouvinte && g_ouvinte->dono == QThread::currentThreadId())
        ouve(g_ouvinte, conexao, b);
}

void abreComo(const QString &conexao, const QString &arquivo, Abertura modo, int esperaMs = kEsperaBloqueioMs)
{
    if (QSqlDatabase::contains(conexao))
        fecha(conexao);
    ++aberturas()[conexao];
    instalaCamada();
    if (modo != Abertura::Criacao && !QFileInfo(arquivo).isFile())
        throw Erro(comum::ArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    const QString espera = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaMs);
    switch (modo) {
    case Abertura::Criacao: db.setConnectOptions(espera); break;
    case Abertura::Escrita: db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READWRITE;") + espera); break;
    case Abertura::Leitura: db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + espera); break;
    }
    if (!db.open()) {
        const QSqlError erro = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexao);
        lancaErro(erro);
    }
    notaEspera(conexao, db, arquivo, esperaMs);
    // Its journal is noted as kept before the first read: a base that a
    // workstation killed in the middle of a write left with its journal is
    // rolled back at that read, and keeps its journal (apagaArquivo).
    if (modo != Abertura::Leitura && (conexao == kBase || conexao == kPrincipal))
        mantemDiario(db);
    // SQLite opens any file lazily: reading the schema tells a database from
    // a file of another kind.
    QSqlQuery q(db);
    if (!q.exec(consultas::LeEsquema())) {
        const QSqlError erro = q.lastError();
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexao);
        esperas().remove(conexao);
        lancaErro(erro);
    }
    q.exec(consultas::SemChavesEstrangeiras());
    if (modo != Abertura::Leitura)
        defineGravacao(db, conexao);
    try {
        registraColacoes(db);
    } catch (...) {
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexao);
        esperas().remove(conexao);
        throw;
    }
}
} // namespace

void abre(const QString &conexao, const QString &arquivo, bool criar)
{
    abreComo(conexao, arquivo, criar ? Abertura::Criacao : Abertura::Escrita);
}

void abreLeitura(const QString &conexao, const QString &arquivo) { abreComo(conexao, arquivo, Abertura::Leitura); }

BaseAvulsa::BaseAvulsa(const QString &arquivo, Modo modo, int esperaMs)
{
    static QAtomicInt contador;
    m_conexao = QStringLiteral("praxo_avulsa_%1").arg(contador.fetchAndAddRelaxed(1));
    abreComo(m_conexao, arquivo, modo == Modo::Leitura ? Abertura::Leitura : Abertura::Escrita, esperaMs);
}

BaseAvulsa::~BaseAvulsa() { fecha(); }

QSqlDatabase BaseAvulsa::base() const { return QSqlDatabase::database(m_conexao, false); }

void BaseAvulsa::fecha()
{
    dados::fecha(m_conexao);
    aberturas().remove(m_conexao); // the name is never used again
}

bool ArquivoDanificado(double numeroErro)
{
    const int codigo = static_cast<int>(numeroErro);
    if (codigo != numeroErro)
        return false;
    // Extended codes keep the primary one in their low byte.
    const int primario = codigo & 0xFF;
    return primario == kArquivoNaoEBase || primario == kBaseCorrompida || codigo == kLeituraCurta;
}

void confereIntegridade(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(consultas::ConferenciaRapida()))
        lancaErro(q.lastError());
    // "ok" alone when the file is sound; otherwise one row per finding.
    const QString achado = q.next() ? q.value(QStringLiteral("quick_check")).toString() : QString();
    if (achado != QLatin1String("ok"))
        throw Erro(kBaseCorrompida, QStringLiteral("database disk image is malformed (%1)").arg(achado));
}

namespace {

QString identificador(const QString &nome)
{
    QString n = nome;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Runs one statement of the structure check and reads its rows.
void leTudo(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        lancaErro(q.lastError());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        lancaErro(q.lastError());
    while (q.next()) {
    }
    if (q.lastError().isValid())
        lancaErro(q.lastError());
}

} // namespace

void confereEstrutura(const QSqlDatabase &db)
{
    struct Arvore {
        bool indice;
        QString nome, tabela, sql;
    };
    QSqlDatabase conexao = db;
    // One read transaction: no other workstation changes the schema meanwhile.
    if (!conexao.transaction())
        lancaErro(conexao.lastError());
    try {
        // The whole schema (every page of it).
        std::vector<Arvore> arvores;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(consultas::ArvoresDoEsquema()))
                lancaErro(q.lastError());
            while (q.next())
                arvores.push_back({q.value(QStringLiteral("tipo")).toString() == QLatin1String("index"),
                                   q.value(QStringLiteral("nome")).toString(),
                                   q.value(QStringLiteral("tabela")).toString(),
                                   q.value(QStringLiteral("sql")).toString()});
            if (q.lastError().isValid())
                lancaErro(q.lastError());
        }
        // Each table's and index's first and last entries: its root page and
        // the pages down both its edges.
        for (const Arvore &a : arvores) {
            const QString tabela = identificador(a.tabela);
            if (!a.indice) {
                if (a.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive)) {
                    leTudo(db, consultas::PrimeiraLinha(tabela));
                    continue;
                }
                leTudo(db, consultas::PrimeiroRowid(tabela));
                leTudo(db, consultas::UltimoRowid(tabela));
                continue;
            }
            // A partial index is read with its own condition.
            const qsizetype onde = a.sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
            const QString fonte = tabela + QStringLiteral(" INDEXED BY ") + identificador(a.nome) +
                                  (onde >= 0 ? a.sql.mid(onde) : QString());
            leTudo(db, consultas::PrimeiraLinha(fonte));
            // The last entry: the index's leading columns (up to an expression), each the other way round.
            QStringList ordem;
            {
                QSqlQuery x(db);
                x.setForwardOnly(true);
                if (!x.prepare(consultas::ColunasDoIndice()))
                    lancaErro(x.lastError());
                x.addBindValue(a.nome);
                if (!x.exec())
                    lancaErro(x.lastError());
                while (x.next()) {
                    if (x.value(QStringLiteral("cid")).toInt() < 0)
                        break;
                    ordem << identificador(x.value(QStringLiteral("nome")).toString()) + QStringLiteral(" COLLATE ") +
                                 x.value(QStringLiteral("colacao")).toString() +
                                 (x.value(QStringLiteral("decrescente")).toInt() ? QStringLiteral(" ASC")
                                                                                 : QStringLiteral(" DESC"));
                }
            }
            if (!ordem.isEmpty())
                leTudo(db, consultas::PrimeiraNaOrdem(fonte, ordem.join(u',')));
        }
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.rollback();
}

void fecha(const QString &conexao)
{
    if (!QSqlDatabase::contains(conexao))
        return;
    ++aberturas()[conexao];
    esperas().remove(conexao);
    niveis().remove(conexao);
    leituras().remove(conexao);
    pendentes().remove(conexao);
    {
        QSqlDatabase db = QSqlDatabase::database(conexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
}

quint64 abertura(const QString &conexao) { return aberturas().value(conexao); }

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        lancaErro(q.lastError());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        lancaErro(q.lastError());
    return q;
}

Preparada::Preparada(const QSqlDatabase &db, const QString &sql) : m_query(db)
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        lancaErro(m_query.lastError());
}

QSqlQuery &Preparada::executa(const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        m_query.bindValue(i, valores.at(i));
    if (!m_query.exec())
        lancaErro(m_query.lastError());
    return m_query;
}

struct Comando::Estado {
    sqlite3 *banco = nullptr;
    sqlite3_stmt *comando = nullptr;
    enum { Parado, Ligando, Primeira, Linha, Fim } passo = Parado;

    // Reset for new values, once before the first of them.
    void prepara();
    // The UTF-8 of the text bound at a position, kept until that position is
    // bound again (SQLite reads it in place); its room only grows, and is
    // reused from run to run.
    std::vector<QByteArray> textos;
    // The one encoder of the statement's texts (it keeps no state between texts).
    QStringEncoder paraUtf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    // The room for `valor` at a position, and its UTF-8 written there: its length.
    char *utf8(int posicao, const QString &valor, qsizetype &tamanho)
    {
        if (posicao >= int(textos.size()))
            textos.resize(size_t(posicao) + 1);
        QByteArray &lugar = textos[size_t(posicao)];
        const qsizetype maximo = valor.size() * 3; // a UTF-16 unit gives at most 3 bytes
        if (lugar.size() < maximo)
            lugar.resize(maximo);
        char *inicio = lugar.data();
        tamanho = paraUtf8.appendToBuffer(inicio, valor) - inicio;
        return inicio;
    }

    [[noreturn]] void falha() const
    {
        throw erroDoBanco(sqlite3_errcode(banco),
                          QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(banco))));
    }
};

Comando::Comando(const QSqlDatabase &db, const QString &sql) : m_estado(new Estado)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!db.isOpen() || !h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        delete m_estado;
        throw Erro(-1, QStringLiteral("Conexão sem banco SQLite aberto: %1").arg(db.connectionName()));
    }
    m_estado->banco = *static_cast<sqlite3 *const *>(h.constData());
    if (sqlite3_prepare16_v2(m_estado->banco, sql.utf16(), -1, &m_estado->comando, nullptr) != SQLITE_OK) {
        const Erro erro =
            erroDoBanco(sqlite3_errcode(m_estado->banco),
                        QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(m_estado->banco))));
        sqlite3_finalize(m_estado->comando);
        delete m_estado;
        throw erro;
    }
}

Comando::~Comando()
{
    sqlite3_finalize(m_estado->comando);
    delete m_estado;
}

void Comando::executa(const QVariantList &valores)
{
    sqlite3_stmt *c = m_estado->comando;
    sqlite3_reset(c);
    sqlite3_clear_bindings(c);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(c, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar: rc = sqlite3_bind_int64(c, i + 1, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(c, i + 1, v.toDouble()); break;
        case QMetaType::QString: {
            // UTF-8, the database's own encoding: SQLite does not convert it again.
            const QString &t = *static_cast<const QString *>(v.constData());
            if (t.isNull()) {
                rc = sqlite3_bind_null(c, i + 1);
            } else {
                const QByteArray utf8 = t.toUtf8();
                rc = sqlite3_bind_text(c, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        default: {
            const QString t = v.toString();
            rc = sqlite3_bind_text16(c, i + 1, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            m_estado->falha();
    }
    m_estado->passo = Estado::Ligando;
    executa();
}

void Comando::Estado::prepara()
{
    if (passo == Ligando)
        return;
    sqlite3_reset(comando);
    sqlite3_clear_bindings(comando);
    passo = Ligando;
}

Comando &Comando::liga(int posicao, qint64 valor)
{
    m_estado->prepara();
    if (sqlite3_bind_int64(m_estado->comando, posicao, valor) != SQLITE_OK)
        m_estado->falha();
    return *this;
}

Comando &Comando::liga(int posicao, double valor)
{
    m_estado->prepara();
    if (sqlite3_bind_double(m_estado->comando, posicao, valor) != SQLITE_OK)
        m_estado->falha();
    return *this;
}

Comando &Comando::liga(int posicao, const QString &valor)
{
    if (valor.isNull())
        return ligaNulo(posicao);
    m_estado->prepara();
    qsizetype tamanho = 0;
    const char *utf8 = m_estado->utf8(posicao, valor, tamanho);
    if (sqlite3_bind_text(m_estado->comando, posicao, utf8, int(tamanho), SQLITE_STATIC) != SQLITE_OK)
        m_estado->falha();
    return *this;
}

Comando &Comando::ligaNulo(int posicao)
{
    m_estado->prepara();
    if (sqlite3_bind_null(m_estado->comando, posicao) != SQLITE_OK)
        m_estado->falha();
    return *this;
}

void Comando::executa()
{
    m_estado->prepara(); // a statement without values
    const int rc = sqlite3_step(m_estado->comando);
    if (rc == SQLITE_ROW)
        m_estado->passo = Estado::Primeira;
    else if (rc == SQLITE_DONE)
        m_estado->passo = Estado::Fim;
    else
        m_estado->falha();
}

bool Comando::proxima()
{
    switch (m_estado->passo) {
    case Estado::Primeira: m_estado->passo = Estado::Linha; return true;
    case Estado::Linha: {
        const int rc = sqlite3_step(m_estado->comando);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_estado->falha();
        m_estado->passo = Estado::Fim;
        return false;
    }
    default: return false;
    }
}

bool Comando::nulo(int coluna) const { return sqlite3_column_type(m_estado->comando, coluna) == SQLITE_NULL; }

qint64 Comando::inteiro(int coluna) const { return sqlite3_column_int64(m_estado->comando, coluna); }

double Comando::real(int coluna) const { return sqlite3_column_double(m_estado->comando, coluna); }

Centavos Comando::centavos(int coluna) const
{
    switch (sqlite3_column_type(m_estado->comando, coluna)) {
    case SQLITE_NULL: return Centavos();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return dados::centavos(QVariant(real(coluna)));
    // A text is read as the column's other readers read it: blank is 0, a text
    // that is no number stops the reading (SQLite would give 0 for it).
    default: return dados::centavos(QVariant(texto(coluna)));
    }
}

int Comando::procura(const QString &nome) const
{
    const int n = sqlite3_column_count(m_estado->comando);
    for (int i = 0; i < n; ++i)
        if (nome.compare(QString::fromUtf8(sqlite3_column_name(m_estado->comando, i)), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Comando::coluna(const QString &nome) const
{
    const int i = procura(nome);
    if (i < 0)
        throw Erro(comum::ArgumentoInvalido, QStringLiteral("A consulta não devolve a coluna %1.").arg(nome));
    return i;
}

QString Comando::texto(int coluna) const
{
    // UTF-8, the database's own encoding: Qt's conversion is the quick one.
    const unsigned char *t = sqlite3_column_text(m_estado->comando, coluna);
    if (!t)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(t), sqlite3_column_bytes(m_estado->comando, coluna));
}

bool Comando::sim(int coluna) const
{
    // A whole number (the column's own type) without a QVariant.
    if (sqlite3_column_type(m_estado->comando, coluna) == SQLITE_INTEGER)
        return inteiro(coluna) != 0;
    return dados::sim(valor(coluna));
}

QUtf8StringView Comando::utf8(int coluna) const
{
    const unsigned char *t = sqlite3_column_text(m_estado->comando, coluna);
    if (!t)
        return {};
    return QUtf8StringView(reinterpret_cast<const char *>(t), sqlite3_column_bytes(m_estado->comando, coluna));
}

QDate Comando::data(int coluna) const
{
    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(m_estado->comando, coluna));
    if (!t)
        return {};
    const qsizetype n = sqlite3_column_bytes(m_estado->comando, coluna);
    if (const auto d = leDataIso(t, n))
        return *d;
    return QDate::fromString(QString::fromUtf8(t, n).left(10), Qt::ISODate);
}

std::optional<qint64> Comando::inteiroOpcional(int coluna) const
{
    switch (sqlite3_column_type(m_estado->comando, coluna)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return inteiro(coluna);
    default: return texto(coluna).trimmed().isEmpty() ? std::nullopt : std::optional<qint64>(inteiro(coluna));
    }
}

QVariant Comando::valor(int coluna) const
{
    switch (sqlite3_column_type(m_estado->comando, coluna)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(inteiro(coluna));
    case SQLITE_FLOAT: return QVariant(real(coluna));
    default: return QVariant(texto(coluna));
    }
}

int Comando::alteradas() const { return sqlite3_changes(m_estado->banco); }

QVariant valor(const QSqlDatabase &db, const QString &sql, const QString &coluna, const QVariantList &valores)
{
    QSqlQuery q = exec(db, sql, valores);
    if (q.record().indexOf(coluna) < 0)
        throw Erro(comum::ArgumentoInvalido, QStringLiteral("A consulta não devolve a coluna %1.").arg(coluna));
    return q.next() ? q.value(coluna) : QVariant();
}

std::optional<QSqlRecord> registro(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = exec(db, sql, valores);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

std::optional<QStringList> tabelas(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(consultas::TabelasDaBase()))
        return std::nullopt;
    QStringList nomes;
    while (q.next())
        nomes << q.value(QStringLiteral("name")).toString();
    return nomes;
}

std::optional<QStringList> colunas(const QSqlDatabase &db, const QString &tabela)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(consultas::ColunasDaTabela()))
        return std::nullopt;
    q.addBindValue(tabela);
    if (!q.exec())
        return std::nullopt;
    QStringList nomes;
    while (q.next())
        nomes << q.value(QStringLiteral("name")).toString();
    return nomes;
}

bool integro(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    return q.exec(consultas::ConferenciaInteira()) && q.next() &&
           q.value(QStringLiteral("integrity_check")).toString() == QLatin1String("ok");
}

QList<QSqlRecord> linhasDaTabela(const QSqlDatabase &db, const QString &nome)
{
    // The name is quoted as an identifier.
    QString identificador = nome;
    identificador.replace(u'"', QStringLiteral("\"\""));
    QSqlQuery q = exec(db, consultas::LinhasDaTabela(u'"' + identificador + u'"'));
    QList<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    // A row that could not be read (a damaged page) ends the loop as the last row would.
    if (q.lastError().isValid())
        lancaErro(q.lastError());
    return linhas;
}

void limitaCrescimento(const QSqlDatabase &db, qint64 bytes)
{
    const qint64 pagina = valor(db, consultas::TamanhoDaPagina(), QStringLiteral("page_size")).toLongLong();
    const qint64 paginas = valor(db, consultas::PaginasDoArquivo(), QStringLiteral("page_count")).toLongLong();
    if (pagina <= 0)
        return;
    exec(db, consultas::LimiteDePaginas(paginas + std::max<qint64>(bytes, 0) / pagina));
}

sqlite3 *conexaoSqlite(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!db.isOpen() || !h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

namespace {
// Engine steps between two calls of an Andamento's `passo`.
constexpr int kPassosEntreAndamentos = 1000000;

int chamaAndamento(void *passo)
{
    (*static_cast<std::function<void()> *>(passo))();
    return 0;
}
} // namespace

Andamento::Andamento(const QSqlDatabase &db, std::function<void()> passo) : m_passo(std::move(passo))
{
    sqlite3 *b = conexaoSqlite(db);
    if (!b || !m_passo)
        return;
    m_banco = b;
    sqlite3_progress_handler(b, kPassosEntreAndamentos, chamaAndamento, &m_passo);
}

Andamento::~Andamento()
{
    if (m_banco)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_banco), 0, nullptr, nullptr);
}

AvisoDeEspera::AvisoDeEspera(std::function<void(const QString &arquivo)> esperando, const QSqlDatabase &aberta)
    : m_conexoes(std::make_unique<Conexoes>(Conexoes{std::move(esperando), QThread::currentThreadId(), {}, g_ouvinte}))
{
    g_ouvinte = m_conexoes.get();
    // The open connection waits as long as it was opened to wait, whoever
    // heard it before.
    if (sqlite3 *b = conexaoSqlite(aberta))
        ouve(m_conexoes.get(), aberta.connectionName(), b);
}

AvisoDeEspera::~AvisoDeEspera()
{
    if (g_ouvinte == m_conexoes.get()) {
        g_ouvinte = m_conexoes->anterior;
    } else {
        for (Conexoes *c = g_ouvinte; c; c = c->anterior)
            if (c->anterior == m_conexoes.get()) {
                c->anterior = m_conexoes->anterior;
                break;
            }
    }
    // The connections still open wait again as they did before it heard them,
    // the last heard first.
    for (auto o = m_conexoes->ouvidas.rbegin(); o != m_conexoes->ouvidas.rend(); ++o)
        esquece(**o);
}

std::optional<QString> confereIntegridadePorPartes(const QSqlDatabase &db, const std::function<void()> &passo)
{
    // The first row of a check, read by the pragma's own column name.
    const auto achado = [&](const QString &pragma, const QString &coluna) -> std::optional<QString> {
        if (passo)
            passo();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(pragma))
            return q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        const QString primeiro = q.next() ? q.value(coluna).toString() : QString();
        if (primeiro == QLatin1String("ok"))
            return std::nullopt;
        return primeiro.isEmpty() ? QStringLiteral("sem resposta") : primeiro;
    };
    const Andamento andamento(db, passo);
    // Each table with its indexes (the longest part of the work)...
    QStringList nomes;
    {
        QSqlQuery t(db);
        t.setForwardOnly(true);
        if (!t.exec(consultas::TabelasPorNome()))
            return t.lastError().databaseText();
        while (t.next())
            nomes << t.value(QStringLiteral("name")).toString();
    }
    for (QString nome : std::as_const(nomes)) {
        nome.replace(u'"', QStringLiteral("\"\""));
        const QString pragma = consultas::ConferenciaDaTabela(u'"' + nome + u'"');
        if (auto falha = achado(pragma, QStringLiteral("integrity_check")))
            return falha;
    }
    // ...then the file as a whole: pages shared or lost, the free list.
    return achado(consultas::ConferenciaRapida(), QStringLiteral("quick_check"));
}

bool existe(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    return exec(db, sql, valores).next();
}

void aoFimDaTransacao(const QSqlDatabase &db, std::function<void()> f)
{
    if (niveis().value(db.connectionName()) == 0)
        f();
    else
        pendentes()[db.connectionName()].push_back(std::move(f));
}

int Transacao::profundidade(const QSqlDatabase &db) { return niveis().value(db.connectionName()); }

Transacao::Transacao(const QSqlDatabase &db, Inicio inicio) : m_db(db)
{
    const QString conexao = m_db.connectionName();
    const int nivel = niveis().value(conexao) + 1;
    if (nivel == 1 && inicio == Inicio::Leitura) {
        exec(m_db, consultas::SoLeitura(true));
        if (!m_db.transaction()) {
            const QSqlError erro = m_db.lastError();
            exec(m_db, consultas::SoLeitura(false));
            lancaErro(erro);
        }
        leituras().insert(conexao);
        m_leitura = true;
    } else if (nivel == 1) {
        exec(m_db, QString::fromLatin1(consultas::InicioDeEscrita()));
    } else {
        if (inicio == Inicio::Escrita && leituras().contains(conexao))
            throw Erro(ArgumentoInvalido, QStringLiteral("Uma gravação foi aberta dentro de uma leitura."));
        exec(m_db, QStringLiteral("SAVEPOINT %1").arg(pontoSalvamento(nivel)));
    }
    m_nivel = nivel;
    niveis()[conexao] = nivel;
    m_ativa = true;
}

Transacao::~Transacao()
{
    if (!m_ativa)
        return;
    if (m_nivel == 1) {
        m_db.rollback();
    } else {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO %1").arg(pontoSalvamento(m_nivel)));
        q.exec(QStringLiteral("RELEASE %1").arg(pontoSalvamento(m_nivel)));
    }
    encerra();
}

namespace {
// A failed commit: Qt gives SQLite's text without its code (a full disk, a
// lock), which the connection still holds.
[[noreturn]] void lancaErroDoCommit(const QSqlDatabase &db)
{
    const QSqlError erro = db.lastError();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (erro.nativeErrorCode().isEmpty() && h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (sqlite3 *banco = *static_cast<sqlite3 *const *>(h.constData());
            banco && sqlite3_errcode(banco) != SQLITE_OK)
            throw erroDoBanco(sqlite3_errcode(banco),
                              erro.databaseText().isEmpty() ? erro.text() : erro.databaseText());
    lancaErro(erro);
}
} // namespace

void Transacao::commit()
{
    if (!m_ativa)
        return;
    if (m_nivel == 1) {
        if (!m_db.commit())
            lancaErroDoCommit(m_db);
    } else {
        exec(m_db, QStringLiteral("RELEASE %1").arg(pontoSalvamento(m_nivel)));
    }
    encerra();
}

void Transacao::encerra()
{
    m_ativa = false;
    const int anterior = m_nivel - 1;
    if (anterior > 0) {
        niveis()[m_db.connectionName()] = anterior;
        return;
    }
    niveis().remove(m_db.connectionName());
    // Nothing thrown from here: a scope may end while an exception unwinds.
    if (m_leitura) {
        leituras().remove(m_db.connectionName());
        QSqlQuery(m_db).exec(consultas::SoLeitura(false));
    }
    try {
        executaPendentes(m_db.connectionName());
    } catch (...) {
    }
}

bool sim(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    return v.toLongLong() != 0;
}

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QDate data(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    if (const auto d = leDataIso(t.constData(), t.size()))
        return *d;
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QVariant reais(Centavos valor) { return QVariant(RealDe(valor)); }

QVariant reais(const std::optional<Centavos> &valor)
{
    return valor ? reais(*valor) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<Centavos> centavosOpcional(const QVariant &coluna)
{
    if (coluna.isNull() || (coluna.typeId() == QMetaType::QString && coluna.toString().trimmed().isEmpty()))
        return std::nullopt;
    bool ok = false;
    const double real = coluna.toDouble(&ok);
    const std::optional<Centavos> valor = ok ? CentavosDoReal(real) : std::nullopt;
    if (!valor)
        throw Erro(comum::Overflow,
                   QStringLiteral("Valor gravado fora da faixa de um valor em reais: \"%1\".").arg(coluna.toString()));
    return valor;
}

Centavos centavos(const QVariant &coluna) { return centavosOpcional(coluna).value_or(Centavos()); }

std::optional<Percentual> percentualOpcional(const QVariant &coluna)
{
    if (coluna.isNull() || (coluna.typeId() == QMetaType::QString && coluna.toString().trimmed().isEmpty()))
        return std::nullopt;
    // Like an amount: a text that is no number is refused, never read as 0.
    bool ok = false;
    const double real = coluna.toDouble(&ok);
    if (!ok || !std::isfinite(real) || std::fabs(real) > 1e12)
        throw Erro(comum::Overflow, QStringLiteral("Percentual gravado inválido: \"%1\".").arg(coluna.toString()));
    return Percentual::doReal(real);
}

Percentual percentual(const QVariant &coluna) { return percentualOpcional(coluna).value_or(Percentual()); }

namespace {

// The decimal figure a stored number is: a text as written (the blanks around
// it left out), a whole number as it is, a REAL in its shortest decimal form
// (as CentavosDoReal reads it: 1e16 is "10000000000000000"); "" for what is
// no finite number.
QString figuraGuardada(const QVariant &coluna)
{
    bool ok = false;
    const double real = coluna.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return QString();
    switch (coluna.typeId()) {
    case QMetaType::QString: return coluna.toString().trimmed();
    case QMetaType::LongLong:
    case QMetaType::Int: return QString::number(coluna.toLongLong());
    default: break;
    }
    char texto[400]; // the widest double in fixed notation: 309 digits and a sign
    const auto r = std::to_chars(texto, texto + sizeof texto, real, std::chars_format::fixed);
    return r.ec == std::errc() ? QString::fromLatin1(texto, r.ptr - texto) : QString();
}

// A decimal figure ("-12.5", "1e16", "1.5E+3") in whole units of 10^-casas,
// the digits beyond them rounding half away from zero, held at ±(2^63 − 1) at
// or beyond it; nullopt for a text that is no such figure.
std::optional<qint64> unidadesDaFigura(QStringView t, int casas)
{
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+'))
        t = t.mid(1);
    QString digitos; // the figure's digits without the point
    qsizetype decimais = 0, i = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && !ponto) {
            ponto = true;
        } else if (c >= u'0' && c <= u'9') {
            digitos += c;
            decimais += ponto ? 1 : 0;
        } else {
            break;
        }
    }
    if (digitos.isEmpty())
        return std::nullopt;
    qint64 expoente = 0;
    if (i < t.size()) {
        if (t.at(i) != u'e' && t.at(i) != u'E')
            return std::nullopt;
        bool ok = false;
        expoente = t.mid(i + 1).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        expoente = std::clamp<qint64>(expoente, -1000, 1000); // far beyond any figure either way
    }
    // Without the zeros in front, the whole units are the first `inteiros`
    // digits, zeros after the last.
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos.at(zeros) == u'0')
        ++zeros;
    digitos.remove(0, zeros);
    if (digitos.isEmpty())
        return 0;
    const qint64 inteiros = qint64(digitos.size()) + expoente - decimais + casas;
    constexpr quint64 kMaior = quint64(std::numeric_limits<qint64>::max());
    quint64 n = 0;
    bool alem = inteiros > 19;
    for (qint64 k = 0; k < inteiros && !alem; ++k) {
        const unsigned d = k < digitos.size() ? unsigned(digitos.at(k).unicode() - u'0') : 0;
        alem = n > (kMaior - d) / 10;
        n = n * 10 + d;
    }
    if (!alem && inteiros >= 0 && inteiros < digitos.size() && digitos.at(inteiros) >= u'5')
        alem = ++n > kMaior;
    if (alem)
        n = kMaior;
    return negativo ? -qint64(n) : qint64(n);
}

// A stored number that the reading of its kind refused as beyond the program's
// range, as the whole number of units of 10^-casas of the figure the base holds
// (2 places: cents); nullopt for what is no number at all.
std::optional<qint64> UnidadesSemFaixa(const QVariant &coluna, int casas)
{
    const QString figura = figuraGuardada(coluna);
    if (figura.isEmpty())
        return std::nullopt;
    return unidadesDaFigura(figura, casas);
}

} // namespace

std::optional<Centavos> centavosOpcionalSemFaixa(const QVariant &coluna)
{
    try {
        return centavosOpcional(coluna);
    } catch (const Erro &) {
        if (const std::optional<qint64> n = UnidadesSemFaixa(coluna, 2))
            return Centavos(*n);
        throw;
    }
}

Centavos centavosSemFaixa(const QVariant &coluna) { return centavosOpcionalSemFaixa(coluna).value_or(Centavos()); }

std::optional<Percentual> percentualOpcionalSemFaixa(const QVariant &coluna)
{
    try {
        return percentualOpcional(coluna);
    } catch (const Erro &) {
        if (const std::optional<qint64> n = UnidadesSemFaixa(coluna, 4))
            return Percentual::deDezMilesimos(*n);
        throw;
    }
}

Percentual percentualSemFaixa(const QVariant &coluna)
{
    return percentualOpcionalSemFaixa(coluna).value_or(Percentual());
}

QVariant dataIso(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace praxo::dados
