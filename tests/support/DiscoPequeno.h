#pragma once
// A folder on a small disk of its own, for the tests of what a run leaves and
// says when the disk fills up while it writes (the real disk's behaviour: a
// short write, then "no space left"; SQLite's own handling of it), or when it
// has bytes free but no room for one more file. The disk is
// a tmpfs mounted in a mount namespace of the test process alone, so it goes
// away with the process whatever happens. Mounting needs the right to (root on
// the machines that run the tests); pronto() says whether the disk is there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace praxo::teste {

class DiscoPequeno {
public:
    // Makes `pasta` and mounts a disk of `tamanho` bytes on it; of at most
    // `arquivos` files and folders (its own folder included) when given.
    DiscoPequeno(const QString &pasta, qint64 tamanho, qint64 arquivos = 0) : m_pasta(pasta)
    {
        QDir().mkpath(pasta);
        // Once per process: a mount namespace of its own, whose mounts the
        // machine never sees.
        static const int separado = [] {
            if (unshare(CLONE_NEWNS) != 0)
                return errno;
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return errno;
            return 0;
        }();
        if (separado != 0) {
            m_motivo = QStringLiteral("sem namespace de montagem próprio: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(separado)));
            return;
        }
        QByteArray opcoes = "size=" + QByteArray::number(tamanho);
        if (arquivos > 0)
            opcoes += ",nr_inodes=" + QByteArray::number(arquivos);
        if (mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, opcoes.constData()) != 0) {
            m_motivo = QStringLiteral("o disco pequeno não pôde ser montado: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_montado = true;
    }
    ~DiscoPequeno()
    {
        if (m_montado)
            umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool pronto() const { return m_montado; }
    // Why the disk is not there.
    const QString &motivo() const { return m_motivo; }
    QString arquivo(const QString &nome) const { return QDir(m_pasta).filePath(nome); }

    // Fills the disk with the file "ocupado" until `bytes` remain free.
    bool deixaLivres(qint64 bytes)
    {
        QFile::remove(arquivo(QStringLiteral("ocupado")));
        struct statvfs s {};
        if (statvfs(QFile::encodeName(m_pasta).constData(), &s) != 0)
            return false;
        const qint64 livres = qint64(s.f_bavail) * qint64(s.f_frsize);
        if (livres < bytes)
            return false;
        QFile f(arquivo(QStringLiteral("ocupado")));
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray(livres - bytes, '\0')) == livres - bytes && f.flush();
    }
    // Fills the disk's room for files with empty files "ocupado-1", "-2"...
    // until `livres` more files fit, its bytes free all the same (a disk of a
    // few files: see the constructor).
    bool deixaArquivosLivres(qint64 livres)
    {
        for (int n = 1;; ++n) {
            struct statvfs s {};
            if (statvfs(QFile::encodeName(m_pasta).constData(), &s) != 0 || qint64(s.f_favail) < livres)
                return false;
            if (qint64(s.f_favail) == livres)
                return s.f_bavail > 0;
            QFile f(arquivo(QStringLiteral("ocupado-%1").arg(n)));
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return false;
        }
    }
    // The files on the disk but those that fill it, by name.
    QStringList arquivos() const
    {
        QStringList r = QDir(m_pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        r.removeIf([](const QString &nome) { return nome.startsWith(QLatin1String("ocupado")); });
        return r;
    }

private:
    QString m_pasta;
    QString m_motivo;
    bool m_montado = false;
};

} // namespace praxo::teste
