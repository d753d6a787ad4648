#pragma once
// A disk that fails a write, for the tests of what a run says then: while a
// LimiteDeArquivo lives, this process may not write a file past `bytes` (the
// system's limit of a file's size, RLIMIT_FSIZE). The system refuses such a
// write with EFBIG, an error that is neither a full disk nor a permission, and
// SQLite reports it as its I/O error (SQLITE_IOERR_WRITE), as it reports a
// disk that fails. The signal the system sends with that error is ignored
// meanwhile; the limit and the signal's handling are given back at the end.
#include <csignal>
#include <sys/resource.h>

namespace praxo::teste {

class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_antes) != 0)
            return;
        rlimit limite = m_antes;
        limite.rlim_cur = bytes;
        m_posto = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeArquivo()
    {
        if (m_posto)
            setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteDeArquivo(const LimiteDeArquivo &) = delete;
    LimiteDeArquivo &operator=(const LimiteDeArquivo &) = delete;

    bool posto() const { return m_posto; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = SIG_DFL;
    bool m_posto = false;
};

} // namespace praxo::teste
