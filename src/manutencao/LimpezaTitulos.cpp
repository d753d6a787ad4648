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

qint64 ContaLimpeza(qint64 seqCedente, const QDate &limite)
{
    return titulos::RepositorioTitulos().contaQuitadosAte(seqCedente, limite);
}

QString PerguntaLimpeza(const QString &dataDigitada, qint64 quantidade)
{
    const QString data = dataDigitada.trimmed();
    const QString achados =
        quantidade == 1
            ? QStringLiteral("Foi encontrado 1 título pago ou baixado até %1.").arg(data)
            : QStringLiteral("Foram encontrados %1 títulos pagos ou baixados até %2.").arg(quantidade).arg(data);
    return achados + u'\r' + QStringLiteral("Confirma exclusão de todos os títulos pagos ou baixados até ") + data +
           u'?';
}

ResultadoLimpeza ExecutaLimpeza(qint64 seqCedente, const QDate &limite, qint64 contados)
{
    ResultadoLimpeza r;
    dados::Transacao transacao(dados::base());
    const qint64 excluidos = titulos::RepositorioTitulos().excluiQuitadosAte(seqCedente, limite);
    if (excluidos != contados) {
        // Rolled back when the scope ends.
        r.encontrados = excluidos;
        r.mensagem = excluidos == 0
                         ? kMsgNadaALimpar + QStringLiteral(" Outra estação alterou ou excluiu esses títulos.")
                         : QStringLiteral("Os títulos pagos ou baixados até a data informada mudaram desde a contagem "
                                          "(eram %1, agora são %2). Nenhum título foi excluído: confirme novamente.")
                               .arg(contados)
                               .arg(excluidos);
        return r;
    }
    transacao.commit();
    r.feita = true;
    r.excluidos = excluidos;
    r.mensagem = excluidos == 0
                     ? kMsgNadaALimpar
                     : QStringLiteral("Exclusão efetuada com sucesso!") + u'\r' +
                           QStringLiteral("Foram excluídos %1 títulos para esta solicitação.").arg(excluidos);
    return r;
}

} // namespace praxo::manutencao
