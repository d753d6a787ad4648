// The database layer's own pieces: the one value of a statement read by its
// name, a connection of its own on another database file, and the snapshot
// copy of a database file.
#include "comum/Erro.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/OutraEstacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTest>

#include <dlfcn.h>
#include <optional>
#include <unistd.h>

using namespace praxo;
using namespace praxo::teste;

namespace {
// The files the process syncs, by name, while `g_anotando`.
bool g_anotando = false;
QStringList g_sincronizados;

void anota(int fd)
{
    if (!g_anotando)
        return;
    char caminho[4096];
    const ssize_t n =
        readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), caminho, sizeof caminho);
    g_sincronizados << QFileInfo(QString::fromLocal8Bit(caminho, n > 0 ? int(n) : 0)).fileName();
}
} // namespace

// Every fsync and fdatasync of the process is noted on its way to the system
// (the test's link exports these two over the system's).
extern "C" int fsync(int fd)
{
    using F = int (*)(int);
    static const F real = reinterpret_cast<F>(dlsym(RTLD_NEXT, "fsync"));
    anota(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    using F = int (*)(int);
    static const F real = reinterpret_cast<F>(dlsym(RTLD_NEXT, "fdatasync"));
    anota(fd);
    return real(fd);
}

namespace {

// The files one commit of one row into t syncs, in order.
QStringList sincronizadosNoCommit(const QSqlDatabase &db)
{
    dados::Transacao t(db);
    dados::exec(db, QStringLiteral("INSERT INTO t (n, s) VALUES (1, 'um')"));
    g_sincronizados.clear();
    g_anotando = true;
    t.commit();
    g_anotando = false;
    return g_sincronizados;
}

// A database file of its own with `linhas` rows in table t (n, s).
void criaArquivo(const QString &arquivo, int linhas)
{
    dados::abre(QStringLiteral("feitura"), arquivo, true);
    const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("feitura"), false);
    dados::exec(b, QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"));
    {
        dados::Transacao t(b);
        dados::Preparada insere(b, QStringLiteral("INSERT INTO t (n, s) VALUES (?, ?)"));
        for (int i = 1; i <= linhas; ++i)
            insere.executa({i, QStringLiteral("linha %1 ").arg(i).repeated(20)});
        t.commit();
    }
    dados::fecha(QStringLiteral("feitura"));
}

// The rows of table t in the snapshot `arquivo`, a whole database; -1 when
// SQLite's check finds it damaged.
int linhasDoInstantaneo(const QString &arquivo)
{
    dados::BaseAvulsa copia(arquivo, dados::BaseAvulsa::Modo::Leitura);
    if (!dados::integro(copia.base()))
        return -1;
    return dados::valor(copia.base(), QStringLiteral("SELECT count(*) AS linhas FROM t"), QStringLiteral("linhas"))
        .toInt();
}

// An environment with its bases open, and one other database file (a table
// of one row) open for writing on a connection of its own.
struct BasesEOutroArquivo {
    BasesEOutroArquivo()
    {
        amb.abreBases();
        criaArquivo(outro, 1);
        avulsa.emplace(outro, dados::BaseAvulsa::Modo::Escrita);
    }
    AmbienteNucleo amb;
    const QString outro = amb.arquivo(QStringLiteral("outro.db"));
    std::optional<dados::BaseAvulsa> avulsa;
};

} // namespace

class TstBanco : public QObject {
    Q_OBJECT
private slots:
    void valorPeloNome()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"));
        dados::exec(dados::base(), QStringLiteral("INSERT INTO t VALUES (7, 'sete'), (9, 'nove')"));

        QCOMPARE(
            dados::valor(dados::base(), QStringLiteral("SELECT count(*) AS linhas FROM t"), QStringLiteral("linhas"))
                .toInt(),
            2);
        // The column named, whatever its place in the statement.
        QCOMPARE(dados::valor(dados::base(), QStringLiteral("SELECT n, s FROM t WHERE n = ?"), QStringLiteral("s"), {9})
                     .toString(),
                 QStringLiteral("nove"));
        // No row: no value; a stored Null is a value that is null.
        QVERIFY(!dados::valor(dados::base(), QStringLiteral("SELECT s FROM t WHERE n = ?"), QStringLiteral("s"), {1})
                     .isValid());
        const QVariant nulo = dados::valor(dados::base(), QStringLiteral("SELECT max(n) AS maior FROM t WHERE n > 100"),
                                           QStringLiteral("maior"));
        QVERIFY(nulo.isValid() && nulo.isNull());
        // A name the statement does not give back is an error, not a silent Null.
        QVERIFY_THROWS_EXCEPTION(
            Erro, dados::valor(dados::base(), QStringLiteral("SELECT count(*) FROM t"), QStringLiteral("linhas")));
    }

    // How each file commits, read back from the connection: the main
    // database keeps its journal file and clears its header at each commit,
    // synced once before the base is written; the program's own file truncates
    // its journal; any other file keeps SQLite's defaults (a journal deleted
    // at each commit, synced twice).
    void modoDeGravacao()
    {
        BasesEOutroArquivo b;
        const struct {
            const char *nome;
            QSqlDatabase db;
            const char *diario;
            int sincronia; // 1 NORMAL, 2 FULL
            int limite;    // bytes the journal file keeps after a commit; -1 no limit
        } casos[] = {
            {"principal", dados::base(), "persist", 1, 1048576},
            {"programa", dados::principal(), "truncate", 1, -1},
            {"outro", b.avulsa->base(), "delete", 2, -1},
        };
        for (const auto &c : casos) {
            const auto pragma = [&](const char *nome) {
                return dados::valor(c.db, QStringLiteral("PRAGMA %1").arg(QLatin1String(nome)), QLatin1String(nome));
            };
            QCOMPARE(pragma("journal_mode").toString(), QLatin1String(c.diario));
            QCOMPARE(pragma("synchronous").toInt(), c.sincronia);
            QCOMPARE(pragma("journal_size_limit").toInt(), c.limite);
        }
    }

    // What a commit syncs, once the file has had a commit: the main database
    // its journal, the base, then the journal's cleared header; the program's
    // own file its journal and the file; neither syncs its folder again. Any
    // other file, SQLite's defaults: the journal, its folder (the journal made
    // again), the journal again, the base.
    void sincronizacoesDoCommit()
    {
        BasesEOutroArquivo b;
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"));
        dados::exec(dados::principal(), QStringLiteral("CREATE TABLE t (n INTEGER, s TEXT)"));
        const QString banco = QFileInfo(dados::base().databaseName()).fileName();
        const QString programa = QFileInfo(dados::principal().databaseName()).fileName();
        const QString pasta = QFileInfo(b.outro).dir().dirName();
        QCOMPARE(QFileInfo(dados::base().databaseName()).dir().dirName(), pasta);
        QCOMPARE(QFileInfo(dados::principal().databaseName()).dir().dirName(), pasta);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(sincronizadosNoCommit(dados::base()),
                     (QStringList{banco + QStringLiteral("-journal"), banco, banco + QStringLiteral("-journal")}));
            QCOMPARE(sincronizadosNoCommit(dados::principal()),
                     (QStringList{programa + QStringLiteral("-journal"), programa}));
            QCOMPARE(sincronizadosNoCommit(b.avulsa->base()),
                     (QStringList{QStringLiteral("outro.db-journal"), pasta, QStringLiteral("outro.db-journal"),
                                  QStringLiteral("outro.db")}));
        }
    }

    // A read-only connection of its own changes nothing of its file, makes no
    // missing file and leaves no connection behind.
    void baseAvulsa()
    {
        AmbienteNucleo amb;
        const QString arquivo = amb.arquivo(QStringLiteral("outro.db"));
        criaArquivo(arquivo, 3);
        const QByteArray antes = ConteudoDoArquivo(arquivo);
        const QStringList conexoes = QSqlDatabase::connectionNames();
        {
            dados::BaseAvulsa leitura(arquivo, dados::BaseAvulsa::Modo::Leitura);
            QCOMPARE(dados::valor(leitura.base(), QStringLiteral("SELECT count(*) AS linhas FROM t"),
                                  QStringLiteral("linhas"))
                         .toInt(),
                     3);
            QVERIFY_THROWS_EXCEPTION(Erro, dados::exec(leitura.base(), QStringLiteral("DELETE FROM t")));
            QCOMPARE(QSqlDatabase::connectionNames().size(), conexoes.size() + 1);
        }
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);
        QCOMPARE(ConteudoDoArquivo(arquivo), antes);
        {
            dados::BaseAvulsa escrita(arquivo, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(escrita.base(), QStringLiteral("DELETE FROM t WHERE n = 1"));
        }
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);

        const QString ausente = amb.arquivo(QStringLiteral("ausente.db"));
        for (const auto modo : {dados::BaseAvulsa::Modo::Leitura, dados::BaseAvulsa::Modo::Escrita}) {
            QVERIFY_THROWS_EXCEPTION(Erro, dados::BaseAvulsa(ausente, modo));
            QVERIFY(!QFile::exists(ausente));
        }
        // A file that is no database fails at opening, as a damaged one.
        const QString texto = amb.arquivo(QStringLiteral("texto.db"));
        QVERIFY(EscreveArquivo(texto, QByteArray("isto não é um banco de dados\r\n").repeated(100)));
        try {
            dados::BaseAvulsa b(texto, dados::BaseAvulsa::Modo::Leitura);
            QFAIL("um arquivo de texto foi aberto como banco de dados");
        } catch (const Erro &e) {
            QVERIFY2(dados::ArquivoDanificado(e.numero()), qPrintable(e.descricao()));
        }
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);
    }

    // The snapshot holds every row of the source, and its steps are told up to the whole.
    void copiaInstantanea()
    {
        AmbienteNucleo amb;
        const QString origem = amb.arquivo(QStringLiteral("origem.db"));
        const QString destino = amb.arquivo(QStringLiteral("destino.db"));
        criaArquivo(origem, 2000);
        QVERIFY(EscreveArquivo(destino, {}));
        QList<QPair<int, int>> passos;
        const std::optional<QString> falha =
            dados::copiaInstantanea(origem, destino, 8, [&passos](int copiadas, int total) {
                passos.append({copiadas, total});
            });
        QVERIFY2(!falha, qPrintable(falha.value_or(QString())));
        QVERIFY(passos.size() > 2);
        QCOMPARE(passos.last().first, passos.last().second);
        for (int i = 1; i < passos.size(); ++i)
            QVERIFY(passos[i].first > passos[i - 1].first);
        QCOMPARE(linhasDoInstantaneo(destino), 2000);

        const std::optional<QString> ausente =
            dados::copiaInstantanea(amb.arquivo(QStringLiteral("ausente.db")), destino, 8, {});
        QVERIFY(ausente.has_value());
        QVERIFY2(ausente->startsWith(QStringLiteral("O banco de dados não pôde ser aberto: ")), qPrintable(*ausente));
        // Why, in Portuguese, not in SQLite's words ("unable to open database file").
        QCOMPARE(*ausente, QStringLiteral("O banco de dados não pôde ser aberto: o arquivo não existe ou a pasta não "
                                          "permite o acesso."));
    }

    // Another workstation writes a row between two steps of the snapshot: the
    // snapshot is the state it began on, whole, without that row; the other's
    // commit waits for the snapshot's end (one read over every step), and
    // goes through once it is over.
    void copiaInstantaneaDeUmSoEstado()
    {
        AmbienteNucleo amb;
        const QString origem = amb.arquivo(QStringLiteral("origem.db"));
        const QString destino = amb.arquivo(QStringLiteral("destino.db"));
        criaArquivo(origem, 2000);
        QVERIFY(EscreveArquivo(destino, {}));
        OutraEstacao outra(origem);
        // Raw: the other workstation's row.
        const QString insere = QStringLiteral("INSERT INTO t (n, s) VALUES (2001, 'da outra estação')");
        std::optional<bool> gravou;
        const std::optional<QString> falha = dados::copiaInstantanea(origem, destino, 8, [&](int copiadas, int total) {
            if (!gravou && copiadas > 0 && copiadas < total)
                gravou = outra.executa(insere);
        });
        QVERIFY2(!falha, qPrintable(falha.value_or(QString())));
        QCOMPARE(gravou, std::optional<bool>(false));
        QCOMPARE(linhasDoInstantaneo(destino), 2000);
        QVERIFY(outra.executa(insere));
    }
};

QTEST_GUILESS_MAIN(TstBanco)
#include "tst_base.moc"
