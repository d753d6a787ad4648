// The text of the standard error box and the activity log.
#include "comum/Erro.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/AmbienteNucleo.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// Checks two things: the text of the standard error box, and the rows the activity log writes to
// tbatividades. Each data row sets up a fixed clock and a session user. It then writes one
// activity and a batch of two, and reads back all three rows in rowid order.
class TstAtividade : public QObject {
    Q_OBJECT
private slots:
    // The text of the standard error box (the windows show it: tst_caixaserro).
    void textoTrataErro()
    {
        // The message is split at carriage returns into three lines; the last joins the code and
        // description with hyphens.
        QCOMPARE(TextoTrataErro(-2147217900, QStringLiteral("Erro de sintaxe")).split('\r'),
                 QStringList({"Erro! Favor contactar a central de atendimento TALVO,",
                              "informando o código e a descrição abaixo.", "Código:-2147217900-Erro de sintaxe"}));
    }

    void gravaAtividade_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("usuarioGravado");
        QTest::addColumn<QString>("textoGravado");
        // Before login, the empty user is stored as a single space and the empty text stays empty.
        QTest::newRow("antes do login") << ""
                                        << ""
                                        << " "
                                        << "";
        // Text longer than 80 characters is cut to its first 80.
        QTest::newRow("81 caracteres") << "MARIA" << QString(81, 'x') << "MARIA" << QString(80, 'x');
        // An apostrophe reaches the stored row unchanged.
        QTest::newRow("aspas") << "JOSE"
                               << "d'Ávila"
                               << "JOSE"
                               << "d'Ávila";
        // The user name is stored in upper case.
        QTest::newRow("minusculas") << "ana"
                                    << "x"
                                    << "ANA"
                                    << "x";
    }
    void gravaAtividade()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, texto);
        QFETCH(QString, usuarioGravado);
        QFETCH(QString, textoGravado);
        // With the clock at 09:05:59, the rows show 09:05, so the seconds are dropped.
        AmbienteNucleo amb(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 59)));
        amb.abreBases();
        sistema::sessao().entra(usuario, false);
        dados::GravaAtividade(QStringLiteral("92"), texto);
        dados::GravaAtividades(QStringLiteral("92"), {texto, texto}); // a batch's rows are the same rows
        QSqlQuery r = dados::exec(dados::principal(), QStringLiteral("SELECT * FROM tbatividades ORDER BY rowid"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(r.next());
            QCOMPARE(r.value("DTATIVIDADE").toString(), QStringLiteral("2026-03-04"));
            QCOMPARE(r.value("HRATIVIDADE").toString(), QStringLiteral("09:05"));
            QCOMPARE(r.value("NUATIVIDADE").toString(), QStringLiteral("92"));
            QCOMPARE(r.value("IDUSUARIO").toString(), usuarioGravado);
            QCOMPARE(r.value("OBATIVIDADE").toString(), textoGravado);
        }
        QVERIFY(!r.next());
        // The rows follow the session's user as it is now, with no copy of their own.
        sistema::sessao().entra(QStringLiteral("outro"), false);
        dados::GravaAtividade(QStringLiteral("93"), texto);
        sistema::sessao().limpa();
        dados::GravaAtividade(QStringLiteral("94"), texto);
        // The filter compares NUATIVIDADE as text, so '93' and '94' pass; after limpa the user
        // falls back to the single space.
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT group_concat(NUATIVIDADE || '=' || IDUSUARIO, ',') "
                                               "FROM tbatividades WHERE NUATIVIDADE > '92'"))
                     .toString(),
                 QStringLiteral("93=OUTRO,94= "));
    }
};

QTEST_GUILESS_MAIN(TstAtividade)
#include "tst_atividade.moc"
