// Start-up roads of the login window's load.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "comum/Cp1252.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Temporarios.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "impressao/Disque0800.h"
#include "sistema/Inicializacao.h"
#include "sistema/MarcaSubstituicao.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivoVigiado.h"
#include "support/ArquivosTexto.h"
#include "support/Atividades.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/DiscoPequeno.h"
#include "support/Escalar.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/LimiteDeArquivo.h"
#include "support/OutraEstacao.h"
#include "support/SemPoderDeRoot.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace praxo;
using namespace praxo::teste;

namespace {
// The delivered databases beside the program, as the build leaves them, in a
// folder of the test's that the program takes as its executable's (the caller
// gives it back, setPastaExecutavel(QString())): that folder, empty when a
// copy failed.
QString entregaBases(Ambiente &amb)
{
    const QString entregues = amb.arquivo("programa");
    const QDir bin(qEnvironmentVariable("PRAXO_TEST_BIN"));
    if (!QDir().mkpath(entregues))
        return {};
    for (const char *nome : {"BASE.MDB", "bdprincipal.mdb"})
        if (!QFile::copy(bin.filePath(QLatin1String(nome)), QDir(entregues).filePath(QLatin1String(nome))))
            return {};
    setPastaExecutavel(entregues);
    return entregues;
}

// The cedentes of the session's main base, by number.
QStringList despejoCedentes()
{
    QStringList r;
    QSqlQuery q(dados::base());
    q.exec(QStringLiteral("SELECT lcedeSeqCedente FROM tabCedente ORDER BY lcedeSeqCedente"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The cedentes of a database file, by number.
QStringList despejoCedentesDe(const QString &arquivo)
{
    dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Leitura);
    QStringList r;
    QSqlQuery q(b.base());
    q.exec(QStringLiteral("SELECT lcedeSeqCedente FROM tabCedente ORDER BY lcedeSeqCedente"));
    while (q.next())
        r << q.value(QStringLiteral("lcedeSeqCedente")).toString();
    return r;
}

// The good copy's own row: a cedente the base it replaces never held.
void marcaCopia(const QString &copia)
{
    dados::BaseAvulsa b(copia, dados::BaseAvulsa::Modo::Escrita);
    dados::exec(b.base(),
                QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) VALUES (42, '000042')"));
}

// A database file damaged as disks and copies damage files: "lixo", 16 KB of
// junk in its place; "metade", cut to half its size; "ultima pagina", its last
// page overwritten.
void danifica(const QString &arquivo, const QString &dano)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.size() > 8 * 4096);
    if (dano == QLatin1String("lixo")) {
        QVERIFY(f.resize(0));
        QCOMPARE(f.write(QByteArray(16 * 1024, 'x')), 16 * 1024);
    } else if (dano == QLatin1String("metade")) {
        QVERIFY(f.resize(f.size() / 2));
    } else {
        QVERIFY(f.seek(f.size() - 4096));
        QCOMPARE(f.write(QByteArray(4096, 'x')), 4096);
    }
}

// The base damaged ("lixo") after a good copy of it was kept in copia/BACKUP.MDB,
// marked with its own row (marcaCopia): the start's replacement has what to take.
void danificaComCopia(Ambiente &amb)
{
    const QString banco = amb.arquivo("BDPRAXO.MDB");
    QDir().mkpath(amb.arquivo("copia"));
    QVERIFY(QFile::copy(banco, amb.arquivo("copia/BACKUP.MDB")));
    marcaCopia(amb.arquivo("copia/BACKUP.MDB"));
    danifica(banco, QStringLiteral("lixo"));
}

// A damaged base SQLite still works on: the root page of the titles' due-date
// index overwritten. The start's check finds it; another workstation's row
// in the cedentes' table is written as ever.
void danificaIndiceDosTitulos(const QString &arquivo)
{
    qint64 raiz = 0;
    {
        dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Leitura);
        raiz = dados::escalar(b.base(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ixTituVcto'"))
                   .toLongLong();
    }
    QVERIFY(raiz > 1);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek((raiz - 1) * 4096));
    QCOMPARE(f.write(QByteArray(4096, 'x')), 4096);
}

// When the process `processo` started, as the system tells it (the 22nd field
// of /proc/<n>/stat, clock ticks since the computer started); -1 when unread.
qint64 inicioDoProcesso(qint64 processo)
{
    const QList<QByteArray> campos =
        ConteudoDoArquivo(QStringLiteral("/proc/%1/stat").arg(processo)).split(')').constLast().trimmed().split(' ');
    bool ok = false;
    const qint64 inicio = campos.value(19).toLongLong(&ok);
    return ok ? inicio : -1;
}

// The copies kept under a day in the folder.
QStringList copiasDatadas(const QString &pasta)
{
    return QDir(pasta).entryList({QStringLiteral("bdpraxo2*")}, QDir::Files);
}

// What stops a replacement of the damaged base midway (substituicaoInterrompida).
enum class Tropeco {
    DiscoCheio,
    CopiaAlteradaAntes,
    CopiaAlteradaAoGravar,
    ErroDeLeitura,
    MarcaEmPasta,
    MarcaSemEspaco,
    CopiaSemLugarParaArquivo, // the base's disk has bytes free, but room for no more file
    MarcaSemLugarParaArquivo  // ... for the copy brought beside the base, and no more
};
// How another account's workstation left the replacement's mark (marcaDeOutraConta).
enum class MarcaAlheia {
    Nenhuma,           // no mark: the base's folder lets this user write nothing
    EstacaoEncerrada,  // its workstation, on this computer, died before this one began
    OutroComputador,   // made on another computer, 11 minutes ago
    EncerradaNaEspera, // its workstation still runs as this one begins, and dies while it waits
    // Its workstation died on this computer, and its process number is now:
    NumeroDestaConta,      // a later process of this program of this clerk's account, which it may read
    NumeroDeOutraConta,    // a later process of this program of another account
    NumeroDeOutroPrograma, // another program's process of another account
    // Its workstation still runs as this one begins, under another name than its program file's (the
    // name of a link it was started through):
    EstacaoPorLigacao,   // this program's mark, its lines and its lock, let go while this one waits
    InicioPorLigacao,    // a mark of the process's number and start, no lock seen; dies while this one waits
    TravadaComOutroNome, // a mark of QLockFile's lines alone, locked; dies while this one waits
};
// What the base holds afterwards.
enum class Fica { ComoEstava, Vazia, Copia };
// How the program folder of a first start stands (primeiroInicioSemCopia).
enum class PastaDaPartida {
    DiscoCheio,          // its disk has no byte free
    SemLugarParaArquivo, // its disk has bytes free, but room for no more file
    LugarParaUmArquivo,  // ... for one more file only
    SemGravacao,         // the clerk may not write in it
};

// Whether the start-up ended the program: at once, or by handing the end to main().
bool carrega(app::frmAcesso &janela)
{
    bool pronta = true;
    return finaliza([&] { pronta = janela.carrega(); }) || !pronta;
}

bool temIndice(const QString &arquivo, const QString &indice)
{
    dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Leitura);
    return dados::existe(b.base(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                         {indice});
}

// The UF table of the base file, "SP=SAO PAULO 01000000-19999999" a row.
QStringList ufs(const QString &arquivo)
{
    dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Leitura);
    QSqlQuery q(b.base());
    q.exec(QStringLiteral("SELECT sufUFSigla AS uf, sufUFNome || ' ' || sufUFCEPInicial || '-' || sufUFCEPFinal AS "
                          "faixa FROM tabUF ORDER BY sufUFSigla"));
    QStringList r;
    while (q.next())
        r << q.value(QStringLiteral("uf")).toString() + u'=' + q.value(QStringLiteral("faixa")).toString();
    return r;
}
} // namespace

Q_DECLARE_METATYPE(Tropeco)
Q_DECLARE_METATYPE(MarcaAlheia)
Q_DECLARE_METATYPE(Fica)
Q_DECLARE_METATYPE(PastaDaPartida)

class TstInicializacao : public QObject {
    Q_OBJECT
private slots:
    void inicioNormal()
    {
        Ambiente amb;
        amb.criaBases();
        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QCOMPARE(controle<QLabel>(&janela, "lblCodVersao")->text(), QStringLiteral("2.3.2"));
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(sistema::sessao().caminhoBanco(), amb.arquivo("BDPRAXO.MDB"));
        QVERIFY(dados::base().isOpen());
        QVERIFY(dados::principal().isOpen());
        QCOMPARE(impressao::Disque0800().disque0800, QStringLiteral("0800 907 0907"));
        QCOMPARE(impressao::Disque0800().site, QStringLiteral("www.talvo.com.br"));
    }

