#include "comum/Gravacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace praxo::inline comum {

namespace {

std::atomic<qint64> g_espacoSimulado{-1};
std::atomic<bool> g_semLigacao{false};
std::atomic<RenomeacaoSimulada> g_renomeacao{RenomeacaoSimulada::Real};

// The property a device carries once the simulated disk refused its bytes.
constexpr const char *kDiscoCheio = "praxoDiscoCheio";

} // namespace

void setEspacoEmDiscoSimulado(qint64 bytes) { g_espacoSimulado = bytes; }

void setNomeacaoSimulada(bool semLigacao, RenomeacaoSimulada renomeacao)
{
    g_semLigacao = semLigacao;
    g_renomeacao = renomeacao;
}

bool GravaBytes(QFileDevice &arquivo, const QByteArray &bytes)
{
    qint64 espaco = g_espacoSimulado.load();
    while (espaco >= 0) {
        if (espaco < bytes.size()) {
            arquivo.setProperty(kDiscoCheio, true);
            return false;
        }
        if (g_espacoSimulado.compare_exchange_weak(espaco, espaco - bytes.size()))
            break;
    }
    return arquivo.write(bytes) == bytes.size();
}

QString MotivoFalhaGravacao(int codigo)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("o disco está cheio");
    case EACCES:
    case EPERM: return QStringLiteral("não há permissão de gravação na pasta");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    case EIO: return QStringLiteral("houve um erro de gravação no disco");
    case ENOENT: return QStringLiteral("a pasta não existe");
    case ENOTDIR: return QStringLiteral("há um arquivo no lugar da pasta");
    case kPastaSemNomeExclusivo:
        return QStringLiteral("a pasta não permite dar nome ao arquivo sem o risco de gravar sobre outro de mesmo "
                              "nome");
    case 0:
        return QStringLiteral("o sistema não informou o motivo; verifique se há espaço no disco e permissão de "
                              "gravação na pasta");
    default: return QStringLiteral("o sistema informou o erro número %1").arg(codigo);
    }
}

QString MotivoFalhaGravacao(int codigo, const QString &pasta)
{
    if (codigo == ENOSPC) {
        struct statvfs disco {};
        if (::statvfs(QFile::encodeName(pasta).constData(), &disco) == 0 && disco.f_files > 0 && disco.f_favail == 0 &&
            disco.f_bavail > 0)
            return QStringLiteral("o disco não comporta mais arquivos, embora ainda tenha espaço livre");
    }
    return MotivoFalhaGravacao(codigo);
}

QString MotivoFalhaLeitura(int codigo)
{
    switch (codigo) {
    case EACCES:
    case EPERM: return QStringLiteral("não há permissão de leitura");
    case ENOENT: return QStringLiteral("o arquivo não existe");
    case EISDIR: return QStringLiteral("o nome é o de uma pasta");
    case 0:
    case EIO: return QStringLiteral("houve um erro de leitura no disco");
    default: return QStringLiteral("o sistema informou o erro número %1").arg(codigo);
    }
}

namespace {

// The folder `arquivo` writes in: its name's. A temporary file that could not
// be made has no name yet: its template's folder is the one it was to be
// made in (not the working folder an empty name stands for).
QString pastaDoArquivo(const QFileDevice &arquivo)
{
    QString nome = arquivo.fileName();
    if (const auto *temporario = qobject_cast<const QTemporaryFile *>(&arquivo); nome.isEmpty() && temporario)
        nome = temporario->fileTemplate();
    return QFileInfo(nome).absolutePath();
}

} // namespace

