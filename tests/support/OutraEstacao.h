#pragma once
// Another workstation on the same database file: a connection of its own that
// never waits for a lock, so that a test sees at once whether the program
// holds one.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace praxo::teste {

// What the program says of a statement that waited for another workstation's
// lock longer than it waits.
inline const QString kBancoEmUsoPorOutra = QStringLiteral(
    "O banco de dados está em uso por outra estação e não foi liberado a tempo. Aguarde alguns instantes e "
    "tente novamente.");

// The end of what the program says of work it stored whose activity rows the
// log could not take, the users' database held by another workstation past
// the wait: "<what was stored>. Não repita a operação.\rO registro de
// atividades ficou sem a linha desta operação: " comes before it.
inline const QString kRegistroEmUsoPorOutra =
    QStringLiteral("o banco de usuários (bdprincipal.mdb) está em uso por outra estação e não foi liberado a tempo.");

// Another workstation's login, for a forked station (EstacaoEmProcesso.h): its
// activity row, its write lock on the users' database held until it commits.
constexpr const char *kLoginDaOutra = "BEGIN IMMEDIATE; INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, "
                                      "IDUSUARIO) VALUES ('2026-12-12', '00', 'OUTRA')";

class OutraEstacao {
public:
    explicit OutraEstacao(const QString &arquivo, const QString &nome = QStringLiteral("praxo_outra_estacao"))
        : m_nome(nome)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        d.setDatabaseName(arquivo);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        d.open();
    }
    ~OutraEstacao()
    {
        {
            QSqlDatabase d = QSqlDatabase::database(m_nome, false);
            if (d.isOpen()) {
                QSqlQuery(d).exec(QStringLiteral("ROLLBACK"));
                d.close();
            }
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    OutraEstacao(const OutraEstacao &) = delete;
    OutraEstacao &operator=(const OutraEstacao &) = delete;

    // Runs one statement; false when it failed (a lock held elsewhere, say).
    bool executa(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        return q.exec(sql);
    }
    // The first column of the first row of a query; an invalid QVariant when
    // it failed (a lock held elsewhere, say) or gave no row.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Writes an activity row of its own in a transaction of its own.
    bool gravaAtividade()
    {
        if (!executa(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        if (!executa(QStringLiteral("INSERT INTO tbatividades (DTATIVIDADE, NUATIVIDADE, IDUSUARIO) "
                                    "VALUES ('2026-12-12', '00', 'OUTRA')")) ||
            !executa(QStringLiteral("COMMIT"))) {
            executa(QStringLiteral("ROLLBACK"));
            return false;
        }
        return true;
    }
    // The rows of one activity code that this workstation sees (committed ones).
    int atividades(const QString &codigo)
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM tbatividades WHERE NUATIVIDADE = ?"));
        q.addBindValue(codigo);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private:
    QString m_nome;
};

} // namespace praxo::teste
