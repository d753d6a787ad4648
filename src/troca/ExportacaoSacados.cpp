#include "troca/ExportacaoSacados.h"

#include "comum/Erro.h"
#include "comum/Gravacao.h"
#include "sacados/RepositorioSacados.h"
#include "troca/BaseTroca.h" // RecusaDestino

#include <QFileInfo>

namespace praxo::troca {

namespace layouts {
ExportacaoSacado::ExportacaoSacado() : Layout(QStringLiteral("Linha de sacado"), registro::Politica::Texto(299)) {}
} // namespace layouts

const layouts::ExportacaoSacado &LayoutExportacaoSacados() { return registro::Unico<layouts::ExportacaoSacado>(); }

const registro::Formato &FormatoExportacaoSacados()
{
    static const registro::Formato f(QStringLiteral("Exportação de sacados"),
                                     QStringLiteral("Arquivo Texto (*.TXT) |*.TXT|Diversos (*.*) |*.*|"),
                                     LayoutExportacaoSacados().politica());
    return f;
}

namespace {

// The first n characters of a text field (the builder pads it).
QString Corta(const registro::Campo &c, const QString &texto) { return texto.left(c.tamanho); }

registro::Montador Linha(const sacados::SacadoExportado &e)
{
    const auto &l = LayoutExportacaoSacados();
    const sacados::Sacado &s = e.sacado;
    registro::Montador m(l);
    m.poe(l.CodCedente, Corta(l.CodCedente, e.codCedente))
        .poe(l.CodSacado, Corta(l.CodSacado, s.codigo))
        .poe(l.CodGrupo, Corta(l.CodGrupo, s.grupo))
        .poe(l.TpPessoa, s.fisica ? "F" : "J")
        .poe(l.CpfCnpj, Corta(l.CpfCnpj, s.cpfCnpj))
        .poe(l.Nome, Corta(l.Nome, s.nome))
        .poe(l.Fantasia, Corta(l.Fantasia, s.nomeFantasia))
        .poe(l.Endereco, Corta(l.Endereco, s.endereco))
        .poe(l.Bairro, Corta(l.Bairro, s.bairro))
        .poe(l.Cidade, Corta(l.Cidade, s.cidade))
        .poe(l.UF, Corta(l.UF, s.uf))
        .poe(l.Cep, e.semCep ? QStringLiteral("00000000") : Corta(l.Cep, s.cep))
        .poe(l.Fone, Corta(l.Fone, s.fone))
        .poe(l.Email, Corta(l.Email, s.email))
        // A number longer than its field refuses the payer: its first digits
        // alone would be another series.
        .poe(l.Serie, qint64(s.codSerie))
        .poe(l.Dia, qint64(s.dia))
        .poe(l.Valor, s.valor);
    return m;
}

} // namespace

ResultadoExportacaoSacados ExportaSacadosTexto(const QString &destino, std::optional<int> seq,
                                               const ProgressoTexto &progresso)
{
    ResultadoExportacaoSacados r;
    if (destino.trimmed().isEmpty()) {
        r.mensagem = kMsgNomeArquivoGeracao;
        return r;
    }
    if (auto recusa = troca::RecusaDestino(destino)) {
        r.mensagem = *recusa;
        return r;
    }
    const qint64 total = sacados::ContaSacadosExportacao(seq);
    auto saida = FormatoExportacaoSacados().saida(destino);
    auto falhaDoArquivo = [&] {
        const registro::Falha &f = *saida->falha();
        r.mensagem = saida->falhaDeGravacao() ? FalhaDeGravacao(destino, f.motivo) : f.motivo;
    };
    if (!saida->abre()) {
        falhaDoArquivo();
        return r;
    }
    qint64 feitas = 0;
    QString recusado;
    sacados::PercorreSacadosExportacao(seq, [&](const sacados::SacadoExportado &e) {
        if (progresso && !progresso(feitas, total)) {
            r.cancelada = true;
            return false;
        }
        ++feitas;
        if (e.sacado.endereco.left(40).trimmed().isEmpty()) {
            ++r.pulados;
            return true;
        }
        const registro::Montador m = Linha(e);
        if (!saida->grava(m)) {
            const registro::Falha &f = *saida->falha();
            recusado = saida->falhaDeGravacao()
                           ? FalhaDeGravacao(destino, f.motivo)
                           : QStringLiteral("Sacado %1 do cedente %2, %3: %4")
                                 .arg(e.sacado.codigo.trimmed(), e.codCedente.trimmed(), f.campo, f.motivo);
            return false;
        }
        ++r.escritos;
        return true;
    });
    if (r.cancelada) {
        r.mensagem =
            QStringLiteral("Exportação cancelada; o arquivo %1 não foi gravado.").arg(QFileInfo(destino).fileName());
        return r;
    }
    if (!recusado.isEmpty()) {
        r.mensagem = recusado + QStringLiteral("\nO arquivo não foi gravado.");
        return r;
    }
    if (!saida->conclui()) {
        falhaDoArquivo();
        return r;
    }
    r.ok = true;
    if (feitas == 0)
        r.mensagem = kMsgSemSacados;
    else if (r.pulados == 0)
        r.mensagem = QStringLiteral("Arquivo gerado com sucesso!");
    else
        r.mensagem = QStringLiteral("Arquivo gerado com sucesso!\nExistem sacados que não foram gerados pois seus "
                                    "dados estão incompletos.");
    return r;
}

QList<LinhaLayout> FolhaLayoutExportacao()
{
    QList<LinhaLayout> r;
    for (const registro::Campo &c : LayoutExportacaoSacados().campos()) {
        const bool numero = c.tipo == registro::Tipo::Numerico;
        QString decimais;
        if (numero)
            decimais = c.inicio == LayoutExportacaoSacados().Valor.inicio ? QStringLiteral("2") : QStringLiteral("0");
        r << LinhaLayout{c.texto(), QString::number(c.inicio), QString::number(c.inicio + c.tamanho - 1), decimais,
                         numero ? QStringLiteral("Numérico") : QStringLiteral("Alfanumérico")};
    }
    return r;
}

} // namespace praxo::troca
