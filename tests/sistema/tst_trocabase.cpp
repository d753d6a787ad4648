// The check of a file offered as the main database (a restored copy, the last
// good copy of a damaged base): what it says of each kind of file, and that it
// leaves the file and the program's connections as they were.
#include "comum/TextoDoDesfecho.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "sistema/TrocaBase.h"
#include "support/AmbienteNucleo.h"
#include "support/ArquivosTexto.h"
#include "support/TabelaDeCasos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <optional>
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

// What goes wrong in a swap of the base, and where.
enum class Tropeco {
    Nenhum,
    GuardaSemPasta,          // the kept copy's folder is not there: keeping it fails
    GuardaEPasta,            // a folder has the kept copy's name: naming it fails
    AlteradaNoFim,           // the copy changes during the last step of the swap
    AlteradaNoFimGuardaRota, // ... and so does the kept base, which cannot go back
    AlteradaNoFimSemGuarda,  // ... in a swap that keeps nothing (a damaged base's)
};

// What the base holds afterwards: the mark of the base before, or of the copy.
enum class Fica { Anterior, Nova };

struct CasoTroca {
    const char *nome;
    Tropeco tropeco;
    // The beginning of the failure's message, or of the one notice; nullptr: done without one.
    const char *mensagem;
    bool falha;
    bool escrito;
    Fica fica;
    bool guardada; // the kept copy stands under its name, holding the base before
    // An earlier kept copy has the name, kept on 30/11/2026, and a copy kept
    // aside that day too: both stay, the earlier one under the next free name.
    bool anterior = false;
};

const std::vector<CasoTroca> kTrocas = {
    {"feita", Tropeco::Nenhum, nullptr, false, true, Fica::Nova, true},
    {"guarda sem pasta", Tropeco::GuardaSemPasta, "Não foi possível guardar o banco de dados atual como ", true, false,
     Fica::Anterior, false},
    {"nome da guarda tomado por uma pasta", Tropeco::GuardaEPasta,
     "O banco de dados anterior não pôde ser guardado como ", false, true, Fica::Nova, false},
    {"feita sobre uma guarda anterior", Tropeco::Nenhum, nullptr, false, true, Fica::Nova, true, true},
    {"cópia alterada no último passo, guarda anterior", Tropeco::AlteradaNoFim,
     "O banco de dados a restaurar foi alterado por outro programa durante a cópia: o banco de dados anterior foi "
     "reposto, e nada foi substituído.",
     true, false, Fica::Anterior, false, true},
    {"cópia alterada no último passo", Tropeco::AlteradaNoFim,
     "O banco de dados a restaurar foi alterado por outro programa durante a cópia: o banco de dados anterior foi "
     "reposto, e nada foi substituído.",
     true, false, Fica::Anterior, false},
    {"cópia e guarda alteradas no último passo", Tropeco::AlteradaNoFimGuardaRota,
     "O banco de dados a restaurar foi alterado por outro programa durante a cópia, e o banco de dados anterior não "
     "pôde ser reposto: ",
     true, true, Fica::Nova, false},
    {"cópia alterada no último passo, sem guarda", Tropeco::AlteradaNoFimSemGuarda,
     "O banco de dados foi substituído, mas o arquivo copiado foi alterado por outro programa durante a cópia", true,
     true, Fica::Nova, false},
};

// The mark a base holds (a table of the test's own), or "" when it cannot be read.
QString marcaDe(const QString &arquivo)
{
    try {
        dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Leitura);
        QSqlQuery q(b.base());
        return q.exec(QStringLiteral("SELECT quem FROM marca")) && q.next() ? q.value(0).toString() : QString();
    } catch (const Erro &) {
        return QString();
    }
}

