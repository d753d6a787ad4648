/*
 * Serves the release window's search. ValidaCriterios checks the typed date and number ranges and
 * names the box to focus on the first rule broken. RemessasParaLiberar then queries the cedente's
 * recorded remittances and builds their list labels. It trusts that validation: it checks no text
 * again and reads an empty box as no filter. ResumoLiberacao and TextoErroLiberacao build the
 * texts shown after a run.
 */
#include "remessa/LiberacaoRemessas.h"

#include "remessa/RepositorioRemessa.h"
#include "shared/Erro.h"
#include "shared/Texto.h"

namespace praxo::remessa {

namespace {

// dd/mm/yyyy with a day 1-31, a month 1-12 and a year from 1900; a real date.
QDate dataTexto(const QString &t)
{
    // The length test rejects unpadded text such as "5/1/2024" before parsing. fromString rejects
    // impossible days such as 31/02, and years before 1900 also give a null date.
    const QString s = t.trimmed();
    if (s.size() != 10)
        return {};
    const QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() && d.year() >= 1900 ? d : QDate();
}

} // namespace

std::optional<FalhaCriterio> ValidaCriterios(const CriteriosLiberacao &c)
{
    using C = FalhaCriterio::Campo;
    const bool di = TemAlgarismo(c.dataInicial), df = TemAlgarismo(c.dataFinal);
    const bool ni = !c.numeroInicial.trimmed().isEmpty(), nf = !c.numeroFinal.trimmed().isEmpty();
    const auto falha = [](C campo, const char *msg) { return FalhaCriterio{campo, QString::fromUtf8(msg)}; };
    // The rules are checked in order and the first one broken wins. With only Data Inicial filled,
    // the refusal is "Data Final deve ser preenchida." and it focuses DataFinal.
    if (!di && !df && !ni && !nf)
        return falha(C::DataInicial, "Preencher campos Data e/ou Número de Remessa.");
    if (di && !df)
        return falha(C::DataFinal, "Data Final deve ser preenchida.");
    if (!di && df)
        return falha(C::DataInicial, "Data Inicial deve ser preenchida.");
    if (ni && !nf)
        return falha(C::NumeroFinal, "Número de Remessa Final deve ser preenchido.");
    if (!ni && nf)
        return falha(C::NumeroInicial, "Número de Remessa Inicial deve ser preenchido.");
    // The dates are parsed only when both boxes have a digit. Earlier rules already refused a
    // range with only one side filled.
    if (di && df) {
        if (!dataTexto(c.dataInicial).isValid())
            return falha(C::DataInicial, "Data inválida.");
        if (!dataTexto(c.dataFinal).isValid())
            return falha(C::DataFinal, "Data inválida.");
        if (dataTexto(c.dataInicial) > dataTexto(c.dataFinal))
            return falha(C::DataFinal, "Data Final deve ser igual ou maior que Data Inicial.");
    }
    // A blank number box passes this check, because the pairing rules above already require both
    // boxes or neither.
    for (const auto &[texto, campo] : {std::pair{c.numeroInicial, C::NumeroInicial}, std::pair{c.numeroFinal, C::NumeroFinal}})
        if (!EmBranco(texto) && !SoAlgarismos(texto.trimmed()))
            return falha(campo, campo == C::NumeroInicial ? "Número Inicial inválido." : "Número Final inválido.");
    // The comparison is numeric, not textual: "10" against "9" is 10 > 9, so it is refused. When
    // both boxes are empty it compares 0 with 0 and passes.
    if (c.numeroInicial.trimmed().toLongLong() > c.numeroFinal.trimmed().toLongLong())
        return falha(C::NumeroFinal, "Número de Remessa Final deve ser igual ou maior ao Número de Remessa Inicial.");
    return std::nullopt;
}

QList<RemessaLiberavel> RemessasParaLiberar(qint64 seqCedente, const CriteriosLiberacao &c)
{
    std::optional<std::pair<QDate, QDate>> datas;
    // Only the initial boxes are tested here. The final values are read without checks because
    // ValidaCriterios has already required both.
    if (TemAlgarismo(c.dataInicial))
        datas = std::pair{dataTexto(c.dataInicial), dataTexto(c.dataFinal)};
    std::optional<std::pair<qint64, qint64>> numeros;
    if (!c.numeroInicial.trimmed().isEmpty())
        numeros = std::pair{c.numeroInicial.trimmed().toLongLong(), c.numeroFinal.trimmed().toLongLong()};
    QList<RemessaLiberavel> lista;
    for (const RemessaGravada &r : RepositorioRemessa().remessasGravadas(seqCedente, datas, numeros)) {
        // Numbers are zero-padded to six digits, so 5 becomes "000005". That text ends the label
        // "Remessa: dd/mm/yyyy - <hora> - 000005" and is the value handed back for release.
        const QString numero = QString::number(r.numero).rightJustified(6, u'0');
        lista.append({QStringLiteral("Remessa: ") + r.data.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" - ") + r.hora + QStringLiteral(" - ") + numero,
                      numero});
    }
    return lista;
}

QString ResumoLiberacao(const QStringList &liberadas, const QStringList &recusadas, const QStringList &semTitulos)
{
    QString texto = QStringLiteral("Remessas liberadas: ") + liberadas.join(u',') + u'\r' +
                    QStringLiteral("Remessas não liberadas: ") + recusadas.join(u',');
    if (!semTitulos.isEmpty())
        texto += QStringLiteral("\rRemessas sem títulos a liberar: ") + semTitulos.join(u',');
    return texto;
}

QString TextoErroLiberacao(double numero, const QString &descricao, bool *exclusivo)
{
    // The double is truncated to an integer, so codes of zero or below are never treated as busy.
    // Only the low byte is compared: 261 (0x105) has low byte 5, gives the busy notice and sets
    // exclusivo.
    const qint64 codigo = qint64(numero);
    const bool ocupada = codigo > 0 && ((codigo & 0xff) == 5 || (codigo & 0xff) == 6); // busy, locked
    if (exclusivo)
        *exclusivo = ocupada;
    if (ocupada)
        return QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\r"
                              "Não é possível efetivar a operação enquanto a tabela estiver sendo usada exclusivamente "
                              "por outro usuário.");
    return QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição "
                          "abaixo\rCódigo:") +
           NumeroErro(numero) + u'-' + descricao;
}

} // namespace praxo::remessa
