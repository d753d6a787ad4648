/*
 * Purges a cedente's paid or written-off titles up to a typed limit date. LimpaTitulos validates
 * the limit, counts the titles and asks the clerk for confirmation with the count in the question.
 * ExecutaLimpeza then deletes inside one transaction and commits only when the number deleted
 * equals the number counted.
 */
#include "manutencao/LimpezaTitulos.h"

#include "comum/Texto.h"
#include "comum/Validacao.h"
#include "dados/Base.h"
#include "titulos/RepositorioTitulos.h"

namespace praxo::manutencao {

std::optional<Recusa<CampoLimpeza>> ValidaLimite(const QString &texto, const QDate &hoje)
{
    using R = Recusa<CampoLimpeza>;
    QString aviso;
    // A limit after today is taken as written: only titles already paid or
    // written off are ever purged.
    if (!ValidaData(texto, hoje, &aviso))
        return R{1, kMsgLimiteInvalido, CampoLimpeza::DataLimite, Icone::Informacao, aviso};
    return std::nullopt;
}

qint64 ContaLimpeza(SeqCedente seqCedente, const QDate &limite)
{
    return titulos::RepositorioTitulos().contaQuitadosAte(seqCedente, limite);
}

QString PerguntaLimpeza(const QString &dataDigitada, qint64 quantidade)
{
    const QString data = dataDigitada.trimmed();
    // The wording changes only for exactly one title. For example, 3 titles to 31/12/2020 reads
    // "Foram encontrados 3 títulos…".
    const QString achados =
        quantidade == 1
            ? QStringLiteral("Foi encontrado 1 título pago ou baixado até %1.").arg(data)
            : QStringLiteral("Foram encontrados %1 títulos pagos ou baixados até %2.").arg(quantidade).arg(data);
    return achados + u'\r' + QStringLiteral("Confirma exclusão de todos os títulos pagos ou baixados até ") + data +
           u'?';
}

Desfecho<qint64, CampoLimpeza> ExecutaLimpeza(SeqCedente seqCedente, const QDate &limite, qint64 contados)
{
    using D = Desfecho<qint64, CampoLimpeza>;
    dados::Transacao transacao(dados::base());
    const qint64 excluidos = titulos::RepositorioTitulos().excluiQuitadosAte(seqCedente, limite);
    // If 12 were counted but 10 are deleted now, the refusal says "eram 12, agora são 10". When
    // none are deleted, it says another workstation changed them.
    if (excluidos != contados) {
        // Rolled back when the scope ends.
        return D::recusado(excluidos == 0
                               ? kMsgNadaALimpar + QStringLiteral(" Outra estação alterou ou excluiu esses títulos.")
                               : QStringLiteral("Os títulos pagos ou baixados até a data informada mudaram desde a "
                                                "contagem (eram %1, agora são %2). Nenhum título foi excluído: "
                                                "confirme novamente.")
                                     .arg(contados)
                                     .arg(excluidos),
                           CampoLimpeza::Nenhum, Icone::Informacao);
    }
    // The commit is reached only when the counts match, so the deletion is applied as a whole or
    // not at all.
    transacao.commit();
    return D::feito(
        excluidos,
        {Aviso::informacao(
            excluidos == 0 ? kMsgNadaALimpar
                           : QStringLiteral("Exclusão efetuada com sucesso!") + u'\r' +
                                 QStringLiteral("Foram excluídos %1 títulos para esta solicitação.").arg(excluidos))});
}

Desfecho<qint64, CampoLimpeza> LimpaTitulos(SeqCedente seqCedente, const QString &dataDigitada, const QDate &hoje,
                                            const Respostas &respostas)
{
    using D = Desfecho<qint64, CampoLimpeza>;
    if (const auto recusa = ValidaLimite(dataDigitada, hoje))
        return D::recusado(*recusa);
    const QDate limite = LeData(dataDigitada);
    const qint64 contados = ContaLimpeza(seqCedente, limite);
    // Nothing to purge ends as done with a notice, and no question is asked.
    if (contados == 0)
        return D::feito(0, {Aviso::informacao(kMsgNadaALimpar)});
    // Keyed by its text, which holds the count: a count that changed before the
    // answer was acted on asks again.
    const auto v =
        Veredito<CampoLimpeza>::confirma(respostas, 2, PerguntaLimpeza(dataDigitada, contados), CampoLimpeza::Nenhum);
    if (!v.segue())
        return D::doVeredito(v);
    return ExecutaLimpeza(seqCedente, limite, contados);
}

} // namespace praxo::manutencao
