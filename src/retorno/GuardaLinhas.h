#pragma once
// The lines of a return kept as read (tabRetorno), pair by pair, numbered in
// the order of the file, for the mirrors and statements that read them later.
// Writes within the run's transaction.
#include "comum/SeqCedente.h"
#include "retorno/RepositorioRetorno.h"

namespace praxo::retorno {

struct ParRetorno;

// The run a return's lines belong to.
struct RetornoEmCurso {
    QString numero;            // the return number, six digits
    QString dataRet;           // the run's date, ISO
    QString horaRet;           // the run's time, "HH:MM:SS"
    QString dtMov;             // the file's date, ISO
    SeqCedente cedenteArquivo; // the cedente of the file header
};

class GuardaLinhas {
public:
    // `ultimaOrdem`: the greatest order number stored so far.
    GuardaLinhas(RepositorioRetorno &repo, RetornoEmCurso retorno, qint64 ultimaOrdem);

    // Stores the lines of a pair of a lot of cedente `seq`.
    void guarda(SeqCedente seq, const ParRetorno &par);
    // The lines of the last pairs stored too: before the run commits.
    void conclui();

private:
    RepositorioRetorno &m_repo;
    RetornoEmCurso m_retorno;
    qint64 m_ordem = 0;
};

} // namespace praxo::retorno
