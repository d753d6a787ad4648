/*
 * Helpers around the exchange file: a check of the destination against the live databases, the
 * version string, the reader's message texts, and two probes of a SQLite header that can run
 * before SQLite opens the file.
 */
#include "troca/BaseTroca.h"

#include "comum/Sistema.h"
#include "dados/Base.h"
#include "sistema/TrocaBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace praxo::troca {

// The destination is refused when EBaseViva says so. Otherwise it is refused when kBase or
// kPrincipal exists and its database name is the same file. database(conexao, false) looks a
// connection up without opening it, and a connection with no name never matches.
Desfecho<> RecusaDestino(const QString &destino)
{
    bool vivo = sistema::EBaseViva(destino);
    for (const QString &conexao : {dados::kBase, dados::kPrincipal})
        if (!vivo && QSqlDatabase::contains(conexao)) {
            const QString nome = QSqlDatabase::database(conexao, false).databaseName();
            vivo = !nome.isEmpty() && sistema::MesmoArquivo(nome, destino);
        }
    if (vivo)
        return Desfecho<>::recusado(QStringLiteral("O arquivo %1 é um banco de dados em uso pelo sistema, ou uma "
                                                   "cópia guardada dele, e não pode ser o destino da exportação. "
                                                   "Escolha outro nome.")
                                        .arg(QFileInfo(destino).fileName()),
                                    SemCampo::Nenhum, Icone::Informacao);
    return Desfecho<>::feito();
}

QString SacadosETitulos(qint64 sacados, qint64 titulos)
{
    // The singular is used only for exactly 1: 0 gives "0 sacados", 1 gives "1 título".
    const auto quantos = [](qint64 n, const char *um, const char *varios) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
    };
    return QStringLiteral("%1 e %2").arg(quantos(sacados, "sacado", "sacados"), quantos(titulos, "título", "títulos"));
}

QString NomeEPasta(const QString &caminho)
{
    const QFileInfo info(caminho);
    return QStringLiteral("%1 (pasta %2)").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

QString VersaoBaseTroca()
{
    // The parts are joined with no separator, so 2.3.2 gives "232" and 2.10.1 gives "2101".
    return QString::number(VersaoMaior()) + QString::number(VersaoMenor()) + QString::number(VersaoRevisao());
}

QString MsgVersaoAnterior()
{
    return QStringLiteral("Arquivo de versão anterior a versão esperada ") + VersaoBaseTroca() + QStringLiteral(".");
}

// Reads big-endian header fields byte by byte: the page size at 16 (2 bytes, where 1 means 65536),
// the page count at 28, and the change counter at 24 with its copy at 92. For example, a page size
// of 4096 and 10 pages need 40960 bytes, so a file of 40000 bytes counts as cut.
bool ArquivoCortado(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // SQLite's database header: its first 100 bytes.
    const QByteArray h = f.read(100);
    // The 16-byte SQLite signature includes its terminating zero byte; a header shorter than 100
    // bytes is not judged.
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto numero = [&h](int de, int bytes) {
        quint32 n = 0;
        for (int i = de; i < de + bytes; ++i)
            n = (n << 8) | quint8(h.at(i));
        return n;
    };
    const quint32 tamanhoPagina = numero(16, 2) == 1 ? 65536 : numero(16, 2);
    const quint32 paginas = numero(28, 4);
    // The count is valid when the change counter equals the "version valid for" number.
    if (paginas == 0 || numero(24, 4) != numero(92, 4))
        return false;
    return qint64(paginas) * tamanhoPagina > f.size();
}

bool ArquivoSqlite(const QString &caminho)
{
    QFile f(caminho);
    // A file shorter than 16 bytes reads fewer bytes and so compares unequal.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString MsgNaoEBanco(const QString &caminho)
{
    return QStringLiteral("O arquivo %1 não é um banco de dados: escolha o arquivo que Exportar Dados > "
                          "Sacados/Títulos (mdb) gerou.")
        .arg(NomeEPasta(caminho));
}

QString MsgArquivoDanificado(const QString &caminho)
{
    return QStringLiteral("O arquivo %1 está danificado ou incompleto (foi cortado ao ser copiado ou gravado) e não "
                          "pôde ser lido. Gere o arquivo de novo na origem e repita a importação.")
        .arg(NomeEPasta(caminho));
}

QString MsgVersaoDiferente(const QString &versaoArquivo)
{
    return QStringLiteral("Versão da importação diferente da versão da esperada.\nVersão Esperada  :") +
           VersaoBaseTroca() + QStringLiteral("\nVersão do arquivo:") + versaoArquivo;
}

} // namespace praxo::troca
