/*
 * Validates the deletion criteria, lists the stored remittances and returns that meet them, and
 * deletes the ticked ones. ConsultaRemRet checks the criteria with ValidaSelecaoRemRet and then
 * runs PesquisaRemRet, which turns them into a SelecaoArquivos and asks each repository for its
 * files. ExcluiRemRet asks the confirmation question and then calls exclui. exclui opens the day's
 * log before touching the base, deletes every item inside one transaction, and writes the log
 * lines before the commit. If the commit throws, it cuts the log back; the activity rows are
 * written only after a successful commit.
 */
#include "retorno/ExclusaoRemRet.h"

#include "comum/Cp1252.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "comum/Texto.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "remessa/RepositorioRemessa.h"
#include "retorno/RepositorioRetorno.h"

#include <QFile>

namespace praxo::retorno {

namespace {

// The criteria typed (already checked) as a selection: the dates when typed, the numbers when typed.
SelecaoArquivos selecao(const CriteriosExclusao &c)
{
    // The date range is set only when the initial date box holds a digit, and the number range
    // only when the initial number box is not blank. The final box of each pair is read whenever
    // its initial box qualifies.
    SelecaoArquivos s;
    if (TemAlgarismo(c.dataInicial))
        s.datas = std::pair{LeData(c.dataInicial), LeData(c.dataFinal)};
    if (!c.numeroInicial.trimmed().isEmpty())
        s.numeros = std::pair{qint64(ValorNumerico(c.numeroInicial)), qint64(ValorNumerico(c.numeroFinal))};
    return s;
}

} // namespace

bool ValidaDataSelecao(const QString &texto)
{
    // Only a 10-character text is read. Each group is cut at its first "_", so a day typed as "7_"
    // reads 7. For example, a month group of "13" fails the 1-12 range. "31/02/…" passes this
    // check, which is why ValidaSelecaoRemRet also asks LeData for a real calendar day.
    if (texto.size() != 10)
        return false;
    const auto grupo = [&](int de, int n) { return int(ValorNumerico(texto.mid(de, n).split(u'_').first())); };
    const int dia = grupo(0, 2), mes = grupo(3, 2), ano = grupo(6, 4);
    return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && ano >= 1900;
}

std::optional<Recusa<CampoSelecao>> ValidaSelecaoRemRet(const CriteriosExclusao &c)
{
    // Having no kind ticked is checked before any box, as rule 1, focusing the kind choice.
    if (!c.remessa && !c.retorno)
        return Recusa<CampoSelecao>{1, QStringLiteral("Selecione uma opção de consulta."), CampoSelecao::Tipo,
                                    Icone::Informacao, QString()};
    // A text that passes the ranges but names no calendar day is refused too.
    const auto data = [](const QString &t) {
        const bool valida = ValidaDataSelecao(t) && LeData(t).isValid();
        // The first argument marks the box as untyped when it holds no digit, so a box of only "_"
        // counts as blank rather than invalid. The date is given only when both checks pass.
        return Ponta<QDate>{CaixaLida<QDate>::de(!TemAlgarismo(t), valida ? std::optional(LeData(t)) : std::nullopt),
                            {}};
    };
    const auto numero = [](const QString &t) {
        // A number box is untyped only when fully empty. A text with any non-digit is given no
        // value and reads as invalid.
        return Ponta<qint64>{CaixaLida<qint64>::de(
                                 t.isEmpty(), SoAlgarismos(t) ? std::optional(qint64(ValorNumerico(t))) : std::nullopt),
                             {}};
    };
    // The four ends go in window order: initial date, final date, initial number, final number.
    return RecusaSelecao({data(c.dataInicial), data(c.dataFinal), numero(c.numeroInicial), numero(c.numeroFinal)},
                         QStringLiteral("Número"));
}

QString ItemRemRet::texto() const
{
    // The time is cut or padded to 8 characters and the number zero-filled to 6 (42 becomes
    // "000042"), so every row has the same width.
    return (remessa ? QStringLiteral("Remessa: ") : QStringLiteral("Retorno: ")) +
           data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + hora.left(8).leftJustified(8) +
           QStringLiteral(" - ") + QString::number(numero).rightJustified(6, u'0');
}

QList<ItemRemRet> PesquisaRemRet(SeqCedente seqCedente, const CriteriosExclusao &c)
{
    QList<ItemRemRet> lista;
    const SelecaoArquivos s = selecao(c);
    // Remittances are appended before returns because c.remessa is handled first.
    const auto inclui = [&](bool remessa, const QList<ArquivoGuardado> &achados) {
        for (const ArquivoGuardado &a : achados)
            lista.append({remessa, a.data, a.hora, a.numero});
    };
    if (c.remessa)
        inclui(true, remessa::RemessasGuardadas(seqCedente, s));
    if (c.retorno)
        inclui(false, RetornosGuardados(seqCedente, s));
    return lista;
}

QString CaminhoLogExclusao(const QDate &dia)
{
    // There is one file per day, named from the day as ddMMyy, so every run on the same day shares
    // it.
    return CaminhoPrograma(QStringLiteral("LogExcEsp") + dia.toString(QStringLiteral("ddMMyy")) +
                           QStringLiteral(".BIN"));
}

namespace {

// The deletion itself; the activity log's warning ("" when every row was written).
QString exclui(SeqCedente seqCedente, const QList<ItemRemRet> &itens)
{
    // The log first: when it cannot be written, nothing is deleted. A second run
    // of the day adds to it.
    QFile log(CaminhoLogExclusao(Hoje()));
    // Throws before the transaction is committed. The message adds that nothing was deleted.
    const auto falha = [&log] {
        throw Erro(comum::GravacaoArquivo, FalhaDeGravacao(log) + QStringLiteral(" Nada foi excluído."));
    };
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        falha();
    // The size is kept so that a failed commit cuts off exactly this run's lines, leaving earlier
    // runs of the day in the file.
    const qint64 tamanhoAntes = log.size();
    QByteArray linhas;
    {
        dados::Transacao transacao(dados::base());
        for (const ItemRemRet &i : itens) {
            if (i.remessa)
                remessa::ExcluiRemessaGuardada(seqCedente, i.data, i.numero);
            else
                ExcluiRetornoGuardado(seqCedente, i.data, i.numero);
            // The lines are gathered in memory, each encoded and CRLF-ended, and written together
            // after every item has been deleted.
            linhas +=
                comum::codifica(QStringLiteral("Tipo: ") +
                                (i.remessa ? QStringLiteral("Remessa") : QStringLiteral("Retorno")) +
                                QStringLiteral(" - Data: ") + i.data.toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" - Número: ") + QString::number(i.numero).rightJustified(6, u'0')) +
                "\r\n";
        }
        // The log is written and flushed before the commit, so committed deletions are always
        // already logged.
        if (!GravaBytes(log, linhas) || !log.flush())
            falha();
        try {
            transacao.commit();
        } catch (...) {
            // Nothing was deleted: the log does not say otherwise.
            log.resize(tamanhoAntes);
            // The error is rethrown so that ExcluiRemRet turns it into the window's refusal.
            throw;
        }
    }
    // These lists are built only after the commit, with each item going to its kind's list under
    // its six-digit number.
    QStringList remessas, retornos;
    for (const ItemRemRet &i : itens)
        (i.remessa ? remessas : retornos)
            << (i.remessa ? QStringLiteral("Exclusão de Remessa: ") : QStringLiteral("Exclusão de Retorno: ")) +
                   QString::number(i.numero).rightJustified(6, u'0');
    // A single item gets the singular message; otherwise the count goes into the plural one.
    const QString feito = itens.size() == 1
                              ? QStringLiteral("O item selecionado foi excluído.")
                              : QStringLiteral("Os %1 itens selecionados foram excluídos.").arg(itens.size());
    // Both kinds in one commit of the log: every row is tried and counted, the
    // log waited for once.
    return dados::GravaAtividadesDepois({{QStringLiteral("82"), remessas}, {QStringLiteral("83"), retornos}}, feito);
}

} // namespace

