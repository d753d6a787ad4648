#include "dados/RepositorioCodigos.h"

#include "dados/Base.h"

#include <array>

namespace praxo::dados {

namespace {
// Code first, description second.
constexpr std::array<const char *, kTabelasFixas> kLeituras{{
    "SELECT sestiCodEspecie AS codigo, sestiDescricao AS descricao FROM tabEspTitulo ORDER BY rowid",
    "SELECT smoedCodigo AS codigo, smoedNome AS descricao FROM tabMoeda ORDER BY rowid",
    "SELECT sentrCodigo AS codigo, sentrDescr AS descricao FROM tabEntregaBloqueto ORDER BY rowid",
    "SELECT sformCodigo AS codigo, sformDescr AS descricao FROM tabFormaData ORDER BY rowid",
    "SELECT soremCodOcor AS codigo, soremDescRem AS descricao FROM TabOcoRemessa ORDER BY rowid",
    "SELECT soretCodRet AS codigo, soretDescRet AS descricao FROM TabOcoRetorno ORDER BY rowid",
    "SELECT srejeTipRejRetCodigo AS codigo, srejeRetDescricao AS descricao FROM TabRejRetorno ORDER BY rowid",
}};
} // namespace

QList<Codigo> LeTabela(TabelaFixa tabela)
{
    QList<Codigo> lidas;
    QSqlQuery q = dados::exec(dados::base(), QString::fromLatin1(kLeituras[size_t(tabela)]));
    const int codigo = q.record().indexOf(QStringLiteral("codigo"));
    const int descricao = q.record().indexOf(QStringLiteral("descricao"));
    while (q.next())
        lidas.append({dados::texto(q.value(codigo)), dados::texto(q.value(descricao))});
    return lidas;
}

std::optional<QString> LinhaLocalPagamento()
{
    const auto r = dados::registro(dados::base(),
                                   QStringLiteral("SELECT locPagemamento FROM tabLocalPgto ORDER BY rowid LIMIT 1"));
    if (!r)
        return std::nullopt;
    return dados::texto(r->value(QStringLiteral("locPagemamento")));
}

void TrocaLocalPagamento(const QString &texto)
{
    dados::Transacao t(dados::base());
    dados::exec(dados::base(), QStringLiteral("DELETE FROM tabLocalPgto"));
    dados::exec(dados::base(), QStringLiteral("INSERT INTO tabLocalPgto (locPagemamento) VALUES (?)"), {texto});
    t.commit();
}

QStringList Mensagens(const QString &tipo)
{
    QSqlQuery q = dados::exec(dados::base(),
                              QStringLiteral("SELECT Mensagem FROM TbMensagens WHERE Tipo = ? ORDER BY rowid"), {tipo});
    const int mensagem = q.record().indexOf(QStringLiteral("Mensagem"));
    QStringList linhas;
    while (q.next())
        linhas << dados::texto(q.value(mensagem));
    return linhas;
}

QHash<QString, QStringList> TodasMensagens()
{
    QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT Tipo, Mensagem FROM TbMensagens ORDER BY rowid"));
    const int tipo = q.record().indexOf(QStringLiteral("Tipo"));
    const int mensagem = q.record().indexOf(QStringLiteral("Mensagem"));
    QHash<QString, QStringList> todas;
    while (q.next())
        todas[dados::texto(q.value(tipo)).trimmed().toUpper()] << dados::texto(q.value(mensagem));
    return todas;
}

void TrocaMensagens(const QString &tipo, const QStringList &linhas)
{
    const QSqlDatabase base = dados::base();
    dados::Transacao t(base);
    dados::exec(base, QStringLiteral("DELETE FROM TbMensagens WHERE Tipo = ?"), {tipo});
    dados::Preparada insere(base, QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES (?, ?)"));
    for (const QString &linha : linhas)
        insere.executa({linha, tipo});
    t.commit();
}

} // namespace praxo::dados
