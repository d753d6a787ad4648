#include "copia/CopiaSeguranca.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Temporarios.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "dados/CopiaBase.h"
#include "esquema/AtualizaBase.h"
#include "sistema/TrocaBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <zip.h>

namespace praxo::copia {

namespace {

// The snapshot is the first part of the backup's bar, the zip the rest.
constexpr int kPercentualInstantaneo = 40;
// Bytes read from the archive at a time.
constexpr qint64 kBloco = 1 << 20;
// The extraction is the first part of the restore's bar; the check and the
// upgrade of the copy follow as "Testando" lines.
constexpr int kPercentualExtracao = 80;
// The first 16 bytes of every SQLite database file, its final NUL included.
constexpr QByteArrayView kCabecalhoSqlite("SQLite format 3\0", 16);

// What the first page of a SQLite database says of its file.
struct Cabecalho {
    qint64 pagina = 0;             // the size of its pages
    std::optional<qint64> tamanho; // its size, when the header keeps it current
};

// The header at the start of `bytes`; nullopt when they are no SQLite
// database. The size is the page size times the page count, which the header
// keeps current when its "version valid for" number equals its change counter
// (as every SQLite since 3.7.0 writes it).
std::optional<Cabecalho> leCabecalho(QByteArrayView bytes)
{
    if (bytes.size() < 100 || !bytes.startsWith(kCabecalhoSqlite))
        return std::nullopt;
    const auto numero = [&bytes](int i, int largura) {
        qint64 n = 0;
        for (int k = 0; k < largura; ++k)
            n = (n << 8) | uchar(bytes[i + k]);
        return n;
    };
    Cabecalho c;
    c.pagina = numero(16, 2) == 1 ? 65536 : numero(16, 2);
    if (c.pagina < 512 || c.pagina > 65536 || (c.pagina & (c.pagina - 1)) != 0)
        return std::nullopt;
    if (numero(92, 4) == numero(24, 4) && numero(28, 4) > 0)
        c.tamanho = c.pagina * numero(28, 4);
    return c;
}

// The most SQLite's rollback journal of a file of `bytes` bytes takes: every
// page once, 8 bytes more a page, and its header.
qint64 diario(qint64 bytes) { return bytes + bytes / 256 + 64 * 1024; }

// What one step of the swap's copies may write, pages of `pagina` bytes: its
// pages and, into the journal, those they replace.
qint64 passoDaTroca(qint64 pagina) { return 2 * diario(dados::kPaginasPorPasso * pagina); }

// The room a restore of a database of `copia` bytes (pages of `pagina` bytes)
// over one of `banco` bytes may take at its peak, with the room always left
// free for the other workstations: the extracted copy grown by its upgrade (a
// quarter at most), and then the larger of the upgrade's journal and the
// swap's files (the base kept as it was, the live base's journal and its
// growth, and the room the swap asks for before each step).
qint64 espacoDaRestauracao(qint64 copia, qint64 banco, qint64 pagina)
{
    const qint64 atualizada = copia + copia / 4;
    const qint64 troca = banco + diario(banco) + std::max<qint64>(0, atualizada - banco) + passoDaTroca(pagina);
    return atualizada + std::max(diario(atualizada), troca) + kFolgaRestauracao;
}

QByteArray nomeArquivo(const QString &caminho) { return QFile::encodeName(caminho); }

// Tells the steps of one run and keeps the last percentage sent, so that a
// line goes out only when the bar would move.
class Relator {
public:
    Relator(const RelatoZip &relato, int codigo, QString arquivo, QString archive)
        : m_relato(relato), m_codigo(codigo), m_arquivo(std::move(arquivo)), m_archive(std::move(archive))
    {
    }
    void percentual(int p)
    {
        if (p == m_ultimo)
            return;
        m_ultimo = p;
        if (m_relato)
            m_relato(LinhaStatus(m_codigo, m_arquivo, m_archive, p));
    }
    // A line of another action, at `p` percent.
    void linha(int codigo, int p)
    {
        if (m_relato)
            m_relato(LinhaStatus(codigo, m_arquivo, m_archive, p));
    }
    // One line of a step whose length is not known (the check of a base): the
    // window lets its events run at each.
    void pulso(int codigo)
    {
        if (m_relato)
            m_relato(LinhaStatus(codigo, m_arquivo, m_archive, std::max(m_ultimo, 0)));
    }
    void fim(int codigo)
    {
        if (m_relato)
            m_relato(LinhaStatus(codigo, m_arquivo, m_archive, 100));
    }
    // The failure's status line, and the refusal that says, after `mensagem`, why.
    template <typename D>
    D falha(const QString &mensagem, const QString &erro)
    {
        if (m_relato)
            m_relato(LinhaStatus(kErro, m_arquivo, m_archive, 0, erro));
        return D::recusado(erro.isEmpty() ? mensagem : mensagem + QStringLiteral("\r\n") + erro,
                           typename D::TipoCampo{}, Icone::Informacao);
    }

private:
    const RelatoZip &m_relato;
    int m_codigo;
    QString m_arquivo;
    QString m_archive;
    int m_ultimo = -1;
};

// A copy of the database `origem` as it stands at one moment, written to the
// empty file `destino`: the snapshot is the first part of the bar.
std::optional<QString> instantaneo(const QString &origem, const QString &destino, Relator &relator, bool &discoCheio)
{
    return dados::copiaInstantanea(
        origem, destino, dados::kPaginasPorPasso,
        [&relator](int copiadas, int total) {
            relator.percentual(int(qint64(copiadas) * kPercentualInstantaneo / total));
        },
        &discoCheio);
}

const QString kDiscoCheio = QStringLiteral("o disco está cheio");

// Why `arquivo` cannot be written: a disk without room for `oque`, which has
// `tamanho` bytes (`precisa`, when more, is what the run needs in all).
QString semEspaco(const QString &arquivo, const QString &oque, qint64 tamanho, qint64 livre, qint64 precisa = 0)
{
    QString motivo = QStringLiteral("%1 (%2 tem %3 e há %4 livres")
                         .arg(kDiscoCheio, oque, DescreveTamanho(tamanho), DescreveTamanho(livre));
    if (precisa > tamanho)
        motivo += QStringLiteral(", e a restauração precisa de %1").arg(DescreveTamanho(precisa));
    return FalhaDeGravacao(arquivo, motivo + u')');
}

// The system's error of a libzip failure (errno), 0 when it is none.
int erroDoSistema(const zip_error_t *erro)
{
    return zip_error_system_type(erro) == ZIP_ET_SYS ? zip_error_code_system(erro) : 0;
}

// Why libzip could not write the archive, in Portuguese.
QString falhaDoZip(const QString &arquivoZip, zip_t *zip)
{
    zip_error_t *erro = zip_get_error(zip);
    return TextoFalhaGravacaoZip(arquivoZip, zip_error_code_zip(erro), erroDoSistema(erro));
}

// The restore's failure on an error of the database layer, in Portuguese.
QString falhaDoBanco(const QString &caminhoBanco, const Erro &e)
{
    if (dados::FalhaDoDisco(e.numero()))
        return FalhaDeGravacao(caminhoBanco, dados::MotivoDoBanco(e.numero(), e.descricao()));
    const QString motivo = dados::MotivoDoBanco(e.numero(), QString());
    return motivo.isEmpty() ? e.descricao()
                            : QStringLiteral("O banco de dados extraído da cópia não pôde ser usado: %1.").arg(motivo);
}

struct EstadoZip {
    Relator *relator;
};

void progressoZip(zip_t *, double feito, void *estado)
{
    auto *e = static_cast<EstadoZip *>(estado);
    e->relator->percentual(kPercentualInstantaneo + int(feito * (100 - kPercentualInstantaneo)));
}

// A name of an entry that could reach outside the folder it is extracted to.
bool nomePerigoso(const QString &nome)
{
    return nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QLatin1String("..")) ||
           (nome.size() >= 2 && nome.at(1) == u':') || QDir::isAbsolutePath(nome);
}

} // namespace

