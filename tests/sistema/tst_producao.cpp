// The switch of every cedente from test to production, from the parameters window.
#include "cedentes/BaseCedentes.h"
#include "cedentes/CedenteTrabalho.h"
#include "cedentes/JanelaParCedente.h"
#include "cedentes/ParCedente.h"
#include "cedentes/ui/frmCadParCedente.h"
#include "sistema/Producao.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/Construtores.h"

#include <QtTest>
#include <QtWidgets>

using namespace praxo;
using namespace praxo::teste;

namespace {

const QStringList kBaseSacados = {QStringLiteral("tabTitulos"), QStringLiteral("tabSacado"),
                                  QStringLiteral("tabBcoSacados"), QStringLiteral("tabSolicita"),
                                  QStringLiteral("TbSolBanco")};
// Tables that the switch empties whether or not the base is kept.
const QStringList kSempreEsvaziadas = {
    QStringLiteral("tabRemessa"),      QStringLiteral("tabRetorno"),     QStringLiteral("tabCompBcoSacados"),
    QStringLiteral("tabBebeficiario"), QStringLiteral("tabCarencia"),    QStringLiteral("tabCompNFSimilar"),
    QStringLiteral("tabCondominio"),   QStringLiteral("tabConsorcio1"),  QStringLiteral("tabConsorcio2"),
    QStringLiteral("tabConsorcio3"),   QStringLiteral("tabConsorcio4"),  QStringLiteral("tabConsorcio5"),
    QStringLiteral("tabEscolas"),      QStringLiteral("tabImobiliaria"), QStringLiteral("tabNFSimilar"),
    QStringLiteral("tabSeguros")};
// Tables that must still hold rows after the switch.
const QStringList kIntocadas = {QStringLiteral("tabCedente"), QStringLiteral("tabParCedente"),
                                QStringLiteral("tabGrupoSacado"), QStringLiteral("tabAvalista"),
                                QStringLiteral("TbMensagens")};

// Sequence numbers of the two cedentes montaBase creates: the centralizer and one other.
struct Cedentes {
    SeqCedente centralizador;
    SeqCedente outro;
};

// Two cedentes in test, and one row in every table the switch looks at.
Cedentes montaBase()
{
    Cedentes b;
    b.centralizador = insereCedente({.codigo = QStringLiteral("000009"), .centralizador = true});
    b.outro = insereCedente({.codigo = QStringLiteral("000001"), .nome = QStringLiteral("Outro")});
    // Both cedentes get a parameters row, so the switch has something to update for each of them.
    insereParametros(b.centralizador);
    insereParametros(b.outro, QStringLiteral("100000000000000"), false, false, 7, 8);
    Base()
        .noCedente(b.outro)
        .sacado(QStringLiteral("S1"))
        .titulo(QStringLiteral("00000000001"))
        .grupo(QStringLiteral("G1"), QString())
        .avalista(QStringLiteral("Aval"), QStringLiteral("52998224725"));
    // Only statements with %1 take the other cedente's sequence; the rest insert fixed rows.
    const QString seq = QString::number(b.outro.valor());
    const QStringList linhas = {
        "INSERT INTO tabBcoSacados (lcedeSeqCedente, ibasaCodBanco) VALUES (%1, 1)",
        "INSERT INTO tabSolicita (lcedeSeqCedente, ysoliCodSolicita) VALUES (%1, 1)",
        "INSERT INTO TbSolBanco (CodSeq, CodBanco) VALUES ('1', 1)",
        "INSERT INTO tabRemessa (lcedeSeqCedente, sremeNumRemessa) VALUES (%1, '000007')",
        "INSERT INTO tabRetorno (lcedeSeqCedente, sretoNumRetorno) VALUES (%1, '000008')",
        "INSERT INTO tabCompBcoSacados (lcedeSeqCedente, ibasaCodBanco) VALUES (%1, 1)",
        "INSERT INTO TbMensagens (Mensagem, Tipo) VALUES ('m', '1')",
    };
    for (const QString &l : linhas)
        dados::exec(dados::base(), l.arg(seq));
    // mid(3) skips tabRemessa, tabRetorno and tabCompBcoSacados, which are filled above with their
    // own columns. The other 13 tables share the CodCedente/SeuNumero layout.
    for (const QString &t : kSempreEsvaziadas.mid(3))
        dados::exec(dados::base(),
                    QStringLiteral("INSERT INTO %1 (CodCedente, SeuNumero) VALUES (?, '00000000001    ')").arg(t),
                    {dados::grava(b.outro)});
    return b;
}

// Reads one column of a cedente's parameters row. The column name is spliced into the SQL, and the
// sequence is bound.
QVariant coluna(const QString &nome, SeqCedente seq)
{
    return dados::escalar(dados::base(),
                          QStringLiteral("SELECT %1 FROM tabParCedente WHERE lcedeSeqCedente = ?").arg(nome),
                          {dados::grava(seq)});
}

} // namespace

class TstProducao : public QObject {
    Q_OBJECT
private slots:
    void passagem_data();
    void passagem();
    void janelaDoCentralizador();
    void janelaDeOutroCedente();
};

void TstProducao::passagem_data()
{
    QTest::addColumn<bool>("mantem");
    QTest::newRow("keep the base") << true;
    QTest::newRow("do not keep it") << false;
}

