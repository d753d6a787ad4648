#include "sistema/MarcaSubstituicao.h"

#include "comum/Gravacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

namespace praxo::sistema {

namespace {

using Deixada = MarcaSubstituicao::Deixada;

// The file `caminho` opened for reading when it is a file: a name that is no
// file (a named pipe, a device, a link) is never read, and no open waits for a
// writer. -1 when it cannot be opened or is no file.
int abreArquivoComum(const QByteArray &caminho)
{
    const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return fd;
    ::close(fd);
    return -1;
}

// The bytes of the open file `fd` (at most `limite`); nullopt when it cannot be read.
std::optional<QByteArray> leAberto(int fd, qsizetype limite)
{
    QByteArray bytes(limite, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + total, size_t(limite - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        total += n;
        if (n == 0 || total == limite) {
            bytes.truncate(total);
            return bytes;
        }
    }
}

// The bytes of the file `caminho` (at most `limite`) when it is a file (abreArquivoComum).
std::optional<QByteArray> leArquivoComum(const QByteArray &caminho, qsizetype limite)
{
    const int fd = abreArquivoComum(caminho);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> lido = leAberto(fd, limite);
    ::close(fd);
    return lido;
}

// Whether another process holds a lock of the open file `fd`: the file's own
// lock (flock), which QLockFile holds on its mark while its program lives, or
// a record lock (fcntl, as a network folder keeps it, and as a workstation
// removing a left mark holds it: removeDeixada). The record lock is only
// tested; the file's lock is tried shared and let go at once.
bool travadaPorOutro(int fd)
{
    struct flock teste {};
    teste.l_type = F_WRLCK;
    teste.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &teste) == 0 && teste.l_type != F_UNLCK)
        return true;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(fd, LOCK_UN);
    return false;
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
// mark. A mark that records its process's start (`inicio`, clock ticks since
// the computer started) names it to the tick: the process of that number that
// began then, whatever its name (started through a link, it bears the link's).
// A mark without that line names the process of that number that runs the
// program `programa` (the program file's name QLockFile wrote in the mark)
// and began before the mark was written (`feita`). Not when there is no such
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
    if (inicio)
        return processoAgora->inicio == *inicio;
    if (!programa.isEmpty() && processoAgora->nome != programa.left(kNomeDeProcesso) &&
        !mesmoExecutavel(processo, programa))
        return false;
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

// A mark as another workstation reads it: whether a process holds it locked,
// and its lines.
struct MarcaLida {
    bool travada = false;
    QByteArray conteudo;
};
std::optional<MarcaLida> leMarca(const QByteArray &arquivo)
{
    const int fd = abreArquivoComum(arquivo);
    if (fd < 0)
        return std::nullopt;
    std::optional<MarcaLida> lida;
    if (travadaPorOutro(fd))
        lida = MarcaLida{true, QByteArray()};
    else if (const std::optional<QByteArray> conteudo = leAberto(fd, 4096))
        lida = MarcaLida{false, *conteudo};
    ::close(fd);
    return lida;
}

// The mark just taken by this process gets its start as a sixth line, after
// QLockFile's five, written into the file it holds locked: a later process
// that gets this one's number is then told from it to the tick, and this one
// under any name. A mark without the line is judged by its program's name and
// its time.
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
    if (!guarda.tryLock(0) || marcaIrregular(marca) || !MarcaSubstituicao::FoiDeixada(marca))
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
            : QStringLiteral("ela foi criada há mais de %1 minutos").arg(MarcaSubstituicao::kVezEsquecidaMs / 60000),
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

} // namespace

MarcaSubstituicao::MarcaSubstituicao(const QString &atual)
    : m_atual(atual), m_vez(QDir(QFileInfo(atual).absolutePath()).filePath(QStringLiteral(".praxo-substituicao.lock")))
{
    m_vez.setStaleLockTime(kVezEsquecidaMs);
}

std::optional<MarcaSubstituicao::Deixada> MarcaSubstituicao::FoiDeixada(const QString &marca)
{
    const QByteArray arquivo = QFile::encodeName(marca);
    const QDateTime feita = feitaEm(arquivo);
    const std::optional<MarcaLida> lida = leMarca(arquivo);
    if (lida && lida->travada)
        return std::nullopt;
    // QLockFile's lines: the process, its program file's name, the computer's
    // name, its id and the id of its start; then the process's start, which
    // this program adds (anotaInicio).
    if (lida) {
        const QList<QByteArray> linhas = lida->conteudo.split('\n');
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
    if (feita.isValid() && feita.msecsTo(QDateTime::currentDateTime()) > kVezEsquecidaMs)
        return Deixada::Antiga;
    return std::nullopt;
}

std::optional<QString> MarcaSubstituicao::toma(const std::function<void(const QString &arquivo)> &aoEsperar)
{
    const QString marca = m_vez.fileName();
    int erro = 0;
    bool irregular = false;
    const auto tenta = [&](int ms) {
        irregular = marcaIrregular(marca).has_value();
        if (irregular)
            return false;
        errno = 0;
        const bool tomada = m_vez.tryLock(ms);
        erro = errno;
        return tomada;
    };
    const QDeadlineTimer prazo(kEsperaVezMs);
    bool esperou = false;
    std::optional<Deixada> deixada;
    bool tomada = tenta(0);
    while (!tomada && !irregular && m_vez.error() == QLockFile::LockFailedError && !prazo.hasExpired()) {
        if (const std::optional<Deixada> como = FoiDeixada(marca)) {
            // Such a mark never goes by itself: it is not waited for.
            if (!podeRemover(marca)) {
                deixada = como;
                break;
            }
            if (removeDeixada(marca)) {
                tomada = tenta(0);
                continue;
            }
        }
        if (aoEsperar) {
            esperou = true;
            aoEsperar(m_atual);
        }
        tomada = tenta(int(std::min<qint64>(100, prazo.remainingTime())));
    }
    if (esperou)
        aoEsperar(QString());
    if (tomada) {
        anotaInicio(marca);
        return std::nullopt;
    }
    if (deixada)
        return textoMarcaDeixada(marca, *deixada);
    // A name that is no file is never tried (QLockFile would read it): motivoDaMarca tells it.
    if (const std::optional<QString> motivo = motivoDaMarca(m_vez, QFileInfo(m_atual).absolutePath(), erro))
        return MsgMarcaNaoCriada(marca, *motivo);
    return kMsgSubstituicaoEmCurso;
}

} // namespace praxo::sistema