QString TextoFalhaLeituraZip(const QString &arquivoZip, int codigoZip, int codigoSistema)
{
    switch (codigoZip) {
    case ZIP_ER_NOZIP: return QStringLiteral("O arquivo %1 não é um arquivo zip válido.").arg(arquivoZip);
    case ZIP_ER_NOENT: return QStringLiteral("O arquivo %1 não existe.").arg(arquivoZip);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("Não foi possível ler o arquivo %1: %2.")
            .arg(arquivoZip, MotivoFalhaLeitura(codigoSistema));
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("O arquivo %1 está protegido por senha: o sistema restaura somente cópias de segurança "
                              "sem senha, como as que ele gera.")
            .arg(arquivoZip);
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("O arquivo %1 foi compactado por um método que o sistema não lê: o sistema restaura as "
                              "cópias compactadas como as que ele gera.")
            .arg(arquivoZip);
    case ZIP_ER_CRC:
        return QStringLiteral("O arquivo %1 está danificado: o CRC do banco de dados não confere.").arg(arquivoZip);
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral(
                   "O arquivo %1 está danificado: os dados compactados do banco de dados não podem ser lidos.")
            .arg(arquivoZip);
    case ZIP_ER_INCONS:
        return QStringLiteral("O arquivo %1 está danificado: a estrutura do zip não confere.").arg(arquivoZip);
    case ZIP_ER_EOF:
        return QStringLiteral("O arquivo %1 está incompleto: ele termina antes do fim do banco de dados.")
            .arg(arquivoZip);
    case ZIP_ER_MULTIDISK:
        return QStringLiteral(
                   "O arquivo %1 é parte de uma cópia dividida em vários volumes, que o sistema não restaura.")
            .arg(arquivoZip);
    case ZIP_ER_MEMORY:
        return QStringLiteral("Não há memória suficiente para descompactar o arquivo %1.").arg(arquivoZip);
    // Two entries of one name: which of them is the database cannot be told.
    case ZIP_ER_EXISTS:
        return QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: ele contém dois arquivos com o mesmo "
                              "nome, e não se pode saber qual deles é o banco de dados.")
            .arg(arquivoZip);
    default:
        return QStringLiteral("O arquivo %1 não pôde ser descompactado (erro número %2 da biblioteca zip).")
            .arg(arquivoZip)
            .arg(codigoZip);
    }
}