void TstProducao::passagem()
{
    QFETCH(bool, mantem);
    Ambiente amb;
    amb.abreBases();
    const Cedentes b = montaBase();
    QVERIFY(sistema::sessao().cedente().carrega(b.centralizador));

    sistema::PassaParaProducao(mantem);
    QVERIFY(amb.msg->mostradas.isEmpty());
    // Every cedente switches, not only the working one: status 1, remessa and retorno numbers at
    // 0, and the same last nosso número.
    for (SeqCedente seq : {b.centralizador, b.outro}) {
        QCOMPARE(coluna(QStringLiteral("bpaceStatus"), seq).toInt(), 1);
        QCOMPARE(coluna(QStringLiteral("lpaceUltNumRem"), seq).toInt(), 0);
        QCOMPARE(coluna(QStringLiteral("lpaceUltNumRet"), seq).toInt(), 0);
        QCOMPARE(coluna(QStringLiteral("spaceUltNossoNum"), seq).toString(), QStringLiteral("100000000000000"));
    }
    for (const QString &t : kSempreEsvaziadas)
        QVERIFY2(conta(t) == 0, qPrintable(t));
    for (const QString &t : kBaseSacados)
        QVERIFY2(conta(t) == (mantem ? 1 : 0), qPrintable(t));
    for (const QString &t : kIntocadas)
        QVERIFY2(conta(t) > 0, qPrintable(t));
    // The switch records no activity.
    QVERIFY(atividades().isEmpty());
    // The working cedente's row in the state follows.
    QVERIFY(sistema::sessao().cedente().parametros()->producao);
    QCOMPARE(sistema::sessao().cedente().parametros()->ultRemessa, 0);
}

void TstProducao::janelaDoCentralizador()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const Cedentes b = montaBase();
    auto *w = ParametrosDe(b.centralizador);
    auto *ambiente = w->findChild<QGroupBox *>(QStringLiteral("fraAmbiente"));
    auto *teste = w->findChild<QRadioButton *>(QStringLiteral("optTeste"));
    auto *prod = w->findChild<QRadioButton *>(QStringLiteral("optProducao"));
    auto *remessa = w->findChild<QLineEdit *>(QStringLiteral("txtNRemessa"));
    QVERIFY(ambiente->isEnabled());
    QVERIFY(teste->isChecked());
    QCOMPARE(remessa->text(), QStringLiteral("000005"));

    // Declined: back to Teste, nothing changed.
    amb.msg->respostas.enqueue(false);
    prod->click();
    QVERIFY(teste->isChecked());
    QCOMPARE(conta(QStringLiteral("tabRemessa")), 1);
    QCOMPARE(amb.msg->textos(), QStringList{"Confirma alteração de cedente para fase de PRODUÇÃO ?\r"
                                            "O sistema passará todos os cedentes para produção!"});

    // Accepted: both questions first, then the switch; the window shows the row as
    // the switch left it.
    amb.msg->limpa();
    // Two Yes answers: the confirmation and "keep the base". The third message is a notice that
    // consumes no answer.
    amb.msg->respostas.enqueue(true);
    amb.msg->respostas.enqueue(true);
    prod->click();
    QCOMPARE(amb.msg->textos(), (QStringList{QStringLiteral("Confirma alteração de cedente para fase de PRODUÇÃO ?\rO "
                                                            "sistema passará todos os cedentes para produção!"),
                                             QStringLiteral("Deseja manter base de sacados e títulos já cadastrada?"),
                                             QStringLiteral("O cedente já foi passado para produção !")}));
    QVERIFY(prod->isChecked());
    QVERIFY(!ambiente->isEnabled());
    QCOMPARE(remessa->text(), QStringLiteral("000000"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("txtRetorno"))->text(), QStringLiteral("000000"));
    QCOMPARE(conta(QStringLiteral("tabRemessa")), 0);
    // The base was kept, so tabTitulos keeps its row while tabRemessa is emptied.
    QCOMPARE(conta(QStringLiteral("tabTitulos")), 1);

    // A save afterwards keeps the production numbers.
    amb.msg->respostas.enqueue(true);
    QVERIFY(w->Gravar());
    QCOMPARE(coluna(QStringLiteral("bpaceStatus"), b.centralizador).toInt(), 1);
    QCOMPARE(coluna(QStringLiteral("lpaceUltNumRem"), b.centralizador).toInt(), 0);
}

void TstProducao::janelaDeOutroCedente()
{
    Ambiente amb;
    amb.abreBases();
    preencheEntregas();
    const Cedentes b = montaBase();
    auto *w = ParametrosDe(b.outro);
    // For a cedente other than the centralizer the environment frame is disabled, and calling
    // optProducaoClick directly shows nothing and asks nothing.
    QVERIFY(!w->findChild<QGroupBox *>(QStringLiteral("fraAmbiente"))->isEnabled());
    QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("optTeste"))->isChecked());
    w->optProducaoClick();
    QVERIFY(amb.msg->mostradas.isEmpty());
    // Once a cedente is in production, every window shows Produção, frame disabled.
    Base().noCedente(b.centralizador).alteraParametros([](cedentes::ParametrosCedente &p) { p.producao = true; });
    w = ParametrosDe(b.centralizador);
    QVERIFY(!w->findChild<QGroupBox *>(QStringLiteral("fraAmbiente"))->isEnabled());
    QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("optProducao"))->isChecked());
    QVERIFY(amb.msg->mostradas.isEmpty());
}

QTEST_MAIN(TstProducao)
#include "tst_producao.moc"
