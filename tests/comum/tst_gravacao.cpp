// A file that cannot be written is told as such: a full disk (the real one of
// /dev/full, and the simulated one the other tests use), naming the file and
// its folder; a file rewritten in place keeps its old contents.
#include "comum/Cp1252.h"
#include "comum/Gravacao.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"

#include <QFile>
#include <QSaveFile>
#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TstGravacao)
#include "tst_gravacao.moc"
