// A file that cannot be written is told as such: a full disk (the real one of
// /dev/full, and the simulated one the other tests use), naming the file and
// its folder; a file rewritten in place keeps its old contents. A file given a
// name never writes over another of that name, on any folder, and a copy
// stopped midway leaves no file under its name.
#include "comum/Cp1252.h"
#include "comum/Gravacao.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/LimiteDeArquivo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtTest>
#include <cerrno>
#include <optional>

using namespace praxo;
using namespace praxo::teste;

class TstGravacao : public QObject {
    Q_OBJECT
private slots:
    // The kernel's own "no space left on device".
    void discoCheioDeVerdade()
    {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        QFile cheio(QStringLiteral("/dev/full"));
        QVERIFY(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(!GravaBytes(cheio, QByteArray(4096, 'x')) || !cheio.flush());
        QCOMPARE(MotivoFalhaGravacao(cheio), QStringLiteral("o disco está cheio"));
        QCOMPARE(FalhaDeGravacao(cheio),
                 QStringLiteral("Não foi possível gravar o arquivo full (pasta /dev): o disco está cheio."));
    }

    void discoSimulado()
    {
        AmbienteNucleo amb;
        const QString caminho = amb.arquivo(QStringLiteral("IMPRIME.TXT"));
        QVERIFY(comum::gravaLinhas(caminho, {QStringLiteral("antigo")}));
        setEspacoEmDiscoSimulado(12); // the first line fits, the second does not
        QString falha;
        QVERIFY(!comum::gravaLinhas(caminho, {QStringLiteral("linha um"), QStringLiteral("linha dois")}, &falha));
        QCOMPARE(falha, QStringLiteral("Não foi possível gravar o arquivo IMPRIME.TXT (pasta %1): o disco está cheio.")
                            .arg(QDir::toNativeSeparators(QFileInfo(caminho).absolutePath())));
        QCOMPARE(ConteudoDoArquivo(caminho), QByteArray("antigo\r\n"));
        setEspacoEmDiscoSimulado(-1);
        QVERIFY(comum::gravaLinhas(caminho, {QStringLiteral("linha um"), QStringLiteral("linha dois")}));
    }

    // The roads a name is taken by: a second link of the file (refused by the
    // file's own server when the name exists); on a folder without hard links
    // (link refused as FAT refuses it), the rename that refuses an existing
    // name; on NFS (that rename refused with EINVAL), the link alone; on a
    // shared SMB folder, whose client's rename writes over a name another
    // workstation took at the same moment, the link alone too. On each, the
    // day's first dated copy is never written over: the second one keeps its
    // temporary name when told to take that one, then takes the next free
    // name, and its temporary name goes away.
    void nomeExistenteNuncaSobrescrito_data() { LinhasDasNomeacoes(); }
    void nomeExistenteNuncaSobrescrito()
    {
        QFETCH(bool, semLigacao);
        QFETCH(RenomeacaoSimulada, renomeacao);
        AmbienteNucleo amb;
        setNomeacaoSimulada(semLigacao, renomeacao);
        const QString primeira = amb.arquivo(QStringLiteral("bdpraxo20261212.mdb"));
        const QString temporario = amb.arquivo(QStringLiteral(".praxo-danificado-abc123.tmp"));
        QVERIFY(EscreveArquivo(primeira, "primeira do dia"));
        QVERIFY(EscreveArquivo(temporario, "segunda do dia"));

        QCOMPARE(DaNomeSemSobrescrever(temporario, primeira), std::optional<int>(EEXIST));
        QCOMPARE(ConteudoDoArquivo(primeira), QByteArray("primeira do dia"));
        QCOMPARE(ConteudoDoArquivo(temporario), QByteArray("segunda do dia"));

        QString nome;
        const auto doDia = [&](int n) {
            return n == 1 ? primeira : amb.arquivo(QStringLiteral("bdpraxo20261212-%1.mdb").arg(n));
        };
        QCOMPARE(DaPrimeiroNomeLivre(temporario, doDia, &nome), std::optional<int>());
        QCOMPARE(nome, amb.arquivo(QStringLiteral("bdpraxo20261212-2.mdb")));
        QCOMPARE(ConteudoDoArquivo(primeira), QByteArray("primeira do dia"));
        QCOMPARE(ConteudoDoArquivo(nome), QByteArray("segunda do dia"));
        QVERIFY(!QFile::exists(temporario));
    }

    // A name that cannot be taken is told with its reason: a folder whose file
    // system can neither give a file a second link nor rename it without the
    // risk of writing over another file says so (never as a lack of
    // permission), and nothing is written over; the file keeps its temporary
    // name.
    void motivoSemNome_data()
    {
        QTest::addColumn<bool>("semLigacao");
        QTest::addColumn<RenomeacaoSimulada>("renomeacao");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("nem segundo nome nem renomeação que recusa o nome")
            << true << RenomeacaoSimulada::RecusadaComoNfs << "."
            << "a pasta não permite dar nome ao arquivo sem o risco de gravar sobre outro de mesmo nome";
        QTest::newRow("pasta ausente") << false << RenomeacaoSimulada::Real << "ausente"
                                       << "a pasta não existe";
        QTest::newRow("pasta ausente, sem segundo nome") << true << RenomeacaoSimulada::Real << "ausente"
                                                         << "a pasta não existe";
    }
    void motivoSemNome()
    {
        QFETCH(bool, semLigacao);
        QFETCH(RenomeacaoSimulada, renomeacao);
        QFETCH(QString, pasta);
        QFETCH(QString, motivo);
        AmbienteNucleo amb;
        setNomeacaoSimulada(semLigacao, renomeacao);
        const QString temporario = amb.arquivo(QStringLiteral(".praxo-guarda-abc123.tmp"));
        const QString nome = amb.arquivo(pasta + QStringLiteral("/BDPRAXO.OLD"));
        QVERIFY(EscreveArquivo(temporario, "guardada"));
        const std::optional<int> erro = DaNomeSemSobrescrever(temporario, nome);
        QVERIFY(erro);
        QCOMPARE(MotivoFalhaGravacao(*erro), motivo);
        QVERIFY(!QFile::exists(nome));
        QCOMPARE(ConteudoDoArquivo(temporario), QByteArray("guardada"));
    }

    // A copy stopped in the middle: its process killed (the system stops it at
    // its first byte past 64 KiB, as the program killed or the power lost stops
    // a run), or its write refused past that. No file has the copy's name,
    // whole or in part: a killed copy leaves at most its hidden temporary file,
    // a refused one nothing, and says why. The copy made afterwards is whole.
    void copiaInterrompida_data()
    {
        QTest::addColumn<bool>("morta");
        QTest::newRow("processo morto no meio da cópia") << true;
        QTest::newRow("gravação recusada no meio da cópia") << false;
    }
    void copiaInterrompida()
    {
        QFETCH(bool, morta);
        AmbienteNucleo amb;
        const QString origem = amb.arquivo(QStringLiteral("BASE.MDB"));
        QByteArray conteudo;
        for (int i = 0; i < 300 * 1024; ++i)
            conteudo += char('a' + i % 26);
        QVERIFY(EscreveArquivo(origem, conteudo));
        const QDir pasta(amb.arquivo(QStringLiteral("escriturario")));
        QVERIFY(QDir().mkpath(pasta.path()));
        const QString destino = pasta.filePath(QStringLiteral("BDPRAXO.MDB"));
        if (morta) {
            QVERIFY(MortoAoGravarAlemDe(64 * 1024, [&] { CopiaArquivoNovo(origem, destino); }));
        } else {
            LimiteDeArquivo limite(64 * 1024);
            if (!limite.posto())
                QSKIP("the limit of a file's size could not be set");
            const std::optional<FalhaDeCopia> falha = CopiaArquivoNovo(origem, destino);
            QVERIFY(falha);
            QCOMPARE(falha->codigo, EFBIG);
            QVERIFY(!falha->naLeitura);
            QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        QCOMPARE(pasta.entryList(QDir::Files), QStringList());
        QVERIFY(!CopiaArquivoNovo(origem, destino));
        QCOMPARE(ConteudoDoArquivo(destino), conteudo);
    }

    // A file moved on its own disk takes the new name by the road its folder
    // gives, never over another file: a name taken refuses it, both files as
    // they were; a free one takes it, and the old name goes.
    void mudancaNuncaSobrescreve_data() { LinhasDasNomeacoes(); }
    void mudancaNuncaSobrescreve()
    {
        QFETCH(bool, semLigacao);
        QFETCH(RenomeacaoSimulada, renomeacao);
        AmbienteNucleo amb;
        setNomeacaoSimulada(semLigacao, renomeacao);
        QVERIFY(QDir().mkpath(amb.arquivo(QStringLiteral("Remessa"))));
        QVERIFY(QDir().mkpath(amb.arquivo(QStringLiteral("Seguranc"))));
        const QString origem = amb.arquivo(QStringLiteral("Remessa/E0100041.REM"));
        const QString ocupado = amb.arquivo(QStringLiteral("Seguranc/E0100041.REM"));
        const QString livre = amb.arquivo(QStringLiteral("Seguranc/E0100041_2.REM"));
        QVERIFY(EscreveArquivo(origem, "a remessa nova"));
        QVERIFY(EscreveArquivo(ocupado, "a remessa guardada"));

        const std::optional<FalhaDeMudanca> recusada = MoveArquivoNovo(origem, ocupado);
        QVERIFY(recusada);
        QVERIFY(!recusada->copiado);
        QCOMPARE(recusada->copia.codigo, EEXIST);
        QCOMPARE(ConteudoDoArquivo(origem), QByteArray("a remessa nova"));
        QCOMPARE(ConteudoDoArquivo(ocupado), QByteArray("a remessa guardada"));

        QVERIFY(!MoveArquivoNovo(origem, livre));
        QVERIFY(!QFile::exists(origem));
        QCOMPARE(ConteudoDoArquivo(livre), QByteArray("a remessa nova"));
        QCOMPARE(ConteudoDoArquivo(ocupado), QByteArray("a remessa guardada"));
    }
};

QTEST_GUILESS_MAIN(TstGravacao)
#include "tst_gravacao.moc"