// The file `arquivo` marked `quem`, with `megas` MB of filler: several steps of a copy.
void marca(const QString &arquivo, const char *quem, int megas)
{
    dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Escrita);
    QSqlQuery q(b.base());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE marca (quem TEXT, enchimento BLOB)")));
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO marca VALUES (?, randomblob(?))")));
    q.addBindValue(QString::fromUtf8(quem));
    q.addBindValue(megas * 1024 * 1024);
    QVERIFY(q.exec());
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

    // The swap through each of its failures: what it says, whether the base
    // was written, what the base holds, and the kept copy.
    void troca_data() { LinhasDosCasos(kTrocas); }
    void troca()
    {
        QFETCH(int, i);
        const CasoTroca &caso = kTrocas[i];
        AmbienteNucleo amb;
        amb.criaBases();
        const QString banco = amb.arquivo(QStringLiteral("BDPRAXO.MDB"));
        const QString nova = amb.arquivo(QStringLiteral("nova.mdb"));
        QVERIFY(QFile::copy(banco, nova));
        marca(banco, "anterior", 3);
        marca(nova, "nova", 9);
        if (QTest::currentTestFailed())
            return;
        const bool semGuarda = caso.tropeco == Tropeco::AlteradaNoFimSemGuarda;
        const QString guarda = semGuarda ? QString()
                               : caso.tropeco == Tropeco::GuardaSemPasta
                                   ? amb.arquivo(QStringLiteral("sem/BDPRAXO.OLD"))
                                   : amb.arquivo(QStringLiteral("BDPRAXO.OLD"));
        if (caso.tropeco == Tropeco::GuardaEPasta)
            QVERIFY(QDir().mkpath(guarda));
        const QString postaDeLadoNoDia = amb.arquivo(QStringLiteral("BDPRAXO-20261130.OLD"));
        const QString postaDeLadoSeguinte = amb.arquivo(QStringLiteral("BDPRAXO-20261130-2.OLD"));
        if (caso.anterior) {
            QVERIFY(EscreveArquivo(guarda, "guarda anterior"));
            QFile g(guarda);
            QVERIFY(g.open(QIODevice::ReadWrite));
            QVERIFY(g.setFileTime(QDateTime(QDate(2026, 11, 30), QTime(18, 0)), QFileDevice::FileModificationTime));
            QVERIFY(EscreveArquivo(postaDeLadoNoDia, "já guardada"));
        }
        const bool noFim =
            caso.tropeco == Tropeco::AlteradaNoFim || caso.tropeco == Tropeco::AlteradaNoFimGuardaRota || semGuarda;

        std::optional<Desfecho<>> r;
        bool escrito = !caso.escrito;
        int alteracoes = 0;
        {
            dados::BaseAvulsa copia(nova, dados::BaseAvulsa::Modo::Leitura);
            const dados::LeituraFixa fixa(copia.base());
            dados::Exclusivo viva(banco, 2000);
            QVERIFY(viva.tomado());
            const qint64 passo = dados::kPaginasPorPasso * viva.tamanhoDaPagina();
            // The last call before the swap's last step: the copy's file changes
            // (its time), and the kept base's with it when the case says so.
            const auto altera = [&](qint64 feitos, qint64 todos) -> std::optional<QString> {
                if (noFim && feitos >= todos - passo && feitos < todos) {
                    ++alteracoes;
                    QFile f(nova);
                    f.open(QIODevice::ReadWrite);
                    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
                    if (caso.tropeco == Tropeco::AlteradaNoFimGuardaRota)
                        for (const QString &g :
                             QDir(amb.pasta())
                                 .entryList({QStringLiteral(".praxo-guarda-*.tmp")}, QDir::Files | QDir::Hidden))
                            QFile(QDir(amb.pasta()).filePath(g)).resize(4096);
                }
                return std::nullopt;
            };
            r.emplace(sistema::TrocaArquivoBase(banco, fixa, viva, guarda, altera, &escrito));
        }
        QCOMPARE(alteracoes, noFim ? 1 : 0);
        const QString dito = r->falha()              ? r->falha()->descricao()
                             : r->avisos().isEmpty() ? QString()
                                                     : r->avisos().constFirst().texto;
        QCOMPARE(bool(r->falha()), caso.falha);
        if (caso.mensagem)
            QVERIFY2(dito.startsWith(QString::fromUtf8(caso.mensagem)), qPrintable(dito));
        else
            QVERIFY2(dito.isEmpty(), qPrintable(dito));
        QCOMPARE(escrito, caso.escrito);
        QCOMPARE(marcaDe(banco), caso.fica == Fica::Nova ? QStringLiteral("nova") : QStringLiteral("anterior"));
        if (caso.guardada)
            QCOMPARE(marcaDe(guarda), QStringLiteral("anterior"));
        else if (caso.anterior)
            QCOMPARE(ConteudoDoArquivo(guarda), QByteArray("guarda anterior"));
        else if (!guarda.isEmpty())
            QVERIFY(!QFileInfo(guarda).isFile());
        if (caso.anterior) {
            QCOMPARE(ConteudoDoArquivo(postaDeLadoNoDia), QByteArray("já guardada"));
            QCOMPARE(QFileInfo::exists(postaDeLadoSeguinte), caso.guardada);
            if (caso.guardada)
                QCOMPARE(ConteudoDoArquivo(postaDeLadoSeguinte), QByteArray("guarda anterior"));
        }
        // No temporary file left.
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo*")}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstTrocaBase)
#include "tst_trocabase.moc"