QString TextoFalhaGravacaoZip(const QString &arquivoZip, int codigoZip, int codigoSistema)
{
    switch (codigoZip) {
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE: return FalhaDeGravacao(arquivoZip, MotivoFalhaGravacao(codigoSistema));
    // The archive is made of the copy of the database beside it.
    case ZIP_ER_READ:
        return FalhaDeGravacao(
            arquivoZip,
            QStringLiteral("a cópia do banco de dados não pôde ser lida (%1)").arg(MotivoFalhaLeitura(codigoSistema)));
    case ZIP_ER_MEMORY: return FalhaDeGravacao(arquivoZip, QStringLiteral("não há memória suficiente"));
    default:
        return FalhaDeGravacao(arquivoZip, QStringLiteral("a biblioteca zip informou o erro número %1").arg(codigoZip));
    }
}

QString DescreveTamanho(qint64 bytes)
{
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    constexpr double kKb = 1024.0;
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(local.toString(double(bytes) / kKb, 'f', 0));
    if (bytes < 1024LL * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(local.toString(double(bytes) / (kKb * kKb), 'f', 1));
    return QStringLiteral("%1 GB").arg(local.toString(double(bytes) / (kKb * kKb * kKb), 'f', 1));
}

QString TextoCopiaGerada(const CopiaGerada &c)
{
    return QStringLiteral("%1\r\n\r\n%2 (%3)")
        .arg(kMsgBackupGerado, QDir::toNativeSeparators(c.arquivo), DescreveTamanho(c.tamanho));
}

QString NomeProposto(const QDateTime &momento)
{
    return QStringLiteral("Cob%1.zip").arg(momento.toString(QStringLiteral("ddMMHHmm")));
}

Desfecho<CopiaGerada, CampoCopia> GeraCopia(const QString &caminhoBanco, const QString &arquivoZip,
                                            const RelatoZip &relato)
{
    const QString entrada = QFileInfo(caminhoBanco).fileName();
    Relator relator(relato, kCompactando, entrada, arquivoZip);
    const auto falhou = [&relator](const QString &erro) {
        return relator.falha<Desfecho<CopiaGerada, CampoCopia>>(kMsgErroBackup, erro);
    };
    if (sistema::EBaseViva(arquivoZip))
        return falhou(
            QStringLiteral("O arquivo de backup não pode ser um banco de dados em uso nem uma cópia guardada dele: %1")
                .arg(arquivoZip));
    const QFileInfo destino(arquivoZip);
    if (!destino.absoluteDir().exists())
        return falhou(QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
    // The snapshot is as large as the database, and the archive is written beside it.
    const qint64 tamanhoBanco = QFileInfo(caminhoBanco).size();
    const qint64 livre = EspacoLivre(destino.absolutePath());
    if (livre >= 0 && livre < tamanhoBanco)
        return falhou(semEspaco(arquivoZip, QStringLiteral("o banco de dados"), tamanhoBanco, livre));
    relator.percentual(0);

    // Its name is noted before the file is made.
    const ArquivoTemporario instanteAnotado =
        ArquivoTemporario::novo(destino.absolutePath(), QStringLiteral(".praxo-copia-XXXXXX.tmp"));
    QFile instante(instanteAnotado.caminho());
    if (!instante.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return falhou(FalhaDeGravacao(arquivoZip, MotivoFalhaGravacao(instante)));
    instante.close();
    bool discoCheio = false;
    if (const auto falha = instantaneo(caminhoBanco, instante.fileName(), relator, discoCheio))
        return falhou(discoCheio ? FalhaDeGravacao(arquivoZip, kDiscoCheio) : *falha);

    // The archive is made under a temporary name and renamed once complete.
    const QString parcial =
        destino.absoluteFilePath() + QStringLiteral(".parcial-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const ArquivoTemporario parcialAnotado(parcial);
    int codigo = 0;
    errno = 0;
    zip_t *zip = zip_open(nomeArquivo(parcial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip)
        return falhou(TextoFalhaGravacaoZip(arquivoZip, codigo, errno));
    const auto desiste = [&](const QString &erro) {
        zip_discard(zip);
        QFile::remove(parcial);
        return falhou(erro);
    };
    zip_source_t *fonte = zip_source_file(zip, nomeArquivo(instante.fileName()).constData(), 0, -1);
    if (!fonte)
        return desiste(falhaDoZip(arquivoZip, zip));
    const zip_int64_t indice = zip_file_add(zip, entrada.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        zip_source_free(fonte);
        return desiste(falhaDoZip(arquivoZip, zip));
    }
    zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_DEFLATE, 3);
    EstadoZip estado{&relator};
    zip_register_progress_callback_with_state(zip, 0.01, progressoZip, nullptr, &estado);
    if (zip_close(zip) != 0)
        return desiste(falhaDoZip(arquivoZip, zip));
    // On the disk before it takes its name: a power cut never leaves a backup
    // cut short under the name the clerk chose.
    if (!SincronizaArquivo(parcial)) {
        const int erro = errno ? errno : EIO;
        QFile::remove(parcial);
        return falhou(FalhaDeGravacao(arquivoZip, MotivoFalhaGravacao(erro, destino.absolutePath())));
    }
    if (std::rename(nomeArquivo(parcial).constData(), nomeArquivo(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(parcial);
        return falhou(QStringLiteral("Não foi possível gravar %1.").arg(arquivoZip));
    }
    SincronizaPasta(destino.absoluteFilePath());
    relator.fim(kCompactado);
    const CopiaGerada feita{destino.absoluteFilePath(), QFileInfo(destino.absoluteFilePath()).size()};
    return Desfecho<CopiaGerada, CampoCopia>::feito(feita, {Aviso::informacao(TextoCopiaGerada(feita))});
}

Desfecho<CopiaGerada, CampoCopia> GeraCopiaNaPasta(const QString &caminhoBanco, const QString &pasta,
                                                   const QString &nome, const RelatoZip &relato)
{
    if (nome.trimmed().isEmpty())
        return Desfecho<CopiaGerada, CampoCopia>::recusado(kMsgNomeObrigatorio, CampoCopia::Nome, Icone::Informacao);
    return GeraCopia(caminhoBanco, QDir(pasta).filePath(nome), relato);
}

Desfecho<> RestauraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato)
{
    const QFileInfo infoBanco(caminhoBanco);
    const QString nomeBanco = infoBanco.fileName();
    const QString pastaBanco = infoBanco.absolutePath();
    Relator relator(relato, kDescompactando, nomeBanco, arquivoZip);
    const auto falhou = [&relator](const QString &erro) {
        return relator.falha<Desfecho<>>(kMsgErroRestauracao, erro);
    };
    // Other workstations write on the same disk meanwhile: the room kept for
    // them stays free. nullopt while `aEscrever` more bytes leave it.
    const auto semFolga = [&](qint64 aEscrever) -> std::optional<QString> {
        const qint64 resta = EspacoLivre(pastaBanco);
        if (resta < 0 || resta - aEscrever >= kFolgaRestauracao)
            return std::nullopt;
        return FalhaDeGravacao(caminhoBanco,
                               QStringLiteral("%1 (restam %2 livres, e a restauração deixa sempre %3 "
                                              "livres para as outras estações)")
                                   .arg(kDiscoCheio, DescreveTamanho(resta), DescreveTamanho(kFolgaRestauracao)));
    };
    const auto restaura = [&]() -> Desfecho<> {
        relator.percentual(0);
        int codigo = 0;
        errno = 0;
        zip_t *zip = zip_open(nomeArquivo(arquivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
        if (!zip)
            return falhou(TextoFalhaLeituraZip(arquivoZip, codigo, errno));
        const std::unique_ptr<zip_t, decltype(&zip_discard)> fechaZip(zip, zip_discard);
        // Only the entry named as the database file, with no folder, is taken.
        zip_int64_t escolhida = -1;
        const zip_int64_t entradas = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < entradas && escolhida < 0; ++i) {
            const char *bruto = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const QString nome = bruto ? QString::fromUtf8(bruto) : QString();
            if (!nomePerigoso(nome) && nome.compare(nomeBanco, Qt::CaseInsensitive) == 0)
                escolhida = i;
        }
        if (escolhida < 0)
            return falhou(QStringLiteral("O arquivo %1 não contém o banco de dados %2.").arg(arquivoZip, nomeBanco));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(escolhida), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return falhou(QStringLiteral("O arquivo %1 está danificado.").arg(arquivoZip));
        // The size the archive declares is all the extraction may write.
        const qint64 total = qint64(st.size);
        zip_file_t *entrada = zip_fopen_index(zip, zip_uint64_t(escolhida), 0);
        if (!entrada) {
            zip_error_t *erro = zip_get_error(zip);
            return falhou(TextoFalhaLeituraZip(arquivoZip, zip_error_code_zip(erro), erroDoSistema(erro)));
        }
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fechaEntrada(entrada, zip_fclose);
        QString falha;
        QByteArray bloco(kBloco, Qt::Uninitialized);
        // Reads the next block of the entry: its size, or -1 with `falha` said.
        const auto le = [&]() -> qint64 {
            // libzip checks the entry's CRC when its last byte is read.
            const zip_int64_t n = zip_fread(entrada, bloco.data(), zip_uint64_t(bloco.size()));
            if (n < 0) {
                zip_error_t *erro = zip_file_get_error(entrada);
                falha = TextoFalhaLeituraZip(arquivoZip, zip_error_code_zip(erro), erroDoSistema(erro));
            }
            return n;
        };

        // Nothing is written before the first block is judged: a file that is
        // no database is refused at its first bytes, and a database's header
        // says how large the database is, which the archive must declare too.
        qint64 n = le();
        if (n < 0)
            return falhou(falha);
        const std::optional<Cabecalho> cabecalho = leCabecalho(QByteArrayView(bloco.constData(), n));
        if (!cabecalho)
            return falhou(QStringLiteral("O arquivo %1 não contém um banco de dados deste sistema.").arg(arquivoZip));
        if ((cabecalho->tamanho && *cabecalho->tamanho != total) || total % cabecalho->pagina != 0)
            return falhou(QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: ele declara que o banco de "
                                         "dados tem %2, mas o cabeçalho do próprio banco de dados indica %3 (o arquivo "
                                         "está danificado ou foi adulterado).")
                              .arg(arquivoZip, DescreveTamanho(total),
                                   cabecalho->tamanho
                                       ? DescreveTamanho(*cabecalho->tamanho)
                                       : QStringLiteral("páginas de %1").arg(DescreveTamanho(cabecalho->pagina))));
        // The database's disk keeps room for the whole run and for the other
        // workstations' work.
        const qint64 tamanhoBanco = infoBanco.exists() ? infoBanco.size() : 0;
        const qint64 precisa = espacoDaRestauracao(total, tamanhoBanco, cabecalho->pagina);
        if (const qint64 livre = EspacoLivre(pastaBanco); livre >= 0 && precisa > livre)
            return falhou(semEspaco(caminhoBanco, QStringLiteral("o banco de dados da cópia"), total, livre, precisa));

        // Extracted beside the database, under a name noted before the file is made.
        const ArquivoTemporario anotado =
            ArquivoTemporario::novo(pastaBanco, QStringLiteral(".praxo-restaura-XXXXXX.tmp"));
        QFile extraido(anotado.caminho());
        if (!extraido.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return falhou(FalhaDeGravacao(caminhoBanco, MotivoFalhaGravacao(extraido)));
        qint64 lidos = 0;
        for (; n > 0; n = le()) {
            if (lidos + n > total) {
                falha =
                    QStringLiteral("O arquivo %1 está danificado: o banco de dados é maior do que o arquivo declara.")
                        .arg(arquivoZip);
                break;
            }
            if (const auto cheio = semFolga(n)) {
                falha = *cheio;
                break;
            }
            if (!GravaBytes(extraido, QByteArray::fromRawData(bloco.constData(), n))) {
                falha = FalhaDeGravacao(caminhoBanco, MotivoFalhaGravacao(extraido));
                break;
            }
            lidos += n;
            if (total > 0)
                relator.percentual(int(lidos * kPercentualExtracao / total));
        }
        if (falha.isEmpty() && lidos != total)
            falha = QStringLiteral("Erro ao descompactar: o arquivo %1 está incompleto.").arg(arquivoZip);
        if (falha.isEmpty() && !extraido.flush())
            falha = FalhaDeGravacao(caminhoBanco, MotivoFalhaGravacao(extraido));
        extraido.close();
        if (!falha.isEmpty())
            return falhou(falha);

        // Everything is judged on the copy, the window answering meanwhile, on
        // one connection from the check to the swap: whole, of this program,
        // brought up to this version, and checked again in the very read the
        // swap copies it from.
        const auto testando = [&relator] { relator.pulso(kTestando); };
        dados::BaseAvulsa copia(anotado.caminho(), dados::BaseAvulsa::Modo::Escrita);
        if (const Desfecho<> conferido = sistema::ConfereArquivoBase(copia.base(), testando); conferido.recusa())
            return falhou(conferido.recusa()->mensagem);
        std::optional<Desfecho<>> atualizacao;
        {
            // The upgrade may not take the room kept for the other workstations:
            // what the file grows by is journaled too, and the journal holds at
            // most every page of the file once.
            if (const qint64 resta = EspacoLivre(pastaBanco); resta >= 0)
                // With `g` the growth: g + diario(total + g) stays within what
                // the kept room leaves, for g = 127/256 of that less diario(total).
                dados::limitaCrescimento(copia.base(), (resta - kFolgaRestauracao - diario(total)) * 127 / 256);
            const dados::Andamento andamento(copia.base(), testando);
            atualizacao.emplace(esquema::AtualizaArquivoBanco(copia.base()));
        }
        if (const Erro *e = atualizacao->falha())
            return falhou(dados::FalhaDoDisco(e->numero()) ? falhaDoBanco(caminhoBanco, *e)
                                                           : esquema::TextoFalhaAtualizacao(*e));
        const dados::LeituraFixa fixa(copia.base());
        if (const Desfecho<> conferido = sistema::ConfereTabelasBase(fixa.base()); conferido.recusa())
            return falhou(conferido.recusa()->mensagem);
        testando();

        // The swap holds the live base, readers included: no other workstation
        // is in the middle of its work while the base is kept and written over.
        // A base missing from its folder is made empty first, and takes the copy as well.
        if (!infoBanco.exists())
            QFile(caminhoBanco).open(QIODevice::WriteOnly | QIODevice::NewOnly);
        dados::Exclusivo viva(caminhoBanco, kEsperaExclusividadeMs);
        // The hold gives SQLite's own code, not an Erro: judged as such.
        if (!viva.tomado())
            return falhou(dados::CodigoSqliteDeBloqueio(viva.erro())
                              ? kMsgBancoEmUso
                              : QStringLiteral("O banco de dados atual não pôde ser reservado para a restauração: %1. "
                                               "Feche o sistema e inicie-o novamente.")
                                    .arg(dados::MotivoDoCodigo(viva.erro())));
        const qint64 pagina = std::max(cabecalho->pagina, viva.tamanhoDaPagina());
        const dados::PassoCopia passo = [&](qint64 feitos, qint64 todos) -> std::optional<QString> {
            if (todos > 0)
                relator.linha(kCopiando, kPercentualExtracao + int(feitos * (100 - kPercentualExtracao) / todos));
            return semFolga(passoDaTroca(pagina));
        };
        const Desfecho<> troca =
            sistema::TrocaArquivoBase(caminhoBanco, fixa, viva, sistema::NomeGuardado(caminhoBanco), passo);
        if (const Erro *e = troca.falha())
            return falhou(e->descricao());
        // Restored: what the swap and the upgrade have to tell stands whatever
        // follows, and a failure to open the base afterwards is told as what it is.
        const QList<Aviso> daRestauracao = troca.avisos() + atualizacao->avisos();
        if (const Desfecho<> reaberta = sistema::ReabreSessaoNaBaseTrocada(); const Erro *e = reaberta.falha()) {
            Desfecho<> semReabrir = relator.falha<Desfecho<>>(kMsgRestauradoSemReabrir, e->descricao());
            for (const Aviso &a : daRestauracao)
                semReabrir.avisa(a);
            return semReabrir;
        }
        relator.fim(kDescompactado);
        QList<Aviso> avisos{Aviso{kMsgRestaurado, Icone::Informacao, kAvisoRestaurado, kTituloRestauracao}};
        avisos << daRestauracao;
        return Desfecho<>::feito({}, avisos);
    };
    std::optional<Desfecho<>> resultado;
    try {
        resultado.emplace(restaura());
    } catch (const Erro &e) {
        resultado.emplace(falhou(falhaDoBanco(caminhoBanco, e)));
    }
    try {
        dados::GravaAtividade(kAtividadeRestauracao, kTextoAtividadeRestauracao);
    } catch (const Erro &) {
        // The restore stands as it ended; the row is the lesser part.
    }
    return *resultado;
}

Desfecho<> ConfereCopiaEscolhida(const QString &arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return Desfecho<>::recusado(
            Recusa<SemCampo>{0, kMsgSelecioneArquivo, SemCampo::Nenhum, Icone::Informacao, {}, kTituloRestauracao});
    return Desfecho<>::feito();
}

} // namespace praxo::copia
