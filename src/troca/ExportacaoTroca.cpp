/*
 * Writes the exchange file: the payers of the requested cedente first, then its titles, each
 * through one GravadorTroca with the cedente's code taken from a map built before writing. The
 * progress callback can stop either phase, and then conclui() is never called. Any Erro thrown by
 * the writer, the code lookup or conclui() is caught once and reported with the row being written,
 * or with the file's path when no row was.
 */
#include "troca/ExportacaoTroca.h"

#include "cedentes/RepositorioCedentes.h"
#include "comum/Erro.h"
#include "sacados/RepositorioSacados.h"
#include "titulos/RepositorioTitulos.h"
#include "troca/RepositorioTroca.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace praxo::troca {

namespace {

// The row a failure stopped at, for the message.
struct Parada {
    // Holds the row last started, and stays empty while the file itself is opened or concluded.
    QString linha;
};

} // namespace

Desfecho<TrocaExportada> ExportaTroca(const PedidoExportacao &pedido, const Progresso &progresso)
{
    using D = Desfecho<TrocaExportada>;
    const auto recusada = [](const QString &mensagem) {
        return D::recusado(mensagem, SemCampo::Nenhum, Icone::Informacao);
    };
    if (pedido.destino.trimmed().isEmpty())
        return recusada(kMsgNomeArquivo);
    // The refusal of RecusaDestino is returned whole, message and icon as it made them.
    if (const auto destinoVivo = RecusaDestino(pedido.destino); const auto *recusa = destinoVivo.recusa())
        return D::recusado(*recusa);
    const QFileInfo destino(pedido.destino);
    // mkpath creates every missing folder on the path; when it fails, nothing is exported and the
    // folder is named.
    if (!QDir().mkpath(destino.absolutePath()))
        return D::falhou(Erro(GravacaoArquivo, QStringLiteral("Não foi possível criar a pasta %1.")
                                                   .arg(QDir::toNativeSeparators(destino.absolutePath()))));
    // Codes are looked up in this map for each row. A row whose cedente is missing makes codigoDe
    // throw, and the message then reads, for example, that the export stopped at payer "123"
    // because cedente number 5 is no longer registered.
    QHash<SeqCedente, QString> codigos;
    for (const cedentes::Cedente &c : cedentes::Cedentes())
        codigos.insert(c.seq, c.codigo);

    TrocaExportada feito;
    Parada parada;
    bool parou = false;
    try {
        GravadorTroca gravador(destino.absoluteFilePath());
        auto codigoDe = [&](SeqCedente seq) {
            const auto i = codigos.constFind(seq);
            if (i == codigos.constEnd())
                throw Erro(0, QStringLiteral("o cedente número %1 não está mais cadastrado").arg(seq.valor()));
            return *i;
        };

        const qint64 totalSacados = sacados::ContaSacados(pedido.seqCedente);
        qint64 pos = 0;
        sacados::PercorreSacados(pedido.seqCedente, [&](SeqCedente seq, const sacados::Sacado &s) {
            // The counter is raised before progress is asked, so the first call reports 1 of the
            // total.
            if (progresso && !progresso(Fase::Sacados, ++pos, totalSacados)) {
                parou = true;
                return false;
            }
            // Set before the write, so a throw from codigoDe or grava names this payer.
            parada.linha = QStringLiteral("sacado \"%1\"").arg(s.codigo.trimmed());
            gravador.grava(SacadoTroca{codigoDe(seq), s});
            ++feito.sacados;
            return true;
        });

        titulos::RepositorioTitulos repo;
        // After a stop among the payers, the titles are neither counted nor walked.
        const qint64 totalTitulos = parou ? 0 : repo.conta(pedido.seqCedente);
        pos = 0;
        if (!parou)
            repo.percorre(pedido.seqCedente, [&](const titulos::Titulo &t) {
                if (progresso && !progresso(Fase::Titulos, ++pos, totalTitulos)) {
                    parou = true;
                    return false;
                }
                parada.linha = QStringLiteral("título \"%1\"").arg(t.seuNumero.trimmed());
                gravador.grava(TituloTroca{codigoDe(t.seqCedente), t});
                ++feito.titulos;
                return true;
            });
        if (parou)
            return recusada(QStringLiteral("Exportação cancelada. O arquivo não foi gravado."));
        // Cleared so that a failure in conclui() is told as the file's, with its full path. An
        // Erro already numbered GravacaoArquivo keeps its own description either way.
        parada.linha.clear();
        gravador.conclui();
    } catch (const Erro &e) {
        // A disk that failed (full, read only) is told with the file's name and folder.
        return D::falhou(
            Erro(GravacaoArquivo, e.numero() == comum::GravacaoArquivo ? e.descricao()
                                  : parada.linha.isEmpty()
                                      ? QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                            .arg(QDir::toNativeSeparators(destino.absoluteFilePath()), e.descricao())
                                      : QStringLiteral("A exportação parou no %1: %2. O arquivo não foi gravado.")
                                            .arg(parada.linha, e.descricao())));
    }
    const QString resumo =
        QStringLiteral("Foram gravados %1 no arquivo %2.")
            .arg(SacadosETitulos(feito.sacados, feito.titulos), NomeEPasta(destino.absoluteFilePath()));
    // When no title was written, kMsgSemTitulos comes first, on its own line above the summary.
    return D::feito(feito, {Aviso::informacao(feito.titulos == 0 ? kMsgSemTitulos + u'\n' + resumo : resumo)});
}

} // namespace praxo::troca
