#include "remessa/PastaRemessa.h"

#include "comum/Gravacao.h"
#include "comum/Sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace praxo::remessa {

namespace {

// The folder of the files written and not yet committed: no transmission reads it.
QString pastaPendente(const QString &pastaRemessa) { return QDir(pastaRemessa).filePath(QStringLiteral("Pendente")); }

// Moves a file into Seguranc under its own name, or with "_2", "_3" … before
// its extension when that name is taken there. nullopt when it moved; else
// why not, in the system's words told in Portuguese.
std::optional<QString> arquivaEmSeguranca(const QFileInfo &f)
{
    const QDir seguranca(CaminhoPrograma(QStringLiteral("Seguranc")));
    QDir().mkpath(seguranca.path());
    const QString base = f.completeBaseName();
    const QString extensao = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    QString destino = seguranca.filePath(f.fileName());
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = seguranca.filePath(base + u'_' + QString::number(n) + extensao);
    if (const std::optional<FalhaDeMudanca> falha = MoveArquivoNovo(f.absoluteFilePath(), destino)) {
        // Its name in Remessa could not go: the copy goes, so that the file is in one place.
        if (falha->copiado)
            QFile::remove(destino);
        return MotivoFalhaMudanca(*falha, f.absoluteFilePath(), destino);
    }
    return std::nullopt;
}

// A pending file's name starts with its cedente's number: "3_E0100012.REM".
QString prefixoPendente(SeqCedente seqCedente) { return QString::number(seqCedente.valor()) + u'_'; }

} // namespace

QString CaminhoPendente(SeqCedente seqCedente, const QString &arquivo)
{
    const QFileInfo final(arquivo);
    return QDir(pastaPendente(final.absolutePath())).filePath(prefixoPendente(seqCedente) + final.fileName());
}

bool PublicaRemessa(const QString &pendente, const QString &final, QStringList &avisos)
{
    const QFileInfo novo(final);
    for (const QFileInfo &f : novo.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (const std::optional<QString> motivo = arquivaEmSeguranca(f))
            avisos << QStringLiteral("O arquivo %1 não pôde ser movido para a pasta Seguranc: %2.")
                          .arg(f.fileName(), *motivo);
    if (QFileInfo::exists(final) || !QFile::rename(pendente, final)) {
        avisos << QStringLiteral("A remessa foi gravada, mas o arquivo %1 ainda não pôde tomar o seu lugar na pasta "
                                 "Remessa; isso será feito na próxima abertura da geração de remessa.")
                      .arg(novo.fileName());
        return false;
    }
    return true;
}

void ConcluiPendentes(SeqCedente seqCedente, qint64 ultimoConfirmado, bool descarta, const QString &pastaRemessa,
                      QStringList &avisos)
{
    static const QRegularExpression nomeRemessa(QStringLiteral("^E\\d{2}(\\d+)\\.REM$"));
    const QString prefixo = prefixoPendente(seqCedente);
    const QDir pendentes(pastaPendente(pastaRemessa));
    for (const QFileInfo &f : pendentes.entryInfoList({prefixo + u'*'}, QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString nome = f.fileName().mid(prefixo.size());
        const QRegularExpressionMatch m = nomeRemessa.match(nome);
        if (m.hasMatch() && m.captured(1).toLongLong() <= ultimoConfirmado) {
            if (PublicaRemessa(f.absoluteFilePath(), QDir(pastaRemessa).filePath(nome), avisos))
                avisos << QStringLiteral("A remessa %1, gravada por uma geração que foi interrompida, foi concluída "
                                         "na pasta Remessa.")
                              .arg(nome);
        } else if (descarta) {
            QFile::remove(f.absoluteFilePath());
        }
    }
}

} // namespace praxo::remessa
