#include "sistema/Inicializacao.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Temporarios.h"
#include "comum/Texto.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "esquema/AtualizaBase.h"
#include "impressao/Disque0800.h"
#include "sistema/Sessao.h"
#include "sistema/TrocaBase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace praxo::sistema {

namespace {

std::unique_ptr<QLockFile> &trava()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString caminhoTrava()
{
    // One instance per installation: the lock is named after the program folder.
    const QByteArray chave =
        QCryptographicHash::hash(QDir(PastaPrograma()).absolutePath().toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .left(12);
    return QDir::temp().filePath(QStringLiteral("PRAXOCli-%1.lock").arg(QString::fromLatin1(chave)));
}

using D = Desfecho<Feito, PassoInicio>;

// The start's waits for another workstation, told to the window side: each
// pause as it comes, and once a step that waited is over, that the wait is.
class EsperasDaPartida {
public:
    explicit EsperasDaPartida(const Inicializacao::AoEsperar &aoEsperar) : m_aoEsperar(aoEsperar)
    {
        if (m_aoEsperar)
            m_aviso.emplace([this](const QString &arquivo) {
                m_esperando = true;
                m_aoEsperar(arquivo);
            });
    }
    ~EsperasDaPartida()
    {
        m_aviso.reset();
        passoConcluido();
    }
    EsperasDaPartida(const EsperasDaPartida &) = delete;
    EsperasDaPartida &operator=(const EsperasDaPartida &) = delete;

    void passoConcluido()
    {
        if (std::exchange(m_esperando, false))
            m_aoEsperar(QString());
    }

private:
    const Inicializacao::AoEsperar &m_aoEsperar;
    std::optional<dados::AvisoDeEspera> m_aviso;
    bool m_esperando = false;
};

} // namespace

Inicializacao::Inicializacao(AoEsperar aoEsperar) : m_aoEsperar(std::move(aoEsperar)) {}

bool Inicializacao::adquireInstanciaUnica()
{
    auto lock = std::make_unique<QLockFile>(caminhoTrava());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    trava() = std::move(lock);
    return true;
}

void Inicializacao::liberaInstanciaUnica() { trava().reset(); }

std::optional<QString> Inicializacao::LeBancoBin()
{
    QFile bin(CaminhoPrograma(QStringLiteral("Banco.bin")));
    if (!bin.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line counts; it is decoded whole, so that a UTF-8
    // character is never cut.
    QString linha = DecodificaUtf8OuCp1252(bin.readLine());
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

bool Inicializacao::GravaBancoBin(const QString &caminhoBanco, QString *falha)
{
    QSaveFile f(CaminhoPrograma(QStringLiteral("Banco.bin")));
    if (f.open(QIODevice::WriteOnly) && GravaBytes(f, caminhoBanco.toUtf8() + "\r\n") && f.commit())
        return true;
    if (falha)
        *falha = FalhaDeGravacao(f);
    return false;
}

Desfecho<Feito, PassoInicio> Inicializacao::executa(const Respostas &respostas)
{
    if (!m_instanciaUnica) {
        if (!adquireInstanciaUnica())
            return D::recusado(kMsgOutraInstancia, PassoInicio::Nenhum, Icone::Exclamacao);
        m_instanciaUnica = true;
    }
    // What a backup or restore killed midway left under temporary names.
    RemoveTemporariosDeixados();
    // Banco.bin: the first line names the main database.
    const std::optional<QString> caminho = LeBancoBin();
    if (!caminho)
        return D::recusado(QString(), PassoInicio::Configuracao);
    sessao().defineCaminhoBanco(*caminho);
    if (!QFileInfo(*caminho).isFile()) {
        const QString pergunta = PerguntaBancoNaoEncontrado(*caminho);
        const std::optional<bool> sim = respostas.resposta(pergunta);
        if (!sim)
            return D::perguntando(Pergunta<PassoInicio>{pergunta, PassoInicio::Nenhum, QString()});
        if (!*sim)
            return D::recusado(kMsgSeraFinalizado, PassoInicio::Nenhum, Icone::Exclamacao);
        EsqueceBancoBin();
        return D::recusado(QString(), PassoInicio::Configuracao);
    }
    // The users' database first: its own damage is told as such, and only the
    // main database's (the file Banco.bin names) leads to a copy written over it.
    // Opening and reading a database may wait for another workstation's lock:
    // the window says so meanwhile.
    EsperasDaPartida esperas(m_aoEsperar);
    try {
        AbrePrincipal(*caminho);
    } catch (const Erro &e) {
        dados::fecha(dados::kPrincipal);
        return PrincipalNaoAberto(e, *caminho);
    }
    esperas.passoConcluido();
    try {
        AbreBase(*caminho);
    } catch (const Erro &e) {
        dados::fecha(dados::kBase);
        return BaseNaoAberta(e, *caminho);
    }
    esperas.passoConcluido();
    const Desfecho<> atualizacao = esquema::AtualizaBase();
    esperas.passoConcluido();
    // A base another workstation kept past the wait is no fault: it is told as any lock is.
    if (const Erro *falha = atualizacao.falha())
        return D::recusado(esquema::TextoFalhaAtualizacao(*falha), PassoInicio::Nenhum,
                           BaseEmUso(*falha) ? Icone::Exclamacao : Icone::Critico);

    impressao::CarregaDisque0800();
    sessao().defineParametrosPendentes(false);
    return D::feito({}, atualizacao.avisos());
}

Desfecho<Feito, PassoInicio> Inicializacao::PrincipalNaoAberto(const Erro &e, const QString &caminhoBanco)
{
    const QString principal = CaminhoPrincipal(caminhoBanco);
    if (dados::ArquivoDanificado(e.numero()))
        return D::recusado(MsgPrincipalDanificado(principal, caminhoBanco), PassoInicio::Nenhum, Icone::Critico);
    if (e.numero() == comum::ArquivoNaoEncontrado)
        return D::recusado(MsgPrincipalAusente(principal, caminhoBanco), PassoInicio::Nenhum, Icone::Critico);
    if (BaseEmUso(e))
        return D::recusado(MsgBancoEmUsoNaPartida(principal), PassoInicio::Nenhum, Icone::Exclamacao);
    return D::falhou(e);
}

Desfecho<Feito, PassoInicio> Inicializacao::BaseNaoAberta(const Erro &e, const QString &caminhoBanco)
{
    if (dados::ArquivoDanificado(e.numero()))
        return D::recusado(kMsgBancoCorrompido, PassoInicio::CopiaValida, Icone::Exclamacao);
    // A base another workstation holds (one replacing a damaged base holds it
    // whole) is no fault: the clerk starts again later.
    if (BaseEmUso(e))
        return D::recusado(MsgBancoEmUsoNaPartida(caminhoBanco), PassoInicio::Nenhum, Icone::Exclamacao);
    return D::falhou(e);
}

QString Inicializacao::CaminhoPrincipal(const QString &caminhoBanco)
{
    return QDir(QFileInfo(caminhoBanco).absolutePath()).filePath(QStringLiteral("bdprincipal.mdb"));
}

void Inicializacao::ConfereLegivel(const QSqlDatabase &db)
{
    // A file damaged past its first page opens and fails only when a damaged
    // page is read: its structure is checked before any use (a check whose
    // cost does not grow with the base).
    dados::confereEstrutura(db);
    // A database of no table at all is no base of the program: a file cut to
    // nothing, or one emptied to take a good copy that never came.
    const std::optional<QStringList> tabelas = dados::tabelas(db);
    if (!tabelas || tabelas->isEmpty())
        throw Erro(
            dados::kArquivoNaoEBase,
            QStringLiteral("O arquivo %1 não contém tabela alguma.").arg(QDir::toNativeSeparators(db.databaseName())));
}

void Inicializacao::AbrePrincipal(const QString &caminhoBanco)
{
    dados::abre(dados::kPrincipal, CaminhoPrincipal(caminhoBanco));
    ConfereLegivel(dados::principal());
}

void Inicializacao::AbreBase(const QString &caminhoBanco)
{
    dados::abre(dados::kBase, caminhoBanco);
    ConfereLegivel(dados::base());
}

void Inicializacao::AbreConexoes(const QString &caminhoBanco, QString *naoAberto)
{
    if (naoAberto)
        *naoAberto = CaminhoPrincipal(caminhoBanco);
    AbrePrincipal(caminhoBanco);
    if (naoAberto)
        *naoAberto = caminhoBanco;
    AbreBase(caminhoBanco);
    if (naoAberto)
        naoAberto->clear();
}

bool Inicializacao::EsqueceBancoBin() { return QFile::remove(CaminhoPrograma(QStringLiteral("Banco.bin"))); }

namespace {

// A delivered database copied into the program folder under `nome`, readable by
// its owner only; nothing when the folder has one or nothing was delivered.
// nullopt when done; else why not: the file, where it was to go and the
// system's reason, as the copy met it.
std::optional<QString> copiaBaseEntregue(const QString &entregue, const QString &nome)
{
    const QString destino = CaminhoPrograma(nome);
    if (QFileInfo::exists(destino))
        return std::nullopt;
    const QString origem = ArquivoEntregue(entregue);
    if (!QFileInfo(origem).isFile())
        return std::nullopt;
    if (const std::optional<FalhaDeCopia> falha = CopiaArquivoNovo(origem, destino))
        return QStringLiteral("Não foi possível copiar o arquivo %1 para %2: %3.")
            .arg(QDir::toNativeSeparators(origem), QDir::toNativeSeparators(destino),
                 MotivoFalhaCopia(*falha, PastaPrograma()));
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::nullopt;
}

} // namespace

Desfecho<> Inicializacao::PreparaBaseNova()
{
    // The program folder may be the clerk's own (an installed program): the
    // users' database comes there too, beside the main one.
    for (const auto &[entregue, nome] :
         {std::pair(QStringLiteral("BASE.MDB"), QStringLiteral("BDPRAXO.MDB")),
          std::pair(QStringLiteral("bdprincipal.mdb"), QStringLiteral("bdprincipal.mdb"))})
        if (const std::optional<QString> falha = copiaBaseEntregue(entregue, nome))
            return Desfecho<>::falhou(
                Erro(comum::GravacaoArquivo, *falha + QStringLiteral(" A configuração não foi concluída.")));
    return Desfecho<>::feito();
}

Desfecho<> Inicializacao::ConcluiConfiguracao(const QString &escolhido)
{
    if (QString falha; !GravaBancoBin(escolhido, &falha))
        return Desfecho<>::falhou(
            Erro(comum::GravacaoArquivo, falha + QStringLiteral(" A configuração não foi concluída.")));
    return Desfecho<>::feito({}, {Aviso::informacao(kMsgConfiguracaoConcluida)});
}

DialogoArquivo Inicializacao::DialogoConfiguracao()
{
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.mdb)|BDPRAXO.mdb|Todos os bancos (*.mdb)|*.mdb");
    return d;
}

DialogoArquivo Inicializacao::DialogoCopiaValida()
{
    DialogoArquivo d;
    d.pastaInicial = PastaPrograma();
    d.extensaoPadrao = QStringLiteral("MDB");
    d.filtro = QStringLiteral("Banco de Dados (BDPRAXO.MDB) |*.MDB");
    d.arquivoDeveExistir = true;
    return d;
}

namespace {

// "O banco de dados não pôde ser lido: <why>.": dados::MotivoDoCodigo of
// SQLite's own code (a hold not taken), dados::MotivoDoErro of an Erro.
QString naoLido(const QString &motivo) { return QStringLiteral("O banco de dados não pôde ser lido: %1.").arg(motivo); }

// The damaged database kept as it is, under bdpraxoYYYYMMDD.mdb in the
// program folder, or bdpraxoYYYYMMDD-2.mdb, -3... when an earlier copy of the
// day has that name: a kept copy is never written over. *nome: the name it
// took. nullopt when kept; else why not.
std::optional<QString> guardaDanificado(const QString &atual, QString *nome)
{
    const QString pasta = PastaPrograma();
    const ArquivoTemporario temporario = ArquivoTemporario::novo(pasta, QStringLiteral(".praxo-danificado-XXXXXX.tmp"));
    if (const auto falha = CopiaParaTemporario(atual, temporario.caminho()))
        return QStringLiteral("O banco de dados danificado não pôde ser guardado na pasta %1: %2.")
            .arg(QDir::toNativeSeparators(pasta), MotivoFalhaCopia(*falha, pasta));
    if (const std::optional<int> erro = DaPrimeiroNomeLivre(
            temporario.caminho(),
            [](int n) {
                return NomeDoDia(CaminhoPrograma(QStringLiteral("bdpraxo")), Hoje(), n, QStringLiteral(".mdb"));
            },
            nome))
        return QStringLiteral("O banco de dados danificado não pôde ser guardado como %1: %2.")
            .arg(QDir::toNativeSeparators(*nome), MotivoFalhaGravacao(*erro));
    return std::nullopt;
}

} // namespace

namespace {

// How the program knows that a replacement's mark was left by a workstation
// that stopped.
enum class Deixada {
    ProgramaEncerrado, // made on this computer, by a program that no longer runs on it
    Antiga,            // older than kVezEsquecidaMs
};

// The bytes of the file `caminho` (at most `limite`) when it is a file: a
// name that is no file (a named pipe, a device, a link) is never read, and no
// open waits for a writer. nullopt when it cannot be read.
std::optional<QByteArray> leArquivoComum(const QByteArray &caminho, qsizetype limite)
{
    const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> lido;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        QByteArray bytes(limite, Qt::Uninitialized);
        qsizetype total = 0;
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data() + total, size_t(limite - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            total += n;
            if (n == 0 || total == limite) {
                bytes.truncate(total);
                lido = bytes;
                break;
            }
        }
    }
    ::close(fd);
    return lido;
}

// The name the system keeps of a process: its program file's name, cut at
// this many bytes.
constexpr qsizetype kNomeDeProcesso = 15;

// What the system tells of the process `processo` of this computer, of any
// account's process (/proc/<n>/stat): its name and when it started, in clock
// ticks since the computer started.
struct ProcessoDoSistema {
    QByteArray nome;
    qint64 inicio = -1;
};
std::optional<ProcessoDoSistema> processoDoSistema(qint64 processo)
{
    const std::optional<QByteArray> stat =
        leArquivoComum(QByteArrayLiteral("/proc/") + QByteArray::number(processo) + "/stat", 4096);
    if (!stat)
        return std::nullopt;
    // The name in parentheses (it may hold spaces and parentheses), then the
    // fields from the third on; the start is the 22nd.
    const qsizetype abre = stat->indexOf('(');
    const qsizetype fecha = stat->lastIndexOf(')');
    if (abre < 0 || fecha < abre)
        return std::nullopt;
    const QList<QByteArray> campos = stat->mid(fecha + 2).split(' ');
    bool ok = false;
    const qint64 inicio = campos.value(22 - 3).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcessoDoSistema{stat->mid(abre + 1, fecha - abre - 1), inicio};
}

// The moment a process started `inicio` clock ticks after the computer did:
// the computer's start is the clock's time less the time it has run.
std::optional<QDateTime> momentoDoInicio(qint64 inicio)
{
    const long porSegundo = ::sysconf(_SC_CLK_TCK);
    timespec agora{};
    timespec ligado{};
    if (porSegundo <= 0 || ::clock_gettime(CLOCK_REALTIME, &agora) != 0 ||
        ::clock_gettime(CLOCK_BOOTTIME, &ligado) != 0)
        return std::nullopt;
    const auto ms = [](const timespec &t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
    return QDateTime::fromMSecsSinceEpoch(ms(agora) - ms(ligado) + inicio * 1000 / porSegundo);
}

// How long after a mark was written (the file system's time, to its
// precision) its process may have started by the system's count (to the
// hundredth of a second, against the computer's start).
constexpr qint64 kFolgaDoRelogioMs = 2000;

// Whether the program file of the process `processo` is named `programa`, when
// this user may read it (the process's own account).
bool mesmoExecutavel(qint64 processo, const QByteArray &programa)
{
    QString executavel = QFileInfo(QStringLiteral("/proc/%1/exe").arg(processo)).symLinkTarget();
    executavel.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
    return !executavel.isEmpty() && QFileInfo(executavel).fileName() == QString::fromUtf8(programa);
}

// Whether the process `processo` of this computer is the one that made a
// mark: it runs the program `programa` (the program file's name QLockFile
// wrote in the mark) and began at `inicio` (clock ticks since the computer
// started, the line this program adds to its mark) or, for a mark without
// that line, before the mark was written (`feita`). Not when there is no such
// process, nor when its number is now another program's or a later process's,
// of any account: the name and the start of every process are readable to
// all. A process the system hides (a /proc that shows no other account's
// processes) counts as running.
bool emExecucao(qint64 processo, const QByteArray &programa, std::optional<qint64> inicio, const QDateTime &feita)
{
    if (::kill(pid_t(processo), 0) != 0 && errno == ESRCH)
        return false;
    const std::optional<ProcessoDoSistema> processoAgora = processoDoSistema(processo);
    if (!processoAgora)
        return true;
    if (!programa.isEmpty() && processoAgora->nome != programa.left(kNomeDeProcesso) &&
        !mesmoExecutavel(processo, programa))
        return false;
    if (inicio)
        return processoAgora->inicio == *inicio;
    const std::optional<QDateTime> comecou = momentoDoInicio(processoAgora->inicio);
    return !comecou || !feita.isValid() || *comecou <= feita.addMSecs(kFolgaDoRelogioMs);
}

// The time of the last change of the file `caminho` itself (a link's own).
QDateTime feitaEm(const QByteArray &caminho)
{
    struct stat info {};
    if (::lstat(caminho.constData(), &info) != 0)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
}

// Whether the mark `marca` was left by a workstation that stopped, and how
// that is known, as QLockFile judges a mark it takes over: made on this
// computer (its id, else its name) by a program that no longer runs on it
// (the process is gone, its number is another program's or a later
// process's, or the computer started again since), or older than
// kVezEsquecidaMs. nullopt: it may be a workstation at work.
std::optional<Deixada> marcaDeixada(const QString &marca)
{
    const QByteArray arquivo = QFile::encodeName(marca);
    const QDateTime feita = feitaEm(arquivo);
    // QLockFile's lines: the process, its program file's name, the computer's
    // name, its id and the id of its start; then the process's start, which
    // this program adds (anotaInicio).
    if (const std::optional<QByteArray> conteudo = leArquivoComum(arquivo, 4096)) {
        const QList<QByteArray> linhas = conteudo->split('\n');
        const auto linha = [&linhas](int i) { return i < linhas.size() ? linhas[i].trimmed() : QByteArray(); };
        bool ok = false;
        const qint64 processo = linha(0).toLongLong(&ok);
        if (ok && processo > 0) {
            const QByteArray nosso = QSysInfo::machineUniqueId();
            const bool aqui = !linha(3).isEmpty() && !nosso.isEmpty()
                                  ? linha(3) == nosso
                                  : linha(2).isEmpty() || QString::fromUtf8(linha(2)) == QSysInfo::machineHostName();
            bool comInicio = false;
            const qint64 inicio = linha(5).toLongLong(&comInicio);
            if (aqui && ((!linha(4).isEmpty() && linha(4) != QSysInfo::bootUniqueId()) ||
                         !emExecucao(processo, linha(1), comInicio ? std::optional(inicio) : std::nullopt, feita)))
                return Deixada::ProgramaEncerrado;
        }
    }
    if (feita.isValid() && feita.msecsTo(QDateTime::currentDateTime()) > Inicializacao::kVezEsquecidaMs)
        return Deixada::Antiga;
    return std::nullopt;
}

// The mark just taken by this process gets its start as a sixth line, after
// QLockFile's five: a later process that gets this one's number is then told
// from it to the tick. A mark without the line is judged by its time.
void anotaInicio(const QString &marca)
{
    const std::optional<ProcessoDoSistema> eu = processoDoSistema(QCoreApplication::applicationPid());
    if (!eu)
        return;
    const int fd = ::open(QFile::encodeName(marca).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray linha = QByteArray::number(eu->inicio) + '\n';
    [[maybe_unused]] const ssize_t escrito = ::write(fd, linha.constData(), size_t(linha.size()));
    ::close(fd);
}

// What the mark's name holds when it is no file (a folder, a named pipe, a
// link, a device), as a clause of MsgMarcaNaoCriada; nullopt for a file or no
// mark at all. Judged by the name itself, never by opening it: a named pipe or
// a device would keep the program waiting on its read, with nothing on the
// screen.
std::optional<QString> marcaIrregular(const QString &marca)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(marca).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("há uma pasta com esse nome, que deve ser removida ou renomeada");
    const QString oQue = S_ISFIFO(info.st_mode)                           ? QStringLiteral("um pipe nomeado (FIFO)")
                         : S_ISLNK(info.st_mode)                          ? QStringLiteral("um link simbólico")
                         : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? QStringLiteral("um arquivo de dispositivo")
                         : S_ISSOCK(info.st_mode)                         ? QStringLiteral("um soquete")
                                                  : QStringLiteral("algo que não é um arquivo comum");
    return QStringLiteral("há %1 com esse nome, que deve ser removido ou renomeado").arg(oQue);
}

// Whether this user may remove the mark `marca`: taking a name out of a folder
// needs the right to write in the folder and go through it, and in a folder
// where each user may remove only their own files (the sticky bit, as /tmp)
// to own the mark or the folder, or be the administrator. The mark's own mode
// does not count: it is not opened for writing to go (removeDeixada). A mark
// gone meanwhile is no obstacle.
bool podeRemover(const QString &marca)
{
    const QByteArray arquivo = QFile::encodeName(marca);
    const QByteArray pasta = QFile::encodeName(QFileInfo(marca).absolutePath());
    struct stat daMarca {};
    struct stat daPasta {};
    if (::lstat(arquivo.constData(), &daMarca) != 0 || ::stat(pasta.constData(), &daPasta) != 0)
        return true;
    if (::faccessat(AT_FDCWD, pasta.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t eu = ::geteuid();
    return !(daPasta.st_mode & S_ISVTX) || eu == 0 || eu == daMarca.st_uid || eu == daPasta.st_uid;
}

// Takes out of its folder the mark `marca`, known to be left by a workstation
// that stopped, as QLockFile takes out a stale one but without opening it for
// writing (removing a name needs no right on the file): one workstation at a
// time, under QLockFile's own guard beside it (<mark>.rmlock), the mark judged
// again under the guard, and never while a program holds its lock (QLockFile
// holds the mark so while its program lives; a mark this user cannot open is
// judged by its lines and its time alone). True when it is gone.
bool removeDeixada(const QString &marca)
{
    QLockFile guarda(marca + QStringLiteral(".rmlock"));
    if (!guarda.tryLock(0) || marcaIrregular(marca) || !marcaDeixada(marca))
        return false;
    const QByteArray arquivo = QFile::encodeName(marca);
    const int fd = ::open(arquivo.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || ::unlink(arquivo.constData()) == 0 || errno == ENOENT;
    // The file's lock as QLockFile takes it (flock) and as a network folder
    // keeps it (a record lock), held while the name goes.
    struct flock leitura {};
    leitura.l_type = F_RDLCK;
    leitura.l_whence = SEEK_SET;
    const bool solta = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &leitura) == 0;
    const bool removida = solta && ::unlink(arquivo.constData()) == 0;
    ::close(fd);
    return removida;
}

// The name of the system's account `conta`; empty when it has none.
QString nomeDaConta(uid_t conta)
{
    std::array<char, 4096> memoria{};
    passwd registro{};
    passwd *achado = nullptr;
    if (::getpwuid_r(conta, &registro, memoria.data(), memoria.size(), &achado) != 0 || !achado || !achado->pw_name)
        return QString();
    return QString::fromLocal8Bit(achado->pw_name);
}

// The message of a mark left by a workstation that stopped, which this user
// may not remove: the mark, how it is known to be left, this user and who can
// remove it.
QString textoMarcaDeixada(const QString &marca, Deixada como)
{
    struct stat daMarca {};
    const bool lida = ::lstat(QFile::encodeName(marca).constData(), &daMarca) == 0;
    const QString dono = lida ? nomeDaConta(daMarca.st_uid) : QString();
    const QString eu = nomeDaConta(::geteuid());
    return MsgMarcaDeixada(
        marca,
        como == Deixada::ProgramaEncerrado
            ? QStringLiteral("o programa que a criou já não está em execução neste computador")
            : QStringLiteral("ela foi criada há mais de %1 minutos").arg(Inicializacao::kVezEsquecidaMs / 60000),
        eu.isEmpty() ? QStringLiteral("este usuário") : QStringLiteral("o usuário %1").arg(eu),
        !dono.isEmpty() ? QStringLiteral("pelo usuário %1, que a criou,").arg(dono)
        : lida          ? QStringLiteral("pelo usuário de número %1 do sistema, que a criou,").arg(daMarca.st_uid)
                        : QStringLiteral("pelo usuário que a criou"));
}

// Why the replacement's mark could not be made, as a clause, from the
// system's error `erro` of the try (QLockFile returns at once when the mark
// cannot be made or written, the system's error as it was left); nullopt
// when another workstation holds it.
std::optional<QString> motivoDaMarca(const QLockFile &vez, const QString &pasta, int erro)
{
    if (const std::optional<QString> irregular = marcaIrregular(vez.fileName()))
        return irregular;
    switch (vez.error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError: return std::nullopt;
    case QLockFile::PermissionError: return MotivoFalhaGravacao(erro == EROFS ? EROFS : EACCES, pasta);
    case QLockFile::UnknownError: break;
    }
    return MotivoFalhaGravacao(erro, pasta);
}

// Takes the replacement's mark, waiting kEsperaVezMs for another
// workstation's replacement, each pause told to `aoEsperar` with the base
// `atual`, and the end of the wait with an empty text; the mark taken gets
// this process's start (anotaInicio). A mark known to be left by a
// workstation that stopped is taken over at once when this user may remove
// it. Not taken: *erro is the system's error of the last try; *deixada says
// how the mark is known to be left when this user may not remove it: such a
// mark never goes by itself, and is not waited for. A name that is no file
// is never tried (QLockFile would read it): motivoDaMarca tells it.
bool tomaVez(QLockFile &vez, const QString &atual, const Inicializacao::AoEsperar &aoEsperar, int *erro,
             std::optional<Deixada> *deixada)
{
    const QString marca = vez.fileName();
    *deixada = std::nullopt;
    bool irregular = false;
    const auto tenta = [&](int ms) {
        irregular = marcaIrregular(marca).has_value();
        if (irregular)
            return false;
        errno = 0;
        const bool tomada = vez.tryLock(ms);
        *erro = errno;
        return tomada;
    };
    const QDeadlineTimer prazo(Inicializacao::kEsperaVezMs);
    bool esperou = false;
    bool tomada = tenta(0);
    while (!tomada && !irregular && vez.error() == QLockFile::LockFailedError && !prazo.hasExpired()) {
        if (const std::optional<Deixada> como = marcaDeixada(marca)) {
            if (!podeRemover(marca)) {
                *deixada = como;
                break;
            }
            if (removeDeixada(marca)) {
                tomada = tenta(0);
                continue;
            }
        }
        if (aoEsperar) {
            esperou = true;
            aoEsperar(atual);
        }
        tomada = tenta(int(std::min<qint64>(100, prazo.remainingTime())));
    }
    if (esperou)
        aoEsperar(QString());
    if (tomada)
        anotaInicio(marca);
    return tomada;
}

} // namespace

Desfecho<> Inicializacao::SubstituiBanco(const QString &atual, const QString &escolhido, const AoEsperar &aoEsperar)
{
    const auto recusado = [](const QString &mensagem) { return Desfecho<>::recusado(mensagem); };
    const auto falhou = [](const QString &mensagem) {
        return Desfecho<>::falhou(Erro(comum::GravacaoArquivo, mensagem));
    };
    if (QFileInfo(escolhido).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0)
        return recusado(kMsgExtensaoInvalida);
    if (QFileInfo(escolhido).absoluteFilePath().compare(QFileInfo(atual).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return recusado(kMsgBancoAtual);
    // Nothing was written over the damaged base.
    const auto naoSubstituido = [&](const QString &porque) {
        return falhou(QStringLiteral("Não foi possível substituir o banco de dados. %1 Nada foi gravado sobre ele, que "
                                     "continua como estava.")
                          .arg(porque));
    };
    const QString pastaBanco = QFileInfo(atual).absolutePath();
    // The good copy comes beside the database first and is checked there, in
    // the read its content is then taken from.
    const ArquivoTemporario temporario =
        ArquivoTemporario::novo(pastaBanco, QStringLiteral(".praxo-substitui-XXXXXX.tmp"));
    if (const auto falha = CopiaParaTemporario(escolhido, temporario.caminho()))
        return naoSubstituido(QStringLiteral("A cópia escolhida não pôde ser trazida para a pasta %1: %2.")
                                  .arg(QDir::toNativeSeparators(pastaBanco), MotivoFalhaCopia(*falha, pastaBanco)));
    // Workstations that found the base damaged replace it one at a time: the
    // second one finds it replaced.
    QLockFile vez(QDir(pastaBanco).filePath(QStringLiteral(".praxo-substituicao.lock")));
    vez.setStaleLockTime(kVezEsquecidaMs);
    int erroDaVez = 0;
    std::optional<Deixada> deixada;
    if (!tomaVez(vez, atual, aoEsperar, &erroDaVez, &deixada)) {
        if (deixada)
            return recusado(textoMarcaDeixada(vez.fileName(), *deixada));
        if (const auto motivo = motivoDaMarca(vez, pastaBanco, erroDaVez))
            return recusado(MsgMarcaNaoCriada(vez.fileName(), *motivo));
        return recusado(kMsgSubstituicaoEmCurso);
    }
    // The copy is read in one read, checked inside it.
    std::optional<dados::BaseAvulsa> nova;
    std::optional<dados::LeituraFixa> fixa;
    try {
        nova.emplace(temporario.caminho(), dados::BaseAvulsa::Modo::Leitura);
        fixa.emplace(nova->base());
        if (!ConfereArquivoBase(nova->base()).foiFeito())
            return recusado(kMsgCopiaInvalida);
    } catch (const Erro &) {
        return recusado(kMsgCopiaInvalida);
    }
    // The damaged file is written over in place, as a restore does, held
    // for this connection alone; a file that is no database SQLite can
    // lock is first kept, then made an empty one in place, so that no
    // workstation is ever left on another file. From then on every failure
    // says that it was emptied and where it is kept.
    QString datado;
    bool esvaziado = false;
    const auto guardado = [&] {
        return datado.isEmpty() ? QString()
                                : QStringLiteral(" O banco de dados danificado está guardado como %1.")
                                      .arg(QDir::toNativeSeparators(datado));
    };
    // The copy was not written: nothing was, or the base was emptied for it.
    const auto semCopia = [&](const QString &porque) {
        if (esvaziado)
            return falhou(MsgEsvaziadoSemCopia(datado, porque));
        return naoSubstituido(porque + guardado());
    };
    std::optional<dados::Exclusivo> viva(std::in_place, atual, kEsperaSubstituicaoMs);
    if (!viva->tomado()) {
        if (QFileInfo::exists(atual) && !dados::ArquivoDanificado(viva->erro())) {
            // The hold gives SQLite's own code, not an Erro.
            if (dados::CodigoSqliteDeBloqueio(viva->erro()))
                return recusado(MsgBancoEmUsoNaPartida(atual));
            return naoSubstituido(naoLido(dados::MotivoDoCodigo(viva->erro())));
        }
        viva.reset();
        if (QFileInfo::exists(atual))
            if (const auto falha = guardaDanificado(atual, &datado))
                return naoSubstituido(*falha);
        if (const auto falha = dados::EsvaziaNoLugar(atual, kEsperaSubstituicaoMs))
            return semCopia(*falha);
        esvaziado = true;
        viva.emplace(atual, kEsperaSubstituicaoMs);
        if (!viva->tomado())
            return falhou(
                QStringLiteral("O banco de dados danificado foi guardado como %1 e esvaziado, mas não pôde ser "
                               "reservado para receber a cópia: %2. Inicie o sistema novamente e escolha a cópia "
                               "outra vez.")
                    .arg(QDir::toNativeSeparators(datado), dados::MotivoDoCodigo(viva->erro())));
    }
    // Under the hold, before anything is written: the base must still be
    // one that cannot be read (another workstation may have replaced it
    // meanwhile, and its clerks worked on it since).
    try {
        ConfereLegivel(viva->base());
        return recusado(kMsgBancoJaSubstituido);
    } catch (const Erro &e) {
        if (!dados::ArquivoDanificado(e.numero()))
            return semCopia(naoLido(dados::MotivoDoErro(e)));
    }
    if (datado.isEmpty())
        if (const auto falha = guardaDanificado(atual, &datado))
            return naoSubstituido(*falha);
    bool escrito = false;
    const Desfecho<> troca = TrocaArquivoBase(atual, *fixa, *viva, QString(), {}, &escrito);
    if (const Erro *e = troca.falha()) {
        if (escrito)
            return falhou(e->descricao() + guardado());
        // The copy changed before it was written: that is the reason, told
        // in the words of this road.
        return semCopia(fixa->intacta() ? e->descricao() : kMsgCopiaAlterada);
    }
    return Desfecho<>::feito({}, {Aviso::exclamacao(kMsgReiniciar)});
}

} // namespace praxo::sistema