Desfecho<QList<ItemRemRet>, CampoSelecao> ConsultaRemRet(SeqCedente seqCedente, const CriteriosExclusao &c)
{
    using D = Desfecho<QList<ItemRemRet>, CampoSelecao>;
    // The validation's refusal is reshown with the information icon and without its notice.
    if (auto falha = ValidaSelecaoRemRet(c)) {
        falha->icone = Icone::Informacao;
        falha->aviso.clear();
        return D::recusado(*falha);
    }
    QList<ItemRemRet> itens = PesquisaRemRet(seqCedente, c);
    // A valid search that finds nothing is still refused.
    if (itens.isEmpty())
        return D::recusado(RecusaSelecaoVazia());
    return D::feito(std::move(itens));
}

Desfecho<int> ExcluiRemRet(SeqCedente seqCedente, const QList<ItemRemRet> &itens, const Respostas &respostas)
{
    // With no items there is nothing to confirm; the run reports 0 without asking.
    if (itens.isEmpty())
        return Desfecho<int>::feito(0);
    // Question 1; any answer other than Yes ends the run through the verdict.
    if (const auto v = Veredito<SemCampo>::confirma(respostas, 1, kPerguntaExclusaoRemRet, SemCampo::Nenhum);
        !v.segue())
        return Desfecho<int>::doVeredito(v);
    QString aviso;
    try {
        aviso = exclui(seqCedente, itens);
    } catch (const Erro &e) {
        // Another workstation held the base past the wait; the program's own
        // errors numbered 5 or 6 are faults, told as such below.
        if (BaseEmUso(e))
            return Desfecho<int>::recusado(
                QStringLiteral("A tabela está sendo usada com exclusividade por outro usuário.\r"
                               "Não é possível efetivar a operação enquanto a tabela estiver sendo usada "
                               "exclusivamente por outro usuário."),
                SemCampo::Nenhum, Icone::Informacao);
        // Every other Erro is shown with its number formatted by NumeroErro and its description,
        // under the critical icon.
        return Desfecho<int>::recusado(QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\r"
                                                      "informando o código e a descrição abaixo\rCódigo:%1-%2")
                                           .arg(NumeroErro(e.numero()), e.descricao()),
                                       SemCampo::Nenhum, Icone::Critico);
    }
    // The count notice is always given. The activity-log warning is added only when exclui
    // returned one.
    QList<Aviso> avisos{
        Aviso::informacao(QStringLiteral("Total de Itens excluídos de Remessas\\Retornos: %1").arg(itens.size()))};
    if (!aviso.isEmpty())
        avisos << Aviso::exclamacao(aviso);
    return Desfecho<int>::feito(int(itens.size()), avisos);
}

} // namespace praxo::retorno
