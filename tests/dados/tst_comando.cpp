// Batch statements on the SQLite connection itself: values of every kind go in
// and come back, Null included, and they belong to the open transaction.
#include "comum/Erro.h"
#include "dados/Base.h"
#include "support/AmbienteNucleo.h"

#include <QTest>

using namespace praxo;
using namespace praxo::teste;
using namespace Qt::StringLiterals;

class TstComando : public QObject {
    Q_OBJECT
private slots:
    void valoresERollback()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // The table is created outside the transaction, so it outlives the rollback and the final
        // count can run and return 0.
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE t (i INTEGER, r REAL, s TEXT, d TEXT)"));
        {
            // Transacao is opened before both commands and is never committed. It ends at the
            // closing brace, and the count after the block expects its rows gone.
            dados::Transacao t(dados::base());
            dados::Comando insere(dados::base(), QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"));
            // 5000000000 is past the 32-bit range, so 64-bit storage is checked. The apostrophe
            // would break the text if it were spliced into the SQL rather than bound. A QVariant
            // of the QString type with no value is a typed Null and must come back Null.
            insere.executa(
                {qint64(5000000000), 12.5, QStringLiteral("JOSÉ D'ÁVILA"), QVariant(QMetaType(QMetaType::QString))});
            // The test expects true stored as the integer 1, a default QString bound as Null, and
            // the QDate stored as the text "2026-12-12".
            insere.executa({true, 0.1, QString(), QDate(2026, 12, 12)});
            // Both rows pass "i > 0", and ORDER BY rowid returns them in the order they were
            // inserted.
            dados::Comando le(dados::base(), QStringLiteral("SELECT i, r, s, d FROM t WHERE i > ? ORDER BY rowid"));
            le.executa({0});
            QVERIFY(le.proxima());
            QCOMPARE(le.inteiro(0), qint64(5000000000));
            QCOMPARE(le.real(1), 12.5);
            QCOMPARE(le.texto(2), QStringLiteral("JOSÉ D'ÁVILA"));
            QVERIFY(le.nulo(3));
            QVERIFY(le.proxima());
            QCOMPARE(le.inteiro(0), qint64(1));
            QVERIFY(le.nulo(2));
            QCOMPARE(le.texto(3), QStringLiteral("2026-12-12"));
            QVERIFY(!le.proxima());
            // Running the same Comando again with 2 starts a fresh result. Only the 5000000000 row
            // passes "i > 2", because true was stored as 1.
            le.executa({2});
            QVERIFY(le.proxima());
            QVERIFY(!le.proxima());
            // Inside the open transaction the uncommitted rows are already visible: 2.
            QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
        } // not committed
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    }

