#include "consorcio/RepositorioConsorcio.h"

#include "dados/Base.h"
#include "dados/Colunas.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"

#include <QStringList>

namespace praxo::consorcio {

namespace {

QSqlDatabase base() { return dados::base(); }

// Columns a new row receives besides the page's boxes.
QList<std::pair<QString, QVariant>> SomenteNaInclusao(int tabela)
{
    if (tabela == 1)
        return {{QStringLiteral("BensNDistr"), qint64(0)}};
    return {};
}

// A table number of the consortium: the only names composed into a statement.
QString Tabela(int tabela)
{
    Q_ASSERT(tabela >= 1 && tabela <= 5);
    return NomeTabela(tabela);
}

} // namespace

QString ChaveSeuNumero(const QString &seuNumero) { return seuNumero.leftJustified(15, u' ', true); }

QString LinhaDaLista(const TituloConsorcio &t)
{
    const QString vencimento =
        t.vencimento.isValid() ? t.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, u' ');
    return ChaveSeuNumero(t.seuNumero) + u' ' + t.nomeSacado.leftJustified(17, u' ', true) + u' ' + vencimento + u' ' +
           FormataValor(t.valor).rightJustified(18) + u' ' +
           (t.temDados ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
}

namespace {

// A statement, or a piece of one, on the titles (t) and their payers (s).
QString comando(QStringView modelo) { return dados::Sql(modelo, titulos::ColunasTitulo(), sacados::ColunasSacado()); }

// The titles of the list: of the cedente and the model, printed, neither remitted nor open at the bank.
const QString kTitulosElegiveis =
    comando(u"t.{lcedeSeqCedente} = ? AND t.{modelo} = ? AND coalesce(t.{btituFlagImp}, 0) <> 0 "
            u"AND coalesce(t.{btituFlagRem}, 0) = 0 AND coalesce(t.{btituFlagRet}, 0) = 0");
const QString kElegivel =
    comando(u"SELECT 1 FROM {tabTitulos} t WHERE ") + kTitulosElegiveis + comando(u" AND t.{stituNumDoc} = ?");
// %1: the model table whose rows say the title has its data; %2: kTitulosElegiveis.
const QString kTitulosDaLista =
    comando(u"SELECT DISTINCT t.{stituNumDoc} AS seu, s.{ssacaNome} AS nome, t.{ttituDtVcto} AS vcto, "
            u"t.{dtituValDoc} AS valor, EXISTS (SELECT 1 FROM %1 c "
            u"WHERE c.CodCedente = t.{lcedeSeqCedente} AND c.SeuNumero = t.{stituNumDoc}) AS dados "
            u"FROM {tabTitulos} t JOIN {tabSacado} s ON s.{lcedeSeqCedente} = t.{lcedeSeqCedente} "
            u"AND s.{ssacaCodSacado} = t.{ssacaCodSacado} WHERE %2 "
            u"ORDER BY s.{ssacaNome} COLLATE ALFABETICA, t.{stituNumDoc}");

} // namespace

bool RepositorioConsorcio::elegivel(qint64 seq, const QString &seuNumero) const
{
    return dados::existe(base(), kElegivel, {seq, ModeloConsorcio().codigo, seuNumero});
}

QList<TituloConsorcio> RepositorioConsorcio::titulos(qint64 seq) const
{
    QSqlQuery q =
        dados::exec(base(), kTitulosDaLista.arg(NomeTabela(1), kTitulosElegiveis), {seq, ModeloConsorcio().codigo});
    QList<TituloConsorcio> l;
    while (q.next()) {
        TituloConsorcio t;
        t.seuNumero = dados::texto(q.value(QStringLiteral("seu")));
        t.nomeSacado = dados::texto(q.value(QStringLiteral("nome")));
        t.vencimento = dados::data(q.value(QStringLiteral("vcto")));
        t.valor = dados::centavos(q.value(QStringLiteral("valor")));
        t.temDados = dados::sim(q.value(QStringLiteral("dados")));
        l << t;
    }
    return l;
}

std::optional<QSqlRecord> RepositorioConsorcio::linha(int tabela, qint64 seq, const QString &seuNumero) const
{
    return dados::registro(
        base(), QStringLiteral("SELECT * FROM %1 WHERE CodCedente = ? AND SeuNumero = ?").arg(Tabela(tabela)),
        {seq, ChaveSeuNumero(seuNumero)});
}

void RepositorioConsorcio::grava(qint64 seq, const QString &seuNumero, const LinhaTabela &linha) const
{
    const QString chave = ChaveSeuNumero(seuNumero);
    QStringList atribuicoes;
    QVariantList valores;
    for (const auto &[coluna, valor] : linha.valores) {
        atribuicoes << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    if (!atribuicoes.isEmpty()) {
        QVariantList comChave = valores;
        comChave << seq << chave;
        const QSqlQuery q = dados::exec(base(),
                                        QStringLiteral("UPDATE %1 SET %2 WHERE CodCedente = ? AND SeuNumero = ?")
                                            .arg(Tabela(linha.tabela), atribuicoes.join(QStringLiteral(", "))),
                                        comChave);
        if (q.numRowsAffected() > 0)
            return;
    } else if (dados::existe(
                   base(),
                   QStringLiteral("SELECT 1 FROM %1 WHERE CodCedente = ? AND SeuNumero = ?").arg(Tabela(linha.tabela)),
                   {seq, chave})) {
        return;
    }
    QStringList colunas{QStringLiteral("CodCedente"), QStringLiteral("SeuNumero")};
    QVariantList novos{seq, chave};
    for (const auto &[coluna, valor] : linha.valores + SomenteNaInclusao(linha.tabela)) {
        colunas << coluna;
        novos << valor;
    }
    dados::exec(base(),
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(Tabela(linha.tabela), colunas.join(QStringLiteral(", ")),
                         QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                novos);
}

bool RepositorioConsorcio::exclui(int tabela, qint64 seq, const QString &seuNumero) const
{
    const QSqlQuery q =
        dados::exec(base(), QStringLiteral("DELETE FROM %1 WHERE CodCedente = ? AND SeuNumero = ?").arg(Tabela(tabela)),
                    {seq, ChaveSeuNumero(seuNumero)});
    return q.numRowsAffected() > 0;
}

} // namespace praxo::consorcio
