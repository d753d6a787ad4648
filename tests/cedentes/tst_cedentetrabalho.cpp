// The working cedente reads its rows again after a write; a reading that fails
// is an outcome the window tells: another workstation's lock keeps the rows as
// they were, any other error keeps none (the program's own numbered 5 or 6
// too: only SQLite's code with the lock's message is a lock).
#include "cedentes/CedenteTrabalho.h"
#include "dados/Base.h"
#include "support/AmbienteNucleo.h"
#include "support/Construtores.h"
#include "support/OutraEstacao.h"

#include <QSignalSpy>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

class TstCedenteTrabalho : public QObject {
    Q_OBJECT
private slots:
    void bloqueioMantemAsLinhas()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1), [](cedentes::Cedente &c) { c.nome = QStringLiteral("ANTES"); }).comParametros();
        cedentes::CedenteTrabalho t;
        QVERIFY(t.carrega(SeqCedente(1)));
        QSignalSpy recarregado(&t, &cedentes::CedenteTrabalho::recarregado);

        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        t.aposGravacao(SeqCedente(1));
        QCOMPARE(recarregado.size(), 1);
        QVERIFY(t.falhaRecarga());
        QVERIFY(BaseEmUso(*t.falhaRecarga()));
        QCOMPARE(t.falhaRecarga()->descricao(), kBancoEmUsoPorOutra);
        QCOMPARE(t.seq(), SeqCedente(1));
        QVERIFY(t.cedente());
        QCOMPARE(t.cedente()->nome, QStringLiteral("ANTES"));
        QVERIFY(t.parametros());

        // The lock gone, the next write's notice reads the rows again.
        QVERIFY(outra.executa(QStringLiteral("ROLLBACK")));
        Base().noCedente(SeqCedente(1)).alteraCedente([](cedentes::Cedente &c) { c.nome = QStringLiteral("DEPOIS"); });
        QCOMPARE(recarregado.size(), 2);
        QVERIFY(!t.falhaRecarga());
        QCOMPARE(t.cedente()->nome, QStringLiteral("DEPOIS"));
    }

    // Any other failure keeps no row: SQLite's own (a table gone), or the
    // program's own overflow, numbered 6 as SQLite's locked code is, for a
    // stored percentage that is no number: no lock, so nothing stale is kept.
    void outroErroNaoGuardaNada_data()
    {
        QTest::addColumn<QString>("estrago"); // raw: a base damaged by another program
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("tabela apagada") << "DROP TABLE tabParCedente" << 1.0 << "no such table: tabParCedente";
        QTest::newRow("percentual danificado, erro 6 do programa")
            << "UPDATE tabParCedente SET fpaceMulta = 'x'" << 6.0 << "Percentual gravado inválido: \"x\".";
    }
    void outroErroNaoGuardaNada()
    {
        QFETCH(QString, estrago);
        QFETCH(double, numero);
        QFETCH(QString, descricao);
        AmbienteNucleo amb;
        amb.abreBases();
        Base().cedente(SeqCedente(1)).comParametros();
        cedentes::CedenteTrabalho t;
        QVERIFY(t.carrega(SeqCedente(1)));
        dados::exec(dados::base(), estrago);
        t.aposGravacao(SeqCedente(1));
        QVERIFY(t.falhaRecarga());
        QCOMPARE(t.falhaRecarga()->numero(), numero);
        QCOMPARE(t.falhaRecarga()->descricao(), descricao);
        QVERIFY(!t.cedente());
        QVERIFY(!t.parametros());
        // A new choice starts with no failure.
        t.limpa();
        QVERIFY(!t.falhaRecarga());
    }
};

QTEST_GUILESS_MAIN(TstCedenteTrabalho)
#include "tst_cedentetrabalho.moc"
