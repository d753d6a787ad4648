// Transaction scopes nest: an inner scope is a savepoint of the outer one.
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "support/Ambiente.h"

#include <QtTest>

using namespace praxo;

class TstTransacao : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::Ambiente> amb;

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
        amb = std::make_unique<teste::Ambiente>();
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
};

QTEST_MAIN(TstTransacao)
#include "tst_transacao.moc"