QString MotivoFalhaGravacao(const QFileDevice &arquivo)
{
    const QString sistema = arquivo.errorString().trimmed();
    if (arquivo.property(kDiscoCheio).toBool() || arquivo.error() == QFileDevice::ResourceError)
        return MotivoFalhaGravacao(ENOSPC);
    // The system's reason alone, or at the end of Qt's own sentence ("Cannot
    // create … for output: Permission denied"): told in Portuguese.
    for (const int codigo : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EIO, ENOENT})
        if (const QString razao = qt_error_string(codigo);
            sistema == razao || sistema.endsWith(QStringLiteral(": ") + razao))
            return MotivoFalhaGravacao(codigo, pastaDoArquivo(arquivo));
    // A write cut short (the disk filled up in the middle of it) comes without
    // a reason, "Unknown error" or its translation ("Erro desconhecido"): a
    // disk left without room tells it.
    if (sistema.isEmpty() || sistema == QLatin1String("Unknown error") ||
        sistema == QCoreApplication::translate("QIODevice", "Unknown error") || sistema == qt_error_string(0)) {
        const QStorageInfo disco(pastaDoArquivo(arquivo));
        if (disco.isValid() && disco.bytesAvailable() < 64 * 1024)
            return MotivoFalhaGravacao(ENOSPC);
        return MotivoFalhaGravacao(0);
    }
    return QStringLiteral("o sistema informou \"%1\"").arg(sistema);
}

QString MotivoFalhaCopia(const QFileDevice &origem, const QString &pastaDestino)
{
    const QStorageInfo disco(pastaDestino);
    if (disco.isValid() && disco.bytesAvailable() < QFileInfo(origem.fileName()).size())
        return MotivoFalhaGravacao(ENOSPC);
    return MotivoFalhaGravacao(origem);
}

QString MotivoFalhaCopia(const FalhaDeCopia &falha, const QString &pastaDestino)
{
    if (falha.naLeitura)
        return QStringLiteral("o arquivo copiado não pôde ser lido (%1)").arg(MotivoFalhaLeitura(falha.codigo));
    return MotivoFalhaGravacao(falha.codigo, pastaDestino);
}

qint64 EspacoLivre(const QString &pasta)
{
    const QStorageInfo disco(pasta);
    const qint64 real = disco.isValid() ? disco.bytesAvailable() : -1;
    const qint64 simulado = g_espacoSimulado.load();
    if (simulado < 0)
        return real;
    return real < 0 ? simulado : std::min(real, simulado);
}

