/*
 * Backs up the database by taking a stepwise snapshot into a temporary file beside the
 * destination, zipping it with libzip under a partial name and renaming it into place. Restores by
 * extracting one matching entry into a temporary file beside the database, checking it, swapping
 * it in and then running AtualizaBanco. One Relator per run turns snapshot, zip and extraction
 * progress into status lines and builds the failed Resultado. The snapshot fills 0–40 of the bar
 * and compression 40–100; extraction fills 0–90. A restore writes its activity row whether it
 * succeeded or failed.
 */
#include "backup/CopiaSeguranca.h"

#include "shared/Atividade.h"
#include "shared/Banco.h"
#include "shared/Erro.h"
#include "shell/AtualizaBanco.h"
#include "shell/TrocaBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUuid>

#include <cstdio>
#include <zip.h>

namespace praxo::backup {

namespace {

// Pages copied by one step of the snapshot: 4 MB of a base of 4 KB pages.
constexpr int kPaginasPorPasso = 1024;
// The snapshot is the first part of the backup's bar, the zip the rest.
constexpr int kPercentualInstantaneo = 40;
// Bytes read from the archive at a time.
constexpr qint64 kBloco = 1 << 20;

// Converts to the local 8-bit file name, which libzip and std::rename take as char pointers.
QByteArray nomeArquivo(const QString &caminho) { return QFile::encodeName(caminho); }

// Tells the steps of one run and keeps the last percentage sent, so that a
// line goes out only when the bar would move.
class Relator {
public:
    // Keeps `relato` by reference, so the callback must outlive the Relator; here both live within
    // one GeraCopia or RestauraCopia call.
    Relator(const RelatoZip &relato, int codigo, QString arquivo, QString archive)
        : m_relato(relato), m_codigo(codigo), m_arquivo(std::move(arquivo)), m_archive(std::move(archive))
    {
    }
    void percentual(int p)
    {
        // Because m_ultimo starts at -1, the first call sends its line even for 0; repeated
        // percentages send nothing.
        if (p == m_ultimo)
            return;
        m_ultimo = p;
        if (m_relato)
            m_relato(LinhaStatus(m_codigo, m_arquivo, m_archive, p));
    }
    // Always reports 100 with the given final code, whatever was sent before.
    void fim(int codigo)
    {
        if (m_relato)
            m_relato(LinhaStatus(codigo, m_arquivo, m_archive, 100));
    }
    // Sends a kErro line at 0 with the message and returns the failed Resultado, so callers can
    // write `return relator.falha(...)`.
    Resultado falha(const QString &erro)
    {
        if (m_relato)
            m_relato(LinhaStatus(kErro, m_arquivo, m_archive, 0, erro));
        return Resultado{false, erro};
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
std::optional<QString> instantaneo(const QString &origem, const QString &destino, Relator &relator)
{
    // Widens to qint64 before multiplying: 2500 of 5000 pages gives 2500 * 40 / 5000 = 20.
    return db::copiaInstantanea(origem, destino, kPaginasPorPasso, [&relator](int copiadas, int total) {
        relator.percentual(int(qint64(copiadas) * kPercentualInstantaneo / total));
    });
}

// Carries the Relator through libzip's untyped state pointer.
struct EstadoZip {
    Relator *relator;
};

void progressoZip(zip_t *, double feito, void *estado)
{
    auto *e = static_cast<EstadoZip *>(estado);
    // `feito` runs from 0.0 to 1.0; at 0.5 the bar shows 40 + int(0.5 * 60) = 70.
    e->relator->percentual(kPercentualInstantaneo + int(feito * (100 - kPercentualInstantaneo)));
}

// A name of an entry that could reach outside the folder it is extracted to.
bool nomePerigoso(const QString &nome)
{
    // Refuses either separator, any "..", a drive prefix such as "C:", and absolute paths.
    return nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QLatin1String(".."))
        || (nome.size() >= 2 && nome.at(1) == u':') || QDir::isAbsolutePath(nome);
}

} // namespace

QString NomeProposto(const QDateTime &momento)
{
    return QStringLiteral("Cob%1.zip").arg(momento.toString(QStringLiteral("ddMMHHmm")));
}

QString NomeGuardado(const QString &caminhoBanco) { return caminhoBanco.left(caminhoBanco.size() - 3) + QStringLiteral("OLD"); }

Resultado GeraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato)
{
    // Entry name is the bare file name, which is what RestauraCopia later searches for.
    const QString entrada = QFileInfo(caminhoBanco).fileName();
    Relator relator(relato, kCompactando, entrada, arquivoZip);
    // Checked before anything is created, so a refusal leaves the disk as it was.
    if (EBancoVivo(arquivoZip))
        return relator.falha(QStringLiteral("O arquivo de backup não pode ser um banco de dados em uso: %1").arg(arquivoZip));
    const QFileInfo destino(arquivoZip);
    if (!destino.absoluteDir().exists())
        return relator.falha(QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
    relator.percentual(0);

    // Made in the destination folder; QTemporaryFile deletes it when `instante` goes out of scope,
    // on success or failure.
    QTemporaryFile instante(destino.absoluteDir().filePath(QStringLiteral(".praxo-copia-XXXXXX.tmp")));
    if (!instante.open())
        return relator.falha(QStringLiteral("Não foi possível criar um arquivo em %1.").arg(destino.absolutePath()));
    // Closed so that the snapshot can write to it by name; the file itself stays until scope end.
    instante.close();
    if (const auto falha = instantaneo(caminhoBanco, instante.fileName(), relator))
        return relator.falha(*falha);

    // The archive is made under a temporary name and renamed once complete.
    const QString parcial = destino.absoluteFilePath() + QStringLiteral(".parcial-")
        + QUuid::createUuid().toString(QUuid::Id128).left(8);
    // Receives libzip's error code when zip_open fails; it is turned into text through a
    // zip_error_t.
    int codigo = 0;
    zip_t *zip = zip_open(nomeArquivo(parcial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip) {
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        const QString texto = QString::fromUtf8(zip_error_strerror(&erro));
        zip_error_fini(&erro);
        return relator.falha(QStringLiteral("Não foi possível criar %1: %2").arg(arquivoZip, texto));
    }
    // Discards the archive without writing and deletes the partial file, so a failed run leaves no
    // partial archive.
    const auto desiste = [&](const QString &erro) {
        zip_discard(zip);
        QFile::remove(parcial);
        return relator.falha(erro);
    };
    // Offset 0 and length -1 take the whole snapshot file.
    zip_source_t *fonte = zip_source_file(zip, nomeArquivo(instante.fileName()).constData(), 0, -1);
    if (!fonte)
        return desiste(QString::fromUtf8(zip_strerror(zip)));
    const zip_int64_t indice = zip_file_add(zip, entrada.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        // A source that zip_file_add refused still belongs to the caller and must be freed here.
        zip_source_free(fonte);
        return desiste(QString::fromUtf8(zip_strerror(zip)));
    }
    // Deflate at level 3.
    zip_set_file_compression(zip, zip_uint64_t(indice), ZIP_CM_DEFLATE, 3);
    EstadoZip estado{&relator};
    // Reports each 1% step; `estado` lives on the stack and is only used until zip_close returns.
    zip_register_progress_callback_with_state(zip, 0.01, progressoZip, nullptr, &estado);
    // The archive is actually written here, with progressoZip driving 40–100; on failure the
    // handle is still open, so desiste discards it.
    if (zip_close(zip) != 0)
        return desiste(QStringLiteral("Erro ao compactar: %1").arg(QString::fromUtf8(zip_strerror(zip))));
    // The final name appears only now, once the archive is complete.
    if (std::rename(nomeArquivo(parcial).constData(), nomeArquivo(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(parcial);
        return relator.falha(QStringLiteral("Não foi possível gravar %1.").arg(arquivoZip));
    }
    relator.fim(kCompactado);
    return Resultado{true, {}};
}

Resultado RestauraCopia(const QString &caminhoBanco, const QString &arquivoZip, const RelatoZip &relato)
{
    const QString nomeBanco = QFileInfo(caminhoBanco).fileName();
    Relator relator(relato, kDescompactando, nomeBanco, arquivoZip);
    // The work runs in a lambda so that every return path reaches the activity row below.
    const auto resultado = [&]() -> Resultado {
        relator.percentual(0);
        int codigo = 0;
        // ZIP_CHECKCONS makes libzip check the archive's consistency on open.
        zip_t *zip = zip_open(nomeArquivo(arquivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
        if (!zip)
            return relator.falha(QStringLiteral("O arquivo %1 não é um arquivo zip válido.").arg(arquivoZip));
        // Only the entry named as the database file, with no folder, is taken.
        zip_int64_t escolhida = -1;
        const zip_int64_t entradas = zip_get_num_entries(zip, 0);
        // Stops at the first entry that is not refused by nomePerigoso and matches the database
        // name, ignoring case.
        for (zip_int64_t i = 0; i < entradas && escolhida < 0; ++i) {
            const char *bruto = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const QString nome = bruto ? QString::fromUtf8(bruto) : QString();
            if (!nomePerigoso(nome) && nome.compare(nomeBanco, Qt::CaseInsensitive) == 0)
                escolhida = i;
        }
        if (escolhida < 0) {
            zip_discard(zip);
            return relator.falha(QStringLiteral("O arquivo %1 não contém o banco de dados %2.").arg(arquivoZip, nomeBanco));
        }
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(zip, zip_uint64_t(escolhida), 0, &st);
        // When the size is unknown, total stays 0: the bar does not move during extraction and the
        // length check is skipped.
        const qint64 total = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;

        // Extracted beside the database, so that it takes the database's name in one rename.
        QTemporaryFile extraido(QFileInfo(caminhoBanco).absoluteDir().filePath(QStringLiteral(".praxo-restaura-XXXXXX.tmp")));
        if (!extraido.open()) {
            zip_discard(zip);
            return relator.falha(QStringLiteral("Não foi possível criar um arquivo na pasta do banco de dados."));
        }
        zip_file_t *entrada = zip_fopen_index(zip, zip_uint64_t(escolhida), 0);
        if (!entrada) {
            const QString erro = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return relator.falha(QStringLiteral("Erro ao descompactar: %1").arg(erro));
        }
        // One 1 MB buffer is reused for every read.
        QByteArray bloco(kBloco, Qt::Uninitialized);
        qint64 lidos = 0;
        QString falha;
        for (;;) {
            // libzip checks the entry's CRC when its last byte is read.
            const zip_int64_t n = zip_fread(entrada, bloco.data(), zip_uint64_t(bloco.size()));
            if (n < 0) {
                // A CRC mismatch gets its own message; other read errors show libzip's text.
                falha = zip_error_code_zip(zip_file_get_error(entrada)) == ZIP_ER_CRC
                    ? QStringLiteral("O arquivo %1 está danificado: o CRC do banco de dados não confere.").arg(arquivoZip)
                    : QStringLiteral("O arquivo %1 está danificado (%2).")
                          .arg(arquivoZip, QString::fromUtf8(zip_file_strerror(entrada)));
                break;
            }
            // Zero bytes means the entry's data is exhausted.
            if (n == 0)
                break;
            if (extraido.write(bloco.constData(), n) != n) {
                falha = QStringLiteral("Erro ao gravar o banco de dados extraído: %1").arg(extraido.errorString());
                break;
            }
            lidos += n;
            if (total > 0)
                relator.percentual(int(lidos * 90 / total));
        }
        zip_fclose(entrada);
        zip_discard(zip);
        // Fewer bytes than the stated size means a truncated entry even when no read failed.
        if (falha.isEmpty() && total > 0 && lidos != total)
            falha = QStringLiteral("Erro ao descompactar: o arquivo %1 está incompleto.").arg(arquivoZip);
        // Flushing before close makes buffered write errors surface here.
        if (falha.isEmpty() && !extraido.flush())
            falha = QStringLiteral("Erro ao gravar o banco de dados extraído: %1").arg(extraido.errorString());
        extraido.close();
        if (!falha.isEmpty())
            return relator.falha(falha);
        // The extracted file is checked before it can replace the live database.
        if (const auto invalido = ConfereArquivoBanco(extraido.fileName()))
            return relator.falha(*invalido);
        // Replaces the database with the extracted file, keeping the current one under
        // NomeGuardado.
        const ResultadoTroca troca = TrocaArquivoBanco(caminhoBanco, extraido.fileName(), NomeGuardado(caminhoBanco));
        if (!troca.feita)
            return relator.falha(troca.erro);
        // After the swap, `extraido` must no longer delete its path when it goes out of scope.
        extraido.setAutoRemove(false);
        // A copy of an older version of the program gets what this one adds.
        const ResultadoAtualizacao atualizacao = AtualizaBanco();
        if (!atualizacao.erro.isEmpty())
            return relator.falha(atualizacao.erro);
        relator.fim(kDescompactado);
        return Resultado{true, {}};
    }();
    // Runs after success and after failure alike.
    try {
        GravaAtividade(kAtividadeRestauracao, kTextoAtividadeRestauracao);
    } catch (const Erro &) {
        // The restore stands as it ended; the row is the lesser part.
    }
    return resultado;
}

} // namespace praxo::backup
