// The session: login, the working cedente, and the reset a restore needs
// (connections opened again on the file now in place, working cedente cleared,
// the windows of the old base closed).
#include "app/mdiPraxoCliente.h"
#include "comum/Erro.h"
#include "comum/ui/Janelas.h"
#include "comum/ui/frmVisualizaRelatorio.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Linhas.h"
#include "support/OutraEstacao.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

void cedente(SeqCedente seq, const QString &codigo, const QString &nome)
{
    Base().cedente(seq, [&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.pv = QStringLiteral("1234");
        c.nome = nome;
    });
}

QStringList nomesCedentes()
{
    QSqlQuery q =
        dados::exec(dados::base(), QStringLiteral("SELECT scedeNome FROM tabCedente ORDER BY lcedeSeqCedente"));
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

} // namespace

class TstSessao : public QObject {
    Q_OBJECT
private slots:
    void entradaAssinaAtividades()
    {
        Ambiente amb;
        amb.abreBases();
        sistema::sessao().entra(QStringLiteral("maria"), true);
        QCOMPARE(sistema::sessao().usuario(), QStringLiteral("MARIA"));
        QVERIFY(sistema::sessao().administrador());
        dados::GravaAtividade(QStringLiteral("92"), QString());
        QCOMPARE(dados::escalar(dados::principal(), QStringLiteral("SELECT IDUSUARIO FROM tbatividades")).toString(),
                 QStringLiteral("MARIA"));
    }

    void numeroDoCedenteTrabalho()
    {
        Ambiente amb;
        sistema::sessao().cedente().defineSeq(SeqCedente(255));
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(255));
        QVERIFY_THROWS_EXCEPTION(Erro, sistema::sessao().cedente().defineSeq(SeqCedente(256)));
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(255)); // unchanged
    }

    // A restore puts another file in place of the database, then resets the
    // session: the data read afterwards are the file's, nothing of the old
    // session's work stays.
    void reiniciaAposRestauracao()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(1), QStringLiteral("000111"), QStringLiteral("ANTES DA COPIA"));
        const QString base = sistema::sessao().caminhoBanco();
        const QString copia = amb.arquivo(QStringLiteral("copia.mdb"));
        QVERIFY(QFile::copy(base, copia));
        cedente(SeqCedente(2), QStringLiteral("000222"), QStringLiteral("DEPOIS DA COPIA"));

        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(2)));
        sistema::sessao().defineParametrosPendentes(true);
        app::mdiPraxoCliente principal;
        principal.acao(QStringLiteral("mnuConsCedentes"))->trigger();
        QPointer<frmVisualizaRelatorio> relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        QCOMPARE(relatorio->LinhasGrade(), 3); // titles and both cedentes

        // The restore: connections closed, the copy in place, the session reset.
        dados::fecha(dados::kBase);
        dados::fecha(dados::kPrincipal);
        QVERIFY(QFile::remove(base));
        QVERIFY(QFile::copy(copia, base));
        QSignalSpy reiniciada(&sistema::sessao(), &sistema::Sessao::reiniciada);
        sistema::sessao().reinicia();
        QCOMPARE(reiniciada.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!relatorio);
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
        QVERIFY(!sistema::sessao().cedente().cedente());
        QVERIFY(!sistema::sessao().parametrosPendentes());
        QCOMPARE(sistema::sessao().usuario(), QStringLiteral("ADMIN")); // the same clerk goes on
        QVERIFY(dados::principal().isOpen());
        QCOMPARE(nomesCedentes(), QStringList{QStringLiteral("ANTES DA COPIA")});
        // The main window follows: no cedente, so no cedente menus.
        QCOMPARE(principal.painel(1), QString());
    }

    // A file that cannot be opened: the error reaches the caller, and the old
    // session's cedente and windows are gone all the same.
    void reiniciaSemBanco()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(1), QStringLiteral("000111"), QStringLiteral("UM"));
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(1)));
        dados::fecha(dados::kBase);
        dados::fecha(dados::kPrincipal);
        QVERIFY(QFile::remove(sistema::sessao().caminhoBanco()));
        QVERIFY(EscreveArquivo(sistema::sessao().caminhoBanco(), QByteArray(4096, 'x')));
        QVERIFY_THROWS_EXCEPTION(Erro, sistema::sessao().reinicia());
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
    }

    // The working cedente's rows cannot be read again: the main window says so.
    // Another workstation's lock keeps the cedente and its menus; any other
    // error takes them away, with the standard error box: SQLite's own (a table
    // gone), or the program's own overflow (a stored percentage that is no
    // number), numbered 6 as SQLite's locked code is and no lock for that.
    void falhaAoRelerOCedente_data()
    {
        QTest::addColumn<QString>("estrago"); // raw: a base damaged by another program ("": a lock)
        QTest::addColumn<QString>("texto");   // the box
        QTest::addColumn<bool>("mantido");    // the cedente and its menus stay
        const QString central = QStringLiteral(
            "Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição abaixo.\r");
        QTest::newRow("outra estação além da espera")
            << QString()
            << QStringLiteral("Os dados do cedente de trabalho não puderam ser lidos novamente e continuam os lidos "
                              "antes.\r\n") +
                   kBancoEmUsoPorOutra
            << true;
        QTest::newRow("tabela apagada") << QStringLiteral("DROP TABLE tabParCedente")
                                        << central + QStringLiteral("Código:1-no such table: tabParCedente") << false;
        QTest::newRow("percentual danificado, erro 6 do programa")
            << QStringLiteral("UPDATE tabParCedente SET fpaceMulta = 'x'")
            << central + QStringLiteral("Código:6-Percentual gravado inválido: \"x\".") << false;
    }
    void falhaAoRelerOCedente()
    {
        QFETCH(QString, estrago);
        QFETCH(QString, texto);
        QFETCH(bool, mantido);
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(1), QStringLiteral("000111"), QStringLiteral("UM"));
        Base().noCedente(SeqCedente(1)).comParametros();
        app::mdiPraxoCliente principal;
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(1)));
        const QString painel = principal.painel(1);
        QVERIFY(!painel.isEmpty());

        std::optional<OutraEstacao> outra;
        if (estrago.isEmpty()) {
            outra.emplace(dados::base().databaseName());
            QVERIFY(outra->executa(QStringLiteral("BEGIN EXCLUSIVE")));
            dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        } else {
            dados::exec(dados::base(), estrago);
        }
        sistema::sessao().cedente().aposGravacao(SeqCedente(1));
        QCOMPARE(amb.msg->textos(), QStringList{texto});
        QCOMPARE(amb.msg->mostradas[0].icone, mantido ? Icone::Exclamacao : Icone::Critico);
        QCOMPARE(principal.painel(1), mantido ? painel : QString());
        QCOMPARE(bool(sistema::sessao().cedente().cedente()), mantido);
    }
};

QTEST_MAIN(TstSessao)
#include "tst_sessao.moc"
