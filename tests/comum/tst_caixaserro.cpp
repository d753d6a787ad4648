// The standard error boxes the windows show, and the guard of an event handler.
#include "comum/ui/CaixasErro.h"
#include "support/Ambiente.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

// Each slot builds its own Ambiente and reads the boxes back from amb.msg->mostradas in the order
// shown, so every count starts at zero.
class TstCaixasErro : public QObject {
    Q_OBJECT
private slots:
    // One box with the critical icon and the fixed title; its text is three lines split on a bare
    // carriage return, the last being Código:<number>-<description> without spaces.
    void trataErro()
    {
        Ambiente amb;
        // A negative number is written as it is, minus sign included.
        TrataErro(-2147217900, QStringLiteral("Erro de sintaxe"));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QCOMPARE(amb.msg->mostradas[0].titulo, QStringLiteral("Cobrança TALVO"));
        QCOMPARE(amb.msg->mostradas[0].texto.split('\r'),
                 QStringList({"Erro! Favor contactar a central de atendimento TALVO,",
                              "informando o código e a descrição abaixo.", "Código:-2147217900-Erro de sintaxe"}));
    }

    // Protegido returns false when the handler throws an Erro and shows it in the standard box; it
    // returns true with no box when nothing is thrown, which the final count of 1 checks.
    void protegidoMostraErro()
    {
        Ambiente amb;
        const bool ok = Protegido([] { throw Erro(53, QStringLiteral("Arquivo não encontrado")); });
        QVERIFY(!ok);
        QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:53-Arquivo não encontrado")));
        QVERIFY(Protegido([] {}));
        QCOMPARE(amb.msg->mostradas.size(), 1);
    }

    // Both write '<number> - <description>' after ' \r', with spaces round the dash, unlike the
    // Código: line of TrataErro.
    void outrasCaixas()
    {
        Ambiente amb;
        ErroNaoPrevisto(13, QStringLiteral("Tipos incompatíveis"));
        ErroCentralAtendimento(Erro(70, QStringLiteral("Permissão negada")));
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QCOMPARE(amb.msg->mostradas[0].texto,
                 QStringLiteral("Erro não previsto! Caso o problema persista, entre em contato com a área de suporte "
                                "ao sistema. \r13 - Tipos incompatíveis"));
        QCOMPARE(amb.msg->mostradas[1].icone, Icone::Critico);
        QCOMPARE(amb.msg->mostradas[1].texto,
                 QStringLiteral("Erro! Favor contactar a central de atendimento TALVO, informando o código e a "
                                "descrição abaixo. \r70 - Permissão negada"));
    }

    // The database held by another workstation past the wait (SQLite's busy or
    // locked code, extended ones too, with the lock's description) is told in
    // its own words with the exclamation icon, whichever box a window uses; the
    // program's own errors numbered 5 and 6 keep their box.
    void baseEmUso_data()
    {
        // emUso is both the description passed in and the expected text: a busy base shows the
        // description alone, with no Código: line.
        const QString emUso = QStringLiteral("O banco de dados está em uso por outra estação e não foi liberado a "
                                             "tempo. Aguarde alguns instantes e tente novamente.");
        QTest::addColumn<int>("caixa"); // 0 TrataErro, 1 ErroNaoPrevisto, 2 ErroCentralAtendimento
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("icone");
        QTest::newRow("ocupado, caixa padrão") << 0 << 5.0 << emUso << emUso << int(Icone::Exclamacao);
        QTest::newRow("ocupado, erro não previsto") << 1 << 5.0 << emUso << emUso << int(Icone::Exclamacao);
        QTest::newRow("bloqueado, central") << 2 << 6.0 << emUso << emUso << int(Icone::Exclamacao);
        // 517 is 2*256 + 5; SQLite's extended codes keep the primary code in the low byte.
        QTest::newRow("código estendido") << 0 << 517.0 << emUso << emUso << int(Icone::Exclamacao);
        // Number 5 with another description keeps the standard critical box, so the number alone
        // does not pick the wording.
        QTest::newRow("erro 5 do próprio programa")
            << 0 << 5.0 << QStringLiteral("Nenhum tipo de solicitação escolhido")
            << QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a "
                              "descrição abaixo.\rCódigo:5-Nenhum tipo de solicitação escolhido")
            << int(Icone::Critico);
    }
    void baseEmUso()
    {
        QFETCH(int, caixa);
        QFETCH(double, numero);
        QFETCH(QString, descricao);
        QFETCH(QString, texto);
        QFETCH(int, icone);
        Ambiente amb;
        // Caixa 0 passes an Erro to TrataErro and caixa 2 a number and a description to
        // ErroCentralAtendimento, call forms the other slots do not use.
        if (caixa == 0)
            TrataErro(Erro(numero, descricao));
        else if (caixa == 1)
            ErroNaoPrevisto(numero, descricao);
        else
            ErroCentralAtendimento(numero, descricao);
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].texto, texto);
        QCOMPARE(int(amb.msg->mostradas[0].icone), icone);
    }
};

QTEST_MAIN(TstCaixasErro)
#include "tst_caixaserro.moc"
