#pragma once
// A test run as root that needs a file's or a folder's mode to hold, as it
// holds for a clerk: while a SemPoderDeRoot lives, this thread (the one the
// program's connections run on) writes only where a mode lets its owner write
// (the override of file modes leaves its effective capabilities). Nothing
// changes for another user.
//
//     QFile::setPermissions(arquivo, QFileDevice::ReadOwner);
//     SemPoderDeRoot comoEscriturario;
//     if (!GravacaoRecusada(arquivo))
//         QSKIP("...");
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace praxo::teste {

class SemPoderDeRoot {
public:
    SemPoderDeRoot()
    {
        if (geteuid() != 0 || syscall(SYS_capget, &m_cabecalho, m_antes) != 0)
            return;
        __user_cap_data_struct sem[2] = {m_antes[0], m_antes[1]};
        sem[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_trocou = syscall(SYS_capset, &m_cabecalho, sem) == 0;
    }
    ~SemPoderDeRoot()
    {
        if (m_trocou)
            syscall(SYS_capset, &m_cabecalho, m_antes);
    }
    SemPoderDeRoot(const SemPoderDeRoot &) = delete;
    SemPoderDeRoot &operator=(const SemPoderDeRoot &) = delete;

private:
    __user_cap_header_struct m_cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_antes[2]{};
    bool m_trocou = false;
};

// Whether this thread is refused the writing of the file now (its mode, or
// its disk, lets it only read it).
inline bool GravacaoRecusada(const QString &arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

} // namespace praxo::teste
