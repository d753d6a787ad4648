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
    // error takes them away, with the standard error box.
    void falhaAoRelerOCedente()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(SeqCedente(1), QStringLiteral("000111"), QStringLiteral("UM"));
        app::mdiPraxoCliente principal;
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(1)));
        const QString painel = principal.painel(1);
        QVERIFY(!painel.isEmpty());

        OutraEstacao outra(dados::base().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        dados::exec(dados::base(), QStringLiteral("PRAGMA busy_timeout = 20"));
        sistema::sessao().cedente().aposGravacao(SeqCedente(1));
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QCOMPARE(
            amb.msg->mostradas[0].texto,
            QStringLiteral(
                "Os dados do cedente de trabalho não puderam ser lidos novamente e continuam os lidos antes.\r\n") +
                kBancoEmUsoPorOutra);
        QCOMPARE(principal.painel(1), painel);
        QVERIFY(sistema::sessao().cedente().cedente());

        QVERIFY(outra.executa(QStringLiteral("ROLLBACK")));
        dados::exec(dados::base(), QStringLiteral("DROP TABLE tabParCedente"));
        sistema::sessao().cedente().aposGravacao(SeqCedente(1));
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[1].icone, Icone::Critico);
        QVERIFY(amb.msg->mostradas[1].texto.startsWith(
            QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição "
                           "abaixo.\rCódigo:")));
        QCOMPARE(principal.painel(1), QString());
        QVERIFY(!sistema::sessao().cedente().cedente());
    }
};

QTEST_MAIN(TstSessao)
#include "tst_sessao.moc"
