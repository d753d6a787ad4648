// How a window runs a run and shows its outcome: notices once each, questions
// asked and the run done again, the refusal with its own icon and its field,
// the failure in the standard error box.
#include "comum/ui/Conduz.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

enum class Caixa { Nenhuma, Nome, Valor };
using D = Desfecho<int, Caixa>;

// A run of two questions that gives a notice before each: answered Yes to
// both it is done (42); No to the second, refused on the box Valor with no text.
D corrida(const Respostas &r)
{
    QList<Aviso> avisos{Aviso::informacao(QStringLiteral("primeiro aviso"))};
    const Veredito<Caixa> a = Veredito<Caixa>::confirma(r, 1, QStringLiteral("Continua?"), Caixa::Nome);
    if (!a.segue())
        return D::doVeredito(a, avisos);
    avisos.append(Aviso::exclamacao(QStringLiteral("segundo aviso")));
    const Veredito<Caixa> b = Veredito<Caixa>::confirma(r, 2, QStringLiteral("Grava mesmo?"), Caixa::Valor);
    if (!b.segue())
        return D::doVeredito(b, avisos);
    return D::feito(42, avisos);
}

} // namespace

class TstConduz : public QObject {
    Q_OBJECT
private slots:
    // Each notice shows once, in order, however many times the run is asked again.
    void perguntasEAvisos_data()
    {
        QTest::addColumn<bool>("segunda");
        QTest::addColumn<int>("feito"); // -1: nothing done
        QTest::addColumn<int>("foco");  // the box handed to the window, -1 none
        QTest::newRow("Sim e Sim") << true << 42 << -1;
        QTest::newRow("Sim e Não") << false << -1 << int(Caixa::Valor);
    }
    void perguntasEAvisos()
    {
        QFETCH(bool, segunda);
        QFETCH(int, feito);
        QFETCH(int, foco);
        Ambiente amb;
        amb.msg->respostas << true << segunda;
        int focado = -1;
        const std::optional<int> r = Conduz(corrida, [&](Caixa c) { focado = int(c); });
        QCOMPARE(r.value_or(-1), feito);
        QCOMPARE(focado, foco);
        QCOMPARE(amb.msg->textos(), (QStringList{QStringLiteral("primeiro aviso"), QStringLiteral("Continua?"),
                                                 QStringLiteral("segundo aviso"), QStringLiteral("Grava mesmo?")}));
        QCOMPARE(amb.msg->mostradas[2].icone, Icone::Exclamacao);
    }

    // A refusal shows its notice, then its message with its own icon; a failure
    // goes to the standard error box; an Erro thrown by the run too.
    void recusaEFalha()
    {
        Ambiente amb;
        Caixa focada = Caixa::Nenhuma;
        const auto recusa = [](const Respostas &) {
            return D::recusado(Recusa<Caixa>{3, QStringLiteral("Nome inválido!"), Caixa::Nome, Icone::Critico,
                                             QStringLiteral("Só são aceitas letras.")});
        };
        QVERIFY(!Conduz(recusa, [&](Caixa c) { focada = c; }));
        QCOMPARE(focada, Caixa::Nome);
        QCOMPARE(amb.msg->textos(),
                 (QStringList{QStringLiteral("Só são aceitas letras."), QStringLiteral("Nome inválido!")}));
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Informacao);
        QCOMPARE(amb.msg->mostradas[1].icone, Icone::Critico);

        amb.msg->limpa();
        QVERIFY(
            !Conduz([](const Respostas &) { return D::falhou(Erro(53, QStringLiteral("Arquivo não encontrado"))); }));
        QVERIFY(!Conduz([](const Respostas &) -> D { throw Erro(70, QStringLiteral("Permissão negada")); }));
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Critico);
        QVERIFY(amb.msg->mostradas[0].texto.endsWith(QStringLiteral("Código:53-Arquivo não encontrado")));
        QVERIFY(amb.msg->mostradas[1].texto.endsWith(QStringLiteral("Código:70-Permissão negada")));
    }

    // Several keyed questions at once: each asked, with its icon and default
    // button, and the run done again with every answer.
    void perguntasDeUmaVez()
    {
        Ambiente amb;
        amb.msg->respostas << true << false;
        using P = Pergunta<SemCampo>;
        const auto corrida = [](const Respostas &r) {
            const auto a = r.resposta(QStringLiteral("linha 1")), b = r.resposta(QStringLiteral("linha 2"));
            if (!a || !b)
                return Desfecho<QString>::perguntando(
                    {P{QStringLiteral("Substitui?"), {}, QStringLiteral("linha 1")}, P{QStringLiteral("Substitui?"),
                                                                                       {},
                                                                                       QStringLiteral("linha 2"),
                                                                                       Icone::Exclamacao,
                                                                                       BotaoPadrao::Nao}});
            return Desfecho<QString>::feito(QStringLiteral("%1 %2").arg(*a).arg(*b));
        };
        QCOMPARE(Conduz(corrida).value_or(QString()), QStringLiteral("1 0"));
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[1].icone, Icone::Exclamacao);
        QCOMPARE(amb.msg->mostradas[1].padrao, BotaoPadrao::Nao);
    }

    // The boxes the rules filled in, in one step: a line edit and an editable
    // combo take their text, an option button is selected, a field without a
    // box is passed over.
    void padroesNasCaixas()
    {
        QWidget janela;
        auto *nome = new QLineEdit(QStringLiteral("  "), &janela);
        auto *valor = new QComboBox(&janela);
        valor->setEditable(true);
        auto *sim = new QRadioButton(&janela);
        auto *nao = new QRadioButton(&janela);
        sim->setChecked(true);
        const auto campo = [&](Caixa c) -> QWidget * {
            switch (c) {
            case Caixa::Nome: return nome;
            case Caixa::Valor: return valor;
            case Caixa::Nenhuma: return nullptr;
            }
            return nullptr;
        };
        MostraPadroes(CaixasPreenchidas<Caixa>{{Caixa::Nome, QStringLiteral(" ")},
                                               {Caixa::Valor, QStringLiteral("0,00")},
                                               {Caixa::Nenhuma, QStringLiteral("x")}},
                      campo);
        QCOMPARE(nome->text(), QStringLiteral(" "));
        QCOMPARE(valor->currentText(), QStringLiteral("0,00"));
        MostraPadroes(CaixasPreenchidas<Caixa>{{Caixa::Nome, QString()}}, [&](Caixa) -> QWidget * { return nao; });
        QVERIFY(nao->isChecked());
        QVERIFY(!sim->isChecked());
    }
};

QTEST_MAIN(TstConduz)
#include "tst_conduz.moc"
