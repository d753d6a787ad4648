/*
 * Plain reads and writes of the activity log and its description table in the principal database.
 * Rows go in exactly as the caller built them, with no clock, no user default and no cut to 80
 * characters.
 */
#include "shared/RepositorioAtividade.h"

#include "shared/Banco.h"

namespace praxo {

namespace {
const QString kInsereAtividade = QStringLiteral(
    "INSERT INTO tbatividades (DTATIVIDADE,HRATIVIDADE,NUATIVIDADE,IDUSUARIO,OBATIVIDADE) VALUES (?,?,?,?,?)");
} // namespace

void InsereAtividade(const LinhaAtividade &l)
{
    db::exec(db::principal(), kInsereAtividade, {l.data, l.hora, l.codigo, l.usuario, l.comentario});
}

// One prepared statement and one transaction for the batch. Every row takes date, time, code and
// user from `comum`, and only the comment varies; an empty list commits an empty transaction.
void InsereAtividades(const LinhaAtividade &comum, const QStringList &comentarios)
{
    db::Transacao transacao(db::principal());
    db::Comando insere(db::principal(), kInsereAtividade);
    for (const QString &comentario : comentarios)
        insere.liga(1, comum.data)
            .liga(2, comum.hora)
            .liga(3, comum.codigo)
            .liga(4, comum.usuario)
            .liga(5, comentario)
            .executa();
    // Not reached when an insert throws.
    transacao.commit();
}

// Both dates are inclusive, and rows come in insertion order (rowid).
QList<LinhaAtividade> AtividadesDoPeriodo(const QDate &inicial, const QDate &final)
{
    QSqlQuery q = db::exec(db::principal(),
                           QStringLiteral("SELECT DTATIVIDADE, HRATIVIDADE, NUATIVIDADE, IDUSUARIO, OBATIVIDADE "
                                          "FROM tbatividades WHERE DTATIVIDADE >= ? AND DTATIVIDADE <= ? "
                                          "ORDER BY rowid"),
                           {db::dataIso(inicial), db::dataIso(final)});
    QList<LinhaAtividade> linhas;
    while (q.next())
        linhas.append({db::texto(q.value(QStringLiteral("DTATIVIDADE"))), db::texto(q.value(QStringLiteral("HRATIVIDADE"))),
                       db::texto(q.value(QStringLiteral("NUATIVIDADE"))), db::texto(q.value(QStringLiteral("IDUSUARIO"))),
                       db::texto(q.value(QStringLiteral("OBATIVIDADE")))});
    return linhas;
}

QHash<QString, QString> LeDescricoesAtividades()
{
    QHash<QString, QString> descricoes;
    QSqlQuery d = db::exec(db::principal(),
                           QStringLiteral("SELECT NUATIVIDADE, DEATIVIDADE FROM TbDescrAtiv ORDER BY rowid"));
    while (d.next()) {
        const QString codigo = db::texto(d.value(QStringLiteral("NUATIVIDADE"))).trimmed();
        const QString descricao = db::texto(d.value(QStringLiteral("DEATIVIDADE"))).trimmed();
        // Blank entries are skipped, and a repeated code keeps its first description.
        if (!codigo.isEmpty() && !descricao.isEmpty() && !descricoes.contains(codigo))
            descricoes.insert(codigo, descricao);
    }
    return descricoes;
}

} // namespace praxo