QString FalhaDeGravacao(const QString &caminho, const QString &motivo)
{
    const QFileInfo info(caminho);
    return QStringLiteral("Não foi possível gravar o arquivo %1 (pasta %2): %3.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), motivo);
}

QString FalhaDeGravacao(const QFileDevice &arquivo)
{
    // A save file reports the name it will take, not its temporary one.
    return comum::FalhaDeGravacao(arquivo.fileName(), MotivoFalhaGravacao(arquivo));
}

bool SincronizaArquivo(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SincronizaPasta(const QString &arquivo) { return SincronizaArquivo(QFileInfo(arquivo).absolutePath()); }

namespace {

// A second name for the file (link), refused as a folder without hard links
// refuses it while the tests ask so.
int liga(const char *de, const char *para)
{
    if (g_semLigacao) {
        errno = EPERM;
        return -1;
    }
    return ::link(de, para);
}

// A rename that refuses an existing name; while the tests ask so, refused as
// NFS refuses it, or made as the Linux SMB client makes it when another
// workstation took the name after the client looked (the server writes over).
int renomeiaSemSobrescrever(const char *de, const char *para)
{
    switch (g_renomeacao.load()) {
    case RenomeacaoSimulada::RecusadaComoNfs: errno = EINVAL; return -1;
    case RenomeacaoSimulada::EscreveSobreComoSmb: return std::rename(de, para);
    case RenomeacaoSimulada::Real: break;
    }
    return ::renameat2(AT_FDCWD, de, AT_FDCWD, para, RENAME_NOREPLACE);
}

// Whether link's `erro` says that the folder's file system gives a file no
// second name (FAT, some shares), rather than that the name or the folder
// refused this one.
bool semLigacoes(int erro)
{
    return erro == EPERM || erro == ENOTSUP || erro == EOPNOTSUPP || erro == EXDEV || erro == ENOSYS;
}

// Whether renameat2's `erro` says that the folder's file system cannot rename
// without writing over (NFS, older kernels).
bool semRenomeacaoExclusiva(int erro)
{
    return erro == EINVAL || erro == ENOSYS || erro == ENOTSUP || erro == EOPNOTSUPP;
}

// The file `de` takes also the name `para`, never written over. First as a
// second link (*ligado), which the file's own server refuses when the name
// exists: the Linux SMB client checks RENAME_NOREPLACE on its side alone and
// asks the server for a rename that writes over, so a name another workstation
// takes at the same moment would be lost. Where the folder gives no second
// link, or refuses one for want of room for one more file (tmpfs counts each
// name as a file; a rename needs no room), the system's rename that refuses an
// existing name is the next best, and `de`'s name goes with it. nullopt when
// named; else the system's error number or kPastaSemNomeExclusivo.
std::optional<int> nomeia(const QByteArray &de, const QByteArray &para, bool *ligado)
{
    *ligado = liga(de.constData(), para.constData()) == 0;
    if (*ligado)
        return std::nullopt;
    const int erroLigacao = errno;
    if (!semLigacoes(erroLigacao) && erroLigacao != ENOSPC)
        return erroLigacao;
    if (renomeiaSemSobrescrever(de.constData(), para.constData()) == 0)
        return std::nullopt;
    if (erroLigacao == ENOSPC)
        return ENOSPC;
    return semRenomeacaoExclusiva(errno) ? kPastaSemNomeExclusivo : errno;
}

// Whether the files `a` and `b` lie in one folder.
bool mesmaPasta(const QString &a, const QString &b)
{
    return QFileInfo(a).absolutePath() == QFileInfo(b).absolutePath();
}

// A new file for the copy that takes the name `destino`, in its folder: its
// descriptor (-1, errno set, when it could not be made) and *caminho.
int criaTemporario(const QString &destino, mode_t modo, QString *caminho)
{
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QFileInfo info(destino);
    const QString nome = info.fileName().startsWith(u'.') ? info.fileName() : u'.' + info.fileName();
    for (;;) {
        QString aleatorio;
        for (int i = 0; i < 6; ++i)
            aleatorio += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof(kLetras) - 1))]);
        *caminho = QDir(info.path()).filePath(nome + QStringLiteral(".copia-") + aleatorio);
        const int fd = ::open(QFile::encodeName(*caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

// Writes all of `n` bytes; false (errno set) when the system took less.
bool gravaTudo(int fd, const char *bytes, ssize_t n)
{
    for (ssize_t feitos = 0; feitos < n;) {
        const ssize_t g = ::write(fd, bytes + feitos, size_t(n - feitos));
        if (g < 0 && errno == EINTR)
            continue;
        if (g <= 0) {
            if (g == 0)
                errno = EIO;
            return false;
        }
        feitos += g;
    }
    return true;
}

} // namespace

std::optional<int> DaNomeSemSobrescrever(const QString &temporario, const QString &nome)
{
    if (!SincronizaArquivo(temporario))
        return errno ? errno : EIO;
    const QByteArray de = QFile::encodeName(temporario);
    bool ligado = false;
    if (const std::optional<int> erro = nomeia(de, QFile::encodeName(nome), &ligado))
        return erro;
    if (ligado)
        ::unlink(de.constData());
    SincronizaPasta(nome);
    return std::nullopt;
}

std::optional<int> DaPrimeiroNomeLivre(const QString &temporario, const std::function<QString(int)> &nomes,
                                       QString *nome)
{
    for (int n = 1;; ++n) {
        *nome = nomes(n);
        const std::optional<int> erro = DaNomeSemSobrescrever(temporario, *nome);
        if (!erro || *erro != EEXIST)
            return erro;
    }
}

namespace {

// Copies `origem` into the new file that `cria` makes with the permissions
// of `origem` (its descriptor; -1, errno set, when it could not), made
// durable before it is closed; a network folder may tell a failed write only
// as the file closes. nullopt when done; else the system's error. *criado:
// whether the new file was made, for a failure to remove it.
std::optional<FalhaDeCopia> copiaPara(const QString &origem, const std::function<int(mode_t)> &cria, bool *criado)
{
    const auto falha = [](bool naLeitura) { return FalhaDeCopia{errno ? errno : EIO, naLeitura}; };
    *criado = false;
    const int de = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_CLOEXEC);
    if (de < 0)
        return falha(true);
    struct stat info {};
    if (::fstat(de, &info) != 0) {
        const FalhaDeCopia f = falha(true);
        ::close(de);
        return f;
    }
    const int para = cria(info.st_mode & 0777);
    if (para < 0) {
        const FalhaDeCopia f = falha(false);
        ::close(de);
        return f;
    }
    *criado = true;
    std::optional<FalhaDeCopia> erro;
    QByteArray bloco(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t lidos = ::read(de, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            erro = falha(true);
        else if (lidos > 0 && !gravaTudo(para, bloco.constData(), lidos))
            erro = falha(false);
        if (erro || lidos == 0)
            break;
    }
    ::close(de);
    if (!erro && ::fsync(para) != 0)
        erro = falha(false);
    if (::close(para) != 0 && !erro)
        erro = falha(false);
    return erro;
}

} // namespace

std::optional<FalhaDeCopia> CopiaArquivoNovo(const QString &origem, const QString &destino, int permissoes)
{
    QString temporario;
    bool criado = false;
    std::optional<FalhaDeCopia> erro = copiaPara(
        origem,
        [&](mode_t modo) { return criaTemporario(destino, permissoes >= 0 ? mode_t(permissoes) : modo, &temporario); },
        &criado);
    const QByteArray nomeTemporario = QFile::encodeName(temporario);
    if (!erro) {
        bool ligado = false;
        if (const std::optional<int> semNome = nomeia(nomeTemporario, QFile::encodeName(destino), &ligado))
            erro = FalhaDeCopia{*semNome, false};
        else if (ligado)
            ::unlink(nomeTemporario.constData());
    }
    if (erro) {
        if (criado)
            ::unlink(nomeTemporario.constData());
        return erro;
    }
    SincronizaPasta(destino);
    return std::nullopt;
}

std::optional<FalhaDeCopia> CopiaParaTemporario(const QString &origem, const QString &temporario)
{
    const QByteArray nome = QFile::encodeName(temporario);
    bool criado = false;
    const std::optional<FalhaDeCopia> erro = copiaPara(
        origem, [&](mode_t modo) { return ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo); },
        &criado);
    if (erro && criado)
        ::unlink(nome.constData());
    return erro;
}

std::optional<FalhaDeMudanca> MoveArquivoNovo(const QString &origem, const QString &destino)
{
    const QByteArray de = QFile::encodeName(origem);
    // The name `origem` removed once the copy has its name, then its folder synced.
    const auto removeOrigem = [&]() -> std::optional<FalhaDeMudanca> {
        if (::unlink(de.constData()) != 0)
            return FalhaDeMudanca{.copiado = true, .copia = {}, .remocao = errno};
        SincronizaPasta(origem);
        return std::nullopt;
    };
    if (!SincronizaArquivo(origem))
        return FalhaDeMudanca{.copia = FalhaDeCopia{errno ? errno : EIO, true}};
    bool ligado = false;
    const std::optional<int> erro = nomeia(de, QFile::encodeName(destino), &ligado);
    if (!erro) {
        SincronizaPasta(destino);
        if (ligado)
            return removeOrigem();
        if (!mesmaPasta(origem, destino))
            SincronizaPasta(origem);
        return std::nullopt;
    }
    if (*erro != EXDEV)
        return FalhaDeMudanca{.copia = FalhaDeCopia{*erro, false}};
    // Another disk: copied, and the copy named and synced, first.
    if (const std::optional<FalhaDeCopia> falha = CopiaArquivoNovo(origem, destino))
        return FalhaDeMudanca{.copia = *falha};
    return removeOrigem();
}

QString MotivoFalhaMudanca(const FalhaDeMudanca &falha, const QString &origem, const QString &destino)
{
    if (falha.copiado)
        return MotivoFalhaGravacao(falha.remocao, QFileInfo(origem).absolutePath());
    return MotivoFalhaCopia(falha.copia, QFileInfo(destino).absolutePath());
}

} // namespace praxo::inline comum