    // Another workstation holds the activity log for a few seconds (longer
    // than a database driver's usual wait of five) while this one starts: the
    // start-up waits its turn instead of ending. The wait is counted, not
    // slept: the lock goes once the start-up has waited 6.5 seconds for it.
    void esperaOutraEstacao()
    {
        Ambiente amb;
        amb.criaBases();
        const QString arquivo = amb.arquivo(QStringLiteral("bdprincipal.mdb"));
        EsperaDeBloqueio espera(std::chrono::milliseconds(6500));
        std::promise<bool> tomou;
        std::future<bool> bloqueado = tomou.get_future();
        bool esperou = false;
        std::thread outra([&] {
            OutraEstacao estacao(arquivo, QStringLiteral("praxo_estacao_imprimindo"));
            const bool lock = estacao.executa(QStringLiteral("BEGIN EXCLUSIVE"));
            tomou.set_value(lock);
            if (lock) {
                esperou = espera.aguardaAlvo(std::chrono::seconds(20));
                estacao.executa(QStringLiteral("COMMIT"));
            }
            espera.continua();
        });
        const bool tomada =
            bloqueado.wait_for(std::chrono::seconds(20)) == std::future_status::ready && bloqueado.get();
        app::frmAcesso janela;
        const bool terminou = !tomada || carrega(janela);
        outra.join();
        QVERIFY(tomada);
        QVERIFY2(esperou, "the start-up did not wait 6.5 s for the lock");
        QVERIFY(!terminou);
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->ultimo()));
        QVERIFY(dados::principal().isOpen());
    }

    // Another workstation, a process of its own, is saving a row (its write
    // lock held) while this one starts. A base already as this version wants it
    // is only read: the start goes on at once and writes nothing. A base that
    // needs its upgrade waits for the other workstation's commit as every write
    // does, then is upgraded; a write held past the whole wait is told in the
    // lock's words, nothing of the upgrade written. A CEP.DLL delivered beside
    // the program makes a current base one to change as well (its UF table
    // reloaded from the file): that start waits too, and succeeds. The waits
    // are counted, not slept: the other workstation commits once the start has
    // waited `liberaApos` (60 s: never, past the 30 s the start waits).
    void partidaComOutraEstacaoGravando_data()
    {
        QTest::addColumn<bool>("antiga");    // the base lacks an index an older version did not make
        QTest::addColumn<int>("liberaApos"); // ms the start waits before the other commits
        QTest::addColumn<QString>("recusa"); // the start's refusal ("": the login follows)
        QTest::addColumn<bool>("esperou");   // the start waited for the lock
        QTest::addColumn<bool>("cep");       // a CEP.DLL delivered beside the program
        QTest::newRow("base atual") << false << 60000 << QString() << false << false;
        QTest::newRow("base antiga, a outra estação conclui") << true << 1500 << QString() << true << false;
        QTest::newRow("base antiga, a outra estação não conclui")
            << true << 60000
            << QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a tempo. Aguarde "
                              "alguns instantes e tente novamente.")
            << true << false;
        QTest::newRow("base atual, CEP.DLL entregue, a outra estação conclui")
            << false << 1500 << QString() << true << true;
    }
    void partidaComOutraEstacaoGravando()
    {
        QFETCH(bool, antiga);
        QFETCH(int, liberaApos);
        QFETCH(QString, recusa);
        QFETCH(bool, esperou);
        QFETCH(bool, cep);
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        // A first start brings the bases to this version; then that workstation ends.
        QVERIFY(sistema::Inicializacao().executa().foiFeito());
        sistema::Inicializacao::liberaInstanciaUnica();
        dados::fecha(dados::kBase);
        dados::fecha(dados::kPrincipal);
        if (antiga) {
            // Raw: the base as an older version left it.
            dados::BaseAvulsa b(banco, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(b.base(), QStringLiteral("DROP INDEX ixTituVcto"));
        }
        // One state's range: its code, its name in 30 columns, its first and last CEP.
        const QByteArray arquivoCep = "SP" + QByteArray("SAO PAULO").leftJustified(30, ' ') + "0100000019999999\r\n";
        if (cep)
            QVERIFY(EscreveArquivo(amb.arquivo("CEP.DLL"), arquivoCep));
        const QByteArray antes = ConteudoDoArquivo(banco);
        // Raw: the other workstation's row, in the middle of its save.
        EstacaoEmProcesso outra(banco, "BEGIN IMMEDIATE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                       "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')");
        QVERIFY(outra.escrevendo());

        EsperaDeBloqueio espera{std::chrono::milliseconds(liberaApos)};
        bool confirmou = false;
        std::thread conclui;
        // The other workstation commits once the start has waited its target.
        if (liberaApos < dados::kEsperaBloqueioMs)
            conclui = std::thread([&] {
                if (espera.aguardaAlvo(std::chrono::seconds(20)))
                    confirmou = outra.confirma();
                espera.continua();
            });
        const auto r = sistema::Inicializacao().executa();
        if (conclui.joinable())
            conclui.join();
        const bool esperada = espera.esperado() > std::chrono::microseconds(0);
        const QByteArray depois = ConteudoDoArquivo(banco);
        dados::fecha(dados::kBase);
        dados::fecha(dados::kPrincipal);
        if (!confirmou)
            QVERIFY(outra.confirma());

        QCOMPARE(r.recusa() ? r.recusa()->mensagem : QString(), recusa);
        QVERIFY2(!r.falha(), qPrintable(r.falha() ? r.falha()->descricao() : QString()));
        if (r.recusa())
            QCOMPARE(r.recusa()->icone, Icone::Exclamacao);
        QCOMPARE(esperada, esperou);
        // While the other workstation held its write, the file changed only
        // where the upgrade ran (after that write's commit): the index made,
        // the UF table reloaded.
        QCOMPARE(depois != antes, (antiga || cep) && recusa.isEmpty());
        QCOMPARE(temIndice(banco, QStringLiteral("ixTituVcto")), !antiga || recusa.isEmpty());
        if (cep) {
            QCOMPARE(ufs(banco), QStringList{QStringLiteral("SP=SAO PAULO 01000000-19999999")});
            QVERIFY(!QFile::exists(amb.arquivo("CEP.DLL")));
            QCOMPARE(ConteudoDoArquivo(amb.arquivo("CEP.BAK")), arquivoCep);
        }
    }

    void segundaInstancia()
    {
        Ambiente amb;
        amb.criaBases();
        QVERIFY(sistema::Inicializacao::adquireInstanciaUnica()); // the running instance
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].texto, QStringLiteral("Aplicativo já está sendo executado."));
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QCOMPARE(amb.msg->mostradas[0].titulo, QStringLiteral("Cobrança TALVO"));
        QVERIFY(!dados::base().isOpen());
    }

    void primeiroInicioComBase()
    {
        Ambiente amb;
        amb.criaBases();
        QFile::rename(amb.arquivo("BDPRAXO.MDB"), amb.arquivo("BASE.MDB"));
        QFile::remove(amb.arquivo("Banco.bin"));
        const QString escolhido = amb.arquivo("BDPRAXO.MDB");
        amb.arquivos->respostas.enqueue(escolhido);
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QVERIFY(QFile::exists(amb.arquivo("BDPRAXO.MDB")));
        QCOMPARE(amb.arquivos->abertos.size(), 1);
        QCOMPARE(amb.arquivos->abertos[0].filtro,
                 QStringLiteral("Banco de Dados (BDPRAXO.mdb)|BDPRAXO.mdb|Todos os bancos (*.mdb)|*.mdb"));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("Banco.bin")), escolhido.toUtf8() + "\r\n");
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Configuração concluída. O sistema será finalizado."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);

        // The next start opens that database.
        sistema::Inicializacao::liberaInstanciaUnica();
        amb.msg->limpa();
        app::frmAcesso denovo;
        QVERIFY(!carrega(denovo));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // The first start copies the delivered databases into the program folder
    // (the clerk's own, for an installed program). A folder that cannot take
    // them is told in the program's own words, not in the call centre's box:
    // the file that failed, where it was to go and the system's reason in
    // Portuguese; no part of a copy stays. The folder's disk: out of bytes,
    // out of room for one more file (before the main database, or after it,
    // for the users' one); a folder the clerk may not write in.
    void primeiroInicioSemCopia_data()
    {
        QTest::addColumn<PastaDaPartida>("pasta");
        // {entregues}: the folder of the delivered files; {pasta}: the program folder.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("ficam"); // the files left in the program folder
        const QString copia = QStringLiteral("Não foi possível copiar o arquivo {entregues}/%1 para {pasta}/%2: %3. A "
                                             "configuração não foi concluída.");
        const QString semLugar = QStringLiteral("o disco não comporta mais arquivos, embora ainda tenha espaço livre");
        QTest::newRow("disco cheio") << PastaDaPartida::DiscoCheio
                                     << copia.arg(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB"),
                                                  QStringLiteral("o disco está cheio"))
                                     << QStringList();
        QTest::newRow("sem lugar para mais um arquivo")
            << PastaDaPartida::SemLugarParaArquivo
            << copia.arg(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB"), semLugar) << QStringList();
        QTest::newRow("lugar para um arquivo só")
            << PastaDaPartida::LugarParaUmArquivo
            << copia.arg(QStringLiteral("bdprincipal.mdb"), QStringLiteral("bdprincipal.mdb"), semLugar)
            << QStringList{QStringLiteral("BDPRAXO.MDB")};
        QTest::newRow("pasta sem permissão de gravação")
            << PastaDaPartida::SemGravacao
            << copia.arg(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB"),
                         QStringLiteral("não há permissão de gravação na pasta"))
            << QStringList();
    }
    void primeiroInicioSemCopia()
    {
        QFETCH(PastaDaPartida, pasta);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, ficam);
        Ambiente amb;
        const QString entregues = entregaBases(amb);
        QVERIFY(!entregues.isEmpty());
        const auto devolveExecutavel = qScopeGuard([] { setPastaExecutavel(QString()); });
        // The program folder, on a disk of its own for the rows of a full disk.
        const QString programa = amb.arquivo("escriturario");
        std::optional<DiscoPequeno> disco;
        if (pasta != PastaDaPartida::SemGravacao) {
            disco.emplace(programa, 16 * 1024 * 1024, pasta == PastaDaPartida::DiscoCheio ? 0 : 64);
            if (!disco->pronto())
                QSKIP(qPrintable(disco->motivo()));
        }
        switch (pasta) {
        case PastaDaPartida::DiscoCheio: QVERIFY(disco->deixaLivres(0)); break;
        case PastaDaPartida::SemLugarParaArquivo: QVERIFY(disco->deixaArquivosLivres(0)); break;
        case PastaDaPartida::LugarParaUmArquivo: QVERIFY(disco->deixaArquivosLivres(1)); break;
        case PastaDaPartida::SemGravacao:
            QVERIFY(QDir().mkpath(programa));
            QVERIFY(::chmod(QFile::encodeName(programa).constData(), 0555) == 0);
            break;
        }
        const auto devolveModo = qScopeGuard([&] { ::chmod(QFile::encodeName(programa).constData(), 0755); });
        qputenv("PRAXO_HOME", QFile::encodeName(programa));
        {
            SemPoderDeRoot comoEscriturario;
            app::frmAcesso janela;
            QVERIFY(carrega(janela));
        }
        QCOMPARE(amb.msg->textos(), QStringList{QString(mensagem)
                                                    .replace(QStringLiteral("{entregues}"), entregues)
                                                    .replace(QStringLiteral("{pasta}"), programa)});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QVERIFY(amb.arquivos->abertos.isEmpty());
        QCOMPARE(disco ? disco->arquivos() : QDir(programa).entryList(QDir::Files | QDir::Hidden), ficam);
    }

    // A first start killed in the middle of the copy of BASE.MDB (the system
    // stops its process at the first byte past 64 KiB, as a power cut or a
    // killed program stops it) leaves no BDPRAXO.MDB: the next start is a first
    // start again, copies the delivered base whole and configures it, and the
    // one after opens it, no damaged base told.
    void primeiroInicioInterrompido()
    {
        Ambiente amb;
        const QString entregues = entregaBases(amb);
        QVERIFY(!entregues.isEmpty());
        QVERIFY(QFileInfo(QDir(entregues).filePath(QStringLiteral("BASE.MDB"))).size() > 64 * 1024);
        QVERIFY(QFile::setPermissions(QDir(entregues).filePath(QStringLiteral("BASE.MDB")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther));
        const auto devolveExecutavel = qScopeGuard([] { setPastaExecutavel(QString()); });
        const QString programa = amb.arquivo("escriturario");
        QVERIFY(QDir().mkpath(programa));
        qputenv("PRAXO_HOME", QFile::encodeName(programa));
        const QString banco = QDir(programa).filePath(QStringLiteral("BDPRAXO.MDB"));

        QVERIFY(MortoAoGravarAlemDe(64 * 1024, [] { sistema::Inicializacao::PreparaBaseNova(); }));
        QCOMPARE(QDir(programa).entryList(QDir::Files), QStringList());
        // What the copy had written is its owner's alone from its first byte,
        // whatever the delivered file allows.
        const auto soDoDono = [](const QString &arquivo) {
            return !(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                         QFileDevice::ReadOther | QFileDevice::WriteOther));
        };
        for (const QString &oculto : QDir(programa).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(soDoDono(QDir(programa).filePath(oculto)), qPrintable(oculto));

        amb.arquivos->respostas.enqueue(banco);
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Configuração concluída. O sistema será finalizado.")});
        QCOMPARE(ConteudoDoArquivo(banco), ConteudoDoArquivo(QDir(entregues).filePath(QStringLiteral("BASE.MDB"))));
        QVERIFY(soDoDono(banco));

        sistema::Inicializacao::liberaInstanciaUnica();
        amb.msg->limpa();
        app::frmAcesso denovo;
        QVERIFY(!carrega(denovo));
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(sistema::sessao().caminhoBanco(), banco);
    }

    // The path of the database, whatever its letters, is found again at the next start.
    void caminhoComAcentos_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("legado"); // Banco.bin of an older installation, in Windows-1252
        QTest::newRow("Пдф") << QStringLiteral("Пдф") << false;
        QTest::newRow("São João") << QStringLiteral("São João") << false;
        QTest::newRow("São João, Windows-1252") << QStringLiteral("São João") << true;
    }
    void caminhoComAcentos()
    {
        QFETCH(QString, pasta);
        QFETCH(bool, legado);
        Ambiente amb;
        amb.criaBases();
        QDir().mkpath(amb.arquivo(pasta));
        const QString escolhido = amb.arquivo(pasta + QStringLiteral("/BDPRAXO.MDB"));
        QVERIFY(QFile::rename(amb.arquivo("BDPRAXO.MDB"), escolhido));
        QVERIFY(QFile::rename(amb.arquivo("bdprincipal.mdb"), amb.arquivo(pasta + QStringLiteral("/bdprincipal.mdb"))));
        if (legado) {
            QVERIFY(EscreveArquivo(amb.arquivo("Banco.bin"), comum::codifica(escolhido) + "\r\n"));
        } else {
            QFile::remove(amb.arquivo("Banco.bin"));
            amb.arquivos->respostas.enqueue(escolhido);
            app::frmAcesso configura;
            QVERIFY(carrega(configura));
            QCOMPARE(amb.msg->ultimo(), QStringLiteral("Configuração concluída. O sistema será finalizado."));
            QCOMPARE(ConteudoDoArquivo(amb.arquivo("Banco.bin")), escolhido.toUtf8() + "\r\n");
            sistema::Inicializacao::liberaInstanciaUnica();
            amb.msg->limpa();
        }

        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QVERIFY(amb.msg->mostradas.isEmpty());
        QCOMPARE(sistema::sessao().caminhoBanco(), escolhido);
        QVERIFY(dados::base().isOpen());
    }

    void dialogoCancelado()
    {
        Ambiente amb;
        amb.criaBases();
        QFile::remove(amb.arquivo("Banco.bin"));
        amb.arquivos->respostas.enqueue(QString());
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QVERIFY(!QFile::exists(amb.arquivo("Banco.bin")));
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    void caminhoInexistente_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void caminhoInexistente()
    {
        QFETCH(bool, sim);
        Ambiente amb;
        amb.criaBases();
        const QString perdido = amb.arquivo("sumiu/BDPRAXO.MDB");
        comum::gravaLinhas(amb.arquivo("Banco.bin"), {perdido});
        amb.msg->respostas.enqueue(sim);
        amb.arquivos->respostas.enqueue(QString());
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->mostradas[0].texto,
                 QStringLiteral("O banco de dados não foi encontrado no caminho especificado:\r\n%1\r\n\r\n"
                                "Deseja definir outro arquivo de banco de dados?")
                     .arg(perdido));
        if (sim) {
            QVERIFY(!QFile::exists(amb.arquivo("Banco.bin")));
            QCOMPARE(amb.arquivos->abertos.size(), 1);
        } else {
            QVERIFY(QFile::exists(amb.arquivo("Banco.bin")));
            QCOMPARE(amb.msg->ultimo(), QStringLiteral("O sistema será finalizado."));
            QCOMPARE(amb.msg->mostradas.last().icone, Icone::Exclamacao);
            QVERIFY(amb.arquivos->abertos.isEmpty());
        }
    }

    // A real database damaged as disks and copies damage files, and a file of junk.
    void bancoCorrompido_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<bool>("mesmoArquivo");
        QTest::newRow("lixo, o mesmo") << "lixo" << true;
        QTest::newRow("lixo, outro") << "lixo" << false;
        QTest::newRow("sobrescrito depois da primeira página") << "depois da primeira" << false;
        QTest::newRow("cortado em 1024 bytes") << "cortado" << false;
        QTest::newRow("última página sobrescrita") << "ultima pagina" << false;
        QTest::newRow("vazio, de 0 bytes") << "vazio" << false;
        // In a base of many titles: what the start's check reads of each tree.
        QTest::newRow("raiz de um índice sobrescrita") << "raiz do indice" << false;
        QTest::newRow("página dos últimos títulos sobrescrita") << "ultimos titulos" << false;
        QTest::newRow("página dos primeiros nomes sobrescrita") << "primeiros nomes" << false;
    }
    void bancoCorrompido()
    {
        QFETCH(QString, dano);
        QFETCH(bool, mesmoArquivo);
        Ambiente amb;
        amb.criaBases();
        const QString bom = amb.arquivo("copia/BACKUP.MDB");
        QDir().mkpath(amb.arquivo("copia"));
        QFile::copy(amb.arquivo("BDPRAXO.MDB"), bom);
        marcaCopia(bom);
        QFile banco(amb.arquivo("BDPRAXO.MDB"));
        QVERIFY(banco.open(QIODevice::ReadWrite));
        const qint64 pagina = 4096;
        QVERIFY(banco.size() > 3 * pagina);
        qint64 alvo = 0; // the page to overwrite (from 1)
        if (dano == "raiz do indice" || dano == "ultimos titulos" || dano == "primeiros nomes") {
            banco.close();
            {
                dados::abre(QStringLiteral("dano"), amb.arquivo("BDPRAXO.MDB"));
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("dano"), false);
                // Raw: thousands of filler rows on a file the program has not opened, only to
                // spread the tables over pages that the damage below hits.
                dados::exec(b, QStringLiteral(
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                   "INSERT INTO tabSacado (lcedeSeqCedente, ssacaCodSacado, ssacaNome, ssacaEnd) "
                                   "SELECT 1, printf('S%05d', i), printf('NOME %05d', i), printf('%080d', i) FROM n"));
                dados::exec(b, QStringLiteral(
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                   "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, ssacaCodSacado, ttituDtVcto) "
                                   "SELECT 1, printf('T%05d', i), printf('S%05d', i), '2026-12-20' FROM n"));
                // The page: by the trees' own map of their pages.
                const QString sql =
                    dano == "raiz do indice"
                        ? QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ixTituVcto'")
                    : dano == "ultimos titulos"
                        ? QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'tabTitulos' AND pagetype = 'leaf' "
                                         "ORDER BY path DESC LIMIT 1")
                        : QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'ixSacaNome' AND pagetype = 'leaf' "
                                         "ORDER BY path LIMIT 1");
                alvo = dados::escalar(b, sql).toLongLong();
                // Several pages in each tree: the page is no root but for the index's root.
                QVERIFY(
                    dados::escalar(b, QStringLiteral("SELECT count(*) FROM dbstat WHERE name = 'tabTitulos'")).toInt() >
                    3);
                QVERIFY(
                    dados::escalar(b, QStringLiteral("SELECT count(*) FROM dbstat WHERE name = 'ixSacaNome'")).toInt() >
                    3);
            }
            dados::fecha(QStringLiteral("dano"));
            QVERIFY(alvo > 1);
            QFile::remove(bom);
            QFile::copy(amb.arquivo("BDPRAXO.MDB"), bom);
            marcaCopia(bom);
            QVERIFY(banco.open(QIODevice::ReadWrite));
        }
        if (alvo > 0) {
            banco.seek((alvo - 1) * pagina);
            banco.write(QByteArray(pagina, 'x'));
        } else if (dano == "lixo") {
            QVERIFY(banco.resize(0));
            banco.write(QByteArray(4096, 'x'));
        } else if (dano == "depois da primeira") {
            banco.seek(pagina);
            banco.write(QByteArray(banco.size() - pagina, 'x'));
        } else if (dano == "cortado") {
            QVERIFY(banco.resize(1024));
        } else if (dano == "vazio") {
            QVERIFY(banco.resize(0));
        } else {
            banco.seek(banco.size() - pagina);
            banco.write(QByteArray(pagina, 'x'));
        }
        banco.close();
        const QByteArray danificado = ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB"));
        // Another workstation with the damaged base open: it must stay on the base.
        const QByteArray caminho = QFile::encodeName(amb.arquivo("BDPRAXO.MDB"));
        struct stat antes {};
        QCOMPARE(stat(caminho.constData(), &antes), 0);
        sqlite3 *estacao = nullptr;
        QCOMPARE(sqlite3_open_v2(caminho.constData(), &estacao, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const auto fechaEstacao = qScopeGuard([estacao] { sqlite3_close(estacao); });
        amb.arquivos->respostas.enqueue(mesmoArquivo ? amb.arquivo("BDPRAXO.MDB") : bom);
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(
            amb.msg->mostradas[0].texto,
            QStringLiteral("O banco de dados do sistema está corrompido, favor selecionar o último backup válido."));
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        const QString datado = amb.arquivo("bdpraxo20261212.mdb");
        if (mesmoArquivo) {
            QCOMPARE(amb.msg->ultimo(), QStringLiteral("O banco de dados não pode ser o atual."));
            QVERIFY(!QFile::exists(datado));
        } else {
            QCOMPARE(amb.msg->textos().size(), 2);
            QCOMPARE(amb.msg->ultimo(), QStringLiteral("O sistema deve ser reiniciado."));
            // Kept as it was, to the byte (a file of none too).
            QVERIFY(QFile::exists(datado));
            QCOMPARE(ConteudoDoArquivo(datado), danificado);
            // Written over in place: the same file, which the workstation left
            // open reads as the good copy.
            struct stat depois {};
            QCOMPARE(stat(caminho.constData(), &depois), 0);
            QCOMPARE(depois.st_ino, antes.st_ino);
            // The good copy's own row, which the damaged file never held.
            sqlite3_stmt *le = nullptr;
            QCOMPARE(sqlite3_prepare_v2(estacao, "SELECT scedeCodCedente FROM tabCedente WHERE lcedeSeqCedente = 42",
                                        -1, &le, nullptr),
                     SQLITE_OK);
            const auto finaliza = qScopeGuard([le] { sqlite3_finalize(le); });
            QCOMPARE(sqlite3_step(le), SQLITE_ROW);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(le, 0))), QByteArray("000042"));
            // The replaced database opens and passes the check.
            dados::abre(QStringLiteral("verifica"), amb.arquivo("BDPRAXO.MDB"));
            dados::confereIntegridade(QSqlDatabase::database(QStringLiteral("verifica"), false));
            dados::fecha(QStringLiteral("verifica"));
        }
    }

    // The users' database damaged beside a sound main base: the start says so,
    // naming the file, and ends; no copy is asked for, nothing is written over
    // the main base, and no dated copy is made, however often it starts.
    void principalDanificado_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::newRow("16 KB de lixo") << "lixo";
        QTest::newRow("cortado ao meio") << "metade";
    }
    void principalDanificado()
    {
        QFETCH(QString, dano);
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        const QString principal = amb.arquivo("bdprincipal.mdb");
        {
            // Today's work, in the main base.
            dados::BaseAvulsa b(banco, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(b.base(), QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) "
                                                 "VALUES (9, '000999')"));
            // Users enough for a file of several pages.
            dados::BaseAvulsa p(principal, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(p.base(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                 "WHERE i < 300) INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, "
                                                 "IDUSUARIO, OBATIVIDADE) SELECT '2026-12-12', '00', 'ADMIN', "
                                                 "printf('%0200d', i) FROM n"));
        }
        danifica(principal, dano);
        const QByteArray antes = ConteudoDoArquivo(banco);
        for (int partida = 0; partida < 2; ++partida) {
            amb.msg->limpa();
            app::frmAcesso janela;
            QVERIFY(carrega(janela));
            sistema::Inicializacao::liberaInstanciaUnica();
            QCOMPARE(amb.msg->textos(), QStringList{sistema::MsgPrincipalDanificado(principal, banco)});
            QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        }
        QVERIFY(amb.arquivos->abertos.isEmpty());
        QCOMPARE(ConteudoDoArquivo(banco), antes);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral("bdpraxo2*")}, QDir::Files), QStringList());
    }

    // A damaged base replaced again the same day: every earlier dated copy
    // stays as it was, and this one takes a name of its own, on a folder that
    // gives a file a second link, on one that does not (the rename that
    // refuses an existing name takes it), on one whose rename cannot refuse an
    // existing name (NFS), and on a shared SMB folder, whose client's rename
    // writes over a name another workstation took at the same moment.
    void copiaDatadaNuncaSobrescrita_data() { LinhasDasNomeacoes(); }
    void copiaDatadaNuncaSobrescrita()
    {
        QFETCH(bool, semLigacao);
        QFETCH(RenomeacaoSimulada, renomeacao);
        Ambiente amb;
        setNomeacaoSimulada(semLigacao, renomeacao);
        amb.criaBases();
        const QString bom = amb.arquivo("copia/BACKUP.MDB");
        QDir().mkpath(amb.arquivo("copia"));
        QVERIFY(QFile::copy(amb.arquivo("BDPRAXO.MDB"), bom));
        QVERIFY(EscreveArquivo(amb.arquivo("bdpraxo20261212.mdb"), "primeira do dia"));
        QVERIFY(EscreveArquivo(amb.arquivo("bdpraxo20261212-2.mdb"), "segunda do dia"));
        QFile::remove(amb.arquivo("BDPRAXO.MDB"));
        QVERIFY(EscreveArquivo(amb.arquivo("BDPRAXO.MDB"), QByteArray(4096, 'x')));
        amb.arquivos->respostas.enqueue(bom);
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O sistema deve ser reiniciado."));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("bdpraxo20261212.mdb")), QByteArray("primeira do dia"));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("bdpraxo20261212-2.mdb")), QByteArray("segunda do dia"));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("bdpraxo20261212-3.mdb")), QByteArray(4096, 'x'));
    }

    // A folder that can take the damaged base's dated name neither as a second
    // link nor by a rename that refuses an existing name: no name is risked,
    // the base is not replaced, and the message says why.
    void copiaDatadaSemNomeSeguro()
    {
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        const QString bom = amb.arquivo("copia/BACKUP.MDB");
        QDir().mkpath(amb.arquivo("copia"));
        QVERIFY(QFile::copy(banco, bom));
        QFile::remove(banco);
        QVERIFY(EscreveArquivo(banco, QByteArray(4096, 'x')));
        setNomeacaoSimulada(true, RenomeacaoSimulada::RecusadaComoNfs);
        const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, bom);
        QVERIFY(r.falha());
        QCOMPARE(r.falha()->descricao(),
                 QStringLiteral("Não foi possível substituir o banco de dados. O banco de dados danificado não pôde "
                                "ser guardado como %1: a pasta não permite dar nome ao arquivo sem o risco de gravar "
                                "sobre outro de mesmo nome. Nada foi gravado sobre ele, que continua como estava.")
                     .arg(amb.arquivo("bdpraxo20261212.mdb")));
        QCOMPARE(ConteudoDoArquivo(banco), QByteArray(4096, 'x'));
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral("bdpraxo2*")}, QDir::Files), QStringList());
    }

    // Two workstations meet the damaged base and both show the box. The first
    // puts copy X in its place, starts again, and its clerk saves work; then
    // the second one's clerk picks copy Y: the base, held for that station
    // alone, reads as sound, so nothing is written and nothing kept, and the
    // clerk is told to start again. The second station is a program of its
    // own (a process).
    void segundaEstacaoNaCaixa_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::newRow("lixo") << "lixo";
        QTest::newRow("última página sobrescrita") << "ultima pagina";
    }
    void segundaEstacaoNaCaixa()
    {
        QFETCH(QString, dano);
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        QDir().mkpath(amb.arquivo("copia"));
        const QString x = amb.arquivo("copia/X.MDB");
        const QString y = amb.arquivo("copia/Y.MDB");
        QVERIFY(QFile::copy(banco, x));
        QVERIFY(QFile::copy(banco, y));
        {
            dados::BaseAvulsa b(y, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(b.base(), QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) "
                                                 "VALUES (8, '000888')"));
        }
        danifica(banco, dano);
        const QByteArray danificado = ConteudoDoArquivo(banco);

        // Station B: finds the base damaged, then waits at the box.
        int vez[2];
        int resposta[2];
        QVERIFY(pipe(vez) == 0 && pipe(resposta) == 0);
        const pid_t estacaoB = fork();
        if (estacaoB == 0) {
            ::close(vez[1]);
            ::close(resposta[0]);
            QByteArray texto;
            try {
                sistema::Inicializacao::AbreBase(banco);
                texto = "a base abriu";
            } catch (const Erro &e) {
                if (!dados::ArquivoDanificado(e.numero()))
                    texto = "a base não foi tida por danificada";
            }
            dados::fecha(dados::kBase);
            char c = 0;
            if (texto.isEmpty() && ::read(vez[0], &c, 1) == 1) {
                const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, y);
                texto = r.recusa()  ? r.recusa()->mensagem.toUtf8()
                        : r.falha() ? r.falha()->descricao().toUtf8()
                                    : QByteArray("feito");
            }
            [[maybe_unused]] const auto escrito = ::write(resposta[1], texto.constData(), size_t(texto.size()));
            _exit(0);
        }
        ::close(vez[0]);
        ::close(resposta[1]);
        const auto fim = qScopeGuard([&] {
            ::close(vez[1]);
            ::close(resposta[0]);
            waitpid(estacaoB, nullptr, 0);
        });

        // Station A: the box, copy X, the restart, and today's work.
        amb.arquivos->respostas.enqueue(x);
        {
            app::frmAcesso janela;
            QVERIFY(carrega(janela));
        }
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O sistema deve ser reiniciado."));
        sistema::Inicializacao::liberaInstanciaUnica();
        amb.msg->limpa();
        app::frmAcesso denovo;
        QVERIFY(!carrega(denovo));
        Base().cedente(SeqCedente(5));
        const QStringList trabalho = despejoCedentes();
        QVERIFY(trabalho.contains(QStringLiteral("5")));

        // Station B's clerk answers now.
        QCOMPARE(::write(vez[1], "y", 1), ssize_t(1));
        QByteArray dito;
        char bloco[512];
        for (ssize_t n; (n = ::read(resposta[0], bloco, sizeof bloco)) > 0;)
            dito.append(bloco, n);
        QCOMPARE(QString::fromUtf8(dito), sistema::kMsgBancoJaSubstituido);
        QCOMPARE(despejoCedentes(), trabalho);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral("bdpraxo2*")}, QDir::Files),
                 QStringList{QStringLiteral("bdpraxo20261212.mdb")});
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("bdpraxo20261212.mdb")), danificado);
    }

    // A replacement that stops before the copy is in place says what it did:
    // the damaged base kept (where), emptied to receive the copy (a file
    // SQLite cannot hold), or left as it was; the copy written only in part;
    // nothing at all. The disk: the base's folder has room for the copy beside
    // the base, not over it. The copy changed by another program: before it
    // is written (while the base is emptied), or while it is. A read error of
    // the base under the hold is no damage. The replacement's mark cannot be
    // made: a folder has its name, the disk is full.
    void substituicaoInterrompida_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<Tropeco>("tropeco");
        // The run's message: {datado} the dated copy, {pasta} the base's folder, {marca} the mark.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<Fica>("fica");
        QTest::addColumn<bool>("guardado"); // the damaged base kept under the day, as it was
        const QString esvaziadoNoDisco = QStringLiteral(
            "Não foi possível substituir o banco de dados. O banco de dados danificado foi esvaziado para receber a "
            "cópia escolhida, mas a cópia não pôde ser gravada sobre ele. Não foi possível gravar o arquivo "
            "BDPRAXO.MDB (pasta {pasta}): o disco está cheio. Antes de esvaziado, o banco de dados danificado foi "
            "guardado "
            "como {datado}. Corrija o que impediu a gravação, inicie o sistema novamente e escolha a cópia outra vez.");
        QTest::newRow("lixo, disco cheio") << "lixo" << Tropeco::DiscoCheio << esvaziadoNoDisco << Fica::Vazia << true;
        QTest::newRow("primeira página adulterada, disco cheio")
            << "primeira pagina" << Tropeco::DiscoCheio << esvaziadoNoDisco << Fica::Vazia << true;
        QTest::newRow("última página sobrescrita, disco cheio")
            << "ultima pagina" << Tropeco::DiscoCheio << esvaziadoNoDisco << Fica::Vazia << true;
        QTest::newRow("raiz de um índice sobrescrita, disco cheio")
            << "indice" << Tropeco::DiscoCheio
            << QStringLiteral("Não foi possível substituir o banco de dados. Não foi possível gravar o arquivo "
                              "BDPRAXO.MDB (pasta {pasta}): o disco está cheio. O banco de dados danificado está "
                              "guardado como {datado}. Nada foi gravado sobre ele, que continua como estava.")
            << Fica::ComoEstava << true;
        QTest::newRow("lixo, cópia alterada antes de gravada")
            << "lixo" << Tropeco::CopiaAlteradaAntes
            << QStringLiteral("Não foi possível substituir o banco de dados. O banco de dados danificado foi "
                              "esvaziado para receber a cópia escolhida, mas a cópia não pôde ser gravada sobre ele. A "
                              "cópia escolhida foi alterada por outro programa durante a substituição. Antes de "
                              "esvaziado, o banco de dados danificado foi guardado como {datado}. Corrija o que "
                              "impediu a gravação, inicie o sistema novamente e escolha a cópia outra vez.")
            << Fica::Vazia << true;
        QTest::newRow("raiz de um índice sobrescrita, cópia alterada ao ser gravada")
            << "indice" << Tropeco::CopiaAlteradaAoGravar
            << QStringLiteral("O banco de dados foi substituído, mas o arquivo copiado foi alterado por outro "
                              "programa durante a cópia: o banco de dados pode ter ficado com partes de duas versões. "
                              "Escolha a cópia novamente. O banco de dados danificado está guardado como {datado}.")
            << Fica::Copia << true;
        QTest::newRow("raiz de um índice sobrescrita, erro de leitura sob a reserva")
            << "indice" << Tropeco::ErroDeLeitura
            << QStringLiteral("Não foi possível substituir o banco de dados. O banco de dados não pôde ser lido: houve "
                              "um erro de leitura no disco. Nada foi gravado sobre ele, que continua como estava.")
            << Fica::ComoEstava << false;
        const QString marca = QStringLiteral(
            "Não foi possível substituir o banco de dados: a marca {marca}, que impede duas estações de substituí-lo "
            "ao "
            "mesmo tempo, não pôde ser criada: %1. Nada foi gravado. Corrija isso e inicie o sistema novamente.");
        QTest::newRow("marca tomada por uma pasta")
            << "lixo" << Tropeco::MarcaEmPasta
            << marca.arg(QStringLiteral("há uma pasta com esse nome, que deve ser removida ou renomeada"))
            << Fica::ComoEstava << false;
        QTest::newRow("marca sem espaço no disco")
            << "lixo" << Tropeco::MarcaSemEspaco << marca.arg(QStringLiteral("o disco está cheio")) << Fica::ComoEstava
            << false;
        // Bytes free, but no room for one more file: the system's own error
        // (ENOSPC), not one guessed from the free room.
        const QString semLugar = QStringLiteral("o disco não comporta mais arquivos, embora ainda tenha espaço livre");
        QTest::newRow("cópia sem lugar para mais um arquivo")
            << "lixo" << Tropeco::CopiaSemLugarParaArquivo
            << QStringLiteral("Não foi possível substituir o banco de dados. A cópia escolhida não pôde ser trazida "
                              "para a pasta {pasta}: %1. Nada foi gravado sobre ele, que continua como estava.")
                   .arg(semLugar)
            << Fica::ComoEstava << false;
        QTest::newRow("marca sem lugar para mais um arquivo")
            << "lixo" << Tropeco::MarcaSemLugarParaArquivo << marca.arg(semLugar) << Fica::ComoEstava << false;
    }
    void substituicaoInterrompida()
    {
        QFETCH(QString, dano);
        QFETCH(Tropeco, tropeco);
        QFETCH(QString, mensagem);
        QFETCH(Fica, fica);
        QFETCH(bool, guardado);
        Ambiente amb;
        amb.criaBases();
        QDir().mkpath(amb.arquivo("copia"));
        const QString copia = amb.arquivo("copia/BACKUP.MDB");
        QVERIFY(QFile::copy(amb.arquivo("BDPRAXO.MDB"), copia));
        marcaCopia(copia);
        {
            // Raw: a table no base of the program has, only to make the copy
            // several times the base's size.
            dados::BaseAvulsa b(copia, dados::BaseAvulsa::Modo::Escrita);
            dados::exec(b.base(), QStringLiteral("CREATE TABLE enchimento (x)"));
            dados::exec(b.base(),
                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                       "WHERE i < 1000) INSERT INTO enchimento SELECT randomblob(1000) FROM n"));
        }
        // The base on a small disk of its own, for the rows of a full disk.
        std::optional<DiscoPequeno> disco;
        QString banco = amb.arquivo("BDPRAXO.MDB");
        const bool semLugar =
            tropeco == Tropeco::CopiaSemLugarParaArquivo || tropeco == Tropeco::MarcaSemLugarParaArquivo;
        if (tropeco == Tropeco::DiscoCheio || tropeco == Tropeco::MarcaSemEspaco || semLugar) {
            disco.emplace(amb.arquivo("pequeno"), 16 * 1024 * 1024, semLugar ? 64 : 0);
            if (!disco->pronto())
                QSKIP(qPrintable(disco->motivo()));
            QVERIFY(QFile::rename(banco, disco->arquivo("BDPRAXO.MDB")));
            banco = disco->arquivo("BDPRAXO.MDB");
        }
        if (dano == QLatin1String("primeira pagina")) {
            QFile f(banco);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(QByteArray(100, 'x')), 100);
        } else if (dano == QLatin1String("indice")) {
            danificaIndiceDosTitulos(banco);
        } else {
            danifica(banco, dano);
        }
        const QByteArray danificado = ConteudoDoArquivo(banco);
        const QString pasta = QFileInfo(banco).absolutePath();
        const QString marca = QDir(pasta).filePath(QStringLiteral(".praxo-substituicao.lock"));
        const qint64 tamanhoCopia = QFileInfo(copia).size();
        // Room for the copy beside the base, and half as much more.
        if (tropeco == Tropeco::DiscoCheio)
            QVERIFY(disco->deixaLivres(tamanhoCopia + tamanhoCopia / 2));
        if (tropeco == Tropeco::MarcaSemEspaco)
            QVERIFY(disco->deixaLivres(tamanhoCopia));
        if (semLugar)
            QVERIFY(disco->deixaArquivosLivres(tropeco == Tropeco::CopiaSemLugarParaArquivo ? 0 : 1));
        if (tropeco == Tropeco::MarcaEmPasta)
            QVERIFY(QDir().mkpath(marca));
        std::optional<ArquivoVigiado> vigia;
        if (tropeco == Tropeco::CopiaAlteradaAntes || tropeco == Tropeco::CopiaAlteradaAoGravar) {
            vigia.emplace(banco);
            // The copy brought beside the base is changed once the base is first written.
            vigia->antesDaPrimeiraGravacao([pasta] {
                const QDir d(pasta);
                for (const QString &nome :
                     d.entryList({QStringLiteral(".praxo-substitui-*.tmp")}, QDir::Files | QDir::Hidden)) {
                    QFile f(d.filePath(nome));
                    if (f.open(QIODevice::Append))
                        f.write("x");
                }
            });
        }
        if (tropeco == Tropeco::ErroDeLeitura) {
            vigia.emplace(banco);
            vigia->falhaLeiturasSobReserva();
        }

        const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, copia);
        vigia.reset();

        const QString datado = amb.arquivo("bdpraxo20261212.mdb");
        const QString dito = TextoDoFim(r);
        QCOMPARE(dito, QString(mensagem)
                           .replace(QStringLiteral("{datado}"), QDir::toNativeSeparators(datado))
                           .replace(QStringLiteral("{pasta}"), QDir::toNativeSeparators(pasta))
                           .replace(QStringLiteral("{marca}"), QDir::toNativeSeparators(marca)));
        if (guardado) {
            QCOMPARE(copiasDatadas(amb.pasta()), QStringList{QStringLiteral("bdpraxo20261212.mdb")});
            QCOMPARE(ConteudoDoArquivo(datado), danificado);
        } else {
            QCOMPARE(copiasDatadas(amb.pasta()), QStringList());
        }
        switch (fica) {
        case Fica::ComoEstava: QCOMPARE(ConteudoDoArquivo(banco), danificado); break;
        case Fica::Vazia: {
            // An empty database, of no table.
            dados::BaseAvulsa b(banco, dados::BaseAvulsa::Modo::Leitura);
            QCOMPARE(dados::tabelas(b.base()), std::optional<QStringList>(QStringList()));
            break;
        }
        case Fica::Copia: QCOMPARE(despejoCedentesDe(banco), QStringList{QStringLiteral("42")}); break;
        }
        // The copy brought beside the base is gone with the run.
        QCOMPARE(QDir(pasta).entryList({QStringLiteral(".praxo-substitui-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Another workstation, a process of its own, is in the middle of a write
    // on the base (it replaced the damaged base, and its clerk works) when
    // this one's clerk picks a copy: held past the replacement's wait, the
    // base is refused as in use, nothing kept or written, and the other
    // workstation's row, committed afterwards, stays. Were the held base taken
    // as damaged, the other workstation's commit (once this one has waited 3 s
    // in all) would be lost under the copy.
    void baseRetidaNaSubstituicao()
    {
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        QDir().mkpath(amb.arquivo("copia"));
        const QString copia = amb.arquivo("copia/BACKUP.MDB");
        QVERIFY(QFile::copy(banco, copia));
        marcaCopia(copia);
        danificaIndiceDosTitulos(banco);
        // Raw: the other workstation's row, in the middle of its save.
        EstacaoEmProcesso outra(banco, "BEGIN EXCLUSIVE; INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, "
                                       "scedeNome) VALUES (900, '000900', 'DA OUTRA ESTACAO')");
        QVERIFY(outra.escrevendo());
        EsperaDeBloqueio espera{std::chrono::seconds(3)};
        bool confirmou = false;
        std::thread conclui([&] {
            if (espera.aguardaAlvo(std::chrono::seconds(20)))
                confirmou = outra.confirma();
            espera.continua();
        });
        const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, copia);
        espera.continua();
        conclui.join();
        const bool esperouDemais = confirmou;
        if (!confirmou)
            QVERIFY(outra.confirma());

        QVERIFY2(despejoCedentesDe(banco).contains(QStringLiteral("900")), "the other workstation's row was lost");
        QVERIFY(!esperouDemais);
        QVERIFY2(r.recusa(), qPrintable(TextoDoFim(r)));
        QCOMPARE(r.recusa()->mensagem,
                 QStringLiteral("O banco de dados %1 está em uso por outra estação e não foi liberado a tempo. "
                                "Aguarde alguns instantes e inicie o sistema novamente.")
                     .arg(banco));
        QCOMPARE(copiasDatadas(amb.pasta()), QStringList());
    }

    // A replacement begun while another workstation replaces the base waits
    // for it, and says so meanwhile, naming the base; then goes on.
    void esperaAVezDeOutraEstacao()
    {
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        const QString copia = amb.arquivo("copia/BACKUP.MDB");
        danificaComCopia(amb);
        if (QTest::currentTestFailed())
            return;
        // The other workstation's mark, while it replaces the base.
        QLockFile outra(amb.arquivo(".praxo-substituicao.lock"));
        QVERIFY(outra.tryLock(0));
        QStringList ouvidos;
        const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, copia, [&](const QString &arquivo) {
            ouvidos << arquivo;
            outra.unlock(); // its replacement is over
        });
        QVERIFY2(r.foiFeito(), qPrintable(TextoDoFim(r)));
        QCOMPARE(ouvidos, (QStringList{banco, QString()}));
        QCOMPARE(despejoCedentesDe(banco), QStringList{QStringLiteral("42")});
    }

    // The damaged base lies in a shared folder, and the replacement's mark
    // there is another account's: its workstation died on this computer, was
    // on another computer 11 minutes ago, or still runs as this one begins and
    // dies while it waits; or the mark's process number now belongs to a later
    // process (of this program or another, of this clerk's account, which the
    // clerk can read, or of another account's, which it cannot). In a folder
    // where each user may remove only their own files (the sticky bit, as
    // /tmp) this clerk may not remove it, even when it may write the mark (a
    // shared folder's umask leaves it so), and it never goes by itself: the
    // replacement says so at once (no wait for it), naming the mark, how it is
    // known to be left, this user and who can remove it; nothing is written.
    // In a folder shared by its group without that restriction, removing the
    // mark needs no right on the mark itself: it is taken over and the base
    // replaced. A mark whose workstation may still be at work is waited for:
    // also one whose workstation runs under another name than its program
    // file's (started through a link of another name, it bears the link's),
    // when its process began at the start the mark records or holds the mark
    // locked. A folder that lets this clerk write nothing is told in the
    // system's words, in Portuguese. Real processes: the mark's workstation
    // runs as the account nobody (the program's own taking of the mark,
    // started through a link: praxo_estacao_na_marca), this one as daemon.
    void marcaDeOutraConta_data()
    {
        QTest::addColumn<MarcaAlheia>("marca");
        QTest::addColumn<int>("modo");         // the mark's mode
        QTest::addColumn<bool>("doGrupo");     // the folder is its group's, without the sticky bit
        QTest::addColumn<bool>("comInicio");   // the mark records its process's start
        QTest::addColumn<QString>("mensagem"); // {marca}: the mark; {pasta}: the base's folder
        QTest::addColumn<bool>("esperou");     // the clerk was told the replacement waited
        const QString deixada = QStringLiteral(
            "Não foi possível substituir o banco de dados: a marca {marca}, que impede duas estações de substituí-lo "
            "ao mesmo tempo, foi deixada por uma estação que parou (%1), e o usuário daemon não tem permissão para "
            "removê-la. Ela pode ser removida pelo usuário nobody, que a criou, ou por um administrador dessa pasta. "
            "Nada foi gravado. Depois que a marca for removida, inicie o sistema novamente.");
        const QString encerrada =
            deixada.arg(QStringLiteral("o programa que a criou já não está em execução neste computador"));
        QTest::newRow("estação encerrada neste computador")
            << MarcaAlheia::EstacaoEncerrada << 0644 << false << false << encerrada << false;
        QTest::newRow("estação encerrada, marca que esta estação pode gravar")
            << MarcaAlheia::EstacaoEncerrada << 0666 << false << false << encerrada << false;
        QTest::newRow("outro computador, há 11 minutos")
            << MarcaAlheia::OutroComputador << 0644 << false << false
            << deixada.arg(QStringLiteral("ela foi criada há mais de 10 minutos")) << false;
        QTest::newRow("estação encerrada durante a espera")
            << MarcaAlheia::EncerradaNaEspera << 0644 << false << false << encerrada << true;
        QTest::newRow("número de um processo posterior desta conta")
            << MarcaAlheia::NumeroDestaConta << 0644 << false << true << encerrada << false;
        QTest::newRow("número de um processo posterior de outra conta, marca sem o início")
            << MarcaAlheia::NumeroDeOutraConta << 0644 << false << false << encerrada << false;
        QTest::newRow("número de outro programa de outra conta")
            << MarcaAlheia::NumeroDeOutroPrograma << 0644 << false << false << encerrada << false;
        QTest::newRow("estação encerrada, pasta do grupo") << MarcaAlheia::EstacaoEncerrada << 0644 << true << false
                                                           << QStringLiteral("O sistema deve ser reiniciado.") << false;
        QTest::newRow("estação iniciada por um link de outro nome, que termina a substituição")
            << MarcaAlheia::EstacaoPorLigacao << 0644 << false << true
            << QStringLiteral("O sistema deve ser reiniciado.") << true;
        QTest::newRow("processo do início da marca, iniciado por um link de outro nome")
            << MarcaAlheia::InicioPorLigacao << 0644 << false << true << encerrada << true;
        QTest::newRow("marca travada por uma estação de outro nome, sem o início")
            << MarcaAlheia::TravadaComOutroNome << 0644 << false << false << encerrada << true;
        QTest::newRow("pasta sem permissão de gravação")
            << MarcaAlheia::Nenhuma << 0644 << false << false
            << QStringLiteral("Não foi possível substituir o banco de dados. A cópia escolhida não pôde ser trazida "
                              "para a pasta {pasta}: não há permissão de gravação na pasta. Nada foi gravado sobre "
                              "ele, que continua como estava.")
            << false;
    }
    void marcaDeOutraConta()
    {
        QFETCH(MarcaAlheia, marca);
        QFETCH(int, modo);
        QFETCH(bool, doGrupo);
        QFETCH(bool, comInicio);
        QFETCH(QString, mensagem);
        QFETCH(bool, esperou);
        if (::geteuid() != 0)
            QSKIP("o teste precisa de root para criar a marca como a conta nobody e rodar a estação como daemon, que "
                  "não pode removê-la");
        // getpwnam's answer is overwritten by its next call: each is read at once.
        const auto conta = [](const char *nome) -> std::optional<std::pair<uid_t, gid_t>> {
            const passwd *p = ::getpwnam(nome);
            return p ? std::optional(std::pair(p->pw_uid, p->pw_gid)) : std::nullopt;
        };
        const auto contaDono = conta("nobody");
        const auto contaEstacao = conta("daemon");
        if (!contaDono || !contaEstacao)
            QSKIP("o sistema não tem as contas nobody e daemon");
        const auto [dono, grupoDono] = *contaDono;
        const auto [estacao, grupoEstacao] = *contaEstacao;
        const auto tornaSe = [](uid_t conta, gid_t grupo) {
            return ::setgroups(0, nullptr) == 0 && ::setgid(grupo) == 0 && ::setuid(conta) == 0;
        };
        const bool substitui = mensagem == QLatin1String("O sistema deve ser reiniciado.");

        Ambiente amb;
        amb.criaBases();
        // The shared folder, below a program folder the other accounts may go
        // through (and write in, where the replacement goes on and keeps the
        // damaged base under its day).
        QVERIFY(::chmod(QFile::encodeName(amb.pasta()).constData(), substitui ? 0777 : 0755) == 0);
        const QString pasta = amb.arquivo("compartilhada");
        QVERIFY(QDir().mkpath(pasta));
        const QByteArray pastaNativa = QFile::encodeName(pasta);
        if (doGrupo)
            QVERIFY(::chown(pastaNativa.constData(), dono, grupoEstacao) == 0);
        QVERIFY(::chmod(pastaNativa.constData(), marca == MarcaAlheia::Nenhuma ? 0755 : doGrupo ? 0775 : 01777) == 0);
        const QString banco = QDir(pasta).filePath(QStringLiteral("BDPRAXO.MDB"));
        const QString copia = QDir(pasta).filePath(QStringLiteral("BACKUP.MDB"));
        QVERIFY(QFile::copy(amb.arquivo("BDPRAXO.MDB"), banco));
        QVERIFY(QFile::copy(banco, copia));
        marcaCopia(copia);
        danifica(banco, QStringLiteral("lixo"));
        QVERIFY(::chmod(QFile::encodeName(banco).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(copia).constData(), 0644) == 0);
        const QByteArray danificado = ConteudoDoArquivo(banco);
        const QString caminhoMarca = QDir(pasta).filePath(QStringLiteral(".praxo-substituicao.lock"));

        // The mark's workstation, or the later process that has its number: a
        // process of its own, ready once it says so through the pipe (a
        // program it becomes closes it).
        pid_t outra = -1;
        const auto encerraOutra = [&outra] {
            if (outra > 0) {
                ::kill(outra, SIGKILL);
                ::waitpid(outra, nullptr, 0);
            }
            outra = -1;
        };
        const auto fimDaOutra = qScopeGuard(encerraOutra);
        const auto inicia = [&outra](const std::function<bool()> &prepara, const char *programa) {
            int pronto[2];
            if (::pipe2(pronto, O_CLOEXEC) != 0)
                return false;
            outra = ::fork();
            if (outra == 0) {
                ::close(pronto[0]);
                char sinal = prepara() ? 'm' : 'f';
                if (sinal == 'm' && programa) {
                    ::execl(programa, programa, "600", static_cast<char *>(nullptr));
                    sinal = 'f';
                }
                [[maybe_unused]] const auto dito = ::write(pronto[1], &sinal, 1);
                for (;;)
                    ::pause();
            }
            ::close(pronto[1]);
            char sinal = 0;
            const ssize_t lido = ::read(pronto[0], &sinal, 1);
            ::close(pronto[0]);
            return programa ? lido == 0 : lido == 1 && sinal == 'm';
        };
        if (marca == MarcaAlheia::EstacaoEncerrada || marca == MarcaAlheia::EncerradaNaEspera ||
            marca == MarcaAlheia::TravadaComOutroNome) {
            QVERIFY(inicia(
                [&] {
                    ::umask(~modo & 0777);
                    // Held until this process dies, and left then; named, where
                    // asked, as a link of another name names its program.
                    auto *vez = new QLockFile(caminhoMarca);
                    return tornaSe(dono, grupoDono) && vez->tryLock(0) &&
                           (marca != MarcaAlheia::TravadaComOutroNome || ::prctl(PR_SET_NAME, "estacao") == 0);
                },
                nullptr));
            if (marca == MarcaAlheia::EstacaoEncerrada)
                encerraOutra();
        }
        // The program's own taking of the mark, started through a link named
        // otherwise: it holds the mark once it says so, until its input closes.
        int entradaDaOutra = -1;
        const auto fimDaEntrada = qScopeGuard([&entradaDaOutra] {
            if (entradaDaOutra >= 0)
                ::close(entradaDaOutra);
        });
        if (marca == MarcaAlheia::EstacaoPorLigacao) {
            // The program and the core library it runs on, copied where the
            // other account may run them (the build's folder may be closed to
            // it, as /root is), in the same places relative to each other.
            const QString programa = amb.arquivo("programas/tests/praxo_estacao_na_marca");
            const QString nucleo = amb.arquivo("programas/bin/libpraxo_nucleo.so");
            QVERIFY(QDir().mkpath(QFileInfo(programa).path()) && QDir().mkpath(QFileInfo(nucleo).path()));
            QVERIFY(QFile::copy(QStringLiteral(PRAXO_ESTACAO_NA_MARCA), programa));
            QVERIFY(QFile::copy(QFileInfo(QStringLiteral(PRAXO_ESTACAO_NA_MARCA))
                                    .dir()
                                    .filePath(QStringLiteral("../bin/libpraxo_nucleo.so")),
                                nucleo));
            for (const QString &caminho :
                 {amb.arquivo("programas"), QFileInfo(programa).path(), QFileInfo(nucleo).path(), programa, nucleo})
                QVERIFY(::chmod(QFile::encodeName(caminho).constData(), 0755) == 0);
            const QByteArray ligacao = QFile::encodeName(amb.arquivo("estacao"));
            const QByteArray base = QFile::encodeName(banco);
            QVERIFY(::symlink(QFile::encodeName(programa).constData(), ligacao.constData()) == 0);
            int entrada[2];
            int saida[2];
            QVERIFY(::pipe2(entrada, O_CLOEXEC) == 0 && ::pipe2(saida, O_CLOEXEC) == 0);
            outra = ::fork();
            if (outra == 0) {
                ::umask(~modo & 0777);
                if (::dup2(entrada[0], STDIN_FILENO) >= 0 && ::dup2(saida[1], STDOUT_FILENO) >= 0 &&
                    tornaSe(dono, grupoDono)) {
                    ::execl(ligacao.constData(), ligacao.constData(), base.constData(), static_cast<char *>(nullptr));
                    std::printf("não executada: %s\n", std::strerror(errno));
                    std::fflush(stdout);
                }
                _exit(127);
            }
            ::close(entrada[0]);
            ::close(saida[1]);
            entradaDaOutra = entrada[1];
            QByteArray dito;
            char bloco[256];
            for (ssize_t n; !dito.endsWith('\n') && (n = ::read(saida[0], bloco, sizeof bloco)) > 0;)
                dito.append(bloco, n);
            ::close(saida[0]);
            QCOMPARE(dito, QByteArray("tomada\n"));
        }
        if (marca == MarcaAlheia::NumeroDestaConta)
            QVERIFY(
                inicia([&] { return tornaSe(estacao, grupoEstacao) && ::prctl(PR_SET_DUMPABLE, 1) == 0; }, nullptr));
        if (marca == MarcaAlheia::NumeroDeOutraConta)
            QVERIFY(inicia([] { return true; }, nullptr));
        if (marca == MarcaAlheia::NumeroDeOutroPrograma)
            QVERIFY(inicia([] { return true; }, "/bin/sleep"));
        // A program started through a link of another name: the system names its process after the link.
        const QString dormir = QFileInfo(QStringLiteral("/bin/sleep")).canonicalFilePath();
        if (marca == MarcaAlheia::InicioPorLigacao) {
            const QByteArray ligacao = QFile::encodeName(amb.arquivo("estacao"));
            QVERIFY(::symlink(QFile::encodeName(dormir).constData(), ligacao.constData()) == 0);
            QVERIFY(inicia([] { return true; }, ligacao.constData()));
        }
        const bool escrita = marca == MarcaAlheia::OutroComputador || marca == MarcaAlheia::NumeroDestaConta ||
                             marca == MarcaAlheia::NumeroDeOutraConta || marca == MarcaAlheia::NumeroDeOutroPrograma ||
                             marca == MarcaAlheia::InicioPorLigacao;
        if (escrita) {
            // As QLockFile writes it: the process, its program file's name, the
            // computer's name, its id, the id of its start; then, as this
            // program adds it, the process's start in clock ticks since the
            // computer's: that of the process started through a link, else 1 s
            // before that of the process now of that number.
            QByteArray conteudo;
            if (marca == MarcaAlheia::OutroComputador) {
                conteudo = "4242\nPRAXOCli\nestacao-07\n0f3c5a9e1b2d4c6e8f0a1b2c3d4e5f60\n"
                           "6a1f0c2e-5b7d-4e3a-9c8b-1d2e3f4a5b6c\n";
            } else {
                const bool ligacao = marca == MarcaAlheia::InicioPorLigacao;
                conteudo = QByteArray::number(outra) + '\n' +
                           QFileInfo(ligacao ? dormir : QCoreApplication::applicationFilePath()).fileName().toUtf8() +
                           '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                           QSysInfo::bootUniqueId() + '\n';
                if (comInicio) {
                    const qint64 inicio = inicioDoProcesso(outra);
                    QVERIFY(inicio >= 0);
                    conteudo += QByteArray::number(inicio - (ligacao ? 0 : ::sysconf(_SC_CLK_TCK))) + '\n';
                }
            }
            QVERIFY(EscreveArquivo(caminhoMarca, conteudo));
            QVERIFY(::chown(QFile::encodeName(caminhoMarca).constData(), dono, grupoDono) == 0);
            QVERIFY(::chmod(QFile::encodeName(caminhoMarca).constData(), mode_t(modo)) == 0);
            // Made 11 minutes ago on another computer; a minute before the
            // later process of this program began; else now (after the
            // process of its number began: its name or its recorded start
            // tells it).
            const int antes = marca == MarcaAlheia::OutroComputador      ? 11 * 60
                              : marca == MarcaAlheia::NumeroDeOutraConta ? 60
                                                                         : 0;
            QFile f(caminhoMarca);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-antes), QFileDevice::FileModificationTime));
        }

        // This clerk's workstation, as the account daemon: what it was told,
        // after whether it said it waited.
        int resposta[2];
        int espera[2];
        QVERIFY(::pipe(resposta) == 0 && ::pipe(espera) == 0);
        const pid_t clerk = ::fork();
        if (clerk == 0) {
            ::close(resposta[0]);
            ::close(espera[0]);
            if (entradaDaOutra >= 0)
                ::close(entradaDaOutra);
            QByteArray texto = "sem troca de conta";
            if (tornaSe(estacao, grupoEstacao)) {
                int esperas = 0;
                bool acabou = false;
                const Desfecho<> r = sistema::Inicializacao::SubstituiBanco(banco, copia, [&](const QString &arquivo) {
                    if (arquivo.isEmpty()) {
                        acabou = true;
                    } else if (esperas++ == 0) {
                        [[maybe_unused]] const auto dito = ::write(espera[1], "e", 1);
                    }
                });
                texto = QByteArray(esperas > 0 && acabou ? "esperou" : "sem espera") + '\n' +
                        (r.foiFeito() ? TextosDosAvisos(r).join(u'\n') : TextoDoFim(r)).toUtf8();
            }
            [[maybe_unused]] const auto dito = ::write(resposta[1], texto.constData(), size_t(texto.size()));
            _exit(0);
        }
        ::close(resposta[1]);
        ::close(espera[1]);
        if (esperou) {
            // Its workstation dies, or ends its replacement and lets the mark
            // go, once this one waits for it.
            char sinal = 0;
            const bool aguarda = ::read(espera[0], &sinal, 1) == 1;
            int estado = -1;
            if (marca == MarcaAlheia::EstacaoPorLigacao) {
                ::close(std::exchange(entradaDaOutra, -1));
                QCOMPARE(::waitpid(outra, &estado, 0), outra);
                outra = -1;
            }
            encerraOutra();
            QVERIFY(aguarda);
            if (marca == MarcaAlheia::EstacaoPorLigacao)
                QVERIFY(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        }
        QByteArray dito;
        char bloco[1024];
        for (ssize_t n; (n = ::read(resposta[0], bloco, sizeof bloco)) > 0;)
            dito.append(bloco, n);
        ::close(resposta[0]);
        ::close(espera[0]);
        QCOMPARE(::waitpid(clerk, nullptr, 0), clerk);

        const QString esperado = (esperou ? QStringLiteral("esperou") : QStringLiteral("sem espera")) + u'\n' +
                                 QString(mensagem)
                                     .replace(QStringLiteral("{marca}"), caminhoMarca)
                                     .replace(QStringLiteral("{pasta}"), pasta);
        QCOMPARE(QString::fromUtf8(dito), esperado);
        const QStringList nasPastas{QStringLiteral("BACKUP.MDB"), QStringLiteral("BDPRAXO.MDB")};
        if (substitui) {
            // The mark taken over, and let go with its guard once the copy was in place.
            QCOMPARE(despejoCedentesDe(banco), QStringList{QStringLiteral("42")});
            QCOMPARE(ConteudoDoArquivo(amb.arquivo("bdpraxo20261212.mdb")), danificado);
            QCOMPARE(QDir(pasta).entryList({QStringLiteral(".praxo-substituicao.lock*")}, QDir::Files | QDir::Hidden),
                     QStringList());
            return;
        }
        QCOMPARE(ConteudoDoArquivo(banco), danificado);
        QCOMPARE(copiasDatadas(amb.pasta()), QStringList());
        if (marca != MarcaAlheia::Nenhuma)
            QCOMPARE(QFileInfo(caminhoMarca).ownerId(), dono);
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
                 marca == MarcaAlheia::Nenhuma ? nasPastas
                                               : QStringList{QStringLiteral(".praxo-substituicao.lock")} + nasPastas);
    }

    // The mark this program takes names its own process: QLockFile's lines,
    // then its start as the system tells it, which another workstation checks
    // to the tick; it is written into the file held locked, which stays so.
    // Judged by those lines alone (a copy of it, which no process holds), it
    // is a workstation at work.
    void marcaDaPropriaEstacao()
    {
        Ambiente amb;
        const QString marca = amb.arquivo(".praxo-substituicao.lock");
        sistema::MarcaSubstituicao vez(amb.arquivo("BDPRAXO.MDB"));
        const std::optional<QString> recusa = vez.toma();
        QVERIFY2(!recusa, qPrintable(recusa.value_or(QString())));

        // The file's lock conflicts with any other open of it, this process's too.
        const int fd = ::open(QFile::encodeName(marca).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const bool travada = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        QVERIFY2(travada, "a marca tomada não está travada");
        const QByteArray conteudo = ConteudoDoArquivo(marca);
        const QList<QByteArray> linhas = conteudo.split('\n');
        QCOMPARE(linhas.size(), 7);
        QCOMPARE(linhas[0], QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(linhas[5], QByteArray::number(inicioDoProcesso(QCoreApplication::applicationPid())));
        QCOMPARE(linhas[6], QByteArray());
        const QString copia = amb.arquivo("copia-da-marca");
        QVERIFY(EscreveArquivo(copia, conteudo));
        QVERIFY(!sistema::MarcaSubstituicao::FoiDeixada(copia));
    }

    // The replacement's mark is no file: a named pipe, or a link to one, left
    // under its name. It is told at once for what it is, naming it, and never
    // opened (a read of it would wait for a writer that never comes, the
    // program frozen with nothing on the screen); nothing is written. The
    // replacement runs in a process of its own, given 20 s: a frozen one is
    // ended and the test fails.
    void marcaQueNaoEArquivo_data()
    {
        QTest::addColumn<bool>("ligacao"); // the mark is a link to the pipe
        QTest::addColumn<QString>("oQue");
        QTest::newRow("pipe nomeado") << false << "um pipe nomeado (FIFO)";
        QTest::newRow("link simbólico para um pipe nomeado") << true << "um link simbólico";
    }
    void marcaQueNaoEArquivo()
    {
        QFETCH(bool, ligacao);
        QFETCH(QString, oQue);
        Ambiente amb;
        amb.criaBases();
        const QString banco = amb.arquivo("BDPRAXO.MDB");
        const QString copia = amb.arquivo("copia/BACKUP.MDB");
        danificaComCopia(amb);
        if (QTest::currentTestFailed())
            return;
        const QByteArray danificado = ConteudoDoArquivo(banco);
        const QString marca = amb.arquivo(".praxo-substituicao.lock");
        const QString pipe = ligacao ? amb.arquivo("copia/pipe") : marca;
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
        if (ligacao)
            QVERIFY(QFile::link(pipe, marca));

        int resposta[2];
        QVERIFY(::pipe(resposta) == 0);
        const pid_t estacao = ::fork();
        if (estacao == 0) {
            ::close(resposta[0]);
            const QByteArray texto = TextoDoFim(sistema::Inicializacao::SubstituiBanco(banco, copia)).toUtf8();
            [[maybe_unused]] const auto dito = ::write(resposta[1], texto.constData(), size_t(texto.size()));
            _exit(0);
        }
        ::close(resposta[1]);
        QByteArray dito;
        bool parou = false;
        for (pollfd pronto{resposta[0], POLLIN, 0};;) {
            if (::poll(&pronto, 1, 20000) <= 0) {
                parou = true;
                break;
            }
            char bloco[1024];
            const ssize_t n = ::read(resposta[0], bloco, sizeof bloco);
            if (n <= 0)
                break;
            dito.append(bloco, n);
        }
        ::close(resposta[0]);
        if (parou)
            ::kill(estacao, SIGKILL);
        QCOMPARE(::waitpid(estacao, nullptr, 0), estacao);

        QVERIFY2(!parou, "a substituição parou ao ler a marca");
        QCOMPARE(QString::fromUtf8(dito),
                 QStringLiteral("Não foi possível substituir o banco de dados: a marca %1, que impede duas estações de "
                                "substituí-lo ao mesmo tempo, não pôde ser criada: há %2 com esse nome, que deve ser "
                                "removido ou renomeado. Nada foi gravado. Corrija isso e inicie o sistema novamente.")
                     .arg(marca, oQue));
        QCOMPARE(ConteudoDoArquivo(banco), danificado);
        QCOMPARE(copiasDatadas(amb.pasta()), QStringList());
        QVERIFY(QFileInfo(marca).isSymLink() == ligacao);
    }

    // Another workstation holds the base for itself (replacing a damaged base
    // holds it whole) past the whole wait: the start says so in its own words
    // and ends; it is no fault for the call centre.
    void baseRetidaPorOutraEstacao_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("danificado"); // its last page overwritten
        QTest::newRow("banco principal") << "BDPRAXO.MDB" << false;
        QTest::newRow("banco principal danificado") << "BDPRAXO.MDB" << true;
        QTest::newRow("banco de usuários") << "bdprincipal.mdb" << false;
    }
    void baseRetidaPorOutraEstacao()
    {
        QFETCH(QString, arquivo);
        QFETCH(bool, danificado);
        Ambiente amb;
        amb.criaBases();
        const QString retido = amb.arquivo(arquivo);
        if (danificado)
            danifica(retido, QStringLiteral("ultima pagina"));
        EsperaDeBloqueio espera(std::chrono::seconds(60));
        OutraEstacao estacao(retido, QStringLiteral("praxo_estacao_retendo"));
        QVERIFY(estacao.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->textos(), QStringList{sistema::MsgBancoEmUsoNaPartida(retido)});
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QVERIFY(amb.arquivos->abertos.isEmpty());
    }

    // Another workstation, a process of its own, holds a database for itself
    // while this one starts: while the start waits for it, a notice on the
    // screen says so, naming the file, and a screen reader hears the same
    // whole text; once the other lets it go, the start goes on and the notice
    // goes. What the screen shows is read among the
    // events the start lets run while it waits, and then the other
    // workstation commits.
    void avisoEnquantoEspera_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("banco de usuários") << "bdprincipal.mdb";
        QTest::newRow("banco principal") << "BDPRAXO.MDB";
    }
    void avisoEnquantoEspera()
    {
        QFETCH(QString, arquivo);
        Ambiente amb;
        amb.criaBases();
        const QString retido = amb.arquivo(arquivo);
        EstacaoEmProcesso outra(retido, "BEGIN EXCLUSIVE");
        QVERIFY(outra.escrevendo());
        // The waits counted, not slept: a start that never lets its events
        // run ends at once, told the base is in use.
        EsperaDeBloqueio espera(std::chrono::seconds(60));
        QString lido; // what a screen reader hears of it
        bool liberou = false;
        VigiaAvisoDeEspera vigia([&](QLabel *aviso) {
            if (aviso)
                if (QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(aviso))
                    lido = ai->text(QAccessible::Name);
            liberou = outra.confirma();
        });
        app::frmAcesso janela;
        const bool terminou = carrega(janela);

        QVERIFY2(!terminou, qPrintable(amb.msg->ultimo()));
        const QString visto = vigia.visto;
        QCOMPARE(visto, QStringLiteral("Aguardando que outra estação libere o banco de dados %1...").arg(retido));
        QCOMPARE(lido, visto);
        QVERIFY(liberou);
        QCOMPARE(avisoDeEspera(), QString());
        QVERIFY(amb.msg->mostradas.isEmpty());
    }

    // Once the start is over, its connections wait for a lock as every other
    // does: the notice of the start's wait went with the start (it lived on the
    // start's stack, and a connection still calling it would call into freed
    // memory). The program starts through the login window, then the clerk
    // logs in while another workstation, a process of its own, holds the
    // activity log's write lock: the login's activity row waits for the other's
    // commit and is stored beside it, and no notice of the start is left on the
    // screen. The waits are counted, not slept: the other commits once the
    // login has waited 2 s.
    void esperaDepoisDaPartida()
    {
        Ambiente amb;
        amb.criaBases();
        EsperaDeBloqueio espera{std::chrono::seconds(2)};
        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QCOMPARE(espera.esperado(), std::chrono::microseconds(0)); // the start met no lock
        janela.show();
        // Raw: the other workstation's own activity row, in the middle of its write.
        EstacaoEmProcesso outra(amb.arquivo("bdprincipal.mdb"),
                                "BEGIN IMMEDIATE; INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, IDUSUARIO) "
                                "VALUES ('2026-12-12', '00', 'OUTRA')");
        QVERIFY(outra.escrevendo());
        bool confirmou = false;
        std::thread conclui([&] {
            if (espera.aguardaAlvo(std::chrono::seconds(20)))
                confirmou = outra.confirma();
            espera.continua();
        });
        controle<QLineEdit>(&janela, "txtUsuario")->setText(QStringLiteral("admin"));
        controle<QLineEdit>(&janela, "txtSenha")->setText(QStringLiteral("admin"));
        const bool terminou = finaliza([&] { controle<QPushButton>(&janela, "cmdAcessar")->click(); });
        conclui.join();
        const std::unique_ptr<app::mdiPraxoCliente> principal(app::mdiPraxoCliente::instancia());

        QVERIFY(!terminou);
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->ultimo()));
        QVERIFY(confirmou);
        QVERIFY(espera.esperado() >= std::chrono::seconds(2));
        QVERIFY(principal);
        QCOMPARE(sistema::sessao().usuario(), QStringLiteral("ADMIN"));
        QCOMPARE(linhasDeAtividade({QStringLiteral("NUATIVIDADE"), QStringLiteral("IDUSUARIO")}),
                 (QStringList{QStringLiteral("00|OUTRA"), QStringLiteral("00|ADMIN")}));
        QCOMPARE(avisoDeEspera(), QString());
    }

    // A "good copy" that is no database of this program is refused: the
    // damaged database stays where it is, and nothing is kept under a dated name.
    void copiaInvalida()
    {
        Ambiente amb;
        amb.criaBases();
        QFile::remove(amb.arquivo("BDPRAXO.MDB"));
        QVERIFY(EscreveArquivo(amb.arquivo("BDPRAXO.MDB"), QByteArray(2048, 'y')));
        QVERIFY(EscreveArquivo(amb.arquivo("copia.mdb"), QByteArray(4096, 'z')));
        amb.arquivos->respostas.enqueue(amb.arquivo("copia.mdb"));
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("O arquivo escolhido não é um banco de dados válido do sistema."));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB")), QByteArray(2048, 'y'));
        QVERIFY(!QFile::exists(amb.arquivo("bdpraxo20261212.mdb")));
        QVERIFY(!QFile::exists(amb.arquivo("BDPRAXO.MDB.novo")));
    }

    void extensaoInvalida()
    {
        Ambiente amb;
        amb.criaBases();
        QFile::remove(amb.arquivo("BDPRAXO.MDB"));
        QVERIFY(EscreveArquivo(amb.arquivo("BDPRAXO.MDB"), QByteArray(2048, 'y')));
        amb.arquivos->respostas.enqueue(amb.arquivo("outro.txt"));
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Extensão do arquivo inválida."));
    }

    // The upgrade's notices are shown before the login; its failure is shown
    // and the program ends.
    void avisosDaAtualizacao()
    {
        Ambiente amb;
        amb.criaBases();
        dados::abre(dados::kBase, amb.arquivo("BDPRAXO.MDB"));
        // The older program's cedente, written raw as its title below (only the main base is open).
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente) VALUES (7, '000777')"));
        // A nosso número that is no number, as an older program could leave it
        // (written raw: no register of ours stores one).
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, stituNossoNum) "
                                   "VALUES (7, 'D', '1,5')"));
        dados::fecha(dados::kBase);
        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QVERIFY(amb.msg->mostradas[0].texto.endsWith(
            QStringLiteral("O título D do cedente 000777 tem o nosso número \"1,5\", que não é um número.")));
    }

    void falhaDaAtualizacao()
    {
        Ambiente amb;
        amb.criaBases();
        dados::abre(dados::kBase, amb.arquivo("BDPRAXO.MDB"));
        // The index over the column first: an older base has neither.
        dados::exec(dados::base(), QStringLiteral("DROP INDEX ixTituBaixaManual"));
        dados::exec(dados::base(), QStringLiteral("ALTER TABLE tabTitulos DROP COLUMN btituMovimenta"));
        dados::exec(dados::base(), QStringLiteral("ALTER TABLE tabTitulos RENAME TO tabTitulosVelho"));
        dados::fecha(dados::kBase);
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(amb.msg->mostradas[0].texto.contains(QStringLiteral("Não foi possível atualizar o banco de dados")));
    }

    // What a backup or restore killed midway left beside the database goes at
    // the next start with the files SQLite keeps beside such a file while it
    // writes: the rollback journal of the copy being upgraded, the write-ahead
    // log and its index, the file libzip writes before its rename. Nothing
    // else goes: not the database's own journal, nor files that begin like the
    // leftovers but were never noted (another workstation's run).
    void sobrasComDiariosRemovidasNaPartida()
    {
        Ambiente amb;
        amb.abreBases();
        // Both databases have written once: their journals are beside them.
        Base().cedente(SeqCedente(1));
        dados::GravaAtividade(QStringLiteral("00"), QString());
        const QDir pasta(amb.pasta());
        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("BDPRAXO.MDB-journal"))));
        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("bdprincipal.mdb-journal"))));
        QVERIFY(EscreveArquivo(pasta.filePath(QStringLiteral(".praxo-restaura-outra.tmp")), "outra"));
        QVERIFY(EscreveArquivo(pasta.filePath(QStringLiteral(".praxo-restaura-outra.tmp-journal")), "outra"));
        const auto arquivos = [&pasta] {
            return pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        };
        const QStringList naPasta = arquivos();
        const QString restaurada = pasta.filePath(QStringLiteral(".praxo-restaura-Ab12Cd.tmp"));
        const QString instantaneo = pasta.filePath(QStringLiteral(".praxo-copia-Ef34Gh.tmp"));
        const QString parcial = pasta.filePath(QStringLiteral("Cob.zip.parcial-1a2b3c4d"));

        const pid_t filho = fork();
        if (filho == 0) {
            // Noted as the runs note them, and never forgotten: the process dies with them.
            const auto anota = [](const QString &caminho) { new ArquivoTemporario(caminho); };
            const auto escreve = [](const QString &caminho, const char *sql) {
                sqlite3 *b = nullptr;
                return sqlite3_open(QFile::encodeName(caminho).constData(), &b) == SQLITE_OK &&
                       sqlite3_exec(b, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            };
            anota(restaurada);
            anota(instantaneo);
            anota(parcial);
            // The copy in the middle of its upgrade: a transaction open, its journal beside it.
            const bool restauradaEscrita =
                escreve(restaurada, "CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(50000)); "
                                    "BEGIN; UPDATE t SET x = randomblob(60000);");
            // A file in write-ahead mode: its log and the log's index beside it.
            const bool instantaneoEscrito = escreve(instantaneo, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); "
                                                                 "INSERT INTO t VALUES (randomblob(50000));");
            const bool zipEscrito =
                EscreveArquivo(parcial, "PK") && EscreveArquivo(parcial + QStringLiteral(".Xy12Zw"), "PK");
            _exit(restauradaEscrita && instantaneoEscrito && zipEscrito ? 0 : 1);
        }
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        for (const QString &sobra : {restaurada + QStringLiteral("-journal"), instantaneo + QStringLiteral("-wal"),
                                     instantaneo + QStringLiteral("-shm"), parcial + QStringLiteral(".Xy12Zw")})
            QVERIFY2(QFile::exists(sobra), qPrintable(sobra));

        QVERIFY(sistema::Inicializacao().executa().foiFeito());
        QCOMPARE(arquivos(), naPasta);
        QCOMPARE(ConteudoDoArquivo(pasta.filePath(QStringLiteral(".praxo-restaura-outra.tmp-journal"))),
                 QByteArray("outra"));
    }

    // The users' database is not beside the main one: the start says so in
    // its own words, naming it and how to put it back, and ends; nothing is
    // written over the main base.
    void principalAusente()
    {
        Ambiente amb;
        amb.criaBases();
        QFile::remove(amb.arquivo("bdprincipal.mdb"));
        const QByteArray antes = ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB"));
        app::frmAcesso janela;
        QVERIFY(carrega(janela));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QCOMPARE(amb.msg->mostradas[0].texto,
                 QStringLiteral("O banco de dados de usuários e do registro de atividades não foi encontrado:\r\n%1"
                                "\r\n\r\nO banco de dados principal (%2) não foi alterado. Coloque nessa pasta uma "
                                "cópia em bom estado desse arquivo (ou o bdprincipal.mdb entregue com o sistema, que "
                                "traz apenas o usuário ADMIN) e inicie o sistema novamente.")
                     .arg(amb.arquivo("bdprincipal.mdb"), amb.arquivo("BDPRAXO.MDB")));
        QVERIFY(amb.arquivos->abertos.isEmpty());
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB")), antes);
        QVERIFY(!QFile::exists(amb.arquivo("bdprincipal.mdb")));
    }

    void disque0800_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("central");
        QTest::addColumn<QString>("ouvidoria");
        QTest::addColumn<QString>("site");
        QTest::newRow("duas linhas") << QByteArray("0800 111 2222\r\n0800 333 4444\r\n") << "0800 111 2222"
                                     << "0800 333 4444"
                                     << "www.talvo.com.br";
        QTest::newRow("três linhas") << QByteArray("A\r\nB\r\nwww.exemplo.com.br\r\n") << "A"
                                     << "B"
                                     << "www.exemplo.com.br";
    }
    void disque0800()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, central);
        QFETCH(QString, ouvidoria);
        QFETCH(QString, site);
        Ambiente amb;
        amb.criaBases();
        QVERIFY(EscreveArquivo(amb.arquivo("disque0800.dat"), conteudo));
        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QCOMPARE(impressao::Disque0800().disque0800, central);
        QCOMPARE(impressao::Disque0800().ouvidoria, ouvidoria);
        QCOMPARE(impressao::Disque0800().site, site);
    }
};

QTEST_MAIN(TstInicializacao)
#include "tst_inicializacao.moc"
