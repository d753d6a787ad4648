#include "dados/RepositorioAtividade.h"

#include "dados/Base.h"

namespace praxo::dados {

namespace {
const QString kInsereAtividade = QStringLiteral(
    "INSERT INTO tbatividades (DTATIVIDADE,HRATIVIDADE,NUATIVIDADE,IDUSUARIO,OBATIVIDADE) VALUES (?,?,?,?,?)");
} // namespace

void InsereAtividade(const LinhaAtividade &l)
{
    dados::exec(dados::principal(), kInsereAtividade, {l.data, l.hora, l.codigo, l.usuario, l.comentario});
}

void InsereAtividades(const LinhaAtividade &comum, const QStringList &comentarios)
{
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

QList<LinhaAtividade> AtividadesDoPeriodo(const QDate &inicial, const QDate &final)
{
    QSqlQuery q = dados::exec(dados::principal(),
                              QStringLiteral("SELECT DTATIVIDADE, HRATIVIDADE, NUATIVIDADE, IDUSUARIO, OBATIVIDADE "
                                             "FROM tbatividades WHERE DTATIVIDADE >= ? AND DTATIVIDADE <= ? "
                                             "ORDER BY rowid"),
                              {dados::dataIso(inicial), dados::dataIso(final)});
    QList<LinhaAtividade> linhas;
    while (q.next())
        linhas.append(
            {dados::texto(q.value(QStringLiteral("DTATIVIDADE"))), dados::texto(q.value(QStringLiteral("HRATIVIDADE"))),
             dados::texto(q.value(QStringLiteral("NUATIVIDADE"))), dados::texto(q.value(QStringLiteral("IDUSUARIO"))),
             dados::texto(q.value(QStringLiteral("OBATIVIDADE")))});
    return linhas;
}

QHash<QString, QString> LeDescricoesAtividades()
{
    QHash<QString, QString> descricoes;
    QSqlQuery d = dados::exec(dados::principal(),
                              QStringLiteral("SELECT NUATIVIDADE, DEATIVIDADE FROM TbDescrAtiv ORDER BY rowid"));
    while (d.next()) {
        const QString codigo = dados::texto(d.value(QStringLiteral("NUATIVIDADE"))).trimmed();
        const QString descricao = dados::texto(d.value(QStringLiteral("DEATIVIDADE"))).trimmed();
        if (!codigo.isEmpty() && !descricao.isEmpty() && !descricoes.contains(codigo))
            descricoes.insert(codigo, descricao);
    }
    return descricoes;
}

} // namespace praxo::dados
