#include "copia/CopiaSeguranca.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "comum/Temporarios.h"
#include "dados/Atividade.h"
#include "dados/Base.h"
#include "esquema/AtualizaBase.h"
#include "sistema/TrocaBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <zip.h>

namespace praxo::copia {

namespace {

// Pages copied by one step of the snapshot: 4 MB of a base of 4 KB pages.
constexpr int kPaginasPorPasso = 1024;
// The snapshot is the first part of the backup's bar, the zip the rest.
constexpr int kPercentualInstantaneo = 40;
// Bytes read from the archive at a time.
constexpr qint64 kBloco = 1 << 20;
// The extraction is the first part of the restore's bar; the check and the
// upgrade of the copy follow as "Testando" lines.
constexpr int kPercentualExtracao = 80;
// What the first bytes of every SQLite database file say.
constexpr char kCabecalhoSqlite[] = "SQLite format 3";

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
        origem, destino, kPaginasPorPasso,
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

// Why the system could not read a file, as a clause.
QString motivoFalhaLeitura(int codigo)
{
    switch (codigo) {
    case EACCES:
    case EPERM: return QStringLiteral("não há permissão de leitura");
    case ENOENT: return QStringLiteral("o arquivo não existe");
    case EISDIR: return QStringLiteral("o nome é o de uma pasta");
    case 0:
    case EIO: return QStringLiteral("houve um erro de leitura no disco");
    default: return QStringLiteral("o sistema informou o erro número %1").arg(codigo);
    }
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
            .arg(arquivoZip, motivoFalhaLeitura(codigoSistema));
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
            QStringLiteral("a cópia do banco de dados não pôde ser lida (%1)").arg(motivoFalhaLeitura(codigoSistema)));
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

QString NomeGuardado(const QString &caminhoBanco)
{
    return caminhoBanco.left(caminhoBanco.size() - 3) + QStringLiteral("OLD");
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
        return falhou(QStringLiteral("O arquivo de backup não pode ser um banco de dados em uso: %1").arg(arquivoZip));
    const QFileInfo destino(arquivoZip);
    if (!destino.absoluteDir().exists())
        return falhou(QStringLiteral("A pasta %1 não existe.").arg(destino.absolutePath()));
    // The snapshot is as large as the database, and the archive is written beside it.
    const qint64 tamanhoBanco = QFileInfo(caminhoBanco).size();
    const qint64 livre = EspacoLivre(destino.absolutePath());
    if (livre >= 0 && livre < tamanhoBanco)
        return falhou(semEspaco(arquivoZip, QStringLiteral("o banco de dados"), tamanhoBanco, livre));
    relator.percentual(0);

    QTemporaryFile instante(destino.absoluteDir().filePath(QStringLiteral(".praxo-copia-XXXXXX.tmp")));
    if (!instante.open())
        return falhou(FalhaDeGravacao(arquivoZip, MotivoFalhaGravacao(instante)));
    const ArquivoTemporario instanteAnotado(instante.fileName());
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
    if (std::rename(nomeArquivo(parcial).constData(), nomeArquivo(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(parcial);
        return falhou(QStringLiteral("Não foi possível gravar %1.").arg(arquivoZip));
    }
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
    Relator relator(relato, kDescompactando, nomeBanco, arquivoZip);
    const auto falhou = [&relator](const QString &erro) {
        return relator.falha<Desfecho<>>(kMsgErroRestauracao, erro);
    };
    const auto restaura = [&]() -> Desfecho<> {
        relator.percentual(0);
        int codigo = 0;
        errno = 0;
        zip_t *zip = zip_open(nomeArquivo(arquivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
        if (!zip)
            return falhou(TextoFalhaLeituraZip(arquivoZip, codigo, errno));
        // Only the entry named as the database file, with no folder, is taken.
        zip_int64_t escolhida = -1;
        const zip_int64_t entradas = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < entradas && escolhida < 0; ++i) {
            const char *bruto = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const QString nome = bruto ? QString::fromUtf8(bruto) : QString();
            if (!nomePerigoso(nome) && nome.compare(nomeBanco, Qt::CaseInsensitive) == 0)
                escolhida = i;
        }
        if (escolhida < 0) {
            zip_discard(zip);
            return falhou(QStringLiteral("O arquivo %1 não contém o banco de dados %2.").arg(arquivoZip, nomeBanco));
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(escolhida), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            zip_discard(zip);
            return falhou(QStringLiteral("O arquivo %1 está danificado.").arg(arquivoZip));
        }
        // The size the archive declares is all the extraction may write. An
        // entry that declares far more than its packed bytes could ever hold of
        // a real base is refused before a byte is written.
        const qint64 total = qint64(st.size);
        const qint64 compactado = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : -1;
        if (compactado >= 0 && total / kRazaoMaximaCompactacao > compactado) {
            zip_discard(zip);
            return falhou(QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: o banco de dados que ele "
                                         "contém declara ter %2, mas ocupa só %3 compactado, uma compactação que "
                                         "nenhum banco de dados alcança (o arquivo está danificado ou foi adulterado).")
                              .arg(arquivoZip, DescreveTamanho(total), DescreveTamanho(compactado)));
        }
        // The database's disk keeps room for the copy, for its upgrade and for
        // the other workstations' work.
        const QString pastaBanco = infoBanco.absolutePath();
        const qint64 precisa = total + total / 4 + kFolgaRestauracao;
        const qint64 livre = EspacoLivre(pastaBanco);
        if (livre >= 0 && precisa > livre) {
            zip_discard(zip);
            return falhou(semEspaco(caminhoBanco, QStringLiteral("o banco de dados da cópia"), total, livre, precisa));
        }

        // Extracted beside the database, so that it takes the database's name in one rename.
        QTemporaryFile extraido(infoBanco.absoluteDir().filePath(QStringLiteral(".praxo-restaura-XXXXXX.tmp")));
        if (!extraido.open()) {
            zip_discard(zip);
            return falhou(FalhaDeGravacao(caminhoBanco, MotivoFalhaGravacao(extraido)));
        }
        const ArquivoTemporario anotado(extraido.fileName());
        zip_file_t *entrada = zip_fopen_index(zip, zip_uint64_t(escolhida), 0);
        if (!entrada) {
            zip_error_t *erro = zip_get_error(zip);
            const QString falha = TextoFalhaLeituraZip(arquivoZip, zip_error_code_zip(erro), erroDoSistema(erro));
            zip_discard(zip);
            return falhou(falha);
        }
        QByteArray bloco(kBloco, Qt::Uninitialized);
        qint64 lidos = 0;
        QString falha;
        for (;;) {
            // libzip checks the entry's CRC when its last byte is read.
            const zip_int64_t n = zip_fread(entrada, bloco.data(), zip_uint64_t(bloco.size()));
            if (n < 0) {
                zip_error_t *erro = zip_file_get_error(entrada);
                falha = TextoFalhaLeituraZip(arquivoZip, zip_error_code_zip(erro), erroDoSistema(erro));
                break;
            }
            if (n == 0)
                break;
            if (lidos + n > total) {
                falha =
                    QStringLiteral("O arquivo %1 está danificado: o banco de dados é maior do que o arquivo declara.")
                        .arg(arquivoZip);
                break;
            }
            // A file that is no database at all is refused at its first bytes.
            if (lidos == 0 && !QByteArrayView(bloco.constData(), n).startsWith(QByteArrayView(kCabecalhoSqlite))) {
                falha = QStringLiteral("O arquivo %1 não contém um banco de dados deste sistema.").arg(arquivoZip);
                break;
            }
            // Other workstations write on the same disk meanwhile: the room kept for them stays free.
            if (const qint64 resta = EspacoLivre(pastaBanco); resta >= 0 && resta - n < kFolgaRestauracao) {
                falha = FalhaDeGravacao(
                    caminhoBanco, QStringLiteral("%1 (restam %2 livres, e a restauração deixa "
                                                 "sempre %3 livres para as outras estações)")
                                      .arg(kDiscoCheio, DescreveTamanho(resta), DescreveTamanho(kFolgaRestauracao)));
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
        zip_fclose(entrada);
        zip_discard(zip);
        if (falha.isEmpty() && lidos != total)
            falha = QStringLiteral("Erro ao descompactar: o arquivo %1 está incompleto.").arg(arquivoZip);
        if (falha.isEmpty() && !extraido.flush())
            falha = FalhaDeGravacao(caminhoBanco, MotivoFalhaGravacao(extraido));
        extraido.close();
        if (!falha.isEmpty())
            return falhou(falha);

        // Everything is judged on the copy, the window answering meanwhile:
        // whole, of this program, and brought up to this version.
        const auto testando = [&relator] { relator.pulso(kTestando); };
        const auto conferido = sistema::ConfereArquivoBase(extraido.fileName(), testando);
        if (const auto *invalido = conferido.recusa())
            return falhou(invalido->mensagem);
        std::optional<Desfecho<>> atualizacao;
        {
            dados::BaseAvulsa copia(extraido.fileName(), dados::BaseAvulsa::Modo::Escrita);
            // The upgrade may not take the room kept for the other workstations.
            if (const qint64 resta = EspacoLivre(pastaBanco); resta >= 0)
                dados::limitaCrescimento(copia.base(), resta - kFolgaRestauracao);
            const dados::Andamento andamento(copia.base(), testando);
            atualizacao.emplace(esquema::AtualizaArquivoBanco(copia.base()));
        }
        if (const Erro *e = atualizacao->falha())
            return falhou(dados::FalhaDoDisco(e->numero()) ? falhaDoBanco(caminhoBanco, *e)
                                                           : esquema::TextoFalhaAtualizacao(*e));

        // The swap holds the live base, readers included: no other workstation
        // is in the middle of a write whose journal would be played back into
        // the restored file, nor reads the file that goes.
        dados::Exclusivo exclusivo(caminhoBanco, kEsperaExclusividadeMs);
        if (QFileInfo::exists(caminhoBanco) && !exclusivo.tomado())
            return falhou(kMsgBancoEmUso);
        const Desfecho<> troca =
            sistema::TrocaArquivoBase(caminhoBanco, extraido.fileName(), NomeGuardado(caminhoBanco), &exclusivo);
        if (const Erro *e = troca.falha())
            return falhou(e->descricao());
        extraido.setAutoRemove(false);
        relator.fim(kDescompactado);
        QList<Aviso> avisos{Aviso{kMsgRestaurado, Icone::Informacao, kAvisoRestaurado, kTituloRestauracao}};
        avisos << atualizacao->avisos();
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
