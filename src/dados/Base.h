#pragma once
// Access to the two databases. Every statement binds its values: the SQL text
// holds '?' placeholders and the values travel beside it. A failing statement
// throws Erro with the engine's code and message.
#include "comum/Dinheiro.h"
#include "comum/Erro.h"
#include "comum/SeqCedente.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace praxo::dados {

inline const QString kBase = QStringLiteral("cnnBanco");          // main database
inline const QString kPrincipal = QStringLiteral("cnnPrincipal"); // users and activity log

QSqlDatabase base();
QSqlDatabase principal();
// SQLite's own connection under the open connection `db` (nullptr when it is not open).
sqlite3 *conexaoSqlite(const QSqlDatabase &db);
// The journal the main base keeps between commits is cut back to this size after a commit.
constexpr qint64 kLimiteDiario = 1 << 20;

// SQLite's codes for a file that is not a usable database: not a database at
// all, a damaged one, and a read past the end of a file cut short.
constexpr int kArquivoNaoEBase = 26;
constexpr int kBaseCorrompida = 11;
constexpr int kLeituraCurta = 522;

// Several workstations share the databases: a statement that meets another
// workstation's lock waits for it this long before it fails.
constexpr int kEsperaBloqueioMs = 30000;
// SQLite's codes of a lock that lasted past that wait (busy, locked). The Erro
// of such a failure carries the code and comum::kMsgBaseEmUso, whatever
// SQLite's own text; whether an Erro is that lock is comum::BaseEmUso's to say.
constexpr int kBaseOcupada = 5;
constexpr int kTabelaBloqueada = 6;
// Whether SQLite's own result code is such a lock (extended codes keep the
// primary one in their low byte). Only for a code straight from SQLite, before
// any Erro exists: a statement's native code, a backup step, a hold not taken
// (Exclusivo::erro()). An Erro's number is not SQLite's alone (the program's
// own errors use 5 and 6 too), so an Erro is never judged by it.
bool CodigoSqliteDeBloqueio(int codigoSqlite);

// The description of a write that found the disk full, whatever SQLite's own text.
constexpr int kDiscoCheio = 13;
inline const QString kMsgDiscoCheio = QStringLiteral(
    "O disco do banco de dados está cheio: não foi possível gravar. Libere espaço no disco e tente novamente.");
// The description of a write on a database file that another workstation
// replaced meanwhile (a restored backup): SQLite's read-only error of a file
// moved while open.
constexpr int kBancoSubstituido = 1032;
inline const QString kMsgBancoSubstituido = QStringLiteral(
    "O banco de dados foi substituído por outra estação (restauração de cópia de segurança). Nada foi gravado. "
    "Feche o sistema e inicie-o novamente para trabalhar no banco de dados restaurado.");

// The description of a write on a database file this user may only read: the
// file, its folder, or the journal SQLite keeps beside it (a journal it can
// only read is refused so too, never taken for a fault of the disk).
inline const QString kMsgBaseSoLeitura =
    QStringLiteral("O banco de dados não pode ser gravado: o arquivo ou a sua pasta só permitem leitura.");
// Whether the error is such a write: SQLite's read-only code (a file replaced
// meanwhile apart) and that description.
bool BaseSoLeitura(const Erro &e);

// Why SQLite could not open, read or write a file, as the clause of a message
// that names the file (comum::FalhaDeGravacao): "o disco está cheio", "houve
// um erro de leitura no disco", "o arquivo não é um banco de dados íntegro"...
// An error of another kind (a lock, a base replaced meanwhile, the program's
// own) gives `descricao`, which says it in Portuguese already.
QString MotivoDoBanco(double numeroErro, const QString &descricao);
// Why SQLite refused, from its own code alone (a step's result, a connection
// that could not be taken: no Erro exists): a lock that outlasted the wait as
// such ("o banco de dados está em uso por outra estação e não foi liberado a
// tempo"), the reasons MotivoDoBanco tells, else "o banco de dados informou o
// erro N".
QString MotivoDoCodigo(int codigoSqlite);
// The same clause for an Erro, whose lock is comum::BaseEmUso's to recognise.
QString MotivoDoErro(const Erro &e);
// Whether the error is the disk's: full, or a fault in reading or writing it.
bool FalhaDoDisco(double numeroErro);

