/*
 * Removes leading blanks from payer and group codes, within each cedente, and carries each new
 * code to the tables that name it. When the trimmed code already exists for the same cedente, a
 * suffix -2, -3 and so on is added, and each such renaming is reported as a message. Groups are
 * done first, so tabSacado already holds the new group codes before the payer codes themselves are
 * trimmed. The result is the list of renaming messages, empty when no code collided.
 */
#include "shell/AparaCodigos.h"

#include "shared/Banco.h"

#include <QSqlQuery>
#include <vector>

namespace praxo {

namespace {

// A table holding one kind of code: payers (tabSacado) or groups (tabGrupoSacado).
struct TabelaCodigos {
    const char *tabela;
    const char *coluna;
    const char *nome; // "sacado", "grupo"
    // The tables that name the code, updated along with it.
    std::vector<std::pair<const char *, const char *>> referencias;
};

// Gives the cedente's own code for use in messages, or its sequence number when the code read is
// blank.
QString codigoCedente(const QSqlDatabase &b, qint64 seq)
{
    const QString c = db::texto(db::escalar(
        b, QStringLiteral("SELECT scedeCodCedente FROM tabCedente WHERE lcedeSeqCedente = ?"), {seq}));
    return c.trimmed().isEmpty() ? QString::number(seq) : c.trimmed();
}

bool existe(const QSqlDatabase &b, const TabelaCodigos &t, qint64 seq, const QString &codigo)
{
    return db::existe(b, QStringLiteral("SELECT 1 FROM %1 WHERE lcedeSeqCedente = ? AND %2 = ?")
                             .arg(QLatin1String(t.tabela), QLatin1String(t.coluna)),
                      {seq, codigo});
}

void apara(const QSqlDatabase &b, const TabelaCodigos &t, QStringList &colisoes)
{
    const QString tabela = QLatin1String(t.tabela);
    const QString coluna = QLatin1String(t.coluna);
    // Selects only codes that start with a blank and are not wholly blank; codes with only
    // trailing blanks are left untouched.
    QSqlQuery q = db::exec(b, QStringLiteral("SELECT rowid AS linha, lcedeSeqCedente AS seq, %2 AS codigo FROM %1 "
                                             "WHERE substr(%2, 1, 1) = ' ' "
                                             "AND trim(%2) <> '' ORDER BY lcedeSeqCedente, rowid")
                                  .arg(tabela, coluna));
    struct Linha {
        qint64 rowid;
        qint64 seq;
        QString codigo;
    };
    QList<Linha> linhas;
    while (q.next())
        linhas.append({q.value(QStringLiteral("linha")).toLongLong(), q.value(QStringLiteral("seq")).toLongLong(),
                       db::texto(q.value(QStringLiteral("codigo")))});
    // All rows are read and the query closed before any update runs on the same table.
    q.finish();
    for (const Linha &l : linhas) {
        const QString aparado = l.codigo.trimmed();
        QString novo = aparado;
        // If "ABC" already exists for the cedente, "ABC-2" is tried, then "ABC-3", until a free
        // code is found. Two rows " ABC" and "  ABC" in one cedente therefore become "ABC" and
        // "ABC-2".
        for (int n = 2; existe(b, t, l.seq, novo); ++n) {
            const QString sufixo = QStringLiteral("-%1").arg(n);
            // The code is cut so that code and suffix fit in 15 characters: a 15-character code
            // becomes its first 13 characters plus "-2".
            novo = aparado.left(15 - sufixo.size()) + sufixo;
        }
        if (novo != aparado)
            colisoes << QStringLiteral("Cedente %1: o %2 \"%3\" passou a ser \"%4\", pois já existe o %2 \"%5\".")
                            .arg(codigoCedente(b, l.seq), QLatin1String(t.nome), l.codigo, novo, aparado);
        // The row is addressed by rowid, so rows that share a code are each renamed on their own.
        db::exec(b, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(tabela, coluna), {novo, l.rowid});
        // References are matched on the old, untrimmed code within the same cedente.
        for (const auto &[outra, col] : t.referencias)
            db::exec(b, QStringLiteral("UPDATE %1 SET %2 = ? WHERE lcedeSeqCedente = ? AND %2 = ?")
                            .arg(QLatin1String(outra), QLatin1String(col)),
                     {novo, l.seq, l.codigo});
    }
}

} // namespace

QStringList AparaCodigosSacados()
{
    const QSqlDatabase b = db::banco();
    QStringList colisoes;
    // Group codes go first and update the payers' group column with them. The plain trim that
    // follows catches the leftovers, with no collision check.
    apara(b, {"tabGrupoSacado", "ssacaCodGrupo", "grupo", {{"tabSacado", "ssacaCodGrupo"}}}, colisoes);
    // A payer's group code with a leading blank whose group row is gone.
    db::exec(b, QStringLiteral("UPDATE tabSacado SET ssacaCodGrupo = trim(ssacaCodGrupo) "
                               "WHERE substr(ssacaCodGrupo, 1, 1) = ' ' AND trim(ssacaCodGrupo) <> ''"));
    apara(b, {"tabSacado", "ssacaCodSacado", "sacado",
              {{"tabTitulos", "ssacaCodSacado"}, {"tabCompBcoSacados", "ssacaCodSacado"}}},
          colisoes);
    return colisoes;
}

} // namespace praxo
