#pragma once
// A disk that fails a write, for the tests of what a run says then: while a
// LimiteDeArquivo lives, this process may not write a file past `bytes` (the
// system's limit of a file's size, RLIMIT_FSIZE). The system refuses such a
// write with EFBIG, an error that is neither a full disk nor a permission, and
// SQLite reports it as its I/O error (SQLITE_IOERR_WRITE), as it reports a
// disk that fails. The signal the system sends with that error is ignored
// meanwhile; the limit and the signal's handling are given back at the end.
//
// MortoAoGravarAlemDe runs a step in a process of its own that the system kills
// in the middle of a write, as the program killed or the power lost stops a
// run: no timing, the kill comes at the first byte past the limit.
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `passo` in a forked process that may not write a file past `bytes`,
// with the system's signal for it (SIGXFSZ) left to kill it, and no core file;
// true when the process died so, in the middle of a write (false when it ended
// by itself). The process never returns into the test.
template <typename Passo>
bool MortoAoGravarAlemDe(rlim_t bytes, Passo &&passo)
{
    const pid_t filho = fork();
    if (filho == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limite{};
        const rlimit semCore{0, 0};
        if (getrlimit(RLIMIT_FSIZE, &limite) != 0 || setrlimit(RLIMIT_CORE, &semCore) != 0)
            _exit(2);
        limite.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0)
            _exit(2);
        passo();
        _exit(0);
    }
    int estado = 0;
    return filho > 0 && waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ;
}

} // namespace praxo::teste
