/*
 * Opens the earlier client's database, choosing the reader by the file's first bytes. A SQLite
 * file is opened read-only through BaseAvulsa, and its table list is taken from the base. A Jet or
 * ACE file is listed and exported by running mdbtools' mdb-tables and mdb-export, and their CSV
 * output is parsed by LeCsvExportado. The constructor fills m_tabelas once; tabela() matches a
 * requested name against it before reading, so each read uses the stored spelling. Both readers
 * key rows by lower-case column name, and failures that mean damage become the Danificado message.
 */
#include "troca/BaseAnterior.h"

#include "comum/Erro.h"
#include "dados/Base.h"
#include "troca/BaseTroca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>

namespace praxo::troca {

namespace {

// The explicit length 15 takes exactly these characters, with no terminating zero. SQLite's string
// is matched at the file's start; Jet's and ACE's are matched at byte 4.
const QByteArray kCabecalhoSqlite("SQLite format 3", 15);
const QByteArray kCabecalhoJet("Standard Jet DB", 15);
const QByteArray kCabecalhoAce("Standard ACE DB", 15);

// A file of the earlier client that cannot be read for its damage (a copy cut
// short), named; SQLite's or mdbtools' own words never reach the clerk.
QString Danificado(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return QStringLiteral("O arquivo %1 (pasta %2) está danificado ou incompleto (foi cortado ao ser copiado) e não "
                          "pôde ser lido. Copie-o de novo do computador do CobTALVO e repita a conversão. Nada foi "
                          "convertido.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

// What mdbtools' `programa` prints of the Jet file `arquivo`.
QString Comando(const QString &programa, const QStringList &argumentos, const QString &arquivo)
{
    QProcess p;
    // The C.UTF-8 locale and MDB_ICONV=UTF-8 set mdbtools' output encoding, which fromUtf8 below
    // decodes.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    ambiente.insert(QStringLiteral("MDB_ICONV"), QStringLiteral("UTF-8"));
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    // A program that has not started within 10 seconds is reported as not installed.
    if (!p.waitForStarted(10000))
        throw Erro(comum::ArquivoNaoEncontrado,
                   QStringLiteral("O programa %1 (pacote mdbtools), que lê o banco de dados do CobTALVO, não está "
                                  "instalado.")
                       .arg(programa));
    // No input is sent. Standard output is collected every 100 ms while the program runs, and once
    // more after it ends, so nothing printed just before exit is lost.
    p.closeWriteChannel();
    QByteArray saida;
    while (!p.waitForFinished(100))
        saida += p.readAllStandardOutput();
    saida += p.readAllStandardOutput();
    // mdbtools says why in English on its error output: the clerk is told what it means.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Erro(dados::kBaseCorrompida, Danificado(arquivo));
    return QString::fromUtf8(saida);
}

} // namespace

QList<LinhaAnterior> LeCsvExportado(const QString &texto)
{
    QList<QList<std::optional<QString>>> linhas;
    QList<std::optional<QString>> atual;
    QString campo;
    bool entreAspas = false, citado = false, temCampo = false;
    auto fechaCampo = [&] {
        atual << (citado || !campo.isEmpty() ? std::optional<QString>(campo) : std::nullopt);
        campo.clear();
        citado = false;
    };
    auto fechaLinha = [&] {
        if (temCampo || !atual.isEmpty()) {
            fechaCampo();
            linhas << atual;
        }
        atual.clear();
        temCampo = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreAspas) {
            if (c == u'"') {
                // Inside quotes, a doubled quote is one literal quote, and a single quote closes
                // the quotes. Characters after it, up to the comma, join the same field.
                if (i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        if (c == u'"') {
            entreAspas = citado = temCampo = true;
        } else if (c == u',') {
            fechaCampo();
            temCampo = true;
        } else if (c == u'\n') {
            fechaLinha();
        } else if (c != u'\r') {
            campo += c;
            temCampo = true;
        }
    }
    fechaLinha();

    // The first row gives the column names, lower-cased, with a Null name becoming empty. Later
    // rows are read by position: a short row fills its missing columns with Null, and cells past
    // the header are ignored. A repeated name keeps the later column's value, and empty text gives
    // no rows.
    QList<LinhaAnterior> r;
    if (linhas.isEmpty())
        return r;
    QStringList nomes;
    for (const auto &n : linhas.first())
        nomes << n.value_or(QString()).toLower();
    for (qsizetype l = 1; l < linhas.size(); ++l) {
        LinhaAnterior linha;
        for (qsizetype c = 0; c < nomes.size(); ++c) {
            const std::optional<QString> v = c < linhas[l].size() ? linhas[l][c] : std::nullopt;
            linha.insert(nomes[c], v ? QVariant(*v) : QVariant());
        }
        r << linha;
    }
    return r;
}

// The file must exist and open; its first 64 bytes then choose the reader.
BaseAnterior::BaseAnterior(const QString &arquivo) : m_arquivo(arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        throw Erro(
            comum::ArquivoNaoEncontrado,
            QStringLiteral("O arquivo %1 não foi encontrado ou não pode ser lido.").arg(QFileInfo(arquivo).fileName()));
    const QByteArray inicio = f.read(64);
    f.close();
    const QString recusa =
        QStringLiteral("O arquivo %1 não é um banco de dados do CobTALVO.").arg(QFileInfo(arquivo).fileName());
    if (inicio.startsWith(kCabecalhoSqlite)) {
        // Cut within its last page, a file may read as rows of zeros rather than as damaged.
        if (ArquivoCortado(arquivo))
            throw Erro(dados::kBaseCorrompida, Danificado(arquivo));
        try {
            m_sqlite = std::make_unique<dados::BaseAvulsa>(arquivo, dados::BaseAvulsa::Modo::Leitura);
        } catch (const Erro &e) {
            // A SQLite file whose pages SQLite finds damaged (cut short) is the
            // earlier client's copy gone wrong, said as such.
            if (dados::ArquivoDanificado(e.numero()) && int(e.numero()) != dados::kArquivoNaoEBase)
                throw Erro(dados::kBaseCorrompida, Danificado(arquivo));
            // Any other open failure, kArquivoNaoEBase included, is reported as a file that is not
            // the client's database.
            throw Erro(dados::kArquivoNaoEBase, recusa);
        }
        // A base whose tables cannot be listed is refused the same way.
        const std::optional<QStringList> tabelas = dados::tabelas(m_sqlite->base());
        if (!tabelas)
            throw Erro(dados::kArquivoNaoEBase, recusa);
        m_tabelas = *tabelas;
        return;
    }
    // mdb-tables -1 prints one table name per line; empty lines are dropped and names trimmed.
    if (inicio.mid(4, 15) != kCabecalhoJet && inicio.mid(4, 15) != kCabecalhoAce)
        throw Erro(dados::kArquivoNaoEBase, recusa);
    m_tabelas = Comando(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), arquivo}, arquivo)
                    .split(u'\n', Qt::SkipEmptyParts);
    for (QString &t : m_tabelas)
        t = t.trimmed();
}

BaseAnterior::~BaseAnterior() = default;

// The last case-insensitive match in m_tabelas is used; a name that is not listed raises error 0,
// naming the file and the table.
QList<LinhaAnterior> BaseAnterior::tabela(const QString &nome)
{
    QString real;
    for (const QString &t : m_tabelas)
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            real = t;
    if (real.isEmpty())
        throw Erro(0, QStringLiteral("O arquivo %1 não tem a tabela %2: não é um banco de dados do CobTALVO.")
                          .arg(QFileInfo(m_arquivo).fileName(), nome));
    if (!m_sqlite)
        return LeCsvExportado(Comando(QStringLiteral("mdb-export"), {m_arquivo, real}, m_arquivo));

    QList<QSqlRecord> registros;
    try {
        registros = dados::linhasDaTabela(m_sqlite->base(), real);
    } catch (const Erro &e) {
        // Damage becomes the Danificado message. Other failures keep their error number but get a
        // message naming the table and the file.
        if (dados::ArquivoDanificado(e.numero()))
            throw Erro(dados::kBaseCorrompida, Danificado(m_arquivo));
        throw Erro(e.numero(), QStringLiteral("Não foi possível ler a tabela %1 do arquivo %2. Nada foi convertido.")
                                   .arg(real, QFileInfo(m_arquivo).fileName()));
    }
    // Column names are lower-cased here as in LeCsvExportado, so callers look values up the same
    // way for both kinds of file. SQLite values keep their types, while CSV values are strings or
    // Null.
    QList<LinhaAnterior> r;
    for (const QSqlRecord &rec : std::as_const(registros)) {
        LinhaAnterior linha;
        for (int i = 0; i < rec.count(); ++i)
            linha.insert(rec.fieldName(i).toLower(), rec.value(i));
        r << linha;
    }
    return r;
}

} // namespace praxo::troca
