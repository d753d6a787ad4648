// The program where a Debian desktop installs it, and where the clerk's files
// go: without PRAXO_HOME, an installed program (cmake --install, the test
// "instalacao" below tests/) and one whose folder takes no file keep them in
// the clerk's own folder ($XDG_DATA_HOME/PRAXOCli); the program as the build
// leaves it, in a folder it may write, keeps them beside itself.
#include "app/frmAcesso.h"
#include "comum/Sistema.h"
#include "dados/Base.h"
#include "quillet/CarregaQuillet.h"
#include "sistema/Inicializacao.h"
#include "sistema/RegrasMenu.h"
#include "sistema/Sessao.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/SemPoderDeRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using namespace praxo;
using namespace praxo::teste;

namespace {

// Whether the start-up ended the program: at once, or by handing the end to main().
bool carrega(app::frmAcesso &janela)
{
    bool pronta = true;
    return finaliza([&] { pronta = janela.carrega(); }) || !pronta;
}

// Every file under `pasta`, relative to it, sorted.
QStringList arquivosSob(const QString &pasta)
{
    QStringList lista;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista << QDir(pasta).relativeFilePath(it.next());
    lista.sort();
    return lista;
}

// The tree that `cmake --install build --prefix <tree>` made (the test "instalacao").
QString arvoreInstalada()
{
    const QString arvore = qEnvironmentVariable("PRAXO_TEST_INSTALADO");
    if (arvore.isEmpty() || !QFileInfo::exists(QDir(arvore).filePath(QStringLiteral("bin/PRAXOCli"))))
        qFatal("PRAXO_TEST_INSTALADO names no installed tree (run the tests through ctest)");
    return arvore;
}

} // namespace

