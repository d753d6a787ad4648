// Backup and restore of the main database: the status lines, the archive the
// backup writes, the restore of it, and the archives a restore must refuse
// with the current database untouched and open.
#include "app/frmAcesso.h"
#include "app/mdiPraxoCliente.h"
#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Temporarios.h"
#include "comum/ui/Janelas.h"
#include "copia/CopiaSeguranca.h"
#include "copia/StatusZip.h"
#include "copia/ui/frmCopiaSeg.h"
#include "copia/ui/frmDescCopia.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "esquema/AtualizaBase.h"
#include "esquema/ConsultasEsquema.h"
#include "esquema/Esquema.h"
#include "sistema/Inicializacao.h"
#include "sistema/Sessao.h"
#include "sistema/TrocaBase.h"
#include "support/Ambiente.h"
#include "support/ArquivosTexto.h"
#include "support/Construtores.h"
#include "support/Controles.h"
#include "support/Desfechos.h"
#include "support/DiscoPequeno.h"
#include "support/EsperaDeBloqueio.h"
#include "support/EstacaoEmProcesso.h"
#include "support/OutraEstacao.h"
#include "support/TabelaDeCasos.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zip.h>

using namespace praxo;
using namespace praxo::teste;

namespace {

// The message of a refused backup or restore ("" when it was not refused).
template <typename D>
QString recusa(const D &d)
{
    return d.recusa() ? d.recusa()->mensagem : QString();
}

// A journal of n bytes takes n + n / 256 + 64 KB.
qint64 diario(qint64 n) { return n + n / 256 + 64 * 1024; }

// The room the swap asks for before each of its steps of 1024 pages of
// `pagina` bytes: the step's pages and, in the journal, those they replace.
qint64 passoDaTroca(qint64 pagina) { return 2 * diario(1024 * pagina); }

// The room a restore asks for, a base of `copia` bytes in pages of `pagina`
// bytes over one of `banco` bytes: what the run takes at its peak and the 64 MB
// kept free for the other workstations. At its peak: the copy grown by a
// quarter (its upgrade), then the larger of the upgrade's journal and the swap
// (the base kept, the live base's journal and its growth, and the room of a
// step of the swap).
qint64 espacoDaRestauracao(qint64 copia, qint64 banco, qint64 pagina = 4096)
{
    const qint64 atualizada = copia + copia / 4;
    const qint64 troca = banco + diario(banco) + std::max<qint64>(0, atualizada - banco) + passoDaTroca(pagina);
    return atualizada + std::max(diario(atualizada), troca) + 64 * 1024 * 1024;
}

// 16 MB of cedentes with long names (from number 100000 on): a base whose
// copies take several steps.
void engordaBase()
{
    // Raw: the size is all that counts.
    dados::exec(dados::base(),
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i < 103999) "
                               "INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                               "SELECT i, printf('%06d', i), hex(randomblob(2000)) FROM n"));
}

// Every row of every table of the main base, in a fixed order: two bases are
// equal when their dumps are.
QStringList despejo(const QSqlDatabase &db)
{
    QStringList linhas;
    QStringList tabelas;
    QSqlQuery t = dados::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (t.next())
        tabelas << t.value(0).toString();
    for (const QString &tabela : tabelas) {
        QSqlQuery q = dados::exec(db, QStringLiteral("SELECT * FROM \"%1\"").arg(tabela));
        while (q.next()) {
            QStringList valores{tabela};
            for (int i = 0; i < q.record().count(); ++i)
                valores << q.value(i).toString();
            linhas << valores.join(u'|');
        }
    }
    linhas.sort();
    return linhas;
}

void insereCedentes(int de, int ate)
{
    dados::Transacao t(dados::base());
    Base b;
    for (int n = de; n <= ate; ++n)
        b.cedente(SeqCedente(n), [n](cedentes::Cedente &c) {
            c.codigo = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
            c.nome = QStringLiteral("Cedente %1").arg(n);
        });
    t.commit();
}

// The program folder's bases open and upgraded, with cedentes 1 to `cedentes`
// (and 16 MB more of them when `grande`), and their backup made as Cob.zip:
// the archive's path ("" when a step failed).
QString baseComCopia(Ambiente &amb, int cedentes, bool grande = false)
{
    amb.abreBases();
    if (!esquema::AtualizaBase().foiFeito())
        return {};
    insereCedentes(1, cedentes);
    if (grande)
        engordaBase();
    const QString zip = amb.arquivo("Cob.zip");
    return copia::GeraCopia(sistema::sessao().caminhoBanco(), zip).foiFeito() ? zip : QString();
}

// A zip written entry by entry with libzip: name, contents, stored or
// deflated (at the level `nivel`, 0: libzip's), and encrypted with the password
// "senha" by `cifra` (a ZIP_EM_ method).
struct Entrada {
    QByteArray nome;
    QByteArray dados;
    bool armazenada = false;
    quint16 cifra = ZIP_EM_NONE;
    int nivel = 0;
};
void escreveZip(const QString &caminho, const QList<Entrada> &entradas)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    for (const Entrada &e : entradas) {
        auto *copia = static_cast<char *>(malloc(size_t(e.dados.size())));
        memcpy(copia, e.dados.constData(), size_t(e.dados.size()));
        zip_source_t *s = zip_source_buffer(z, copia, zip_uint64_t(e.dados.size()), 1);
        const zip_int64_t i = zip_file_add(z, e.nome.constData(), s, ZIP_FL_ENC_RAW);
        QVERIFY(i >= 0);
        zip_set_file_compression(z, zip_uint64_t(i), e.armazenada ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 zip_uint32_t(e.nivel));
        if (e.cifra != ZIP_EM_NONE)
            QCOMPARE(zip_file_set_encryption(z, zip_uint64_t(i), e.cifra, "senha"), 0);
    }
    QCOMPARE(zip_close(z), 0);
}

// Writes `valor` (little-endian, `largura` bytes) into a field of the one entry
// of an archive, at `local` bytes from the start of its local header and at
// `central` bytes from the start of its central directory record (the zip
// format's table: method 8 / 10, uncompressed size 22 / 24).
void mudaCampoDaEntrada(const QString &caminho, int local, int central, quint32 valor, int largura)
{
    QByteArray z = ConteudoDoArquivo(caminho);
    QVERIFY(z.startsWith("PK\x03\x04"));
    const qsizetype fim = z.lastIndexOf(QByteArrayView("PK\x05\x06"));
    QVERIFY(fim >= 0 && fim + 22 <= z.size());
    const auto le32 = [&z](qsizetype i) {
        return quint32(uchar(z[i])) | quint32(uchar(z[i + 1])) << 8 | quint32(uchar(z[i + 2])) << 16 |
               quint32(uchar(z[i + 3])) << 24;
    };
    const qsizetype diretorio = le32(fim + 16);
    QCOMPARE(z.mid(diretorio, 4), QByteArray("PK\x01\x02"));
    for (int i = 0; i < largura; ++i) {
        z[local + i] = char((valor >> (8 * i)) & 0xFF);
        z[diretorio + central + i] = char((valor >> (8 * i)) & 0xFF);
    }
    QVERIFY(EscreveArquivo(caminho, z));
}

// `texto` with each %n replaced by valores[n - 1] (markers may be missing).
QString preenche(QString texto, const QStringList &valores)
{
    for (qsizetype n = valores.size(); n >= 1; --n)
        texto.replace(QStringLiteral("%%1").arg(n), valores.at(n - 1));
    return texto;
}

// The size the one entry of an archive declares, and its packed size.
QPair<qint64, qint64> tamanhosDaEntrada(const QString &caminho)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {-1, -1};
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(z, 0, 0, &st);
    zip_discard(z);
    return {qint64(st.size), qint64(st.comp_size)};
}

// The entries of an archive: name -> contents.
QMap<QString, QByteArray> leZip(const QString &caminho)
{
    QMap<QString, QByteArray> mapa;
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z)
        return mapa;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (zip_fread(f, dados.data(), st.size) != zip_int64_t(st.size))
            dados = "(erro)";
        zip_fclose(f);
        mapa.insert(QString::fromUtf8(st.name), dados);
    }
    zip_discard(z);
    return mapa;
}

// The files of a folder, hidden ones included.
QStringList arquivosDa(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A base of the program's first version, with a cedente and a title written
// as that version wrote them (its columns only, a short nosso número), and
// `outros` titles more of that kind, zipped by hand under the database's name
// as `zip`.
void zipaBaseAntiga(const QString &pasta, const QString &zip, int outros = 0)
{
    const QString antiga = QDir(pasta).filePath(QStringLiteral("antiga.mdb"));
    esquema::criaArquivo(esquema::Base::Banco, antiga, 0);
    {
        dados::BaseAvulsa b(antiga, dados::BaseAvulsa::Modo::Escrita);
        // Raw: the repositories write the columns this version lacks.
        dados::exec(b.base(), QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                                             "VALUES (1, '000001', 'CEDENTE ANTIGO')"));
        dados::exec(b.base(),
                    QStringLiteral("INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, stituNossoNum, "
                                   "btituFlagImp, btituFlagRet, ytituTpCart) VALUES (1, 'ANTIGO', '501', 1, 0, 2)"));
        dados::exec(b.base(),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "INSERT INTO tabTitulos (lcedeSeqCedente, stituNumDoc, stituNossoNum, btituFlagImp, "
                                   "btituFlagRet, ytituTpCart) SELECT 1, printf('DOC%07d', i), i, 1, 0, 2 FROM n"),
                    {outros});
    }
    escreveZip(zip, {{"BDPRAXO.MDB", ConteudoDoArquivo(antiga)}});
    QFile::remove(antiga);
}

