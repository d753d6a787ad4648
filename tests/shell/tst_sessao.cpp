// The session: login, the working cedente, and the reset a restore needs
// (connections opened again on the file now in place, working cedente cleared,
// the windows of the old base closed).
#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shared/ui/frmVisualizaRelatorio.h"
#include "shell/Sessao.h"
#include "shell/principal/mdiPraxoCliente.h"
#include "shared/ui/Janelas.h"
#include "support/Ambiente.h"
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

void cedente(int seq, const QString &codigo, const QString &nome)
{
    Base().cedente(seq, [&](cedentes::Cedente &c) {
        c.codigo = codigo;
        c.pv = QStringLiteral("1234");
        c.nome = nome;
    });
}

QStringList nomesCedentes()
{
    QSqlQuery q = db::exec(db::banco(), QStringLiteral("SELECT scedeNome FROM tabCedente ORDER BY lcedeSeqCedente"));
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
        sessao().entra(QStringLiteral("maria"), true);
        QCOMPARE(sessao().usuario(), QStringLiteral("MARIA"));
        QVERIFY(sessao().administrador());
        GravaAtividade(QStringLiteral("92"), QString());
        QCOMPARE(db::escalar(db::principal(), QStringLiteral("SELECT IDUSUARIO FROM tbatividades")).toString(),
                 QStringLiteral("MARIA"));
    }

    void numeroDoCedenteTrabalho()
    {
        Ambiente amb;
        sessao().cedente().defineSeq(255);
        QCOMPARE(sessao().seqCedente(), 255);
        QVERIFY_THROWS_EXCEPTION(Erro, sessao().cedente().defineSeq(256));
        QCOMPARE(sessao().seqCedente(), 255); // unchanged
    }

    // A restore puts another file in place of the database, then resets the
    // session: the data read afterwards are the file's, nothing of the old
    // session's work stays.
    void reiniciaAposRestauracao()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(1, QStringLiteral("000111"), QStringLiteral("ANTES DA COPIA"));
        const QString base = sessao().caminhoBanco();
        const QString copia = amb.arquivo(QStringLiteral("copia.mdb"));
        QVERIFY(QFile::copy(base, copia));
        cedente(2, QStringLiteral("000222"), QStringLiteral("DEPOIS DA COPIA"));

        sessao().entra(QStringLiteral("ADMIN"), true);
        QVERIFY(sessao().cedente().carrega(2));
        sessao().defineParametrosPendentes(true);
        mdiPraxoCliente principal;
        principal.acao(QStringLiteral("mnuConsCedentes"))->trigger();
        QPointer<frmVisualizaRelatorio> relatorio = FilhaAberta<frmVisualizaRelatorio>();
        QVERIFY(relatorio);
        QCOMPARE(relatorio->LinhasGrade(), 3); // titles and both cedentes

        // The restore: connections closed, the copy in place, the session reset.
        db::fecha(db::kBanco);
        db::fecha(db::kPrincipal);
        QVERIFY(QFile::remove(base));
        QVERIFY(QFile::copy(copia, base));
        QSignalSpy reiniciada(&sessao(), &Sessao::reiniciada);
        sessao().reinicia();
        QCOMPARE(reiniciada.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!relatorio);
        QCOMPARE(sessao().seqCedente(), 0);
        QVERIFY(!sessao().cedente().cedente());
        QVERIFY(!sessao().parametrosPendentes());
        QCOMPARE(sessao().usuario(), QStringLiteral("ADMIN")); // the same clerk goes on
        QVERIFY(db::principal().isOpen());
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
        cedente(1, QStringLiteral("000111"), QStringLiteral("UM"));
        QVERIFY(sessao().cedente().carrega(1));
        db::fecha(db::kBanco);
        db::fecha(db::kPrincipal);
        QVERIFY(QFile::remove(sessao().caminhoBanco()));
        QFile lixo(sessao().caminhoBanco());
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
        lixo.close();
        QVERIFY_THROWS_EXCEPTION(Erro, sessao().reinicia());
        QCOMPARE(sessao().seqCedente(), 0);
    }

    // The working cedente's rows cannot be read again: the main window says so.
    // Another workstation's lock keeps the cedente and its menus; any other
    // error takes them away, with the standard error box.
    void falhaAoRelerOCedente()
    {
        Ambiente amb;
        amb.abreBases();
        cedente(1, QStringLiteral("000111"), QStringLiteral("UM"));
        mdiPraxoCliente principal;
        QVERIFY(sessao().cedente().carrega(1));
        const QString painel = principal.painel(1);
        QVERIFY(!painel.isEmpty());

        OutraEstacao outra(db::banco().databaseName());
        QVERIFY(outra.executa(QStringLiteral("BEGIN EXCLUSIVE")));
        db::exec(db::banco(), QStringLiteral("PRAGMA busy_timeout = 20"));
        sessao().cedente().aposGravacao(1);
        QCOMPARE(amb.msg->mostradas.size(), 1);
        QCOMPARE(amb.msg->mostradas[0].icone, Icone::Exclamacao);
        QCOMPARE(amb.msg->mostradas[0].texto, QStringLiteral("Os dados do cedente de trabalho não puderam ser lidos novamente e continuam os lidos antes.\r\n") + kBancoEmUsoPorOutra);
        QCOMPARE(principal.painel(1), painel);
        QVERIFY(sessao().cedente().cedente());

        QVERIFY(outra.executa(QStringLiteral("ROLLBACK")));
        db::exec(db::banco(), QStringLiteral("DROP TABLE tabParCedente"));
        sessao().cedente().aposGravacao(1);
        QCOMPARE(amb.msg->mostradas.size(), 2);
        QCOMPARE(amb.msg->mostradas[1].icone, Icone::Critico);
        QVERIFY(amb.msg->mostradas[1].texto.startsWith(
            QStringLiteral("Erro! Favor contactar a central de atendimento TALVO,\rinformando o código e a descrição abaixo.\rCódigo:")));
        QCOMPARE(principal.painel(1), QString());
        QVERIFY(!sessao().cedente().cedente());
    }
};

QTEST_MAIN(TstSessao)
#include "tst_sessao.moc"