// Whether an error of opening or reading a database means that the file is not
// a usable database (rather than a locked, missing or unreadable one).
bool ArquivoDanificado(double numeroErro);
// Runs SQLite's quick integrity check over the whole file; throws Erro with
// number kBaseCorrompida and the check's first finding when it fails.
void confereIntegridade(const QSqlDatabase &db);
// The check of every start, cheap whatever the base's size: the whole schema,
// and every table's and index's root page and the pages down both its edges
// (its first and last entries) are read. It finds a file damaged past its
// first page, cut short, or whose last pages or any tree's root were
// overwritten; a damaged page inside a large table or index is found only when
// a statement reads it (confereIntegridade reads them all). Throws Erro as a
// failed read does (kBaseCorrompida, kLeituraCurta...).
void confereEstrutura(const QSqlDatabase &db);

// Opens (or reopens) the named connection on a SQLite file and checks that the
// file is a database. Its statements wait kEsperaBloqueioMs for a lock, and may
// sort names with COLLATE ALFABETICA and find them with ACHA_ALFABETICA
// (comum/OrdemAlfabetica.h). Throws Erro (number = SQLite's code) on failure; a
// file that is not a database throws with number kArquivoNaoEBase.
// criar: allow the file to be created when missing.
void abre(const QString &conexao, const QString &arquivo, bool criar = false);
// The same, read only: nothing of the file changes and a missing file is not made.
void abreLeitura(const QString &conexao, const QString &arquivo);
void fecha(const QString &conexao);
// A number that changes whenever a connection is opened or closed: what was read
// under one number came from the file that was open then.
quint64 abertura(const QString &conexao);

// Runs one statement with its bound values; the query, positioned before the first row.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {});
// The one value of a statement, read by the name the statement gives its
// column (an alias for a computed one, `count(*) AS linhas`),
// or an invalid QVariant when no row comes back. A name the statement does
// not give back throws Erro.
QVariant valor(const QSqlDatabase &db, const QString &sql, const QString &coluna, const QVariantList &valores = {});
// The first row, or nullopt.
std::optional<QSqlRecord> registro(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {});
bool existe(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {});
// The names of the tables of an open database, as stored; nullopt when the
// file cannot be read as a database.
std::optional<QStringList> tabelas(const QSqlDatabase &db);
// The names of the columns of the table `tabela` of an open database; nullopt
// when they cannot be read.
std::optional<QStringList> colunas(const QSqlDatabase &db, const QString &tabela);
// Whether SQLite's own check finds the open database whole.
bool integro(const QSqlDatabase &db);
// Every row of the table `nome` (a name the database lists, see tabelas), in
// the order stored, with all its columns: for a database whose columns the
// program does not know in advance (the earlier client's).
QList<QSqlRecord> linhasDaTabela(const QSqlDatabase &db, const QString &nome);

// The file of the open connection `db` may grow by at most `bytes` more while
// it stays open (SQLite's limit of its pages): a write past it fails as on a
// full disk (kDiscoCheio). Its journal is not counted.
void limitaCrescimento(const QSqlDatabase &db, qint64 bytes);

// While it lives, the connections that abre, abreLeitura and BaseAvulsa open
// on this thread meanwhile, and the connection `aberta` already open when it
// is given (one of theirs; another is left as it is), tell `esperando` the
// file they wait for, before each pause of a wait for another workstation's
// lock: the window that runs the wait says so and lets its events run. The
// pauses are SQLite's own, the whole wait the one each connection was opened
// with (noted as it opened: nothing is asked of the connection). One made
// while another lives hears in its stead until it goes, `aberta` with its
// whole wait too. Once it goes, each connection it heard that is still open
// waits as it did before: told to the notice that heard it then, or telling no
// one.
class AvisoDeEspera {
public:
    explicit AvisoDeEspera(std::function<void(const QString &arquivo)> esperando,
                           const QSqlDatabase &aberta = QSqlDatabase());
    ~AvisoDeEspera();
    AvisoDeEspera(const AvisoDeEspera &) = delete;
    AvisoDeEspera &operator=(const AvisoDeEspera &) = delete;

    struct Conexoes; // the connections it hears

private:
    std::unique_ptr<Conexoes> m_conexoes;
};

// While it lives, `passo` runs every few thousand steps of the engine in the
// statements of the connection `db`: a long check or upgrade lets the window's
// events run meanwhile.
class Andamento {
public:
    Andamento(const QSqlDatabase &db, std::function<void()> passo);
    ~Andamento();
    Andamento(const Andamento &) = delete;
    Andamento &operator=(const Andamento &) = delete;

private:
    void *m_banco = nullptr;
    std::function<void()> m_passo;
};

// SQLite's full integrity check of the open database `db`, run table by table
// with `passo` called between tables and as the engine works (see Andamento),
// so that a large base is checked without the window ceasing to answer. nullopt
// when the file is whole, else SQLite's first finding.
std::optional<QString> confereIntegridadePorPartes(const QSqlDatabase &db, const std::function<void()> &passo);

