// Transaction scopes nest: an inner scope is a savepoint of the outer one.
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "support/AmbienteNucleo.h"
#include "support/OutraEstacao.h"

#include <functional>

#include <QtTest>

using namespace praxo;

class TstTransacao : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::AmbienteNucleo> amb;

    static QStringList linhas()
    {
        QStringList r;
        QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT Mensagem FROM TbMensagens ORDER BY Mensagem"));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static void grava(const QString &texto)
    {
        db::exec(db::banco(), QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES (?, 'REC')"), {texto});
    }

private slots:
    void init()
    {
        amb = std::make_unique<teste::AmbienteNucleo>();
        amb->abreBases();
        db::exec(db::banco(), QStringLiteral("DELETE FROM TbMensagens"));
    }
    void cleanup() { amb.reset(); }

    // Outer commits, inner commits / rolls back / throws through the outer.
    void aninhadas_data()
    {
        QTest::addColumn<bool>("internaConfirma");
        QTest::addColumn<bool>("externaConfirma");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("ambas confirmam") << true << true << QStringList{"a", "b", "c"};
        QTest::newRow("interna desfeita") << false << true << QStringList{"a", "c"};
        QTest::newRow("externa desfeita") << true << false << QStringList{};
    }
    void aninhadas()
    {
        QFETCH(bool, internaConfirma);
        QFETCH(bool, externaConfirma);
        QFETCH(QStringList, esperadas);
        {
            db::Transacao externa(db::banco());
            QVERIFY(externa.externa());
            grava("a");
            {
                db::Transacao interna(db::banco());
                QVERIFY(!interna.externa());
                QCOMPARE(db::Transacao::profundidade(db::banco()), 2);
                grava("b");
                if (internaConfirma)
                    interna.commit();
            }
            QCOMPARE(db::Transacao::profundidade(db::banco()), 1);
            grava("c");
            if (externaConfirma)
                externa.commit();
        }
        QCOMPARE(db::Transacao::profundidade(db::banco()), 0);
        QCOMPARE(linhas(), esperadas);
    }

    // A routine that opens its own scope and fails takes the caller's whole
    // transaction down with it when the error is not handled.
    void erroInternoDesfazTudo()
    {
        auto rotina = [] {
            db::Transacao t(db::banco());
            grava("interna");
            db::exec(db::banco(), QStringLiteral("INSERT INTO TabelaQueNaoExiste VALUES (1)"));
            t.commit();
        };
        try {
            db::Transacao externa(db::banco());
            grava("externa");
            rotina();
            externa.commit();
        } catch (const Erro &) {
        }
        QCOMPARE(linhas(), QStringList{});
        // The connection is usable again with a plain transaction.
        db::Transacao t(db::banco());
        grava("depois");
        t.commit();
        QCOMPARE(linhas(), QStringList{"depois"});
    }

    // A lock of another workstation that outlasts the wait is told in Portuguese,
    // with SQLite's code, whatever statement met it.
    void bloqueioQueDuraEmPortugues()
    {
        teste::OutraEstacao outra(db::banco().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        db::exec(db::banco(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const QList<std::function<void()>> passos = {
            [] { grava("durante"); },
            [] { db::escalar(db::banco(), QStringLiteral("SELECT COUNT(*) FROM TbMensagens")); },
            [] { db::Comando(db::banco(), QStringLiteral("SELECT Mensagem FROM TbMensagens")).executa({}); },
        };
        for (const auto &passo : passos) {
            try {
                passo();
                QFAIL("the lock was not met");
            } catch (const Erro &e) {
                QCOMPARE(e.descricao(), teste::kBancoEmUsoPorOutra);
                QVERIFY(db::BancoOcupado(e.numero()));
            }
        }
        outra.executa(QStringLiteral("ROLLBACK"));
        grava("depois");
        QCOMPARE(linhas(), QStringList{"depois"});
    }

    // The connections wait for a lock instead of failing at once.
    void conexaoEsperaBloqueio()
    {
        QCOMPARE(db::escalar(db::banco(), QStringLiteral("PRAGMA busy_timeout")).toInt(), db::kEsperaBloqueioMs);
        QCOMPARE(db::escalar(db::principal(), QStringLiteral("PRAGMA busy_timeout")).toInt(), db::kEsperaBloqueioMs);
    }
};

QTEST_GUILESS_MAIN(TstTransacao)
#include "tst_transacao.moc"
