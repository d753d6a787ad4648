#pragma once
// A working cedente with parameters put straight into the main database for
// the payer windows' tests; groups, guarantors, payers and titles come from the
// builder (support/Construtores.h).
#include "shared/Banco.h"
#include "shell/Sessao.h"
#include "support/Construtores.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// Cedente number 3 with its parameters (default city RECIFE, state PE), made
// the working cedente; number 4 exists too, to show that nothing leaks to it.
inline int cedenteDeTrabalho()
{
    for (int seq : {3, 4}) {
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome, scedeEnd) "
                                "VALUES (?, ?, ?, 'RUA A')"),
                 {seq, QStringLiteral("00000%1").arg(seq), QStringLiteral("CEDENTE %1").arg(seq)});
        db::exec(db::banco(),
                 QStringLiteral("INSERT INTO tabParCedente (lcedeSeqCedente, spaceCidade, spaceUF) VALUES (?, ?, ?)"),
                 {seq, seq == 3 ? "RECIFE" : "SAO PAULO", seq == 3 ? "PE" : "SP"});
    }
    sessao().cedente().defineSeq(3);
    return 3;
}

inline int conta(const QString &sql, const QVariantList &v = {}) { return db::escalar(db::banco(), sql, v).toInt(); }

inline QSqlRecord linhaSacado(int seq, const QString &codigo)
{
    return *db::registro(db::banco(),
                         QStringLiteral("SELECT * FROM tabSacado WHERE lcedeSeqCedente = ? AND ssacaCodSacado = ?"),
                         {seq, codigo});
}

// The activity rows written, as "code|text".
inline QStringList atividades()
{
    QSqlQuery q = db::exec(db::principal(), QStringLiteral("SELECT NUATIVIDADE, OBATIVIDADE FROM tbatividades ORDER BY rowid"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + u'|' + q.value(1).toString();
    return r;
}

} // namespace praxo::teste