// A connection of its own on a database file other than the session's two (an
// exchange file, a copy to check, an earlier client's base), under a name no
// other connection has; closed when the object goes. Opening throws Erro as
// abre and abreLeitura do; its statements wait `esperaMs` for a lock.
class BaseAvulsa {
public:
    enum class Modo { Leitura, Escrita };
    BaseAvulsa(const QString &arquivo, Modo modo, int esperaMs = kEsperaBloqueioMs);
    ~BaseAvulsa();
    BaseAvulsa(const BaseAvulsa &) = delete;
    BaseAvulsa &operator=(const BaseAvulsa &) = delete;

    QSqlDatabase base() const;
    // Closes the connection now (what it committed stays).
    void fecha();

private:
    QString m_conexao;
};

// A transaction scope that rolls back unless committed. Scopes nest: every
// routine that writes more than one row opens its own, whoever calls it. The
// outermost scope of a connection is a real transaction (BEGIN/COMMIT); an
// inner one is a savepoint, whose commit keeps its work inside the enclosing
// transaction and whose rollback undoes only its own work. Nothing is durable
// until the outermost scope commits.
//
// The outermost scope takes the write lock before it reads anything (BEGIN
// IMMEDIATE), waiting for the other workstations' writes as every statement
// does. SQLite refuses at once, without the wait of kEsperaBloqueioMs, a
// transaction that has read and then meets another workstation's write (the
// wait could deadlock): a save that checks a row before it writes would be
// refused whenever another workstation is in the middle of its own save. A
// scope that only reads declares it (Inicio::Leitura): it begins deferred,
// never blocks another workstation's write, and the connection refuses any
// write while it is open (SQLite's query_only), so a write cannot slip into it
// unnoticed. An inner scope is a savepoint of the enclosing transaction; one
// that may write inside a reading scope throws Erro.
class Transacao {
public:
    enum class Inicio { Escrita, Leitura };
    explicit Transacao(const QSqlDatabase &db, Inicio inicio = Inicio::Escrita);
    ~Transacao();
    void commit();
    // True when this scope opened the real transaction of its connection.
    bool externa() const { return m_nivel == 1; }
    // Open scopes on a connection (0: none).
    static int profundidade(const QSqlDatabase &db);

    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

private:
    void encerra();
    QSqlDatabase m_db;
    int m_nivel = 0;
    bool m_ativa = false;
    bool m_leitura = false;
};

// Runs `f` once the work of the open transaction of `db` is over, committed or
// rolled back (at once when no transaction is open): what reads the stored rows
// back then sees what is really stored.
void aoFimDaTransacao(const QSqlDatabase &db, std::function<void()> f);

// A statement prepared once and run many times (loops of batch work):
//     dados::Preparada marca(dados::base(), kMarcaRemetido); // its family's statement
//     for (...) marca.executa({remetido, seuNumero});
class Preparada {
public:
    Preparada(const QSqlDatabase &db, const QString &sql);
    // Runs with these values; the query, positioned before its first row.
    QSqlQuery &executa(const QVariantList &valores = {});
    // Rows changed by the last run.
    int alteradas() const { return m_query.numRowsAffected(); }

private:
    QSqlQuery m_query;
};

