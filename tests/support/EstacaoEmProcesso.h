#pragma once
// Another workstation as a process of its own (forked), in the middle of a
// write on a database file: it runs `sql`, which opens a transaction and
// writes, and keeps that transaction, with SQLite's locks of its process, until
// the test lets it commit (confirma) or kills it (mata), as a workstation dies
// in the middle of a write. The process goes through SQLite alone and never
// returns into the test.
//
//     EstacaoEmProcesso outra(banco, "BEGIN IMMEDIATE; INSERT INTO ...");
//     QVERIFY(outra.escrevendo());
//     ... the program meets the other workstation's write ...
//     QVERIFY(outra.confirma());
//
// Needs SQLite (PkgConfig::SQLITE3).
#include <QFile>
#include <QString>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace praxo::teste {

class EstacaoEmProcesso {
public:
    EstacaoEmProcesso(const QString &arquivo, const char *sql)
    {
        int pronto[2];
        int ordem[2];
        if (pipe(pronto) != 0)
            return;
        if (pipe(ordem) != 0) {
            close(pronto[0]);
            close(pronto[1]);
            return;
        }
        m_processo = fork();
        if (m_processo == 0) {
            close(pronto[0]);
            close(ordem[1]);
            sqlite3 *b = nullptr;
            const bool escreveu = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &b, SQLITE_OPEN_READWRITE,
                                                  nullptr) == SQLITE_OK &&
                                  sqlite3_exec(b, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            const char sinal = escreveu ? 'e' : 'f';
            if (write(pronto[1], &sinal, 1) != 1 || !escreveu)
                _exit(2);
            // The test's word, or the end of the pipe when the test ended first.
            char palavra = 0;
            const bool confirma = read(ordem[0], &palavra, 1) == 1;
            _exit(confirma && sqlite3_exec(b, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 3);
        }
        close(pronto[1]);
        close(ordem[0]);
        m_ordem = ordem[1];
        char sinal = 0;
        m_escrevendo = m_processo > 0 && read(pronto[0], &sinal, 1) == 1 && sinal == 'e';
        close(pronto[0]);
    }
    ~EstacaoEmProcesso() { mata(); }
    EstacaoEmProcesso(const EstacaoEmProcesso &) = delete;
    EstacaoEmProcesso &operator=(const EstacaoEmProcesso &) = delete;

    // Whether the process ran its statements and holds its transaction.
    bool escrevendo() const { return m_escrevendo; }
    // Lets the process commit and waits for its end: true when it committed.
    bool confirma()
    {
        if (m_processo <= 0)
            return false;
        const char palavra = 'c';
        const bool dita = write(m_ordem, &palavra, 1) == 1;
        return termina() && dita;
    }
    // Kills the process where it stands (SIGKILL) and waits for its end.
    void mata()
    {
        if (m_processo > 0)
            kill(m_processo, SIGKILL);
        termina();
    }

private:
    // Waits for the process; true when it ended by itself, its work done.
    bool termina()
    {
        if (m_ordem >= 0)
            close(m_ordem);
        m_ordem = -1;
        if (m_processo <= 0)
            return false;
        int estado = 0;
        const bool fim = waitpid(m_processo, &estado, 0) == m_processo;
        m_processo = -1;
        return fim && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }

    pid_t m_processo = -1;
    int m_ordem = -1;
    bool m_escrevendo = false;
};

} // namespace praxo::teste
