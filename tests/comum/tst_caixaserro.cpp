// The standard error boxes the windows show, and the guard of an event handler.
#include "comum/ui/CaixasErro.h"
#include "support/Ambiente.h"

#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

class TstCaixasErro : public QObject {
    Q_OBJECT
private slots:
    void trataErro()
    {
        Ambiente amb;
        TrataErro(-2147217900, QStringLiteral("Erro de sintaxe"));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QCOMPARE(amb.msg->mostradas[0].titulo, QStringLiteral("Cobrança TALVO"));
        QCOMPARE(amb.msg->mostradas[0].texto.split('\r'),
                 QStringList({"Erro! Favor contactar a central de atendimento TALVO,",
                              "informando o código e a descrição abaixo.", "Código:-2147217900-Erro de sintaxe"}));
    }

    void protegidoMostraErro()
    {
        Ambiente amb;
        const bool ok = Protegido([] { throw Erro(53, QStringLiteral("Arquivo não encontrado")); });
        QVERIFY(!ok);
        QVERIFY(amb.msg->ultimo().endsWith(QStringLiteral("Código:53-Arquivo não encontrado")));
        QVERIFY(Protegido([] {}));
        QCOMPARE(amb.msg->mostradas.size(), 1);
    }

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
};

QTEST_MAIN(TstCaixasErro)
#include "tst_caixaserro.moc"