// A statement of a long batch loop (the lines of a return file), prepared once
// and run on the SQLite connection itself: at that scale QtSql's bookkeeping
// of every bound value costs more than the statement. Values bind by position
// ('?', the same value types as exec); a failure throws Erro.
//     dados::Comando busca(dados::base(), kTitulosDoSacado); // its family's statement
//     busca.executa({dados::grava(seq), codigo});
//     const int valor = busca.coluna(QStringLiteral("dtituValDoc"));
//     while (busca.proxima()) soma += busca.centavos(valor);
// Runs inside the connection's transaction like any statement.
class Comando {
public:
    Comando(const QSqlDatabase &db, const QString &sql);
    ~Comando();
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    // Binds the values and runs the statement (a query up to its first row).
    void executa(const QVariantList &valores);
    // The same with the values bound one by one beforehand, without QVariant
    // (positions from 1; a null QString binds Null):
    //     c.liga(1, seq).liga(2, texto).executa();
    Comando &liga(int posicao, qint64 valor);
    Comando &liga(int posicao, int valor) { return liga(posicao, qint64(valor)); }
    Comando &liga(int posicao, double valor);
    // An amount binds as its money column's REAL (dados::reais).
    Comando &liga(int posicao, Centavos valor) { return liga(posicao, RealDe(valor)); }
    // A cedente's number binds as its whole number.
    Comando &liga(int posicao, SeqCedente valor) { return liga(posicao, valor.valor()); }
    Comando &liga(int posicao, const QString &valor);
    Comando &ligaNulo(int posicao);
    void executa();
    // The next row of a query: true while there is one.
    bool proxima();
    // The position of a column of the result by its name (as the SELECT names
    // it); throws Erro for a name the statement does not give back. Read the
    // positions once, before the loop.
    int coluna(const QString &nome) const;
    // The same, or -1 for a name the statement does not give back.
    int procura(const QString &nome) const;
    bool nulo(int coluna) const;
    qint64 inteiro(int coluna) const;
    double real(int coluna) const;
    // A money column as an amount (dados::centavos: Null is 0).
    Centavos centavos(int coluna) const;
    // A cedente's number column (dados::seqCedente: Null is no cedente).
    SeqCedente seqCedente(int coluna) const { return SeqCedente(inteiro(coluna)); }
    QString texto(int coluna) const; // NULL as ""
    // A Yes/No column as dados::sim reads it.
    bool sim(int coluna) const;
    // A text column's UTF-8 as the engine holds it (NULL as ""), without a copy:
    // valid until the next row, for a loop that hands it on at once.
    QUtf8StringView utf8(int coluna) const;
    // A date column (ISO text) as a date: NULL, blank or no date is invalid.
    QDate data(int coluna) const;
    // A whole-number column that may be empty: NULL or a blank text is nullopt.
    std::optional<qint64> inteiroOpcional(int coluna) const;
    // A column as QtSql gives it: NULL as an invalid QVariant, whole numbers as
    // qint64, reals as double, texts as QString.
    QVariant valor(int coluna) const;
    // Rows changed by the last run of an INSERT, UPDATE or DELETE.
    int alteradas() const;

private:
    struct Estado;
    Estado *m_estado;
};

// Throws the error of a failed query as Erro.
[[noreturn]] void lancaErro(const QSqlError &erro);

// Values read back from the database.
bool sim(const QVariant &v);      // Yes/No column
QString texto(const QVariant &v); // text column, NULL as ""
QDate data(const QVariant &v);    // ISO date column
QVariant dataIso(const QDate &d); // date to store (NULL when invalid)

// Money columns (REAL). The only way an amount reaches a statement and comes
// back: reais(valor) is the value to bind, centavos(coluna) the amount read
// (Null and a blank text as 0, or as nullopt for the columns whose Null the
// program tells apart). A stored value that is not an amount of this program (not a number,
// beyond ±90 trillion reais) throws Erro (overflow).
QVariant reais(Centavos valor);
QVariant reais(const std::optional<Centavos> &valor); // nullopt binds Null
Centavos centavos(const QVariant &coluna);
std::optional<Centavos> centavosOpcional(const QVariant &coluna);
// A money column read whatever its size, for a value that goes into a field
// which refuses what does not fit it, naming itself (the remittance's records):
// as centavos() reads it, and a number beyond the program's range as the
// figure the base holds (a text as written, a REAL in its shortest decimal
// form: 1e16 is R$ 10.000.000.000.000.000,00) rounded to the cent, held at
// ±kCentavosNoLimite at or beyond it. What is not a number throws as
// centavos() does. Never for arithmetic or for storing.
Centavos centavosSemFaixa(const QVariant &coluna);
std::optional<Centavos> centavosOpcionalSemFaixa(const QVariant &coluna);
// Percentage columns (REAL: 2.5 for 2,5 %), to four decimals as
// Percentual::doReal rounds; Null (and what is not a number) as 0, or Null as
// nullopt. Bound through Percentual::real().
Percentual percentual(const QVariant &coluna);
std::optional<Percentual> percentualOpcional(const QVariant &coluna);
// The same whatever its size, as centavosSemFaixa reads an amount.
Percentual percentualSemFaixa(const QVariant &coluna);
std::optional<Percentual> percentualOpcionalSemFaixa(const QVariant &coluna);

// Cedente number columns (lcedeSeqCedente and the columns that hold it in other
// tables): grava(seq) is the value to bind, seqCedente(coluna) the number read
// (Null as no cedente).
inline QVariant grava(SeqCedente seq) { return QVariant(seq.valor()); }
inline SeqCedente seqCedente(const QVariant &coluna) { return SeqCedente(coluna.toLongLong()); }

// The text a search by a name binds for ACHA_ALFABETICA (comum/OrdemAlfabetica.h):
// the text as given, never Null: an empty box finds every name, where the null text
// it may give would bind Null and find none.
inline QVariant procurado(const QString &texto) { return texto.isNull() ? QVariant(QStringLiteral("")) : texto; }

} // namespace praxo::dados
