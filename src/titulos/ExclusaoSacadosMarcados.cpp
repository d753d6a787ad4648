/*
 * Runs the multiple deletion of marked payers. It asks for confirmation first, then
 * ExcluiSacadosLivres deletes the payers it can and returns their positions in `codigos`. Each
 * payer left behind is checked for a pending payer-bank movement, and those refusals are gathered
 * into one exclamation notice. When any payer went, the day's log and the activity rows are
 * written afterwards; a failure of either becomes a notice and does not undo the deletion.
 */
#include "titulos/ExclusaoSacadosMarcados.h"

#include "dados/Atividade.h"
#include "sacados/ExclusaoSacadosEmLote.h"
#include "solicitacoes/BancoSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QDir>

namespace praxo::titulos {

using D = Desfecho<SacadosExcluidos>;

Desfecho<SacadosExcluidos> ExcluiSacadosMarcados(SeqCedente seq, const QStringList &codigos, const QStringList &itens,
                                                 const QDate &hoje, const Respostas &respostas)
{
    const auto sim = Veredito<SemCampo>::confirma(
        respostas, 0,
        QStringLiteral("Somente serão excluídos sacados que não possuem títulos vinculados. Confirma a exclusão "
                       "do(s) sacado(s) selecionado(s)?"),
        SemCampo::Nenhum);
    if (!sim.segue())
        return D::doVeredito(sim);
    QList<int> excluidos;
    try {
        // `excluidos` holds positions in `codigos`, and so in `itens`, not payer codes.
        excluidos = ExcluiSacadosLivres(seq, codigos);
    } catch (const Erro &e) {
        // Nothing of the run was deleted.
        const Aviso a = sacados::AvisoDaFalhaExclusao(e);
        return D::recusado(a.texto, SemCampo::Nenhum, a.icone);
    }
    QList<Aviso> avisos;
    // The payers kept for a payer-bank movement not yet sent, named.
    QStringList pendentes;
    try {
        // Only the positions not deleted are checked. An error ends the loop but keeps the names
        // gathered so far, and the run goes on.
        for (int k = 0; k < codigos.size(); ++k)
            if (!excluidos.contains(k)) {
                const Desfecho<> pendente = solicitacoes::VerificaExclusaoSacado(seq, codigos.at(k));
                if (const auto *r = pendente.recusa())
                    pendentes << r->mensagem;
            }
    } catch (const Erro &e) {
        avisos << AvisoDoErro(e);
    }
    if (!pendentes.isEmpty())
        avisos << Aviso::exclamacao(pendentes.join(QStringLiteral("\r")));
    if (excluidos.isEmpty()) {
        // Example: three payers are marked and all three are kept for movements. Then
        // pendentes.size() equals codigos.size(), so the refusal has no message and only the
        // movement notice shows.
        const QString mensagem =
            pendentes.size() < codigos.size()
                ? QStringLiteral("A exclusão não pode ser efetuada porque haviam títulos vinculado(s) ao(s) sacado(s)")
                : QString();
        return D::recusado(Recusa<SemCampo>{kRegraNenhumExcluido, mensagem, SemCampo::Nenhum, Icone::Informacao, {}},
                           avisos);
    }
    // The payers are gone: their records follow, after the commit.
    QStringList registros;
    for (int k : excluidos)
        registros << itens.value(k);
    try {
        sacados::GravaLogExclusao(registros, hoje);
    } catch (const Erro &e) {
        avisos << AvisoDoErro(e);
    }
    QStringList atividades;
    for (int k : excluidos)
        atividades << QStringLiteral("Exclusão de Sacado: ") + codigos.at(k);
    const QString aviso = dados::GravaAtividadesDepois(
        QStringLiteral("11"), atividades, QStringLiteral("Os %1 sacados foram excluídos.").arg(excluidos.size()));
    avisos << Aviso::informacao(QStringLiteral("Total de Sacados Excluídos: %1\rLog de exclusão de registros: %2")
                                    .arg(excluidos.size())
                                    .arg(QDir::toNativeSeparators(sacados::CaminhoLog(hoje))));
    if (!aviso.isEmpty())
        avisos << Aviso::exclamacao(aviso);
    return D::feito({excluidos.size()}, avisos);
}

} // namespace praxo::titulos
