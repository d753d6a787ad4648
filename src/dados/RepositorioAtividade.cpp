/*
 * Declares the columns of the activity table and of the activity-description table, and reads and
 * writes them on the main connection. The statements are built once, at static initialisation,
 * from these declarations. The batch inserts bind positions 1 to 5 by hand in the declared column
 * order, so any change to the declaration must be matched there.
 */
#include "dados/RepositorioAtividade.h"

#include "dados/Base.h"

namespace praxo::dados {

const Colunas<LinhaAtividade> &ColunasAtividade()
{
    using L = LinhaAtividade;
    // A function-local static is built on its first call, which lets the namespace-scope
    // statements below use it safely during static initialisation.
    static const Colunas<L> c(QStringLiteral("tbatividades"),
                              {
                                  {QStringLiteral("DTATIVIDADE"), &L::data, QStringLiteral("TEXT")},
                                  {QStringLiteral("HRATIVIDADE"), &L::hora, QStringLiteral("TEXT")},
                                  {QStringLiteral("NUATIVIDADE"), &L::codigo, QStringLiteral("TEXT")},
                                  {QStringLiteral("IDUSUARIO"), &L::usuario, QStringLiteral("TEXT")},
                                  {QStringLiteral("OBATIVIDADE"), &L::comentario, QStringLiteral("TEXT")},
                              });
    return c;
}

const Colunas<DescricaoAtividade> &ColunasDescricaoAtividade()
{
    using L = DescricaoAtividade;
    // With the RTRIM collation, comparisons on NUATIVIDADE ignore trailing spaces.
    static const Colunas<L> c(QStringLiteral("TbDescrAtiv"),
                              {
                                  {QStringLiteral("NUATIVIDADE"), &L::codigo, QStringLiteral("TEXT COLLATE RTRIM")},
                                  {QStringLiteral("DEATIVIDADE"), &L::descricao, QStringLiteral("TEXT")},
                              });
    return c;
}

namespace {
// Every column, in the declared order: the positions InsereAtividades binds.
const QString kInsereAtividade = ColunasAtividade().insere();
// Both bounds are inclusive; dates bound as ISO text compare in date order.
const QString kDoPeriodo = ColunasAtividade().seleciona(
    Sql(u"WHERE {DTATIVIDADE} >= ? AND {DTATIVIDADE} <= ? ORDER BY rowid", ColunasAtividade()));
const QString kDescricoes = ColunasDescricaoAtividade().seleciona(QStringLiteral("ORDER BY rowid"));
} // namespace

void InsereAtividade(const LinhaAtividade &l)
{
    dados::exec(dados::principal(), kInsereAtividade, ColunasAtividade().valores(l));
}

void InsereAtividades(const LinhaAtividade &comum, const QStringList &comentarios)
{
    // One transaction for the whole batch, with a single prepared statement reused for every row;
    // only the comment changes between rows.
    dados::Transacao transacao(dados::principal());
    dados::Comando insere(dados::principal(), kInsereAtividade);
    for (const QString &comentario : comentarios)
        insere.liga(1, comum.data)
            .liga(2, comum.hora)
            .liga(3, comum.codigo)
            .liga(4, comum.usuario)
            .liga(5, comentario)
            .executa();
    transacao.commit();
}

void InsereAtividades(const QList<LinhaAtividade> &linhas)
{
    dados::Transacao transacao(dados::principal());
    dados::Comando insere(dados::principal(), kInsereAtividade);
    for (const LinhaAtividade &l : linhas)
        insere.liga(1, l.data).liga(2, l.hora).liga(3, l.codigo).liga(4, l.usuario).liga(5, l.comentario).executa();
    transacao.commit();
}

QList<LinhaAtividade> AtividadesDoPeriodo(const QDate &inicial, const QDate &final)
{
    QSqlQuery q = dados::exec(dados::principal(), kDoPeriodo, {dados::dataIso(inicial), dados::dataIso(final)});
    return ColunasAtividade().todas(q);
}

QHash<QString, QString> LeDescricoesAtividades()
{
    QHash<QString, QString> descricoes;
    QSqlQuery d = dados::exec(dados::principal(), kDescricoes);
    for (const DescricaoAtividade &l : ColunasDescricaoAtividade().todas(d)) {
        const QString codigo = l.codigo.trimmed();
        const QString descricao = l.descricao.trimmed();
        // Codes that match once trimmed count as one, so " 7" followed by "7 " keeps only the
        // first row's description (rowid order). Rows with a blank code or a blank description are
        // skipped.
        if (!codigo.isEmpty() && !descricao.isEmpty() && !descricoes.contains(codigo))
            descricoes.insert(codigo, descricao);
    }
    return descricoes;
}

} // namespace praxo::dados
