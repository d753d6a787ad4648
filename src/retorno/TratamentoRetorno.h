#pragma once
// The return run: one return file of the bank, chosen by the user, read a pair
// of lines at a time (retorno/LeitorRetorno.h) and applied to the database.
//
//     const auto feito = Conduz([&](const Respostas &) { return retorno::TrataRetorno(caminho, progresso); });
//     if (feito) ... fill the grid from feito->linhas
//
// A normal return is applied in one transaction, its return number included:
// every line is checked before it is applied, and a refused line, a lot of an
// unknown cedente or a file cut short leave the database and the file as they
// were. Its jobs, each in its own place: the titles the pairs name are updated
// (AplicacaoTitulos.h), the lines stored (GuardaLinhas.h), the log
// (Seguranc/LogRet<número>.txt, appended to when it exists; LogRetorno.h)
// written in full before the commit under a pending name and takes its name
// after it; a later treatment of a stored return gives a log left pending its
// name. Then the file is archived in Seguranc under a name that no earlier
// copy holds, deleted from its folder, and activity "81" logged
// (ArquivamentoRetorno.h).
//
// The other kinds of file: a return already processed is archived again; a
// return whose predecessor is missing stays where it is (refused); a
// remittance the bank rejected is answered with a message and archived; a
// pre-check answer ("RET PRE") is answered, releases a rejected remittance and
// is archived as PROT.
//
// Every text the run has for the clerk is a notice (Desfecho::avisos), in order; a refusal and
// the run's notices show with the information icon, a lesser failure after
// the work (the copy, the activity row, the log's name) with the exclamation.
#include "comum/Desfecho.h"
#include "retorno/AplicacaoTitulos.h"
#include "retorno/ArquivamentoRetorno.h"
#include "retorno/LinhasResultado.h"

#include <QString>
#include <functional>

namespace praxo::cedentes {
class CedenteTrabalho;
}

namespace praxo::retorno {

// The kind of file, as its header tells it.
enum class TipoArquivoRetorno {
    Retorno,          // the bank's return of the titles
    RemessaRejeitada, // the bank rejected a remittance
    PreCritica,       // a pre-check answer
};

// What a run did.
struct TratamentoFeito {
    TipoArquivoRetorno tipo = TipoArquivoRetorno::Retorno; // the file's kind
    // The return's lines were applied to the titles (false for a return
    // processed before and for the other kinds, which are only answered and
    // archived).
    bool aplicado = false;
    LinhasResultado linhas; // the result grid
    qint64 invalidos = 0;   // lines that failed: titles not found, not included
    QString log;            // the run's log ("" when none was written)
};

// What the return window may offer when it opens.
struct AberturaRetorno {
    // The return can be fetched from the bank's network for the cedente at
    // work: its program set and its access on ("Capturar" enabled).
    bool capturaPelaRede = false;
};

// When the return window opens: what it may offer; refused, with the
// information icon, when the cedente or its parameters are not there.
Desfecho<AberturaRetorno> PreparaRetorno(const cedentes::CedenteTrabalho &trabalho);

Desfecho<TratamentoFeito> TrataRetorno(const QString &caminho, const std::function<void(int)> &progresso = {});

// Tests: runs right after a normal return is committed, before its log takes
// its name and the file is archived; a throw from it stands for the program
// stopping there. An empty function takes it away.
void setAposCommitRetorno(std::function<void()> f);

} // namespace praxo::retorno
