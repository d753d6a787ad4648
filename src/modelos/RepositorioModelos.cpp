#include "modelos/RepositorioModelos.h"

#include "dados/Base.h"

#include <QSqlQuery>

namespace praxo::modelos {

namespace {
const QString kChave = QStringLiteral(" WHERE CodCedente = ? AND SeuNumero = ?");
const TabelaModelo &tabelaProdutos() { return *TabelaDoNome(u"tabCompNFSimilar"); }
} // namespace

namespace {
// The titles the special-models window lists for a model: the cedente's, of
// that model, printed, neither remitted nor open at the bank. The titles'
// table is declared above this folder: its names are written by hand.
const QString kElegiveis = QStringLiteral("t.lcedeSeqCedente = ? AND t.modelo = ? AND IFNULL(t.btituFlagImp, 0) <> 0 "
                                          "AND IFNULL(t.btituFlagRem, 0) = 0 AND IFNULL(t.btituFlagRet, 0) = 0");
} // namespace

QList<TituloModelo> RepositorioModelos::titulos(qint64 cedente, const Modelo &modelo)
{
    const QString marca = modelo.tabelas.isEmpty()
                              ? QStringLiteral("0")
                              : QStringLiteral("EXISTS (SELECT 1 FROM %1 m WHERE m.CodCedente = t.lcedeSeqCedente "
                                               "AND m.SeuNumero = t.stituNumDoc)")
                                    .arg(modelo.tabelas.first()->nome);
    QSqlQuery q =
        dados::exec(dados::base(),
                    QStringLiteral("SELECT t.stituNumDoc, s.ssacaNome, t.ttituDtVcto, t.dtituValDoc, %1 AS temDados "
                                   "FROM tabTitulos t JOIN tabSacado s ON s.lcedeSeqCedente = t.lcedeSeqCedente "
                                   "AND s.ssacaCodSacado = t.ssacaCodSacado WHERE %2 ORDER BY t.stituNumDoc")
                        .arg(marca, kElegiveis),
                    {cedente, modelo.codigo});
    QList<TituloModelo> l;
    while (q.next()) {
        // As stored but for the trailing blanks, which the keys ignore; leading blanks count.
        QString seu = dados::texto(q.value(QStringLiteral("stituNumDoc")));
        while (seu.endsWith(u' '))
            seu.chop(1);
        l.append({seu, dados::texto(q.value(QStringLiteral("ssacaNome"))),
                  dados::data(q.value(QStringLiteral("ttituDtVcto"))),
                  dados::centavos(q.value(QStringLiteral("dtituValDoc"))),
                  q.value(QStringLiteral("temDados")).toInt() != 0});
    }
    return l;
}

bool RepositorioModelos::elegivel(qint64 cedente, const Modelo &modelo, const QString &seuNumero)
{
    return dados::existe(dados::base(),
                         QStringLiteral("SELECT 1 FROM tabTitulos t WHERE ") + kElegiveis +
                             QStringLiteral(" AND t.stituNumDoc = ?"),
                         {cedente, modelo.codigo, seuNumero});
}

qint64 RepositorioModelos::excluiSemTitulo(const QSqlDatabase &base)
{
    qint64 excluidas = 0;
    // The model's column on the left: its trailing blanks do not count (COLLATE RTRIM).
    for (const TabelaModelo *tabela : TabelasModelo())
        excluidas += dados::exec(base, QStringLiteral(
                                           "DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM tabTitulos t "
                                           "WHERE %1.CodCedente = t.lcedeSeqCedente AND %1.SeuNumero = t.stituNumDoc)")
                                           .arg(tabela->nome))
                         .numRowsAffected();
    return excluidas;
}

bool RepositorioModelos::existe(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero)
{
    return dados::existe(dados::base(), QStringLiteral("SELECT 1 FROM ") + tabela.nome + kChave, {cedente, seuNumero});
}

std::optional<QSqlRecord> RepositorioModelos::linha(const TabelaModelo &tabela, qint64 cedente,
                                                    const QString &seuNumero)
{
    return dados::registro(dados::base(),
                           QStringLiteral("SELECT * FROM ") + tabela.nome + kChave +
                               QStringLiteral(" ORDER BY rowid LIMIT 1"),
                           {cedente, seuNumero});
}

QList<QSqlRecord> RepositorioModelos::linhas(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero)
{
    QSqlQuery q = dados::exec(
        dados::base(), QStringLiteral("SELECT * FROM ") + tabela.nome + kChave + QStringLiteral(" ORDER BY rowid"),
        {cedente, seuNumero});
    QList<QSqlRecord> l;
    while (q.next())
        l.append(q.record());
    return l;
}

void RepositorioModelos::grava(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero,
                               const QVariantMap &valores)
{
    if (!existe(tabela, cedente, seuNumero)) {
        insere(tabela, cedente, seuNumero, valores);
        return;
    }
    QStringList atribuicoes;
    QVariantList v;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        atribuicoes << it.key() + QStringLiteral(" = ?");
        v << it.value();
    }
    v << cedente << seuNumero;
    dados::exec(dados::base(),
                QStringLiteral("UPDATE %1 SET %2").arg(tabela.nome, atribuicoes.join(QStringLiteral(", "))) + kChave,
                v);
}

