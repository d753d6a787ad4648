#include "manutencao/RepositorioMovimentos.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "titulos/RepositorioTitulos.h"

#include <QStringList>
#include <QVariantList>

namespace praxo::manutencao {

namespace {

// The SET list and the values of the columns an instruction carries, each
// column named in braces (dados::Sql on tabTitulos).
struct Atribuicoes {
    QStringList sets;
    QVariantList valores;
    void poe(const char *coluna, const QVariant &valor)
    {
        sets << QStringLiteral("{%1} = ?").arg(QLatin1String(coluna));
        valores << valor;
    }
    void data(const char *coluna, const std::optional<QDate> &d)
    {
        if (d)
            poe(coluna, dados::dataIso(*d));
    }
    void dinheiro(const char *coluna, const std::optional<Centavos> &v)
    {
        if (v)
            poe(coluna, dados::reais(*v));
    }
    // "UPDATE tabTitulos SET <fixas>, <these columns> WHERE <the cedente and
    // seu número> AND <condicao>", with `chave` (the condition's values after
    // the key): whether exactly that title changed. `fixas` and `condicao`
    // name their columns in braces.
    bool gravaUmTitulo(const char *fixas, SeqCedente seq, const QString &seuNumero, const char *condicao,
                       const QVariantList &chave)
    {
        const QSqlQuery q = dados::exec(
            dados::base(),
            dados::Sql(
                QStringLiteral("UPDATE {tabTitulos} SET %1, %2 WHERE {lcedeSeqCedente} = ? AND {stituNumDoc} = ? "
                               "AND %3")
                    .arg(QString::fromLatin1(fixas), sets.join(QStringLiteral(", ")), QString::fromLatin1(condicao)),
                titulos::ColunasTitulo()),
            valores + QVariantList{dados::grava(seq), seuNumero} + chave);
        return q.numRowsAffected() == 1;
    }
};

} // namespace

bool GravaInstrucao(SeqCedente seq, const QString &seuNumero, const AlteracaoInstrucao &a)
{
    Atribuicoes s;
    s.poe("stituCodRem", a.codigo);
    s.dinheiro("dtituValAbat", a.abatimento);
    s.data("ttituDtVcto", a.vencimento);
    // A new due date makes a title at sight or on presentation one that falls due
    // on that date: the remittance sends the date, not the code of the old form.
    if (a.vencimento)
        s.poe("itituOpcVcto", int(titulos::kVencimento));
    s.data("ttituDtMulta", a.dtMulta);
    s.dinheiro("dtituValMulta", a.valorMulta);
    const char *const datas[] = {"ttituDtDesc", "ttituDtDesc2", "ttituDtDesc3"};
    const char *const valores[] = {"dtituValDesc", "dtituValDesc2", "dtituValDesc3"};
    for (size_t i = 0; i < 3; ++i) {
        s.data(datas[i], a.dtDesc[i]);
        s.dinheiro(valores[i], a.valorDesc[i]);
    }
    if (a.protesto)
        s.poe("btituProtDev", *a.protesto ? 1 : 0);
    if (a.prazoProtDev)
        s.poe("ytituPzProtDev", *a.prazoProtDev);
    return s.gravaUmTitulo("{btituFlagRem} = 0, {btituFlagRet} = 0, {btituFlagImp} = 1", seq, seuNumero,
                           "{stituCodRet} = ? AND IFNULL({btituFlagRem}, 0) = 0 AND IFNULL({btituFlagRet}, 0) <> 0",
                           {titulos::kCodRetEntradaConfirmada});
}

bool GravaMovimentoManual(const titulos::Titulo &lido, const MovimentoManual &m)
{
    Atribuicoes s;
    s.poe("stituCodRet", m.codigo);
    s.poe("ttituDtOco", dados::dataIso(m.ocorrencia));
    s.poe("stituNossoNum", m.nossoNumero);
    if (m.codigo != titulos::kCodRetEntradaConfirmada) {
        s.poe("ttituDtPgto", dados::dataIso(m.ocorrencia));
        s.poe("btituMovimenta", 1);
    }
    s.dinheiro("dtituValPgto", m.valorPago);
    // A state read as "" (Null or empty) compares as "", never as Null.
    const QString estado = lido.codRet.isNull() ? QStringLiteral("") : lido.codRet;
    return s.gravaUmTitulo("{btituFlagRem} = 0, {btituFlagRet} = 1, {btituFlagImp} = 1", lido.seqCedente,
                           lido.seuNumero, "IFNULL({stituCodRet}, '') = ? AND (IFNULL({btituMovimenta}, 0) <> 0) = ?",
                           {estado, lido.movimenta ? 1 : 0});
}

} // namespace praxo::manutencao