    // Dates and optional whole numbers read straight from the row, as the
    // column's stored value gives them: the same as reading the value first.
    void datasEInteirosOpcionais_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QVariant>("inteiro"); // invalid: nullopt; a text: its leading number
        // A QString-typed QVariant with no value, bound as Null.
        const QVariant nulo(QMetaType(QMetaType::QString));
        QTest::newRow("data ISO") << QVariant(u"2026-02-28"_s) << QDate(2026, 2, 28) << QVariant(qint64(2026));
        // 2027 is not a leap year, so no date comes out. The whole number is still the leading
        // 2027.
        QTest::newRow("dia que não existe") << QVariant(u"2027-02-29"_s) << QDate() << QVariant(qint64(2027));
        QTest::newRow("com hora") << QVariant(u"2026-12-13T10:00:00"_s) << QDate(2026, 12, 13)
                                  << QVariant(qint64(2026));
        // The month is not written with two digits, so the text is not taken as a date, yet its
        // leading 2026 is still read as a number.
        QTest::newRow("mês sem zero") << QVariant(u"2026-1-05"_s) << QDate() << QVariant(qint64(2026));
        // Slashes give no date. The leading number is 13.
        QTest::newRow("data com barras") << QVariant(u"13/12/2026"_s) << QDate() << QVariant(qint64(13));
        QTest::newRow("nulo") << nulo << QDate() << QVariant();
        // Text with only blanks, or empty text, gives no whole number at all.
        QTest::newRow("em branco") << QVariant(u"   "_s) << QDate() << QVariant();
        QTest::newRow("vazio") << QVariant(u""_s) << QDate() << QVariant();
        QTest::newRow("inteiro") << QVariant(qint64(7)) << QDate() << QVariant(qint64(7));
        QTest::newRow("zero") << QVariant(qint64(0)) << QDate() << QVariant(qint64(0));
        // A leading blank is allowed before the digits: " 12" reads as 12.
        QTest::newRow("texto de algarismos") << QVariant(u" 12"_s) << QDate() << QVariant(qint64(12));
        // A stored real 2.0 reads as the whole number 2.
        QTest::newRow("real") << QVariant(2.0) << QDate() << QVariant(qint64(2));
    }
    void datasEInteirosOpcionais()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QDate, data);
        QFETCH(QVariant, inteiro);
        AmbienteNucleo amb;
        amb.abreBases();
        // The column has no declared type, so SQLite keeps each bound value with its own type:
        // text, integer, real or Null.
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE x (v)"));
        dados::Comando(dados::base(), QStringLiteral("INSERT INTO x VALUES (?)")).executa({guardado});
        // The same column is selected twice. Column 0 is read straight with le.data, and column 1
        // through valor and dados::data, so both paths meet the same stored value.
        dados::Comando le(dados::base(), QStringLiteral("SELECT v, v FROM x"));
        le.executa();
        QVERIFY(le.proxima());
        QCOMPARE(le.data(0), data);
        QCOMPARE(dados::data(le.valor(1)), data);
        const std::optional<qint64> lido = le.inteiroOpcional(0);
        // An invalid QVariant in the table row means nullopt is expected.
        QCOMPARE(lido.has_value(), inteiro.isValid());
        if (lido)
            QCOMPARE(*lido, inteiro.toLongLong());
    }

    // A text bound again at a position, longer, shorter, empty or Null, is the one stored.
    void textosLigadosDeNovo()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE v (n INTEGER, s TEXT)"));
        // The texts alternate in length and in nullness. The 300-character accented one sits
        // between short ones, and a Null QString comes before an empty non-null one, so each
        // binding at position 2 follows one of a different kind.
        const QStringList textos{QStringLiteral("curto"), QString(300, QChar(u'á')), QStringLiteral("x"), QString(),
                                 QStringLiteral(""),      QStringLiteral("ÇÃO €")};
        dados::Comando insere(dados::base(), QStringLiteral("INSERT INTO v VALUES (?, ?)"));
        // liga returns the Comando, so bindings chain into executa. Position 1 receives i, which
        // later orders the rows back.
        for (int i = 0; i < textos.size(); ++i)
            insere.liga(1, i).liga(2, textos.at(i)).executa();
        // "s IS NULL" yields 1 or 0. QString treats a null and an empty text as equal, so this
        // column is what separates the Null row from the empty one.
        dados::Comando le(dados::base(), QStringLiteral("SELECT s, s IS NULL FROM v ORDER BY n"));
        le.executa();
        for (const QString &t : textos) {
            QVERIFY(le.proxima());
            QCOMPARE(le.inteiro(1) != 0, t.isNull());
            QCOMPARE(le.texto(0), t.isNull() ? QString() : t);
        }
        QVERIFY(!le.proxima());
    }

    void falhas()
    {
        AmbienteNucleo amb;
        amb.abreBases();
        // A statement over a missing table fails when the Comando is built, before any executa.
        QVERIFY_THROWS_EXCEPTION(Erro, dados::Comando(dados::base(), QStringLiteral("SELECT * FROM naoExiste")));
        dados::exec(dados::base(), QStringLiteral("CREATE TABLE u (k INTEGER PRIMARY KEY)"));
        dados::Comando insere(dados::base(), QStringLiteral("INSERT INTO u VALUES (?)"));
        insere.executa({1});
        // The second insert of key 1 breaks the primary key, and executa throws Erro.
        QVERIFY_THROWS_EXCEPTION(Erro, insere.executa({1}));
    }
};

QTEST_GUILESS_MAIN(TstComando)
#include "tst_comando.moc"
