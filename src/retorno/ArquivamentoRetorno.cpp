/*
 * Moves a handled return file into the Seguranc folder and records its treatment in the activity
 * log. Each failure becomes a notice appended to the caller's list rather than stopping the work.
 * NomeLivre picks the destination by probing the folder for a free name. ArquivaRetorno creates
 * the folder, takes that name and moves the file. AtividadeTratamento writes the log row and is
 * independent of how the move ended.
 */
#include "retorno/ArquivamentoRetorno.h"

#include "comum/Gravacao.h"
#include "comum/Sistema.h"
#include "dados/Atividade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo::retorno {

QString PastaSeguranca() { return CaminhoPrograma(QStringLiteral("Seguranc")); }

QString NomeLivre(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    if (!QFileInfo::exists(dir.filePath(nome)))
        return dir.filePath(nome);
    const QFileInfo info(nome);
    const QString base = info.completeBaseName();
    // A name without a suffix gets no trailing dot: "RET" becomes "RET_2", not "RET_2.".
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Suffixes are tried from 2 upward until a path does not exist. With ret.txt and ret_2.txt
    // taken, the result is ret_3.txt. completeBaseName keeps every dot but the last, so "a.b.txt"
    // becomes "a.b_2.txt".
    for (int n = 2;; ++n) {
        const QString candidato = dir.filePath(base + u'_' + QString::number(n) + ext);
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}

void ArquivaRetorno(const QString &caminho, const QString &nome, QList<Aviso> &avisos)
{
    const QString pasta = PastaSeguranca();
    // The folder must exist before NomeLivre probes it and the move writes into it; mkpath does
    // nothing when it is already there.
    QDir().mkpath(pasta);
    const QString destino = NomeLivre(pasta, nome);
    // The system's own reason, read as the copy met it (a folder with no room
    // for one more file, no permission), told in Portuguese.
    if (const std::optional<FalhaDeMudanca> falha = MoveArquivoNovo(caminho, destino)) {
        // A copy that succeeded but whose source could not be deleted is reported apart from a
        // copy that never happened, since only the latter leaves the file solely in its folder.
        if (falha->copiado)
            avisos << Aviso::exclamacao(
                QStringLiteral("O arquivo foi copiado para %1, mas não pôde ser apagado de sua pasta.").arg(destino));
        else
            avisos << Aviso::exclamacao(
                QStringLiteral("Não foi possível copiar o arquivo %1 para %2 (%3); ele continua na sua pasta.")
                    .arg(caminho, destino, MotivoFalhaCopia(falha->copia, pasta)));
    }
}

void AtividadeTratamento(const QString &caminho, QList<Aviso> &avisos)
{
    if (const QString aviso = dados::GravaAtividadesDepois(QStringLiteral("81"), {caminho},
                                                           QStringLiteral("O arquivo de retorno foi tratado."));
        !aviso.isEmpty())
        avisos << Aviso::exclamacao(aviso);
}

} // namespace praxo::retorno