// Restores the archive `arquivo` of the folder `pasta` as the clerk does: the
// restore window opened, the folder typed, the archive chosen, "Restaurar" pressed.
void restauraPelaJanela(const QString &pasta, const QString &arquivo)
{
    auto *janela = Filha<copia::ui::frmDescCopia>();
    controle<QLineEdit>(janela, "Diretorio")->setText(pasta);
    auto *lista = controle<QListWidget>(janela, "Arquivos");
    const QList<QListWidgetItem *> achados = lista->findItems(arquivo, Qt::MatchExactly);
    QCOMPARE(achados.size(), 1);
    lista->setCurrentItem(achados.first());
    controle<QPushButton>(janela, "cmdDescompacta")->click();
}

// The windows a restore closes are deleted by the events that run while it
// ends (in the program, those of the folder tree and the lists): here at once,
// as they close.
void apagaJanelasFechadas(QObject *contexto)
{
    QObject::connect(&sistema::sessao(), &sistema::Sessao::reiniciada, contexto,
                     [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
}

// Another program rewrites a page in the middle of `arquivo` in place (its
// bytes inverted), the file keeping its size, and puts its modification time
// back as it was.
void reescreveNoLugar(const QString &arquivo)
{
    struct stat antes {};
    QCOMPARE(::stat(QFile::encodeName(arquivo).constData(), &antes), 0);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 meio = f.size() / 2 / 4096 * 4096;
    QVERIFY(f.seek(meio));
    QByteArray pagina = f.read(4096);
    for (char &c : pagina)
        c = char(~c);
    QVERIFY(f.seek(meio));
    QCOMPARE(f.write(pagina), qint64(4096));
    f.close();
    const struct timespec tempos[2] = {antes.st_atim, antes.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(arquivo).constData(), tempos, 0), 0);
    QCOMPARE(QFileInfo(arquivo).size(), qint64(antes.st_size));
}

// The current database is what it was, and the connection answers.
void confereIntacto(const QString &banco, const QByteArray &antes, const QStringList &linhas)
{
    QCOMPARE(ConteudoDoArquivo(banco), antes);
    QVERIFY(dados::base().isOpen());
    QCOMPARE(despejo(dados::base()), linhas);
}

} // namespace

class TstCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    // The status lines: fields, numbers, names and the failure rule.
    void linhasDeStatus()
    {
        using namespace praxo::copia;
        QCOMPARE(Parte(QStringLiteral("a||c"), QStringLiteral("|"), 2), QString());
        QCOMPARE(Parte(QStringLiteral("a||c"), QStringLiteral("|"), 3), QStringLiteral("c"));
        QCOMPARE(Parte(QStringLiteral("a|b"), QStringLiteral("|"), 4), QString());
        QCOMPARE(CodigoAcao(QStringLiteral("x|12|a|b|c|d|57")), qint16(12));
        QCOMPARE(PercentualAcao(QStringLiteral("x|12|a|b|c|d|57")), qint16(57));
        QCOMPARE(PercentualAcao(QStringLiteral("x|14|a")), qint16(0));
        QCOMPARE(CodigoAcao(QStringLiteral("x|   14|")), qint16(14));
        QCOMPARE(CodigoAcao(QStringLiteral("x|14abc|")), qint16(14));
        QCOMPARE(CodigoAcao(QStringLiteral("x|12.5|")), qint16(12));
        QCOMPARE(CodigoAcao(QStringLiteral("x|13.5|")), qint16(14));
        QCOMPARE(CodigoAcao(QStringLiteral("x||")), qint16(0));
        QCOMPARE(CodigoAcao(QStringLiteral("x|abc|")), qint16(0));
        QCOMPARE(NomeAcao(0), QStringLiteral("-=Desconhecido=-"));
        QCOMPARE(NomeAcao(12), QStringLiteral("Compactando"));
        QCOMPARE(NomeAcao(19), QStringLiteral("Excluído"));
        QCOMPARE(NomeAcao(26), QStringLiteral("Copiado"));
        QCOMPARE(NomeAcao(27), QStringLiteral("-=Desconhecido=-"));
        QCOMPARE(NomeAcao(255), QStringLiteral("Abortando"));
        QVERIFY(FalhouPeloStatus(QStringLiteral("x|22|")));
        QVERIFY(!FalhouPeloStatus(QStringLiteral("x|23|")));
        QVERIFY(!FalhouPeloStatus(QStringLiteral("x|255|")));
        QVERIFY(!FalhouPeloStatus(QString()));
        // A line of this program's own: the description of a failure in field 6.
        const QString linha = LinhaStatus(kErro, QStringLiteral("BDPRAXO.MDB"), QStringLiteral("C|1.zip"), 0,
                                          QStringLiteral("Disco cheio"));
        QCOMPARE(linha, QStringLiteral("zip|22|BDPRAXO.MDB|C/1.zip||Disco cheio|0"));
        QVERIFY(FalhouPeloStatus(linha));
    }

    void nomeProposto()
    {
        QCOMPARE(copia::NomeProposto(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), QStringLiteral("Cob05030907.zip"));
        QCOMPARE(copia::NomeProposto(QDateTime(QDate(2026, 12, 31), QTime(23, 59))), QStringLiteral("Cob31122359.zip"));
    }

    // The archive holds the database under its file name alone; restored over
    // a base changed since, it gives the base as it was, keeps the changed one
    // as BDPRAXO.OLD, starts the session afresh and logs activity 61.
    void idaEVolta()
    {
        Ambiente amb;
        amb.abreBases();
        // As start-up leaves it: the restore brings the restored base up to date the same way.
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 300);
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList original = despejo(dados::base());
        const QString zip = amb.arquivo("Cob12121030.zip");
        QStringList linhas;
        // No journal is ever written beside the copy the archive is made of
        // (the two databases keep their own between commits).
        const QStringList mantidos{QFileInfo(banco).fileName() + QStringLiteral("-journal"),
                                   QStringLiteral("bdprincipal.mdb-journal")};
        QStringList diarios;
        const auto r = copia::GeraCopia(banco, zip, [&](const QString &l) {
            linhas << l;
            for (const QString &d :
                 QDir(amb.pasta()).entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden))
                if (!mantidos.contains(d))
                    diarios << d;
        });
        QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        QCOMPARE(diarios, QStringList());
        QCOMPARE(r.resultado()->arquivo, zip);
        QCOMPARE(r.resultado()->tamanho, QFileInfo(zip).size());
        QVERIFY(!linhas.isEmpty());
        QCOMPARE(copia::CodigoAcao(linhas.last()), qint16(copia::kCompactado));
        QVERIFY(std::any_of(linhas.begin(), linhas.end(), [](const QString &l) {
            return copia::CodigoAcao(l) == copia::kCompactando && copia::PercentualAcao(l) > 0;
        }));
        const QMap<QString, QByteArray> entradas = leZip(zip);
        QCOMPARE(entradas.keys(), QStringList{QStringLiteral("BDPRAXO.MDB")});
        QVERIFY(entradas.first().startsWith("SQLite format 3"));
        // Nothing of the work is left beside the archive.
        QCOMPARE(QDir(amb.pasta())
                     .entryList({QStringLiteral("*.tmp"), QStringLiteral("*parcial*")}, QDir::Files | QDir::Hidden),
                 QStringList());

        insereCedentes(301, 310);
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente = 7"));
        const QStringList alterado = despejo(dados::base());
        QVERIFY(alterado != original);
        sistema::sessao().entra(QStringLiteral("ADMIN"), true);
        QVERIFY(sistema::sessao().cedente().carrega(SeqCedente(5)));
        QSignalSpy reiniciada(&sistema::sessao(), &sistema::Sessao::reiniciada);

        QStringList linhasVolta;
        const auto volta = copia::RestauraCopia(banco, zip, [&](const QString &l) { linhasVolta << l; });
        QVERIFY2(volta.foiFeito(), qPrintable(recusa(volta)));
        // The check of the extracted base tells its steps, so that the window
        // lets its events run between them: after the extraction, before the end.
        const auto codigos = [&] {
            QList<int> c;
            for (const QString &l : linhasVolta)
                c << copia::CodigoAcao(l);
            return c;
        }();
        QVERIFY2(codigos.count(copia::kTestando) > 1, qPrintable(linhasVolta.join(u'\n')));
        QVERIFY(codigos.indexOf(copia::kTestando) > codigos.lastIndexOf(copia::kDescompactando));
        QCOMPARE(codigos.last(), int(copia::kDescompactado));
        QCOMPARE(despejo(dados::base()), original);
        QCOMPARE(reiniciada.count(), 1);
        QCOMPARE(sistema::sessao().seqCedente(), SeqCedente(0));
        dados::abre(QStringLiteral("guardado"), amb.arquivo("BDPRAXO.OLD"));
        QCOMPARE(despejo(QSqlDatabase::database(QStringLiteral("guardado"), false)), alterado);
        dados::fecha(QStringLiteral("guardado"));
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '61'"))
                     .toInt(),
                 1);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Archives a restore refuses: the database stays as it was, open, and
    // nothing is written outside its folder.
    void arquivosRecusados_data()
    {
        QTest::addColumn<QString>("caso");
        // The whole second line of the refusal ("": not compared): %1 the
        // archive, %2 the database's folder, %3 and %4 the entry's declared and
        // packed sizes, %5 the disk's free room, %6 what the restore needs, %7
        // the size the database's own header gives.
        QTest::addColumn<QString>("mensagem");
        const QString semBanco = QStringLiteral("O arquivo %1 não contém o banco de dados BDPRAXO.MDB.");
        const QString comSenha = QStringLiteral("O arquivo %1 está protegido por senha: o sistema restaura somente "
                                                "cópias de segurança sem senha, como as que ele gera.");
        const QString bomba =
            QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: ele declara que o banco de dados tem %3, "
                           "mas o cabeçalho "
                           "do próprio banco de dados indica %7 (o arquivo está danificado ou foi adulterado).");
        const QString semEspaco = QStringLiteral("Não foi possível gravar o arquivo BDPRAXO.MDB (pasta %2): o disco "
                                                 "está cheio (o banco de dados da cópia tem %3 e há %5 livres, e a "
                                                 "restauração precisa de %6).");
        QTest::newRow("entrada com ../") << "subida" << semBanco;
        QTest::newRow("entradas com caminho absoluto e pastas") << "absoluto" << semBanco;
        QTest::newRow("CRC errado") << "crc"
                                    << "O arquivo %1 está danificado: o CRC do banco de dados não confere.";
        QTest::newRow("compactado danificado") << "deflate" << QString();
        QTest::newRow("entrada que não é banco")
            << "texto" << QStringLiteral("O arquivo %1 não contém um banco de dados deste sistema.");
        QTest::newRow("dados compactados inválidos")
            << "zlib"
            << QStringLiteral(
                   "O arquivo %1 está danificado: os dados compactados do banco de dados não podem ser lidos.");
        QTest::newRow("banco de outro sistema")
            << "outro"
            << QStringLiteral("O arquivo não é um banco de dados deste sistema (falta a tabela tabCedente).");
        QTest::newRow("arquivo que não é zip")
            << "naozip" << QStringLiteral("O arquivo %1 não é um arquivo zip válido.");
        QTest::newRow("zip sem o banco") << "semBanco" << semBanco;
        QTest::newRow("tabelas do sistema com outras colunas") << "colunas" << QString();
        QTest::newRow("sem espaço no disco para o banco") << "semEspaco" << semEspaco;
        QTest::newRow("sem a folga do disco para as outras estações") << "folga" << semEspaco;
        QTest::newRow("criptografado (AES)") << "aes" << comSenha;
        QTest::newRow("criptografado (PKWARE)") << "pkware" << comSenha;
        QTest::newRow("método de compactação que o sistema não lê")
            << "metodo"
            << QStringLiteral("O arquivo %1 foi compactado por um método que o sistema não lê: o sistema restaura as "
                              "cópias compactadas como as que ele gera.");
        QTest::newRow("zeros após um cabeçalho de banco") << "zeros" << bomba;
        QTest::newRow("tamanho declarado enorme") << "declarado" << bomba;
        QTest::newRow("cabeçalho coerente maior do que o disco") << "coerente" << semEspaco;
        QTest::newRow("duas entradas com o nome do banco")
            << "duplicada"
            << QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: ele contém dois arquivos com o mesmo "
                              "nome, e não se pode saber qual deles é o banco de dados.");
        QTest::newRow("banco maior do que o declarado")
            << "menor"
            << QStringLiteral("O arquivo %1 está danificado: o banco de dados é maior do que o arquivo declara.");
    }
    void arquivosRecusados()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Ambiente amb;
        amb.abreBases();
        insereCedentes(1, 50);
        const QString banco = sistema::sessao().caminhoBanco();
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());
        // The database folder lies one level below the test's folder, so that "../" would land in it.
        QDir().mkpath(amb.arquivo("fora"));
        const QString absoluto = amb.arquivo("fora/BDPRAXO.MDB");
        const QString zip = amb.arquivo("fora/ataque.zip");
        QByteArray bom = antes;
        if (caso == "subida") {
            escreveZip(zip, {{"../BDPRAXO.MDB", bom}, {"..\\BDPRAXO.MDB", bom}});
        } else if (caso == "absoluto") {
            escreveZip(zip, {{QFile::encodeName(absoluto), bom}, {"C:\\BDPRAXO.MDB", bom}, {"x/BDPRAXO.MDB", bom}});
        } else if (caso == "crc" || caso == "deflate") {
            escreveZip(zip, {{"BDPRAXO.MDB", bom, caso == "crc"}});
            QByteArray z = ConteudoDoArquivo(zip);
            // A byte in the middle of the entry's data.
            const qsizetype meio = z.size() / 2;
            z[meio] = char(z[meio] ^ 0x5A);
            QVERIFY(EscreveArquivo(zip, z));
        } else if (caso == "zlib") {
            // The first byte of the deflated data names a kind of block deflate does not have (11).
            escreveZip(zip, {{"BDPRAXO.MDB", bom}});
            QByteArray z = ConteudoDoArquivo(zip);
            const auto le16 = [&z](int i) { return int(uchar(z[i])) | int(uchar(z[i + 1])) << 8; };
            const int dados = 30 + le16(26) + le16(28);
            z[dados] = char(0x07);
            QVERIFY(EscreveArquivo(zip, z));
        } else if (caso == "texto") {
            escreveZip(zip, {{"BDPRAXO.MDB", QByteArray("isto não é um banco de dados\r\n").repeated(200)}});
        } else if (caso == "outro") {
            const QString alheio = amb.arquivo("fora/alheio.db");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alheio"));
                d.setDatabaseName(alheio);
                QVERIFY(d.open());
                QSqlQuery(d).exec(QStringLiteral("CREATE TABLE contas (id INTEGER)"));
                d.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("alheio"));
            escreveZip(zip, {{"BDPRAXO.MDB", ConteudoDoArquivo(alheio)}});
        } else if (caso == "colunas") {
            const QString alheio = amb.arquivo("fora/colunas.db");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("colunas"));
                d.setDatabaseName(alheio);
                QVERIFY(d.open());
                for (const esquema::Tabela &t : esquema::tabelas())
                    if (t.base == esquema::Base::Banco && t.versao == 0)
                        QVERIFY(QSqlQuery(d).exec(QStringLiteral("CREATE TABLE %1 (outra TEXT)").arg(t.nome)));
                d.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("colunas"));
            escreveZip(zip, {{"BDPRAXO.MDB", ConteudoDoArquivo(alheio)}});
        } else if (caso == "semEspaco" || caso == "folga") {
            escreveZip(zip, {{"BDPRAXO.MDB", bom}});
        } else if (caso == "aes" || caso == "pkware") {
            escreveZip(zip,
                       {{"BDPRAXO.MDB", bom, false, quint16(caso == "aes" ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE)}});
        } else if (caso == "metodo") {
            // Stored, and marked as packed by a method of number 97 (WavPack), which libzip does not read.
            escreveZip(zip, {{"BDPRAXO.MDB", bom, true}});
            mudaCampoDaEntrada(zip, 8, 10, 97, 2);
        } else if (caso == "zeros") {
            // A real database's first page, then 8 MB of zeros: a few KB in the archive.
            escreveZip(zip, {{"BDPRAXO.MDB", bom.left(4096) + QByteArray(8 * 1024 * 1024, '\0')}});
            QVERIFY(QFileInfo(zip).size() < 64 * 1024);
        } else if (caso == "coerente") {
            // A real first page whose header counts 25,600 pages (100 MB), the
            // archive declaring as much: zeros after it.
            QByteArray dados = bom.left(4096) + QByteArray(100 * 1024 * 1024 - 4096, '\0');
            const quint32 paginas = 25600;
            for (int i = 0; i < 4; ++i)
                dados[28 + i] = char((paginas >> (8 * (3 - i))) & 0xFF);
            escreveZip(zip, {{"BDPRAXO.MDB", dados, false, ZIP_EM_NONE, 9}});
        } else if (caso == "duplicada") {
            // libzip writes no two entries of one name: the second is renamed in its headers.
            escreveZip(zip, {{"BDPRAXO.MDB", bom}, {"BDPRAXO.MDX", bom}});
            QByteArray z = ConteudoDoArquivo(zip);
            QCOMPARE(z.count("BDPRAXO.MDX"), 2);
            z.replace("BDPRAXO.MDX", "BDPRAXO.MDB");
            QVERIFY(EscreveArquivo(zip, z));
        } else if (caso == "declarado") {
            // The archive's headers declare 3.75 GB.
            escreveZip(zip, {{"BDPRAXO.MDB", bom}});
            mudaCampoDaEntrada(zip, 22, 24, 0xF0000000u, 4);
        } else if (caso == "menor") {
            // Half the real size, in whole pages, for a database whose header
            // keeps no size of its own (its "version valid for" number is not
            // its change counter, as an old SQLite left it).
            bom[92] = char(bom[24] ^ 0x01);
            escreveZip(zip, {{"BDPRAXO.MDB", bom}});
            mudaCampoDaEntrada(zip, 22, 24, quint32(bom.size() / 4096 / 2 * 4096), 4);
        } else if (caso == "naozip") {
            QVERIFY(EscreveArquivo(zip, QByteArray(5000, 'z')));
        } else {
            escreveZip(zip, {{"OUTRO.MDB", bom}});
        }
        if (QTest::currentTestFailed())
            return;
        QStringList status;
        // The disk of the database has one byte less than the archive's base;
        // or one byte less than the run takes at its peak with the 64 MB kept
        // free for the other workstations. A header of 100 MB on a disk that
        // has them, but not the rest.
        const auto [declarado, compactado] = tamanhosDaEntrada(zip);
        const qint64 precisa = espacoDaRestauracao(declarado, antes.size());
        const qint64 livre = caso == "semEspaco"  ? bom.size() - 1
                             : caso == "folga"    ? precisa - 1
                             : caso == "coerente" ? 150 * 1024 * 1024
                                                  : -1;
        setEspacoEmDiscoSimulado(livre);
        const auto r = copia::RestauraCopia(banco, zip, [&](const QString &l) { status << l; });
        setEspacoEmDiscoSimulado(-1);
        QVERIFY(!r.foiFeito());
        const QString erro = recusa(r);
        QVERIFY2(erro.startsWith(QStringLiteral("Houve erro ao restaurar o Backup.\r\n")) &&
                     erro.size() > QStringLiteral("Houve erro ao restaurar o Backup.\r\n").size(),
                 qPrintable(erro));
        if (!mensagem.isEmpty())
            QCOMPARE(erro,
                     QStringLiteral("Houve erro ao restaurar o Backup.\r\n") +
                         preenche(mensagem, {zip, amb.pasta(), copia::DescreveTamanho(declarado),
                                             copia::DescreveTamanho(compactado), copia::DescreveTamanho(livre),
                                             copia::DescreveTamanho(precisa), copia::DescreveTamanho(antes.size())}));
        QCOMPARE(r.recusa()->icone, Icone::Informacao);
        if (caso == "crc")
            QVERIFY2(erro.endsWith(QStringLiteral("está danificado: o CRC do banco de dados não confere.")),
                     qPrintable(erro));
        if (caso == "colunas")
            QVERIFY2(
                erro.startsWith(QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                               "O arquivo não é um banco de dados deste sistema (falta a coluna ")),
                qPrintable(erro));
        if (caso == "semEspaco")
            QVERIFY2(erro.startsWith(QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                                    "Não foi possível gravar o arquivo BDPRAXO.MDB (pasta %1): o disco "
                                                    "está cheio (o banco de dados da cópia tem ")
                                         .arg(amb.pasta())),
                     qPrintable(erro));
        // Refused before a byte was extracted.
        if (QStringList{"semEspaco", "folga", "zeros", "declarado", "coerente", "duplicada"}.contains(caso))
            QVERIFY(std::none_of(status.begin(), status.end(),
                                 [](const QString &l) { return copia::PercentualAcao(l) > 0; }));
        QVERIFY(copia::FalhouPeloStatus(status.last()));
        confereIntacto(banco, antes, linhas);
        QVERIFY(!QFile::exists(amb.arquivo("BDPRAXO.OLD")));
        if (caso != "absoluto")
            QVERIFY(!QFile::exists(absoluto));
        QVERIFY(!QFile::exists(QFileInfo(amb.pasta()).absoluteDir().filePath(QStringLiteral("BDPRAXO.MDB"))));
        // Only the database, its companions and the archive's folder are there.
        const QStringList pasta = QDir(amb.pasta()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(std::none_of(pasta.begin(), pasta.end(), [](const QString &n) { return n.startsWith(u'.'); }),
                 qPrintable(pasta.join(u' ')));
    }

    // No live database is a destination of a backup.
    void destinoVivo()
    {
        Ambiente amb;
        amb.abreBases();
        const QString banco = sistema::sessao().caminhoBanco();
        for (const QString &alvo :
             {banco, amb.arquivo("bdprincipal.mdb"), amb.arquivo("BASE.MDB"), amb.arquivo("bdpraxo.mdb")}) {
            const bool existia = QFile::exists(alvo);
            const QByteArray antes = ConteudoDoArquivo(alvo);
            const auto r = copia::GeraCopia(banco, alvo);
            QVERIFY2(!r.foiFeito(), qPrintable(alvo));
            QCOMPARE(QFile::exists(alvo), existia);
            QCOMPARE(ConteudoDoArquivo(alvo), antes);
        }
    }

    // Another connection writes all along: the archive holds one consistent
    // state, which opens and passes the integrity check.
    void copiaComEscritaAoLado()
    {
        Ambiente amb;
        amb.abreBases();
        insereCedentes(1, 20000);
        const QString banco = sistema::sessao().caminhoBanco();
        std::atomic<bool> para{false};
        std::atomic<int> escritas{0};
        std::thread escritor([&] {
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("escritor"));
                d.setDatabaseName(banco);
                d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
                d.open();
                QSqlQuery q(d);
                for (int seq = 100000; !para; ++seq) { // another connection, in its own thread: raw on purpose
                    q.prepare(QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                                             "VALUES (?, ?, ?)"));
                    q.addBindValue(seq);
                    q.addBindValue(QString::number(seq));
                    q.addBindValue(QString(200, u'x'));
                    if (q.exec())
                        ++escritas;
                }
                d.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("escritor"));
        });
        // Bounded waits: a writer that stops writing fails the test instead of hanging it.
        const auto escreveu = [&](int quantas) { return QTest::qWaitFor([&] { return escritas >= quantas; }, 30000); };
        if (!escreveu(20)) {
            para = true;
            escritor.join();
            QFAIL("a outra conexão não escreveu");
        }
        const QString zip = amb.arquivo("durante.zip");
        const auto r = copia::GeraCopia(banco, zip);
        const int antesDoFim = escritas;
        const bool seguiu = escreveu(antesDoFim + 20);
        para = true;
        escritor.join();
        QVERIFY2(seguiu, "a outra conexão parou de escrever durante a cópia");
        QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        const QString extraido = amb.arquivo("extraido.mdb");
        QVERIFY(EscreveArquivo(extraido, leZip(zip).value(QStringLiteral("BDPRAXO.MDB"))));
        dados::abre(QStringLiteral("extraido"), extraido);
        int copiadas = 0;
        {
            const QSqlDatabase d = QSqlDatabase::database(QStringLiteral("extraido"), false);
            QCOMPARE(dados::escalar(d, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            copiadas =
                dados::escalar(d, QStringLiteral("SELECT count(*) FROM tabCedente WHERE lcedeSeqCedente >= 100000"))
                    .toInt();
        }
        dados::fecha(QStringLiteral("extraido"));
        QVERIFY(copiadas >= 20);
        QVERIFY(copiadas < escritas);
    }

    // Another workstation died in the middle of a long write (a restore, a
    // purge), whose pages had reached the file: the base holds them and their
    // journal beside it. The backup puts the base back as it was before that
    // write, as any workstation's next statement does, and copies it: the
    // archive's base is whole and holds what the base held before.
    void copiaDepoisDeEscritaInterrompida()
    {
        Ambiente amb;
        amb.abreBases();
        insereCedentes(1, 300);
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList antes = despejo(dados::base());
        const QByteArray arquivoAntes = ConteudoDoArquivo(banco);
        {
            // Raw: the other workstation's write, with a small cache, so that
            // changed pages reach the file before the commit.
            EstacaoEmProcesso outra(banco, "PRAGMA cache_size = 10; BEGIN; "
                                           "UPDATE tabCedente SET scedeNome = hex(zeroblob(1000))");
            QVERIFY(outra.escrevendo());
            outra.mata();
        }
        QVERIFY(ConteudoDoArquivo(banco) != arquivoAntes);

        const QString zip = amb.arquivo("depois.zip");
        const auto r = copia::GeraCopia(banco, zip);
        QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        const QString extraido = amb.arquivo("extraido.mdb");
        QVERIFY(EscreveArquivo(extraido, leZip(zip).value(QStringLiteral("BDPRAXO.MDB"))));
        dados::BaseAvulsa copia(extraido, dados::BaseAvulsa::Modo::Leitura);
        QCOMPARE(dados::escalar(copia.base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(despejo(copia.base()), antes);
    }

    // "Sim" to the exit's backup question opens the backup window, which
    // proposes its name and writes the archive; the program goes on.
    void simNaSaidaFazCopia()
    {
        Ambiente amb;
        amb.abreBases();
        app::mdiPraxoCliente principal;
        principal.show();
        amb.msg->respostas.enqueue(true);
        QVERIFY(!finaliza([&] { principal.acao(QStringLiteral("mnuSair"))->trigger(); }));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Deseja fazer cópia de segurança do Banco de Dados agora?"));
        auto *janela = FilhaAberta<copia::ui::frmCopiaSeg>();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Geração de Cópia de Segurança"));
        auto *nome = controle<QLineEdit>(janela, "NomeArq");
        QCOMPARE(nome->text(), QStringLiteral("Cob12121030.zip"));
        controle<QLineEdit>(janela, "Diretorio")->setText(amb.pasta());
        controle<QPushButton>(janela, "cmdGerar")->click();
        // The box names the archive and its size.
        const qint64 tamanho = QFileInfo(amb.arquivo("Cob12121030.zip")).size();
        QVERIFY(tamanho > 1024 && tamanho < 1024 * 1024);
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Arquivo de backup gerado com sucesso.\r\n\r\n%1 (%2 KB)")
                                        .arg(amb.arquivo("Cob12121030.zip"))
                                        .arg(qRound(double(tamanho) / 1024)));
        QCOMPARE(leZip(amb.arquivo("Cob12121030.zip")).keys(), QStringList{QStringLiteral("BDPRAXO.MDB")});
        QCOMPARE(nome->text(), QString());
        // A second press needs a name.
        controle<QPushButton>(janela, "cmdGerar")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Obrigatório definir o nome do arquivo para cópia de segurança."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(janela->focusWidget(), nome);
        // The database itself as the archive's name: refused, the database as it was.
        const QByteArray banco = ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB"));
        nome->setText(QStringLiteral("BDPRAXO.MDB"));
        controle<QPushButton>(janela, "cmdGerar")->click();
        QVERIFY(amb.msg->ultimo().startsWith(QStringLiteral("Erro ao gerar o Backup.")));
        QCOMPARE(ConteudoDoArquivo(amb.arquivo("BDPRAXO.MDB")), banco);
        QVERIFY(controle<QPushButton>(janela, "cmdGerar")->isEnabled());
        QVERIFY(dados::base().isOpen());
    }

    // The restore window: behind the access code, it lists the folder's
    // archives and restores the chosen one; the windows of the old base close,
    // its own too, and it is not touched once the run closed it (the events that
    // run while the restore ends delete it), the clerk still told the outcome.
    void janelaDeRestauracao()
    {
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 5);
        const QStringList original = despejo(dados::base());
        QVERIFY(copia::GeraCopia(sistema::sessao().caminhoBanco(), amb.arquivo("copia.ZIP")).foiFeito());
        insereCedentes(6, 9);
        app::mdiPraxoCliente principal;
        principal.show();
        apagaJanelasFechadas(&principal);
        QPointer<copia::ui::frmDescCopia> janela = Filha<copia::ui::frmDescCopia>();
        controle<QLineEdit>(janela, "Diretorio")->setText(amb.pasta());
        auto *arquivos = controle<QListWidget>(janela, "Arquivos");
        QCOMPARE(arquivos->count(), 1);
        controle<QPushButton>(janela, "cmdDescompacta")->click();
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Arquivo deve ser selecionado."));
        QCOMPARE(amb.msg->mostradas.last().icone, Icone::Informacao);
        QCOMPARE(amb.msg->mostradas.last().titulo, QStringLiteral("CobTALVO"));
        arquivos->setCurrentRow(0);
        controle<QPushButton>(janela, "cmdDescompacta")->click();
        QVERIFY(!janela);
        QCOMPARE(amb.msg->textos(), QStringList({QStringLiteral("Arquivo deve ser selecionado."),
                                                 QStringLiteral("Arquivo restaurado com sucesso.")}));
        QCOMPARE(amb.msg->mostradas.last().titulo, QStringLiteral("CobTALVO"));
        QCOMPARE(despejo(dados::base()), original);
    }

    // What libzip reports of an archive it could not read or write, for the
    // failures no archive of a test brings about (the disk's own faults, a
    // full disk under the archive): said in Portuguese, naming the archive.
    void falhasDoZipEmPortugues_data()
    {
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<int>("zip");
        QTest::addColumn<int>("sistema");
        QTest::addColumn<QString>("texto"); // %1: the archive, %2: its folder
        QTest::newRow("leitura: erro do disco")
            << false << ZIP_ER_READ << EIO << "Não foi possível ler o arquivo %1: houve um erro de leitura no disco.";
        QTest::newRow("leitura: sem permissão")
            << false << ZIP_ER_OPEN << EACCES << "Não foi possível ler o arquivo %1: não há permissão de leitura.";
        QTest::newRow("leitura: arquivo cortado")
            << false << ZIP_ER_EOF << 0 << "O arquivo %1 está incompleto: ele termina antes do fim do banco de dados.";
        QTest::newRow("leitura: senha errada")
            << false << ZIP_ER_WRONGPASSWD << 0
            << "O arquivo %1 está protegido por senha: o sistema restaura somente cópias de segurança sem senha, como "
               "as que ele gera.";
        QTest::newRow("leitura: estrutura")
            << false << ZIP_ER_INCONS << 0 << "O arquivo %1 está danificado: a estrutura do zip não confere.";
        QTest::newRow("gravação: disco cheio")
            << true << ZIP_ER_WRITE << ENOSPC
            << "Não foi possível gravar o arquivo Cob.zip (pasta %2): o disco está cheio.";
        QTest::newRow("gravação: cota") << true << ZIP_ER_CLOSE << EDQUOT
                                        << "Não foi possível gravar o arquivo Cob.zip (pasta %2): o disco está cheio.";
        QTest::newRow("gravação: sem permissão")
            << true << ZIP_ER_TMPOPEN << EACCES
            << "Não foi possível gravar o arquivo Cob.zip (pasta %2): não há permissão de gravação na pasta.";
        QTest::newRow("gravação: disco só de leitura")
            << true << ZIP_ER_RENAME << EROFS
            << "Não foi possível gravar o arquivo Cob.zip (pasta %2): o disco só permite leitura.";
        QTest::newRow("gravação: erro do disco")
            << true << ZIP_ER_WRITE << EIO
            << "Não foi possível gravar o arquivo Cob.zip (pasta %2): houve um erro de gravação no disco.";
        QTest::newRow("gravação: leitura da cópia do banco")
            << true << ZIP_ER_READ << EIO
            << "Não foi possível gravar o arquivo Cob.zip (pasta %2): a cópia do banco de dados não pôde ser lida "
               "(houve um erro de leitura no disco).";
    }
    void falhasDoZipEmPortugues()
    {
        QFETCH(bool, gravacao);
        QFETCH(int, zip);
        QFETCH(int, sistema);
        QFETCH(QString, texto);
        const QString arquivo = QStringLiteral("/dados/copias/Cob.zip");
        QCOMPARE(gravacao ? copia::TextoFalhaGravacaoZip(arquivo, zip, sistema)
                          : copia::TextoFalhaLeituraZip(arquivo, zip, sistema),
                 preenche(texto, {arquivo, QStringLiteral("/dados/copias")}));
    }

    void tamanhoDescrito()
    {
        QCOMPARE(copia::DescreveTamanho(95), QStringLiteral("95 bytes"));
        QCOMPARE(copia::DescreveTamanho(3 * 1024 + 100), QStringLiteral("3 KB"));
        QCOMPARE(copia::DescreveTamanho(qint64(51.23 * 1024 * 1024)), QStringLiteral("51,2 MB"));
        QCOMPARE(copia::DescreveTamanho(qint64(10) * 1024 * 1024 * 1024), QStringLiteral("10,0 GB"));
    }

    // A backup into a folder without room for a copy of the base is refused in
    // Portuguese, naming the archive, and leaves nothing in that folder.
    void copiaSemEspacoNoDisco()
    {
        Ambiente amb;
        amb.abreBases();
        insereCedentes(1, 300);
        const QString destino = amb.arquivo("copias");
        QVERIFY(QDir().mkpath(destino));
        const qint64 tamanho = QFileInfo(sistema::sessao().caminhoBanco()).size();
        setEspacoEmDiscoSimulado(tamanho - 1);
        const auto r = copia::GeraCopia(sistema::sessao().caminhoBanco(), QDir(destino).filePath("Cob.zip"));
        setEspacoEmDiscoSimulado(-1);
        QVERIFY(!r.foiFeito());
        QVERIFY2(
            recusa(r).startsWith(QStringLiteral("Erro ao gerar o Backup.\r\n"
                                                "Não foi possível gravar o arquivo Cob.zip (pasta %1): o disco está "
                                                "cheio (o banco de dados tem ")
                                     .arg(destino)),
            qPrintable(recusa(r)));
        QCOMPARE(arquivosDa(destino), QStringList());
    }

    // A backup or restore killed midway (a process of its own, ended at one of
    // its status lines) leaves its temporary files; the next start removes
    // them, and only them.
    void sobrasDeTrabalhoInterrompido_data()
    {
        QTest::addColumn<bool>("restauracao");
        QTest::newRow("cópia de segurança") << false;
        QTest::newRow("restauração") << true;
    }
    void sobrasDeTrabalhoInterrompido()
    {
        QFETCH(bool, restauracao);
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 20000);
        const QString banco = sistema::sessao().caminhoBanco();
        const QString destino = amb.arquivo("copias");
        QVERIFY(QDir().mkpath(destino));
        const QString zip = QDir(destino).filePath(QStringLiteral("Cob.zip"));
        QVERIFY(copia::GeraCopia(banco, zip).foiFeito());
        const QStringList naPasta = arquivosDa(amb.pasta());
        const QStringList noDestino = arquivosDa(destino);

        const pid_t filho = fork();
        if (filho == 0) {
            // The backup at its first line past half; the restore as it checks
            // the extracted base, once that copy has a name.
            const auto morre = [restauracao](const QString &linha) {
                if (restauracao ? copia::CodigoAcao(linha) == copia::kTestando : copia::PercentualAcao(linha) >= 50)
                    _exit(0);
            };
            if (restauracao)
                copia::RestauraCopia(banco, zip, morre);
            else
                copia::GeraCopia(banco, QDir(destino).filePath(QStringLiteral("Cob2.zip")), morre);
            _exit(1);
        }
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        QVERIFY(arquivosDa(amb.pasta()) != naPasta || arquivosDa(destino) != noDestino);

        QVERIFY(sistema::Inicializacao().executa().foiFeito());
        QCOMPARE(arquivosDa(amb.pasta()), naPasta);
        QCOMPARE(arquivosDa(destino), noDestino);
    }

    // Another workstation in the middle of a write: the restore is refused in
    // Portuguese and the base stays as it is; that workstation's write then
    // lands in it whole.
    void restauracaoComOutraEstacaoGravando()
    {
        Ambiente amb;
        const QString zip = baseComCopia(amb, 300);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente > 200"));

        OutraEstacao outra(banco);
        QVERIFY(outra.executa(QStringLiteral("BEGIN IMMEDIATE")));
        // Raw: another workstation's row, in its own open transaction.
        QVERIFY(outra.executa(QStringLiteral("INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                                             "VALUES (900, '000900', 'DA OUTRA ESTACAO')")));
        const auto r = copia::RestauraCopia(banco, zip);
        QVERIFY(!r.foiFeito());
        QCOMPARE(recusa(r),
                 QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                "O banco de dados está em uso por outra estação. Para restaurar a cópia, feche o "
                                "sistema nas outras estações e tente novamente."));
        QVERIFY(!QFile::exists(amb.arquivo("BDPRAXO.OLD")));
        QVERIFY(outra.executa(QStringLiteral("COMMIT")));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 201);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Another workstation only reading the base (an open read transaction: a
    // list being filled) holds the restore as a write does: the restore waits
    // for it, then is refused, and the reader goes on reading the base it
    // began with; the base an earlier restore kept stays as it was. Once the
    // reader has ended, the swap keeps every reader out: a read tried while the
    // base is swapped is refused; the base it replaced is kept in the earlier one's place.
    void restauracaoComOutraEstacaoLendo()
    {
        Ambiente amb;
        const QString zip = baseComCopia(amb, 300);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList original = despejo(dados::base());
        const QString guardado = amb.arquivo("BDPRAXO.OLD");
        const QByteArray guardadoAntes = ConteudoDoArquivo(banco);
        QVERIFY(EscreveArquivo(guardado, guardadoAntes));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente > 200"));
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());
        // The restore's wait for the lock is counted, not slept.
        EsperaDeBloqueio espera(std::chrono::hours(1));
        OutraEstacao outra(banco);
        QVERIFY(outra.executa(QStringLiteral("BEGIN")));
        QCOMPARE(outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 200);

        const auto r = copia::RestauraCopia(banco, zip);
        QCOMPARE(recusa(r),
                 QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                "O banco de dados está em uso por outra estação. Para restaurar a cópia, feche o "
                                "sistema nas outras estações e tente novamente."));
        QVERIFY(espera.esperado() >= std::chrono::milliseconds(2000));
        confereIntacto(banco, antes, linhas);
        QCOMPARE(ConteudoDoArquivo(guardado), guardadoAntes);
        QCOMPARE(outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 200);
        QVERIFY(outra.executa(QStringLiteral("COMMIT")));

        QList<bool> leituras;
        const auto depois = copia::RestauraCopia(banco, zip, [&](const QString &l) {
            if (copia::CodigoAcao(l) == copia::kCopiando)
                leituras << outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente")).isValid();
        });
        QVERIFY2(depois.foiFeito(), qPrintable(recusa(depois)));
        // The base kept, then the copy written over it: a read refused at each.
        QCOMPARE(leituras, QList<bool>({false, false}));
        QCOMPARE(despejo(dados::base()), original);
        dados::BaseAvulsa anterior(guardado, dados::BaseAvulsa::Modo::Leitura);
        QCOMPARE(despejo(anterior.base()), linhas);
    }

    // The disk fills while the restore runs (other workstations write on it):
    // while the copy is extracted, or while the copy of an older version is
    // brought up to this one, whose growth may not take the 64 MB kept free.
    // Told in Portuguese as a full disk, naming the database; the base stays
    // as it was and nothing of the run is left.
    void discoEnchendoDuranteARestauracao_data()
    {
        QTest::addColumn<int>("momento"); // the status line at which the room goes
        QTest::addColumn<qint64>("livres");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("na extração") << int(copia::kDescompactando) << qint64(64 * 1024 * 1024 + 512 * 1024)
                                     << QStringLiteral("o disco está cheio (restam 64,5 MB livres, e a restauração "
                                                       "deixa sempre 64,0 MB livres para as outras estações)");
        QTest::newRow("na atualização da cópia")
            << int(copia::kTestando) << qint64(64 * 1024 * 1024) << QStringLiteral("o disco está cheio");
    }
    void discoEnchendoDuranteARestauracao()
    {
        QFETCH(int, momento);
        QFETCH(qint64, livres);
        QFETCH(QString, motivo);
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 20);
        const QString banco = sistema::sessao().caminhoBanco();
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());
        QDir().mkpath(amb.arquivo("copias"));
        const QString zip = amb.arquivo("copias/Cob.zip");
        if (momento == copia::kTestando) {
            zipaBaseAntiga(amb.arquivo("copias"), zip);
        } else {
            // A database's first page and 3 MB that do not compress: three
            // blocks to extract, as many pages as its header counts.
            QByteArray dados = antes.left(4096);
            QRandomGenerator gerador(7);
            for (int i = 0; i < 3 * 1024 * 1024 / 4; ++i) {
                const quint32 n = gerador.generate();
                dados.append(reinterpret_cast<const char *>(&n), 4);
            }
            const quint32 paginas = quint32(dados.size() / 4096);
            for (int i = 0; i < 4; ++i)
                dados[28 + i] = char((paginas >> (8 * (3 - i))) & 0xFF);
            escreveZip(zip, {{"BDPRAXO.MDB", dados}});
        }
        QStringList status;
        bool encheu = false;
        const auto r = copia::RestauraCopia(banco, zip, [&](const QString &l) {
            status << l;
            // The extraction's first block is written; the check of the copy has begun.
            if (!encheu && copia::CodigoAcao(l) == momento &&
                (momento != copia::kDescompactando || copia::PercentualAcao(l) > 0)) {
                encheu = true;
                setEspacoEmDiscoSimulado(livres);
            }
        });
        setEspacoEmDiscoSimulado(-1);
        QCOMPARE(recusa(r), QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                           "Não foi possível gravar o arquivo BDPRAXO.MDB (pasta %1): %2.")
                                .arg(amb.pasta(), motivo));
        QVERIFY(copia::FalhouPeloStatus(status.last()));
        confereIntacto(banco, antes, linhas);
        QVERIFY(!QFile::exists(amb.arquivo("BDPRAXO.OLD")));
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The program's own backup of a base whose rows were deleted (SQLite
    // blanks the pages it frees) packs past 1:200, and so does a base packed
    // again at a higher level: both restore, whole.
    void copiasDeBaseEsvaziada_data()
    {
        QTest::addColumn<int>("nivel"); // 0: the archive as the backup writes it; else packed again at this level
        QTest::newRow("cópia de segurança do sistema") << 0;
        QTest::newRow("compactada de novo no nível 9") << 9;
    }
    void copiasDeBaseEsvaziada()
    {
        QFETCH(int, nivel);
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 5);
        // Raw: 32 MB of long rows, then deleted; the pages they leave are blank.
        dados::exec(dados::base(), QStringLiteral("PRAGMA secure_delete = ON"));
        dados::exec(dados::base(),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                                   "INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                                   "SELECT i, printf('%06d', i), hex(zeroblob(2000)) FROM n"));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente >= 1000"));
        const QStringList esvaziada = despejo(dados::base());
        const QString banco = sistema::sessao().caminhoBanco();
        QVERIFY(QFileInfo(banco).size() > 30 * 1024 * 1024);
        QString zip = amb.arquivo("Cob.zip");
        QVERIFY(copia::GeraCopia(banco, zip).foiFeito());
        if (nivel > 0) {
            const QString outro = amb.arquivo("Nivel.zip");
            escreveZip(outro,
                       {{"BDPRAXO.MDB", leZip(zip).value(QStringLiteral("BDPRAXO.MDB")), false, ZIP_EM_NONE, nivel}});
            zip = outro;
        }
        // Packed again, far past the 1:200 no base was once thought to reach
        // (as the backup packs it, about 1:190 here).
        const auto [declarado, compactado] = tamanhosDaEntrada(zip);
        QVERIFY2(declarado > (nivel > 0 ? 500 : 100) * compactado,
                 qPrintable(QStringLiteral("%1 : %2").arg(declarado).arg(compactado)));
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente = 5"));

        const auto r = copia::RestauraCopia(banco, zip);
        QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        QCOMPARE(despejo(dados::base()), esvaziada);
    }

    // Another workstation, open on the base before the restore (an office's
    // usual day), reads while the restoring one is in the middle of a long
    // write whose pages already reached the file; then the restoring one dies
    // (a kill, a power cut). Two processes: the restored base stays whole and
    // as restored, the other workstation reads it, and the kept copy is whole.
    void estacaoAbertaDuranteARestauracao()
    {
        Ambiente amb;
        const QString zip = baseComCopia(amb, 300);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList restaurada = despejo(dados::base());
        insereCedentes(301, 310);
        const QStringList anterior = despejo(dados::base());
        OutraEstacao outra(banco);
        QCOMPARE(outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 310);

        int canal[2];
        QCOMPARE(pipe(canal), 0);
        const pid_t filho = fork();
        if (filho == 0) {
            // The restoring workstation: the restore, then a long write of its
            // own with a small cache, so that changed pages reach the file
            // before the commit.
            close(canal[0]);
            if (!copia::RestauraCopia(banco, zip).foiFeito())
                _exit(2);
            sqlite3 *b = nullptr;
            if (sqlite3_open(QFile::encodeName(banco).constData(), &b) != SQLITE_OK ||
                sqlite3_exec(b,
                             "PRAGMA cache_size = 10; BEGIN; "
                             "UPDATE tabCedente SET scedeNome = hex(zeroblob(1000))",
                             nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(3);
            const char pronto = 'p';
            if (write(canal[1], &pronto, 1) != 1)
                _exit(4);
            for (;;)
                pause();
        }
        close(canal[1]);
        char sinal = 0;
        const bool pronto = read(canal[0], &sinal, 1) == 1;
        close(canal[0]);
        // The other workstation's clerk presses a button: a read.
        outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente"));
        kill(filho, SIGKILL);
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY2(pronto,
                 qPrintable(QStringLiteral("o processo que restaura terminou com %1").arg(WEXITSTATUS(estado))));

        const auto confere = [](const QString &arquivo, const QStringList &esperado) {
            dados::BaseAvulsa b(arquivo, dados::BaseAvulsa::Modo::Escrita);
            QCOMPARE(dados::escalar(b.base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            QCOMPARE(despejo(b.base()), esperado);
        };
        confere(banco, restaurada);
        confere(amb.arquivo("BDPRAXO.OLD"), anterior);
        QCOMPARE(outra.valor(QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 300);
    }

    // The copy extracted and checked is changed by another program before or
    // while it is written over the base (cut to nothing, or a page rewritten in
    // place at the same size, its modification time put back as a copy tool
    // does): the restore is refused, the base as it was, and the base an
    // earlier restore kept stays as it was.
    void copiaAlteradaDepoisDeConferida_data()
    {
        QTest::addColumn<int>("percentual"); // the first line of the swap at or past it changes the copy
        QTest::addColumn<bool>("reescrita");
        QTest::newRow("cortada antes da troca") << 0 << false;
        QTest::newRow("cortada durante a troca") << 95 << false;
        QTest::newRow("reescrita no mesmo tamanho durante a troca") << 95 << true;
    }
    void copiaAlteradaDepoisDeConferida()
    {
        QFETCH(int, percentual);
        QFETCH(bool, reescrita);
        Ambiente amb;
        const QString zip = baseComCopia(amb, 2000, true);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        // Several steps of the swap's copies.
        QVERIFY(QFileInfo(banco).size() > 3 * dados::kPaginasPorPasso * 4096);
        const QString guardado = amb.arquivo("BDPRAXO.OLD");
        const QByteArray guardadoAntes = ConteudoDoArquivo(banco);
        QVERIFY(EscreveArquivo(guardado, guardadoAntes));
        dados::exec(dados::base(),
                    QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente BETWEEN 1901 AND 2000"));
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());
        QStringList cortados;
        const auto r = copia::RestauraCopia(banco, zip, [&](const QString &l) {
            if (!cortados.isEmpty() || copia::CodigoAcao(l) != copia::kCopiando ||
                copia::PercentualAcao(l) < percentual)
                return;
            const QDir pasta(amb.pasta());
            cortados = pasta.entryList({QStringLiteral(".praxo-restaura-*.tmp")}, QDir::Files | QDir::Hidden);
            for (const QString &nome : std::as_const(cortados)) {
                if (reescrita)
                    reescreveNoLugar(pasta.filePath(nome));
                else
                    QFile(pasta.filePath(nome)).resize(0);
            }
        });
        QCOMPARE(cortados.size(), 1);
        QCOMPARE(recusa(r),
                 QStringLiteral("Houve erro ao restaurar o Backup.\r\n"
                                "O banco de dados a restaurar foi alterado por outro programa depois de "
                                "conferido: nada foi substituído, e o banco de dados continua como estava."));
        confereIntacto(banco, antes, linhas);
        QCOMPARE(ConteudoDoArquivo(guardado), guardadoAntes);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo*")}, QDir::Files | QDir::Hidden), QStringList());
        // The session goes on working on the base.
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente = 7"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 5899);
    }

    // A copy cut short by another program after its read began and before it
    // was pinned: its file is shorter than the pages that read counts. The
    // swap refuses it, the base and the kept copy's name untouched.
    void copiaCurtaAoSerFixada()
    {
        Ambiente amb;
        amb.abreBases();
        insereCedentes(1, 300);
        const QString banco = sistema::sessao().caminhoBanco();
        const QString copia = amb.arquivo("copia.mdb");
        QVERIFY(EscreveArquivo(copia, ConteudoDoArquivo(banco)));
        insereCedentes(301, 310);
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());

        dados::BaseAvulsa aberta(copia, dados::BaseAvulsa::Modo::Escrita);
        dados::Transacao leitura(aberta.base());
        QCOMPARE(dados::escalar(aberta.base(), QStringLiteral("SELECT count(*) FROM tabCedente")).toInt(), 300);
        QVERIFY(QFile(copia).resize(QFileInfo(copia).size() - 4096));
        const dados::LeituraFixa fixa(aberta.base());
        dados::Exclusivo viva(banco, 2000);
        QVERIFY(viva.tomado());
        const Desfecho<> r = sistema::TrocaArquivoBase(banco, fixa, viva, amb.arquivo("BDPRAXO.OLD"));
        viva.solta();
        QVERIFY(r.falha());
        QCOMPARE(r.falha()->descricao(),
                 QStringLiteral("O banco de dados a restaurar foi alterado por outro programa depois de conferido: "
                                "nada foi substituído, e o banco de dados continua como estava."));
        confereIntacto(banco, antes, linhas);
        QVERIFY(!QFile::exists(amb.arquivo("BDPRAXO.OLD")));
    }

    // A base of 64 KB pages (a size its header stores as 1): the restore asks
    // for the room of steps of 1024 such pages, ahead and before each step of
    // the swap, refuses a disk with a byte less, and restores it whole over a
    // base of 4 KB pages on a disk with that room.
    void basePaginasDe64KB()
    {
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 300);
        // Raw: the pages' size only SQLite's own tools set.
        dados::exec(dados::base(), QStringLiteral("PRAGMA page_size = 65536"));
        dados::exec(dados::base(), QStringLiteral("VACUUM"));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA page_size")).toInt(), 65536);
        const QStringList copiada = despejo(dados::base());
        const QString banco = sistema::sessao().caminhoBanco();
        const QString zip = amb.arquivo("Cob.zip");
        QVERIFY(copia::GeraCopia(banco, zip).foiFeito());
        const QByteArray daCopia = leZip(zip).value(QStringLiteral("BDPRAXO.MDB"));
        QCOMPARE(daCopia.mid(16, 2), QByteArray("\x00\x01", 2));
        dados::exec(dados::base(), QStringLiteral("PRAGMA page_size = 4096"));
        dados::exec(dados::base(), QStringLiteral("VACUUM"));
        insereCedentes(301, 310);
        const QByteArray antes = ConteudoDoArquivo(banco);
        const QStringList linhas = despejo(dados::base());

        const qint64 precisa = espacoDaRestauracao(daCopia.size(), antes.size(), 65536);
        setEspacoEmDiscoSimulado(precisa - 1);
        const auto recusada = copia::RestauraCopia(banco, zip);
        setEspacoEmDiscoSimulado(-1);
        QCOMPARE(recusa(recusada),
                 QStringLiteral("Houve erro ao restaurar o Backup.\r\nNão foi possível gravar o arquivo BDPRAXO.MDB "
                                "(pasta %1): o disco está cheio (o banco de dados da cópia tem %2 e há %3 livres, e a "
                                "restauração precisa de %4).")
                     .arg(amb.pasta(), copia::DescreveTamanho(daCopia.size()), copia::DescreveTamanho(precisa - 1),
                          copia::DescreveTamanho(precisa)));
        confereIntacto(banco, antes, linhas);

        // The room goes as the swap starts: a step less a byte is left.
        const qint64 resta = passoDaTroca(65536) + 64 * 1024 * 1024 - 1;
        const auto semPasso = copia::RestauraCopia(banco, zip, [&](const QString &l) {
            if (copia::CodigoAcao(l) == copia::kCopiando)
                setEspacoEmDiscoSimulado(resta);
        });
        setEspacoEmDiscoSimulado(-1);
        QCOMPARE(
            recusa(semPasso),
            QStringLiteral("Houve erro ao restaurar o Backup.\r\nNão foi possível gravar o arquivo BDPRAXO.MDB "
                           "(pasta %1): o disco está cheio (restam %2 livres, e a restauração deixa sempre 64,0 MB "
                           "livres para as outras estações).")
                .arg(amb.pasta(), copia::DescreveTamanho(resta)));
        confereIntacto(banco, antes, linhas);

        setEspacoEmDiscoSimulado(precisa);
        const auto r = copia::RestauraCopia(banco, zip);
        setEspacoEmDiscoSimulado(-1);
        QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        QCOMPARE(despejo(dados::base()), copiada);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA page_size")).toInt(), 65536);
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(QFileInfo(banco).size(),
                 65536 * dados::escalar(dados::base(), QStringLiteral("PRAGMA page_count")).toLongLong());
    }

    // The base restored, the session cannot open it again (the users'
    // database was damaged meanwhile): the restore is told as done, with what
    // failed after it, naming the users' database (not the base just
    // restored, which is sound), and the base holds the copy. What the restore had to
    // tell comes with it: a kept base that could not take its name (a folder
    // has it) is told as well.
    void restauradaSemReabrir_data()
    {
        QTest::addColumn<bool>("guardaTomada");
        QTest::newRow("base anterior guardada") << false;
        QTest::newRow("nome da guarda tomado por uma pasta") << true;
    }
    void restauradaSemReabrir()
    {
        QFETCH(bool, guardaTomada);
        Ambiente amb;
        const QString zip = baseComCopia(amb, 20);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList daCopia = despejo(dados::base());
        dados::exec(dados::base(), QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente = 7"));
        const QString guarda = amb.arquivo("BDPRAXO.OLD");
        if (guardaTomada)
            QVERIFY(QDir().mkpath(guarda));
        bool danificada = false;
        const auto r = copia::RestauraCopia(banco, zip, [&](const QString &l) {
            if (danificada || copia::CodigoAcao(l) != copia::kCopiando)
                return;
            danificada = EscreveArquivo(amb.arquivo("bdprincipal.mdb"), QByteArray(16 * 1024, 'x'));
        });
        QVERIFY(danificada);
        QCOMPARE(recusa(r), QStringLiteral("O Backup foi restaurado.\r\nO banco de dados foi substituído, mas o banco "
                                           "de dados de usuários e do registro de atividades %1 não pôde ser aberto "
                                           "em seguida: o arquivo não é um banco de dados íntegro. Feche o sistema e "
                                           "inicie-o novamente.")
                                .arg(amb.arquivo("bdprincipal.mdb")));
        QVERIFY(!dados::base().isOpen());
        dados::BaseAvulsa restaurada(banco, dados::BaseAvulsa::Modo::Leitura);
        QCOMPARE(despejo(restaurada.base()), daCopia);
        QCOMPARE(QFileInfo(guarda).isFile(), !guardaTomada);
        QCOMPARE(
            TextosDosAvisos(r),
            guardaTomada
                ? QStringList{QStringLiteral("O banco de dados anterior não pôde ser guardado como %1.").arg(guarda)}
                : QStringList());
        for (const Aviso &a : r.avisos())
            QCOMPARE(a.icone, Icone::Exclamacao);
    }

    // A restore killed at any moment (a process of its own, ended at one of its
    // status lines): the base is the one it replaced or the restored one, whole,
    // never a mix; the next start removes what the run left.
    void restauracaoInterrompida_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("percentual"); // the first line of that code at or past it
        QTest::addColumn<bool>("restaurada");
        QTest::newRow("na extração") << int(copia::kDescompactando) << 1 << false;
        QTest::newRow("na conferência") << int(copia::kTestando) << 0 << false;
        QTest::newRow("ao guardar a base atual") << int(copia::kCopiando) << 80 << false;
        QTest::newRow("ao gravar a cópia na base") << int(copia::kCopiando) << 95 << false;
        QTest::newRow("terminada") << int(copia::kDescompactado) << 0 << true;
    }
    void restauracaoInterrompida()
    {
        QFETCH(int, codigo);
        QFETCH(int, percentual);
        QFETCH(bool, restaurada);
        Ambiente amb;
        const QString zip = baseComCopia(amb, 2000, true);
        QVERIFY(!zip.isEmpty());
        const QString banco = sistema::sessao().caminhoBanco();
        const QStringList daCopia = despejo(dados::base());
        dados::exec(dados::base(),
                    QStringLiteral("DELETE FROM tabCedente WHERE lcedeSeqCedente BETWEEN 1901 AND 2000"));
        const QStringList atual = despejo(dados::base());
        const QStringList naPasta = arquivosDa(amb.pasta());

        const pid_t filho = fork();
        if (filho == 0) {
            copia::RestauraCopia(banco, zip, [&](const QString &linha) {
                if (copia::CodigoAcao(linha) == codigo && copia::PercentualAcao(linha) >= percentual)
                    _exit(0);
            });
            _exit(1);
        }
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);

        QVERIFY(sistema::Inicializacao().executa().foiFeito());
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(despejo(dados::base()), restaurada ? daCopia : atual);
        QStringList depois = arquivosDa(amb.pasta());
        depois.removeAll(QStringLiteral("BDPRAXO.OLD"));
        QCOMPARE(depois, naPasta);
    }

    // The room kept for the other workstations holds all along, on a real
    // disk of the size the restore asks for: the copy of an older version is
    // brought up to this one (its journal), the current base kept, the copy
    // written over it (the base's journal). A disk with less is refused
    // before anything is written.
    void folgaMantidaNumDiscoReal_data()
    {
        QTest::addColumn<bool>("suficiente");
        QTest::newRow("disco com o espaço pedido") << true;
        QTest::newRow("disco sem o espaço dos diários") << false;
    }
    void folgaMantidaNumDiscoReal()
    {
        QFETCH(bool, suficiente);
        constexpr qint64 kFolga = 64 * 1024 * 1024;
        QTemporaryDir fora;
        const QString zip = QDir(fora.path()).filePath(QStringLiteral("Antiga.zip"));
        zipaBaseAntiga(fora.path(), zip, 60000);
        const qint64 copia = tamanhosDaEntrada(zip).first;
        QVERIFY2(copia > 4 * 1024 * 1024, qPrintable(copia::DescreveTamanho(copia)));

        Ambiente amb;
        DiscoPequeno disco(amb.pasta(), 1024LL * 1024 * 1024);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 20000);
        const QString banco = sistema::sessao().caminhoBanco();
        const qint64 pedido = espacoDaRestauracao(copia, QFileInfo(banco).size());
        // Without the journals: the copy, a quarter of it and the room kept.
        QVERIFY(disco.deixaLivres(suficiente ? pedido + 1024 * 1024 : copia + copia / 4 + kFolga + 1024 * 1024));
        const auto livres = [&] {
            struct statvfs s {};
            statvfs(QFile::encodeName(amb.pasta()).constData(), &s);
            return qint64(s.f_bavail) * qint64(s.f_frsize);
        };
        qint64 menor = livres();
        const auto r = copia::RestauraCopia(banco, zip, [&](const QString &) { menor = std::min(menor, livres()); });
        QVERIFY2(menor >= kFolga, qPrintable(copia::DescreveTamanho(menor)));
        if (suficiente)
            QVERIFY2(r.foiFeito(), qPrintable(recusa(r)));
        else
            QVERIFY2(recusa(r).contains(QStringLiteral("o disco está cheio (o banco de dados da cópia tem")),
                     qPrintable(recusa(r)));
    }

    // A backup whose archive fills a small disk says so, as libzip's failure
    // carries it (the system's error beside libzip's own).
    void copiaQueEncheODisco()
    {
        Ambiente amb;
        amb.abreBases();
        // Raw: 6 MB that do not compress.
        dados::exec(dados::base(),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                                   "INSERT INTO tabCedente (lcedeSeqCedente, scedeCodCedente, scedeNome) "
                                   "SELECT i, printf('%06d', i), randomblob(2000) FROM n"));
        const QString banco = sistema::sessao().caminhoBanco();
        const qint64 tamanho = QFileInfo(banco).size();
        DiscoPequeno disco(amb.arquivo(QStringLiteral("pequeno")), tamanho + tamanho / 2);
        if (!disco.pronto())
            QSKIP(qPrintable(disco.motivo()));
        const QString zip = disco.arquivo(QStringLiteral("Cob.zip"));
        const auto r = copia::GeraCopia(banco, zip);
        QCOMPARE(recusa(r), QStringLiteral("Erro ao gerar o Backup.\r\n"
                                           "Não foi possível gravar o arquivo Cob.zip (pasta %1): o disco está cheio.")
                                .arg(QFileInfo(zip).absolutePath()));
        QCOMPARE(arquivosDa(QFileInfo(zip).absolutePath()), QStringList());
    }

    // A name for a file of a run is noted before any file has it: a run
    // killed right after making the file leaves nothing once the program
    // starts again.
    void temporarioAnotadoAntesDeCriado()
    {
        AmbienteNucleo amb;
        const ArquivoTemporario anotado =
            ArquivoTemporario::novo(amb.pasta(), QStringLiteral(".praxo-teste-XXXXXX.tmp"));
        QVERIFY(!QFile::exists(anotado.caminho()));
        QVERIFY(QFileInfo(anotado.caminho()).fileName().startsWith(QStringLiteral(".praxo-teste-")));
        QVERIFY(ConteudoDoArquivo(ListaTemporarios()).contains(QFile::encodeName(anotado.caminho())));
        const pid_t filho = fork();
        if (filho == 0) {
            const ArquivoTemporario outro =
                ArquivoTemporario::novo(amb.pasta(), QStringLiteral(".praxo-teste-XXXXXX.tmp"));
            QFile f(outro.caminho());
            _exit(f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ? 0 : 1);
        }
        int estado = 0;
        QCOMPARE(waitpid(filho, &estado, 0), filho);
        QCOMPARE(WEXITSTATUS(estado), 0);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo-teste-*")}, QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(RemoveTemporariosDeixados(), 2);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral(".praxo-teste-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A workstation still open on the base that another one replaced: its
    // writes are refused with a message that says so, in Portuguese.
    void estacaoAbertaDepoisDaRestauracao()
    {
        Ambiente amb;
        amb.abreBases();
        const QString banco = sistema::sessao().caminhoBanco();
        // The other workstation's restore: a file that takes the database's name in one rename.
        const QString restaurado = amb.arquivo("restaurado.mdb");
        QVERIFY(QFile::copy(banco, restaurado));
        QCOMPARE(std::rename(QFile::encodeName(restaurado).constData(), QFile::encodeName(banco).constData()), 0);
        try {
            insereCedentes(1, 1);
            QFAIL("a gravação passou");
        } catch (const Erro &e) {
            QCOMPARE(e.descricao(), QStringLiteral("O banco de dados foi substituído por outra estação (restauração de "
                                                   "cópia de segurança). Nada foi gravado. Feche o sistema e inicie-o "
                                                   "novamente para trabalhar no banco de dados restaurado."));
        }
    }

    // Two restores in a row through the window: the second finds the kept
    // copy of the first and keeps the base it replaces in its place.
    void duasRestauracoesSeguidas()
    {
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        const QString banco = sistema::sessao().caminhoBanco();
        insereCedentes(1, 5);
        const QStringList cinco = despejo(dados::base());
        QVERIFY(copia::GeraCopia(banco, amb.arquivo("cinco.zip")).foiFeito());
        insereCedentes(6, 9);
        const QStringList nove = despejo(dados::base());
        QVERIFY(copia::GeraCopia(banco, amb.arquivo("nove.zip")).foiFeito());
        insereCedentes(10, 12);
        const QStringList doze = despejo(dados::base());
        app::mdiPraxoCliente principal;
        principal.show();
        apagaJanelasFechadas(&principal);
        const auto guardado = [&] {
            dados::BaseAvulsa old(amb.arquivo("BDPRAXO.OLD"), dados::BaseAvulsa::Modo::Leitura);
            return despejo(old.base());
        };

        restauraPelaJanela(amb.pasta(), QStringLiteral("cinco.zip"));
        QCOMPARE(amb.msg->ultimo(), QStringLiteral("Arquivo restaurado com sucesso."));
        QCOMPARE(despejo(dados::base()), cinco);
        QCOMPARE(guardado(), doze);
        insereCedentes(20, 20);
        const QStringList cincoMais = despejo(dados::base());
        restauraPelaJanela(amb.pasta(), QStringLiteral("nove.zip"));
        QCOMPARE(amb.msg->textos(), QStringList({QStringLiteral("Arquivo restaurado com sucesso."),
                                                 QStringLiteral("Arquivo restaurado com sucesso.")}));
        QCOMPARE(despejo(dados::base()), nove);
        QCOMPARE(guardado(), cincoMais);
        QCOMPARE(dados::escalar(dados::principal(),
                                QStringLiteral("SELECT count(*) FROM tbatividades WHERE NUATIVIDADE = '61'"))
                     .toInt(),
                 2);
    }

    // A backup made by an older version of the program, restored through the
    // window: the base is brought up to this version before it takes the
    // database's place, and the window of the old base closes.
    void copiaDeVersaoAnteriorPelaJanela()
    {
        Ambiente amb;
        amb.abreBases();
        QVERIFY(esquema::AtualizaBase().foiFeito());
        insereCedentes(1, 3);
        QDir().mkpath(amb.arquivo("copias"));
        zipaBaseAntiga(amb.arquivo("copias"), amb.arquivo("copias/Antiga.zip"));
        app::mdiPraxoCliente principal;
        principal.show();
        apagaJanelasFechadas(&principal);
        QPointer<copia::ui::frmDescCopia> janela = Filha<copia::ui::frmDescCopia>();
        restauraPelaJanela(amb.arquivo("copias"), QStringLiteral("Antiga.zip"));
        QVERIFY(!janela);
        QCOMPARE(amb.msg->textos().first(), QStringLiteral("Arquivo restaurado com sucesso."));
        for (const esquema::CampoAdicionado &c : esquema::camposAdicionados())
            QVERIFY2(esquema::ExisteCampo(c.coluna, c.tabela), qPrintable(c.tabela + u'.' + c.coluna));
        QVERIFY(esquema::ExisteTabela(QStringLiteral("TbSolBanco")));
        QCOMPARE(dados::escalar(dados::base(), QStringLiteral("SELECT scedeNome || '|' || ICEDEDDD FROM tabCedente"))
                     .toString(),
                 QStringLiteral("CEDENTE ANTIGO|000"));
        QCOMPARE(dados::escalar(dados::base(),
                                QStringLiteral("SELECT stituNossoNum || '|' || ytituImpressao FROM tabTitulos "
                                               "WHERE stituNumDoc = 'ANTIGO'"))
                     .toString(),
                 QStringLiteral("000000000000501|4"));
    }
};

QTEST_MAIN(TstCopiaSeguranca)
#include "tst_copiaseguranca.moc"
