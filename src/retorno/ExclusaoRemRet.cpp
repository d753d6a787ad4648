#include "retorno/ExclusaoRemRet.h"

#include "remessa/RepositorioRemessa.h"
#include "retorno/RepositorioRetorno.h"
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Cp1252.h"
#include "shared/Erro.h"
#include "shared/Gravacao.h"
#include "shared/Sistema.h"
#include "shared/Texto.h"

#include <QFile>

namespace praxo::retorno {

namespace {


// The criteria typed (already checked) as a selection: the dates when typed, the numbers when typed.
SelecaoArquivos selecao(const CriteriosExclusao &c)
{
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
    if (texto.size() != 10)
        return false;
    const auto grupo = [&](int de, int n) { return int(ValorNumerico(texto.mid(de, n).split(u'_').first())); };
    const int dia = grupo(0, 2), mes = grupo(3, 2), ano = grupo(6, 4);
    return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 && ano >= 1900;
}

std::optional<FalhaExclusao> ValidaSelecaoRemRet(const CriteriosExclusao &c)
{
    using C = FalhaExclusao::Campo;
    const auto falha = [](C campo, const char *m) { return FalhaExclusao{campo, QString::fromUtf8(m)}; };
    const bool di = TemAlgarismo(c.dataInicial), df = TemAlgarismo(c.dataFinal);
    const bool ni = !c.numeroInicial.isEmpty(), nf = !c.numeroFinal.isEmpty();
    if (!c.remessa && !c.retorno)
        return falha(C::Remessa, "Selecione uma opção de consulta.");
    if (!di && !df && !ni && !nf)
        return falha(C::DataInicial, "Preencher campos Data e/ou Número.");
    if (di && !df)
        return falha(C::DataFinal, "Data Final deve ser preenchida.");
    if (df && !di)
        return falha(C::DataInicial, "Data Inicial deve ser preenchida.");
    if (ni && !nf)
        return falha(C::NumeroFinal, "Número Final deve ser preenchido.");
    if (nf && !ni)
        return falha(C::NumeroInicial, "Número Inicial deve ser preenchido.");
    if (di && df) {
        // A text that passes the ranges but names no calendar day is refused too.
        if (!ValidaDataSelecao(c.dataInicial) || !LeData(c.dataInicial).isValid())
            return falha(C::DataInicial, "Data inválida.");
        if (!ValidaDataSelecao(c.dataFinal) || !LeData(c.dataFinal).isValid())
            return falha(C::DataFinal, "Data inválida.");
        if (LeData(c.dataInicial) > LeData(c.dataFinal))
            return falha(C::DataFinal, "Data Final deve ser igual ou maior que Data Inicial.");
    }
    for (const auto &[texto, campo] : {std::pair{c.numeroInicial, C::NumeroInicial}, std::pair{c.numeroFinal, C::NumeroFinal}})
        if (!texto.isEmpty() && !SoAlgarismos(texto))
            return falha(campo, campo == C::NumeroInicial ? "Número Inicial inválido." : "Número Final inválido.");
    if (ValorNumerico(c.numeroInicial) > ValorNumerico(c.numeroFinal))
        return falha(C::NumeroFinal, "Número Final deve ser igual ou maior ao Número Inicial.");
    return std::nullopt;
}

QString ItemRemRet::texto() const
{
    return (remessa ? QStringLiteral("Remessa: ") : QStringLiteral("Retorno: ")) +
           data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + hora.left(8).leftJustified(8) +
           QStringLiteral(" - ") + QString::number(numero).rightJustified(6, u'0');
}

QList<ItemRemRet> PesquisaRemRet(qint64 seqCedente, const CriteriosExclusao &c)
{
    QList<ItemRemRet> lista;
    const SelecaoArquivos s = selecao(c);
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
    return CaminhoPrograma(QStringLiteral("LogExcEsp") + dia.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".BIN"));
}

int ExcluiRemRet(qint64 seqCedente, const QList<ItemRemRet> &itens)
{
    if (itens.isEmpty())
        return 0;
    // The log first: when it cannot be written, nothing is deleted. A second run
    // of the day adds to it.
    QFile log(CaminhoLogExclusao(Hoje()));
    const auto falha = [&log] {
        throw Erro(erros::GravacaoArquivo, FalhaDeGravacao(log) + QStringLiteral(" Nada foi excluído."));
    };
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        falha();
    QByteArray linhas;
    {
        db::Transacao transacao(db::banco());
        for (const ItemRemRet &i : itens) {
            if (i.remessa)
                remessa::ExcluiRemessaGuardada(seqCedente, i.data, i.numero);
            else
                ExcluiRetornoGuardado(seqCedente, i.data, i.numero);
            linhas += cp1252::codifica(QStringLiteral("Tipo: ") + (i.remessa ? QStringLiteral("Remessa") : QStringLiteral("Retorno")) +
                                       QStringLiteral(" - Data: ") + i.data.toString(QStringLiteral("dd/MM/yyyy")) +
                                       QStringLiteral(" - Número: ") + QString::number(i.numero).rightJustified(6, u'0')) +
                      "\r\n";
        }
        if (!GravaBytes(log, linhas) || !log.flush())
            falha();
        transacao.commit();
    }
    for (const ItemRemRet &i : itens)
        GravaAtividade(i.remessa ? QStringLiteral("82") : QStringLiteral("83"),
                       (i.remessa ? QStringLiteral("Exclusão de Remessa: ") : QStringLiteral("Exclusão de Retorno: ")) +
                           QString::number(i.numero).rightJustified(6, u'0'));
    return int(itens.size());
}

} // namespace praxo::retorno
