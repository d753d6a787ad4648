/*
 * Numbers every stored line with a running counter that starts at the greatest order already
 * stored. It hands each pair's T line, and its U line when there is one, to the repository as rows
 * that carry the run's number, date, time, file date and cedente.
 */
#include "retorno/GuardaLinhas.h"

#include "retorno/LeitorRetorno.h"

namespace praxo::retorno {

GuardaLinhas::GuardaLinhas(RepositorioRetorno &repo, RetornoEmCurso retorno, qint64 ultimaOrdem)
    : m_repo(repo), m_retorno(std::move(retorno)), m_ordem(ultimaOrdem)
{
}

void GuardaLinhas::guarda(SeqCedente seq, const ParRetorno &par)
{
    const auto linha = [&](qint64 ordem, qint64 doPar, const QString &texto) {
        return LinhaGuardada{seq,
                             m_retorno.numero,
                             ordem,
                             doPar,
                             texto,
                             m_retorno.dataRet,
                             m_retorno.horaRet,
                             m_retorno.dtMov,
                             m_retorno.cedenteArquivo};
    };
    // The T takes the next order and is its pair's reference. A U takes the order after it, so a T
    // stored at 11 and its U at 12 both carry 11 as the pair.
    const qint64 t = ++m_ordem;
    if (!par.u)
        return m_repo.guardaLinhas(linha(t, t, par.t.linha));
    const LinhaGuardada u = linha(++m_ordem, t, par.u->linha);
    m_repo.guardaLinhas(linha(t, t, par.t.linha), &u);
}

void GuardaLinhas::conclui() { m_repo.concluiLinhas(); }

} // namespace praxo::retorno