class TstInstalacao : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        setPastaExecutavel(QString());
        qunsetenv("XDG_DATA_HOME");
    }

    // The first start writes Banco.bin and the databases where the clerk's files
    // go, and the next start opens them from there.
    void primeiroInicio_data()
    {
        QTest::addColumn<QString>("programa");  // how the program lies
        QTest::addColumn<bool>("gravavel");     // whether its folder takes files
        QTest::addColumn<bool>("pastaUsuario"); // whether the files go to $XDG_DATA_HOME/PRAXOCli
        QTest::newRow("instalado") << "instalado" << true << true;
        QTest::newRow("pasta da compilação sem gravação") << "pasta" << false << true;
        QTest::newRow("pasta da compilação") << "pasta" << true << false;
    }
    void primeiroInicio()
    {
        QFETCH(QString, programa);
        QFETCH(bool, gravavel);
        QFETCH(bool, pastaUsuario);
        Ambiente amb;
        qunsetenv("PRAXO_HOME");
        qputenv("XDG_DATA_HOME", amb.arquivo(QStringLiteral("xdg")).toUtf8());

        QString executavel;
        if (programa == QLatin1String("instalado")) {
            executavel = QDir(arvoreInstalada()).filePath(QStringLiteral("bin"));
        } else {
            // The program folder as the build leaves it: the delivered databases beside the program.
            executavel = amb.arquivo(QStringLiteral("programa"));
            QVERIFY(QDir().mkpath(executavel));
            const QDir bin(qEnvironmentVariable("PRAXO_TEST_BIN"));
            for (const char *nome : {"BASE.MDB", "bdprincipal.mdb"})
                QVERIFY(QFile::copy(bin.filePath(QLatin1String(nome)), QDir(executavel).filePath(QLatin1String(nome))));
        }
        const QStringList antes = arquivosSob(executavel);
        const QFileDevice::Permissions modo = QFileInfo(executavel).permissions();
        if (!gravavel)
            QVERIFY(QFile::setPermissions(executavel, modo & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                               QFileDevice::WriteGroup | QFileDevice::WriteOther)));
        const auto devolveModo = qScopeGuard([&] { QFile::setPermissions(executavel, modo); });
        SemPoderDeRoot comoEscriturario;
        setPastaExecutavel(executavel);

        const QString esperada = pastaUsuario ? amb.arquivo(QStringLiteral("xdg/PRAXOCli")) : executavel;
        QCOMPARE(PastaPrograma(), esperada);
        QVERIFY(QFileInfo(esperada).isDir());

        const QString banco = QDir(esperada).filePath(QStringLiteral("BDPRAXO.MDB"));
        amb.arquivos->respostas.enqueue(banco);
        {
            app::frmAcesso janela;
            QVERIFY(carrega(janela));
        }
        QCOMPARE(amb.msg->textos(), QStringList{QStringLiteral("Configuração concluída. O sistema será finalizado.")});
        QCOMPARE(amb.arquivos->abertos.size(), 1);
        QCOMPARE(amb.arquivos->abertos[0].pastaInicial, esperada);
        QCOMPARE(ConteudoDoArquivo(QDir(esperada).filePath(QStringLiteral("Banco.bin"))), banco.toUtf8() + "\r\n");
        // The databases the start made are the clerk's alone.
        QStringList feitas{QStringLiteral("BDPRAXO.MDB")};
        if (pastaUsuario)
            feitas << QStringLiteral("bdprincipal.mdb");
        for (const QString &nome : feitas) {
            const QFileInfo base(QDir(esperada).filePath(nome));
            QVERIFY2(base.isFile(), qPrintable(nome));
            QCOMPARE(base.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                     QFileDevice::Permissions());
        }
        if (pastaUsuario)
            QCOMPARE(arquivosSob(executavel), antes); // nothing written beside the program

        // The next start opens those databases.
        sistema::Inicializacao::liberaInstanciaUnica();
        amb.msg->limpa();
        app::frmAcesso janela;
        QVERIFY(!carrega(janela));
        QVERIFY2(amb.msg->mostradas.isEmpty(), qPrintable(amb.msg->ultimo()));
        QCOMPARE(sistema::sessao().caminhoBanco(), banco);
        QCOMPARE(dados::principal().databaseName(), QDir(esperada).filePath(QStringLiteral("bdprincipal.mdb")));
    }

    // The installed program finds what was delivered with it: the clips, the
    // help page and the boleto library, though the clerk's folder holds none.
    void instaladoAchaSeusArquivos()
    {
        Ambiente amb;
        qunsetenv("PRAXO_HOME");
        qputenv("XDG_DATA_HOME", amb.arquivo(QStringLiteral("xdg")).toUtf8());
        const QDir arvore(arvoreInstalada());
        setPastaExecutavel(arvore.filePath(QStringLiteral("bin")));
        const QDir entregues(arvore.filePath(QStringLiteral("share/PRAXOCli")));

        QCOMPARE(PastaInstalacao(), entregues.path());
        QCOMPARE(ArquivoEntregue(QStringLiteral("filedelr.dll")), entregues.filePath(QStringLiteral("filedelr.dll")));
        QVERIFY(sistema::ExisteClipLimpeza());
        QCOMPARE(sistema::AbreAjuda(), QString());
        QCOMPARE(amb.shell->documentos, QStringList{entregues.filePath(QStringLiteral("COBPRAXO_HELP.htm"))});
        QCOMPARE(quillet::PastaPluginsQuillet(), arvore.filePath(QStringLiteral("lib/PRAXOCli/plugins")));
        QString erro;
        QVERIFY2(quillet::CarregaQuillet(&erro), qPrintable(erro));

        // A clip of the clerk's own folder goes before the delivered one.
        qputenv("PRAXO_HOME", amb.pasta().toUtf8());
        QCOMPARE(ArquivoEntregue(QStringLiteral("filedelr.dll")), entregues.filePath(QStringLiteral("filedelr.dll")));
        amb.copiaEntregue(QStringLiteral("filedelr.dll"));
        QCOMPARE(ArquivoEntregue(QStringLiteral("filedelr.dll")), amb.arquivo(QStringLiteral("filedelr.dll")));
    }
};

QTEST_MAIN(TstInstalacao)
#include "tst_instalacao.moc"
