#pragma once
// While it lives, root writes only where a folder's mode lets its owner write
// (the override of file modes leaves its effective capabilities), as a clerk's
// process does: for the tests of a folder the clerk may not write in. Nothing
// changes for another user.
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

} // namespace praxo::teste
