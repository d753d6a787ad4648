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
    QString linha;
};

} // namespace

ResultadoExportacao ExportaTroca(const PedidoExportacao &pedido, const Progresso &progresso)
{
    ResultadoExportacao r;
    if (pedido.destino.trimmed().isEmpty()) {
        r.mensagem = kMsgNomeArquivo;
        return r;
    }
    if (auto recusa = RecusaDestino(pedido.destino)) {
        r.mensagem = *recusa;
        return r;
    }
    const QFileInfo destino(pedido.destino);
    if (!QDir().mkpath(destino.absolutePath())) {
        r.mensagem =
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(destino.absolutePath()));
        return r;
    }
    QHash<qint64, QString> codigos;
    for (const cedentes::Cedente &c : cedentes::Cedentes())
        codigos.insert(c.seq, c.codigo);

    Parada parada;
    bool parou = false;
    try {
        GravadorTroca gravador(destino.absoluteFilePath());
        auto codigoDe = [&](qint64 seq) {
            const auto i = codigos.constFind(seq);
            if (i == codigos.constEnd())
                throw Erro(0, QStringLiteral("o cedente número %1 não está mais cadastrado").arg(seq));
            return *i;
        };

        const qint64 totalSacados = sacados::ContaSacados(pedido.seqCedente);
        qint64 pos = 0;
        sacados::PercorreSacados(pedido.seqCedente, [&](qint64 seq, const sacados::Sacado &s) {
            if (progresso && !progresso(Fase::Sacados, ++pos, totalSacados)) {
                parou = true;
                return false;
            }
            parada.linha = QStringLiteral("sacado \"%1\"").arg(s.codigo.trimmed());
            gravador.grava(SacadoTroca{codigoDe(seq), s});
            ++r.sacados;
            return true;
        });
        if (parou) {
            r.cancelado = true;
            r.mensagem = QStringLiteral("Exportação cancelada. O arquivo não foi gravado.");
            return r;
        }

        titulos::RepositorioTitulos repo;
        const qint64 totalTitulos = repo.conta(pedido.seqCedente);
        pos = 0;
        repo.percorre(pedido.seqCedente, [&](const titulos::Titulo &t) {
            if (progresso && !progresso(Fase::Titulos, ++pos, totalTitulos)) {
                parou = true;
                return false;
            }
            parada.linha = QStringLiteral("título \"%1\"").arg(t.seuNumero.trimmed());
            gravador.grava(TituloTroca{codigoDe(t.seqCedente), t});
            ++r.titulos;
            return true;
        });
        if (parou) {
            r.cancelado = true;
            r.mensagem = QStringLiteral("Exportação cancelada. O arquivo não foi gravado.");
            r.sacados = r.titulos = 0;
            return r;
        }
        parada.linha.clear();
        gravador.conclui();
    } catch (const Erro &e) {
        r.sacados = r.titulos = 0;
        // A disk that failed (full, read only) is told with the file's name and folder.
        r.mensagem = e.numero() == comum::GravacaoArquivo ? e.descricao()
                     : parada.linha.isEmpty()
                         ? QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(QDir::toNativeSeparators(destino.absoluteFilePath()), e.descricao())
                         : QStringLiteral("A exportação parou no %1: %2. O arquivo não foi gravado.")
                               .arg(parada.linha, e.descricao());
        return r;
    }
    r.ok = true;
    if (r.titulos == 0)
        r.aviso = kMsgSemTitulos;
    r.resumo = QStringLiteral("Foram gravados %1 no arquivo %2.")
                   .arg(SacadosETitulos(r.sacados, r.titulos), NomeEPasta(destino.absoluteFilePath()));
    return r;
}

} // namespace praxo::troca
