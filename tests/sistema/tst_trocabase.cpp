// The check of a file offered as the main database (a restored copy, the last
// good copy of a damaged base): what it says of each kind of file, and that it
// leaves the file and the program's connections as they were.
#include "comum/TextoDoDesfecho.h"
#include "dados/Base.h"
#include "sistema/TrocaBase.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/TabelaDeCasos.h"

#include <QFile>
#include <QSqlDatabase>
#include <QtTest>
#include <vector>

using namespace praxo;
using namespace praxo::teste;

namespace {

enum class Arquivo { Ausente, Texto, OutroSistema, Danificado, BaseDoSistema };

struct Caso {
    const char *nome;
    Arquivo arquivo;
    // The beginning of the check's answer; nullptr: accepted.
    const char *falha;
};

const std::vector<Caso> kCasos = {
    {"arquivo ausente", Arquivo::Ausente, "O arquivo não pôde ser aberto como banco de dados."},
    {"arquivo de texto", Arquivo::Texto, "O arquivo não é um banco de dados íntegro."},
    {"banco de outro sistema", Arquivo::OutroSistema,
     "O arquivo não é um banco de dados deste sistema (falta a tabela "},
    {"banco danificado", Arquivo::Danificado, "O arquivo não é um banco de dados íntegro."},
    {"banco do sistema", Arquivo::BaseDoSistema, nullptr},
};

// A copy of the test's main database, with `pagina` (from 1) of its pages
// overwritten by garbage (0: left whole).
void copiaBase(AmbienteNucleo &amb, const QString &destino, int pagina)
{
    QByteArray bytes = ConteudoDoArquivo(amb.arquivo(QStringLiteral("BDPRAXO.MDB")));
    if (pagina > 0) {
        const int tamanho = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
        QVERIFY(bytes.size() >= qsizetype(pagina) * tamanho);
        for (qsizetype i = qsizetype(pagina - 1) * tamanho; i < qsizetype(pagina) * tamanho; ++i)
            bytes[i] = char(0xA5);
    }
    QVERIFY(EscreveArquivo(destino, bytes));
}

} // namespace

class TstTrocaBase : public QObject {
    Q_OBJECT

private slots:
    void confereArquivo_data() { LinhasDosCasos(kCasos); }
    void confereArquivo()
    {
        QFETCH(int, i);
        const Caso &caso = kCasos[i];
        AmbienteNucleo amb;
        amb.criaBases();
        const QString arquivo = amb.arquivo(QStringLiteral("oferecido.mdb"));
        switch (caso.arquivo) {
        case Arquivo::Ausente: break;
        case Arquivo::Texto:
            QVERIFY(EscreveArquivo(arquivo, QByteArray("isto não é um banco de dados\r\n").repeated(200)));
            break;
        case Arquivo::OutroSistema: {
            dados::abre(QStringLiteral("alheio"), arquivo, true);
            dados::exec(QSqlDatabase::database(QStringLiteral("alheio"), false),
                        QStringLiteral("CREATE TABLE contas (id INTEGER)"));
            dados::fecha(QStringLiteral("alheio"));
            break;
        }
        case Arquivo::Danificado:
            // The second page holds the first table's root: the schema still reads.
            copiaBase(amb, arquivo, 2);
            break;
        case Arquivo::BaseDoSistema: copiaBase(amb, arquivo, 0); break;
        }
        if (QTest::currentTestFailed())
            return;
        const QByteArray antes = ConteudoDoArquivo(arquivo);
        const QStringList conexoes = QSqlDatabase::connectionNames();

        const auto conferido = sistema::ConfereArquivoBase(arquivo);

        if (caso.falha) {
            QVERIFY(conferido.recusa());
            QVERIFY2(conferido.recusa()->mensagem.startsWith(QString::fromUtf8(caso.falha)),
                     qPrintable(conferido.recusa()->mensagem));
        } else {
            QVERIFY2(conferido.foiFeito(), qPrintable(TextoDoDesfecho(conferido)));
        }
        // Nothing written, nothing made, no connection left behind.
        QCOMPARE(QFile::exists(arquivo), caso.arquivo != Arquivo::Ausente);
        QCOMPARE(ConteudoDoArquivo(arquivo), antes);
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);
    }
};

QTEST_GUILESS_MAIN(TstTrocaBase)
#include "tst_trocabase.moc"