void RepositorioModelos::insere(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero,
                                const QVariantMap &valores)
{
    QStringList colunas{QStringLiteral("CodCedente"), QStringLiteral("SeuNumero")};
    QVariantList v{cedente, seuNumero};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        v << it.value();
    }
    dados::exec(dados::base(),
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela.nome, colunas.join(QStringLiteral(", ")),
                         QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                v);
}

void RepositorioModelos::atualiza(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero,
                                  const QString &coluna, const QVariant &valor)
{
    dados::exec(dados::base(), QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabela.nome, coluna) + kChave,
                {valor, cedente, seuNumero});
}

void RepositorioModelos::exclui(const TabelaModelo &tabela, qint64 cedente, const QString &seuNumero)
{
    dados::exec(dados::base(), QStringLiteral("DELETE FROM ") + tabela.nome + kChave, {cedente, seuNumero});
}

QList<ProdutoModelo> RepositorioModelos::produtos(qint64 cedente, const QString &seuNumero, const QString &numFatura)
{
    QSqlQuery q =
        dados::exec(dados::base(),
                    QStringLiteral("SELECT rowid AS linha, QtdeProduto, DircrimacaoProd, PrUnitario, PrTotal FROM ") +
                        tabelaProdutos().nome + kChave + QStringLiteral(" AND NumFatura = ? ORDER BY rowid"),
                    {cedente, seuNumero, numFatura});
    QList<ProdutoModelo> l;
    while (q.next())
        l.append({q.value(QStringLiteral("linha")).toLongLong(), q.value(QStringLiteral("QtdeProduto")).toLongLong(),
                  dados::texto(q.value(QStringLiteral("DircrimacaoProd"))),
                  dados::centavos(q.value(QStringLiteral("PrUnitario"))),
                  dados::centavos(q.value(QStringLiteral("PrTotal")))});
    return l;
}

void RepositorioModelos::insereProduto(qint64 cedente, const QString &seuNumero, const QString &numFatura,
                                       const ProdutoModelo &p)
{
    insere(tabelaProdutos(), cedente, seuNumero,
           {{QStringLiteral("NumFatura"), numFatura},
            {QStringLiteral("QtdeProduto"), p.quantidade},
            {QStringLiteral("DircrimacaoProd"), p.descricao},
            {QStringLiteral("PrUnitario"), dados::reais(p.unitario)},
            {QStringLiteral("PrTotal"), dados::reais(p.total)}});
}

bool RepositorioModelos::alteraProduto(qint64 cedente, const QString &seuNumero, const ProdutoModelo &p)
{
    return dados::exec(dados::base(),
                       QStringLiteral("UPDATE ") + tabelaProdutos().nome +
                           QStringLiteral(" SET QtdeProduto = ?, DircrimacaoProd = ?, PrUnitario = ?, PrTotal = ?") +
                           kChave + QStringLiteral(" AND rowid = ?"),
                       {p.quantidade, p.descricao, dados::reais(p.unitario), dados::reais(p.total), cedente, seuNumero,
                        p.rowid})
               .numRowsAffected() > 0;
}

bool RepositorioModelos::excluiProduto(qint64 cedente, const QString &seuNumero, qint64 rowid)
{
    return dados::exec(dados::base(),
                       QStringLiteral("DELETE FROM ") + tabelaProdutos().nome + kChave +
                           QStringLiteral(" AND rowid = ?"),
                       {cedente, seuNumero, rowid})
               .numRowsAffected() > 0;
}

} // namespace praxo::modelos
