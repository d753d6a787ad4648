// Transaction scopes nest: an inner scope is a savepoint of the outer one.
#include "comum/Erro.h"
#include "dados/Base.h"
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
        QSqlQuery q = dados::exec(dados::base(), QStringLiteral("SELECT Mensagem FROM TbMensagens ORDER BY Mensagem"));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static void grava(const QString &texto)
    {
        dados::exec(dados::base(), QStringLiteral("INSERT INTO TbMensagens (Mensagem, Tipo) VALUES (?, 'REC')"),
                    {texto});
    }

private slots:
    void init()
    {
        amb = std::make_unique<teste::AmbienteNucleo>();
        amb->abreBases();
        dados::exec(dados::base(), QStringLiteral("DELETE FROM TbMensagens"));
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
            dados::Transacao externa(dados::base());
            QVERIFY(externa.externa());
            grava("a");
            {
                dados::Transacao interna(dados::base());
                QVERIFY(!interna.externa());
                QCOMPARE(dados::Transacao::profundidade(dados::base()), 2);
                grava("b");
                if (internaConfirma)
                    interna.commit();
            }
            QCOMPARE(dados::Transacao::profundidade(dados::base()), 1);
            grava("c");
            if (externaConfirma)
                externa.commit();
        }
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
        QCOMPARE(linhas(), esperadas);
    }

    // A routine that opens its own scope and fails takes the caller's whole
    // transaction down with it when the error is not handled.
    void erroInternoDesfazTudo()
    {
        auto rotina = [] {
            dados::Transacao t(dados::base());
            grava("interna");
            dados::exec(dados::base(), QStringLiteral("INSERT INTO TabelaQueNaoExiste VALUES (1)"));
            t.commit();
        };
        try {
            dados::Transacao externa(dados::base());
            grava("externa");
            rotina();
            externa.commit();
        } catch (const Erro &) {
        }
        QCOMPARE(linhas(), QStringList{});
        // The connection is usable again with a plain transaction.
        dados::Transacao t(dados::base());
        grava("depois");
        t.commit();
        QCOMPARE(linhas(), QStringList{"depois"});
    }

    // A lock of another workstation that outlasts the wait is told in Portuguese,
    // with SQLite's code, whatever statement met it.
    void bloqueioQueDuraEmPortugues()
    {
        teste::OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        const QList<std::function<void()>> passos = {
            [] { grava("durante"); },
            [] { dados::escalar(dados::base(), QStringLiteral("SELECT COUNT(*) FROM TbMensagens")); },
            [] { dados::Comando(dados::base(), QStringLiteral("SELECT Mensagem FROM TbMensagens")).executa({}); },
        };
        for (const auto &passo : passos) {
            try {
                passo();
                QFAIL("the lock was not met");
            } catch (const Erro &e) {
                QCOMPARE(e.descricao(), teste::kBancoEmUsoPorOutra);
                QVERIFY(BaseEmUso(e));
            }
        }
        outra.executa(QStringLiteral("ROLLBACK"));
        grava("depois");
        QCOMPARE(linhas(), QStringList{"depois"});
    }

    // A scope that may write takes the write lock as it begins, before it reads
    // anything: it meets another workstation's write there, where SQLite waits
    // for it. A scope that only reads begins without it and reads beside that
    // write.
    void escritaTomaOBloqueioAoComecar()
    {
        teste::OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN IMMEDIATE")));
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        try {
            dados::Transacao t(dados::base());
            QFAIL("the scope began without the write lock");
        } catch (const Erro &e) {
            QVERIFY(BaseEmUso(e.numero(), e.descricao()));
        }
        QCOMPARE(dados::Transacao::profundidade(dados::base()), 0);
        {
            dados::Transacao leitura(dados::base(), dados::Transacao::Inicio::Leitura);
            QCOMPARE(linhas(), QStringList{});
            leitura.commit();
        }
        outra.executa(QStringLiteral("ROLLBACK"));
    }

    // A scope declared to only read refuses a write in it, and a scope that may
    // write inside it; once it ends the connection writes again.
    void leituraRecusaGravacao()
    {
        {
            dados::Transacao leitura(dados::base(), dados::Transacao::Inicio::Leitura);
            QVERIFY_THROWS_EXCEPTION(Erro, grava("durante"));
            QVERIFY_THROWS_EXCEPTION(Erro, dados::Transacao(dados::base()));
            dados::Transacao interna(dados::base(), dados::Transacao::Inicio::Leitura);
            interna.commit();
            leitura.commit();
        }
        grava("depois");
        QCOMPARE(linhas(), QStringList{"depois"});
    }

    // The connections wait for a lock instead of failing at once.
    void conexaoEsperaBloqueio()
    {
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA busy_timeout")).toInt(),
                 dados::kEsperaBloqueioMs);
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("PRAGMA busy_timeout")).toInt(),
                 dados::kEsperaBloqueioMs);
    }
};

QTEST_GUILESS_MAIN(TstTransacao)
#include "tst_transacao.moc"
